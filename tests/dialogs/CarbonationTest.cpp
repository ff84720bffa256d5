// The carbonation command with its choice of method and its two settings
// dialogs, and the carbonation utility with its two calculators.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/textctrl.h>

#include "BrewFormulas.h"
#include "CNumbers.h"
#include "DialogFixture.h"

namespace
{
using dlg::DialogTest;
using dlg::GetText;
using dlg::SetText;
using dlg::Utf8;

const wchar_t kPrimingInfo[] =
    L"La Carbonazione permette di ottenere la classica frizzantezza dovuta all'anidride "
    L"carbonica, che viene formata dalla fermentazione di zuccheri aggiunti durante "
    L"l'imbottigliamento.\nLa quantit\u00e0 degli zuccheri da aggiungere dipende dalla quantit\u00e0 "
    L"di CO2 che si vuole sia presente nella birra e dalla percentuale di fermentabilit\u00e0 "
    L"degli zuccheri stessi.";
const wchar_t kGyleSentence[] =
    L"\nCon questo metodo in particolare si utilizza una parte di mosto non fermentato (Gyle), "
    L"precedentemente messo da parte, come fermentabile per avere la percentuale di CO2 voluta...";

// The four dialogs that follow the choice of the method.
enum class Form { Priming, Krausening, SugarCalculator, KrausenCalculator };

struct FormInfo
{
    int command;        // the main-window command that opens it
    int method;         // the choice dialog's answer that leads to it
    const char* layout; // its resource name
    const char* gyle;   // its gyle field, or null
};

FormInfo Info(Form form)
{
    switch (form) {
    case Form::Priming:
        return {AppFrame::ID_CARBONAZIONE, wxID_NO, "carbonazione", nullptr};
    case Form::Krausening:
        return {AppFrame::ID_CARBONAZIONE, wxID_YES, "krausening", "og_per_carbonazione"};
    case Form::SugarCalculator:
        return {AppFrame::ID_UTIL_CARB, wxID_NO, "util_carb", nullptr};
    case Form::KrausenCalculator:
        return {AppFrame::ID_UTIL_CARB, wxID_YES, "util_krausening", "og_per_carb"};
    }
    return {};
}

const Form kAllForms[] = {Form::Priming, Form::Krausening, Form::SugarCalculator,
                          Form::KrausenCalculator};

// Main window with a carbonation style table of its own: row 0 has bounds
// that single precision holds exactly, row 1 bounds that it does not.
class CarbonationTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        SetTable({{"Ale britanniche", 1.5f, 2.0f},
                  {"Lager europee", 2.2f, 2.7f},
                  {"Birre di frumento", 3.25f, 4.5f}});
    }

    struct Row
    {
        const char* name;
        float min, max;
    };

    void SetTable(const std::vector<Row>& rows)
    {
        frame->n_stili_carbonazione = static_cast<int32_t>(rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            std::snprintf(frame->nomi_stili_carbonazione[r], AppFrame::kRowBytes, "%s",
                          rows[r].name);
            frame->co2_stili[r] = {rows[r].min, rows[r].max};
        }
    }

    // Opens a form through its command, the method chosen without showing the
    // choice dialog, and runs act inside it. Returns what was shown.
    std::vector<gui::ShownDialog> Open(Form form, std::function<void(wxDialog&)> act)
    {
        gui::DialogScript script;
        script.Answer(Info(form).method).Run(std::move(act));
        Command(Info(form).command);
        EXPECT_TRUE(script.Done());
        return script.Shown();
    }
};

// A case of the OK checks, for the failure messages.
std::string Describe(Form form, int row, const char* volumes, const char* gyle)
{
    return std::string(Info(form).layout) + " row " + std::to_string(row) + " \"" + volumes +
           "\" \"" + (gyle ? gyle : "") + '"';
}

void ExpectInvalidInput(const std::vector<gui::ShownDialog>& shown, const std::string& where)
{
    ASSERT_EQ(shown.size(), 3u) << where;
    EXPECT_TRUE(shown[1].leftOpen) << where;
    dlg::ExpectMessage(shown[2], dlg::kInvalidInput, "Attenzione", wxOK, wxICON_INFORMATION);
}

// --- The choice of the method --------------------------------------------------------

// Ends the choice dialog as a user would: one of its buttons, its close box or
// the Escape key.
enum class Ending { No, Yes, CloseBox, Escape };

void End(wxDialog& choice, Ending ending)
{
    switch (ending) {
    case Ending::No:
        gui::Click(choice, wxID_NO);
        break;
    case Ending::Yes:
        gui::Click(choice, wxID_YES);
        break;
    case Ending::CloseBox:
        choice.Close();
        break;
    case Ending::Escape: {
        // What the toolkit makes of the key before any control sees it.
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(&choice);
        choice.GetEventHandler()->ProcessEvent(key);
        break;
    }
    }
}

struct ChoiceCase
{
    Ending ending;
    const char* name;
    int result;            // what the choice dialog ended with
    int32_t method;        // tipo_carbonazione afterwards
    const char* settings;  // the settings dialog that follows
    const char* calculator; // the calculator that follows
};

const ChoiceCase kChoiceCases[] = {
    {Ending::No, "No", wxID_NO, 0, "carbonazione", "util_carb"},
    {Ending::Yes, "Yes", wxID_YES, 1, "krausening", "util_krausening"},
    {Ending::CloseBox, "close box", wxID_CANCEL, 1, "krausening", "util_krausening"},
    {Ending::Escape, "Escape", wxID_CANCEL, 1, "krausening", "util_krausening"},
};

TEST_F(CarbonationTest, TheChoiceStoresTheMethodEvenWhenTheSettingsAreCancelled)
{
    for (const ChoiceCase& c : kChoiceCases) {
        for (bool closeBox : {false, true}) {
            frame->init();
            frame->tipo_carbonazione = 1 - c.method;
            frame->stile_carbonazione = 2;
            frame->co2_volumi = 3.5f;
            frame->zucchero_fermentabile = 80.0f;
            frame->og_krausen = 1044.0f;
            const std::string before = dlg::RecipeSnapshot(*frame);

            gui::DialogScript script;
            script.Run([&](wxDialog& d) {
                EXPECT_EQ(dlg::Utf8(d.GetTitle()), "Metodo di carbonazione");
                End(d, c.ending);
            });
            script.Run([&](wxDialog& d) {
                // Whatever the dialog holds, cancelling it writes none of it.
                SetText(d, "co2_vol", "9");
                if (closeBox)
                    d.Close();
                else
                    gui::Click(d, wxID_CANCEL);
            });
            Command(AppFrame::ID_CARBONAZIONE);

            const std::vector<gui::ShownDialog>& shown = script.Shown();
            ASSERT_EQ(shown.size(), 2u) << c.name;
            EXPECT_EQ(shown[0].name, "tipo_carb") << c.name;
            EXPECT_FALSE(shown[0].leftOpen) << c.name;
            EXPECT_EQ(shown[0].result, c.result) << c.name;
            EXPECT_EQ(shown[1].name, c.settings) << c.name;
            EXPECT_FALSE(shown[1].leftOpen) << c.name;
            EXPECT_EQ(shown[1].result, wxID_CANCEL) << c.name;

            EXPECT_EQ(frame->tipo_carbonazione, c.method) << c.name;
            // Everything but the method is as it was.
            frame->tipo_carbonazione = 1 - c.method;
            EXPECT_TRUE(dlg::RecipeSnapshot(*frame) == before) << c.name;
        }
    }
}

TEST_F(CarbonationTest, TheUtilityChoiceOpensACalculatorAndStoresNothing)
{
    for (const ChoiceCase& c : kChoiceCases) {
        const std::string before = dlg::RecipeSnapshot(*frame);
        gui::DialogScript script;
        script.Run([&](wxDialog& d) { End(d, c.ending); });
        script.Run([](wxDialog& d) { gui::Click(d, wxID_CANCEL); });
        Command(AppFrame::ID_UTIL_CARB);

        const std::vector<gui::ShownDialog>& shown = script.Shown();
        ASSERT_EQ(shown.size(), 2u) << c.name;
        EXPECT_EQ(shown[0].name, "tipo_carb") << c.name;
        EXPECT_EQ(shown[0].result, c.result) << c.name;
        EXPECT_EQ(shown[1].name, c.calculator) << c.name;
        EXPECT_TRUE(dlg::RecipeSnapshot(*frame) == before) << c.name;
    }
}

// --- What the four dialogs share ------------------------------------------------------

TEST_F(CarbonationTest, EachDialogListsTheStylesInRowOrderWithItsInformation)
{
    for (Form form : kAllForms) {
        const FormInfo info = Info(form);
        const std::vector<gui::ShownDialog> shown = Open(form, [&](wxDialog& d) {
            const std::vector<wxString> expected = {"Ale britanniche", "Lager europee",
                                                    "Birre di frumento"};
            EXPECT_EQ(dlg::Entries(d, "scegli_carbonazione"), expected) << info.layout;
            EXPECT_EQ(dlg::Selected(d, "scegli_carbonazione"), "") << info.layout;
            const wxString text = GetText(d, "info_carbonazione");
            if (form == Form::KrausenCalculator) {
                EXPECT_EQ(text.length(), 528u);
                EXPECT_EQ(Utf8(text), Utf8(wxString(kPrimingInfo) + kGyleSentence));
            } else {
                EXPECT_EQ(text.length(), 349u) << info.layout;
                EXPECT_EQ(Utf8(text), Utf8(kPrimingInfo)) << info.layout;
            }
            for (const char* field : {"co2_min", "co2_max", "co2_vol"})
                EXPECT_EQ(GetText(d, field), "") << info.layout << ": " << field;
            gui::Click(d, wxID_CANCEL);
        });
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].name, info.layout);
    }
}

TEST_F(CarbonationTest, ChoosingARowWritesItsRangeAndMidpointOverTypedVolumes)
{
    for (Form form : kAllForms) {
        Open(form, [&](wxDialog& d) {
            SetText(d, "co2_vol", "9.9");
            dlg::ChooseIndex(d, "scegli_carbonazione", 0);
            EXPECT_EQ(GetText(d, "co2_min"), "1.500000");
            EXPECT_EQ(GetText(d, "co2_max"), "2.000000");
            EXPECT_EQ(GetText(d, "co2_vol"), "1.750000");
            // The midpoint of the single-precision bounds 2.2 and 2.7.
            dlg::ChooseIndex(d, "scegli_carbonazione", 1);
            EXPECT_EQ(GetText(d, "co2_min"), "2.200000");
            EXPECT_EQ(GetText(d, "co2_max"), "2.700000");
            EXPECT_EQ(GetText(d, "co2_vol"), "2.450000");
            gui::Click(d, wxID_CANCEL);
        });
    }
}

TEST_F(CarbonationTest, WithAnEmptyStyleTableTheListIsEmptyAndOkRefuses)
{
    SetTable({});
    for (Form form : kAllForms) {
        const FormInfo info = Info(form);
        // Only the method, which the krausening choice stores, may change.
        frame->tipo_carbonazione = form == Form::Krausening ? 1 : 0;
        const std::string before = dlg::RecipeSnapshot(*frame);
        const std::vector<gui::ShownDialog> shown = Open(form, [&](wxDialog& d) {
            EXPECT_TRUE(dlg::Entries(d, "scegli_carbonazione").empty()) << info.layout;
            SetText(d, "co2_vol", "2");
            if (info.gyle != nullptr)
                SetText(d, info.gyle, "1050");
            gui::Click(d, wxID_OK);
            if (form == Form::SugarCalculator || form == Form::KrausenCalculator) {
                EXPECT_EQ(GetText(d, "util_carb_ris"), "") << info.layout;
            }
        });
        ExpectInvalidInput(shown, info.layout);
        EXPECT_TRUE(dlg::RecipeSnapshot(*frame) == before) << info.layout;
    }
}

// --- The two settings dialogs -----------------------------------------------------------

struct SettingsCase
{
    Form form;
    int row; // -1 chooses none
    const char* volumes;
    const char* gyle; // krausening only
    bool accepted;
};

const SettingsCase kSettingsCases[] = {
    // Volumes: a number, not 0, within the row's range, bounds included.
    {Form::Priming, 0, "1.5", nullptr, true},
    {Form::Priming, 0, "2", nullptr, true},
    {Form::Priming, 0, "1.75", nullptr, true},
    {Form::Priming, 0, "1.4999", nullptr, false},
    {Form::Priming, 0, "2.0001", nullptr, false},
    {Form::Priming, 0, "0", nullptr, false},
    {Form::Priming, 0, "-1.7", nullptr, false},
    {Form::Priming, 0, "", nullptr, false},
    {Form::Priming, 0, "1,7", nullptr, false},
    {Form::Priming, 0, "1.7 vol", nullptr, false},
    {Form::Priming, -1, "1.75", nullptr, false},
    // The bounds as the table holds them, in single precision: 2.2 so lies just
    // above 2.2 and 2.7 just above 2.7.
    {Form::Priming, 1, "2.2", nullptr, false},
    {Form::Priming, 1, "2.2000000476837158203125", nullptr, true},
    {Form::Priming, 1, "2.7", nullptr, true},
    {Form::Priming, 1, "2.7000000476837158203125", nullptr, true},
    {Form::Priming, 1, "2.7000001", nullptr, false},
    {Form::Krausening, 0, "1.5", "1050", true},
    {Form::Krausening, 0, "2", "1050", true},
    {Form::Krausening, 0, "1.4999", "1050", false},
    {Form::Krausening, 0, "2.0001", "1050", false},
    {Form::Krausening, -1, "1.75", "1050", false},
    {Form::Krausening, 0, "0", "1050", false},
    // The gyle gravity: from 800 to 2000, both included.
    {Form::Krausening, 0, "1.75", "800", true},
    {Form::Krausening, 0, "1.75", "2000", true},
    {Form::Krausening, 0, "1.75", "1000", true},
    {Form::Krausening, 0, "1.75", "900.5", true},
    {Form::Krausening, 0, "1.75", "799.9", false},
    {Form::Krausening, 0, "1.75", "2000.1", false},
    {Form::Krausening, 0, "1.75", "0", false},
    {Form::Krausening, 0, "1.75", "-1050", false},
    {Form::Krausening, 0, "1.75", "", false},
    {Form::Krausening, 0, "1.75", "1050 g", false},
    {Form::Krausening, 0, "1.75", "1050,5", false},
};

TEST_F(CarbonationTest, SettingsOkChecksTheFieldsAndStoresOnlyItsOwnValues)
{
    for (const SettingsCase& c : kSettingsCases) {
        const std::string where = Describe(c.form, c.row, c.volumes, c.gyle);
        frame->init();
        // What the other method confirmed earlier stays.
        frame->zucchero_fermentabile = 0.0f;
        frame->og_krausen = 1033.0f;
        if (c.form == Form::Krausening)
            frame->zucchero_fermentabile = 85.0f;
        const float other_percent = frame->zucchero_fermentabile;
        const float other_gyle = frame->og_krausen;

        const std::vector<gui::ShownDialog> shown = Open(c.form, [&](wxDialog& d) {
            if (c.row >= 0)
                dlg::ChooseIndex(d, "scegli_carbonazione", c.row);
            SetText(d, "co2_vol", c.volumes);
            if (c.gyle != nullptr)
                SetText(d, "og_per_carbonazione", c.gyle);
            else
                dlg::SetSpin(d, "perc_ferm_carbonazione", 90);
            gui::Click(d, wxID_OK);
            if (!c.accepted) {
                EXPECT_EQ(GetText(d, "co2_vol"), c.volumes) << where;
            }
        });

        EXPECT_EQ(frame->tipo_carbonazione, c.form == Form::Priming ? 0 : 1) << where;
        if (!c.accepted) {
            ExpectInvalidInput(shown, where);
            EXPECT_EQ(frame->stile_carbonazione, -1) << where;
            EXPECT_EQ(frame->co2_volumi, 0.0f) << where;
            EXPECT_EQ(frame->zucchero_fermentabile, other_percent) << where;
            EXPECT_EQ(frame->og_krausen, other_gyle) << where;
            continue;
        }
        ASSERT_EQ(shown.size(), 2u) << where;
        EXPECT_EQ(shown[1].result, wxID_OK) << where;
        EXPECT_EQ(frame->stile_carbonazione, c.row) << where;
        EXPECT_EQ(frame->co2_volumi, static_cast<float>(std::stod(c.volumes))) << where;
        if (c.form == Form::Priming) {
            EXPECT_EQ(frame->zucchero_fermentabile, 90.0f) << where;
            EXPECT_EQ(frame->og_krausen, other_gyle) << where;
        } else {
            EXPECT_EQ(frame->og_krausen, static_cast<float>(std::stod(c.gyle))) << where;
            EXPECT_EQ(frame->zucchero_fermentabile, other_percent) << where;
        }
    }
}

// What the recipe holds, and what each settings dialog shows of it when it opens.
struct PrefillCase
{
    const char* name;
    int32_t stile;
    float co2, percent, og_krausen, og_misurata, og;
    // The priming-sugar dialog: the row chosen, its three volume fields, the spin.
    const char* priming_row;
    const char* priming_min;
    const char* priming_vol;
    int priming_percent;
    // The krausening dialog: the row, its minimum, the volumes and the gyle.
    const char* krausen_row;
    const char* krausen_min;
    const char* krausen_vol;
    const char* krausen_gyle;
};

const PrefillCase kPrefillCases[] = {
    {"a new recipe", -1, 0, 0, 0, 0, 0, "", "", "", 100, "", "", "", ""},
    {"all set", 1, 2.5f, 62.7f, 1040, 1048, 1050, "Lager europee", "2.200000", "2.500000", 62,
     "Lager europee", "2.200000", "2.500000", "1040.000000"},
    // Set through the krausening dialog only: the percent is 0.
    {"no percent", 1, 2.5f, 0, 0, 1048, 1050, "", "", "", 100, "Lager europee", "2.200000",
     "2.500000", "1048.000000"},
    {"computed OG only", 0, 1.8f, 90, 0, 0, 1050.5f, "Ale britanniche", "1.500000", "1.800000",
     90, "Ale britanniche", "1.500000", "1.800000", "1050.500000"},
    {"no OG at all", 0, 1.8f, 90, 0, 0, 0, "Ale britanniche", "1.500000", "1.800000", 90,
     "Ale britanniche", "1.500000", "1.800000", "0.000000"},
    {"no volumes", 1, 0, 90, 1040, 0, 0, "", "", "", 100, "", "", "", ""},
    // Rows the list does not hold select none; the volumes are still shown.
    {"row 150", 150, 2.5f, 90, 1040, 0, 0, "", "", "2.500000", 90, "", "", "2.500000",
     "1040.000000"},
    {"row -5", -5, 2.5f, 90, 1040, 0, 0, "", "", "2.500000", 90, "", "", "2.500000",
     "1040.000000"},
    {"row past the list", 3, 2.5f, 90, 1040, 0, 0, "", "", "2.500000", 90, "", "", "2.500000",
     "1040.000000"},
};

TEST_F(CarbonationTest, SettingsDialogsOpenOnTheStoredSettings)
{
    for (const PrefillCase& c : kPrefillCases) {
        frame->init();
        frame->stile_carbonazione = c.stile;
        frame->co2_volumi = c.co2;
        frame->zucchero_fermentabile = c.percent;
        frame->og_krausen = c.og_krausen;
        frame->og_misurata = c.og_misurata;
        frame->og = c.og;
        Open(Form::Priming, [&](wxDialog& d) {
            EXPECT_EQ(dlg::Selected(d, "scegli_carbonazione"), c.priming_row) << c.name;
            EXPECT_EQ(GetText(d, "co2_min"), c.priming_min) << c.name;
            EXPECT_EQ(GetText(d, "co2_vol"), c.priming_vol) << c.name;
            EXPECT_EQ(dlg::GetSpin(d, "perc_ferm_carbonazione"), c.priming_percent) << c.name;
            gui::Click(d, wxID_CANCEL);
        });
        Open(Form::Krausening, [&](wxDialog& d) {
            EXPECT_EQ(dlg::Selected(d, "scegli_carbonazione"), c.krausen_row) << c.name;
            EXPECT_EQ(GetText(d, "co2_min"), c.krausen_min) << c.name;
            EXPECT_EQ(GetText(d, "co2_vol"), c.krausen_vol) << c.name;
            EXPECT_EQ(GetText(d, "og_per_carbonazione"), c.krausen_gyle) << c.name;
            gui::Click(d, wxID_CANCEL);
        });
    }
}

// A recipe file, new or of the previous edition, carries the row unchecked.
TEST_F(CarbonationTest, ARowFromARecipeFileThatTheListDoesNotHoldMustBeChosenAgain)
{
    struct FileCase
    {
        const char* name;
        int32_t row;
        bool text; // a text recipe of the previous edition
    };
    // The text recipe is of data-table version 2.
    frame->versione_tabelle = 2;
    for (const FileCase& c : {FileCase{"saved 150", 150, false}, FileCase{"saved -5", -5, false},
                              FileCase{"text 150", 150, true}, FileCase{"text -5", -5, true}}) {
        const std::string path = std::string(folder.Path().utf8_str()) + "/ricetta" +
                                 (c.text ? ".qzk" : ".qzx");
        frame->init();
        {
            // Saving and opening show no box; one would be recorded here, not block.
            gui::DialogScript boxes;
            if (c.text) {
                fixture::WriteTextFile(path, "Chiara\n20 0 0\n1050 1012 25 18 5 1011\n2\n1049 2.5 90 " +
                                                 std::to_string(c.row) + "\n");
            } else {
                frame->stile_carbonazione = c.row;
                frame->co2_volumi = 2.5f;
                frame->zucchero_fermentabile = 90.0f;
                gui::FileDialogScript save({wxString::FromUTF8(path.c_str())});
                Command(AppFrame::ID_SALVA);
                frame->init();
            }
            gui::FileDialogScript open({wxString::FromUTF8(path.c_str())});
            Command(AppFrame::ID_APRI);
            for (const gui::ShownDialog& box : boxes.Shown())
                ADD_FAILURE() << c.name << ": " << Utf8(box.title) << ": " << Utf8(box.message);
        }
        ASSERT_EQ(frame->stile_carbonazione, c.row) << c.name;
        ASSERT_EQ(frame->co2_volumi, 2.5f) << c.name;

        for (Form form : {Form::Priming, Form::Krausening}) {
            const std::vector<gui::ShownDialog> shown = Open(form, [&](wxDialog& d) {
                EXPECT_EQ(dlg::Selected(d, "scegli_carbonazione"), "") << c.name;
                EXPECT_EQ(GetText(d, "co2_min"), "") << c.name;
                EXPECT_EQ(GetText(d, "co2_max"), "") << c.name;
                EXPECT_EQ(GetText(d, "co2_vol"), "2.500000") << c.name;
                if (form == Form::Krausening)
                    SetText(d, "og_per_carbonazione", "1050");
                gui::Click(d, wxID_OK);
                EXPECT_EQ(frame->stile_carbonazione, c.row) << c.name << ": OK refused";
                dlg::ChooseIndex(d, "scegli_carbonazione", 1);
                gui::Click(d, wxID_OK);
            });
            ASSERT_EQ(shown.size(), 3u) << c.name;
            dlg::ExpectMessage(shown[2], dlg::kInvalidInput, "Attenzione", wxOK,
                               wxICON_INFORMATION);
            EXPECT_EQ(shown[1].result, wxID_OK) << c.name;
            EXPECT_EQ(frame->stile_carbonazione, 1) << c.name;
            EXPECT_EQ(frame->co2_volumi, 2.45f) << c.name;
            frame->stile_carbonazione = c.row;
            frame->co2_volumi = 2.5f;
        }
    }
}

TEST_F(CarbonationTest, ResetClearsTheFieldsAndLeavesTheRecipe)
{
    frame->stile_carbonazione = 1;
    frame->co2_volumi = 2.5f;
    frame->zucchero_fermentabile = 62.0f;
    frame->og_krausen = 1040.0f;
    frame->tipo_carbonazione = 0;
    const std::string before = dlg::RecipeSnapshot(*frame);
    for (Form form : {Form::Priming, Form::Krausening}) {
        Open(form, [&](wxDialog& d) {
            ASSERT_EQ(dlg::Selected(d, "scegli_carbonazione"), "Lager europee");
            gui::Click(d, wxID_RESET);
            EXPECT_EQ(dlg::Selected(d, "scegli_carbonazione"), "");
            for (const char* field : {"co2_min", "co2_max", "co2_vol"})
                EXPECT_EQ(GetText(d, field), "") << field;
            if (form == Form::Priming) {
                EXPECT_EQ(dlg::GetSpin(d, "perc_ferm_carbonazione"), 100);
            } else {
                EXPECT_EQ(GetText(d, "og_per_carbonazione"), "");
            }
            gui::Click(d, wxID_CANCEL);
        });
        frame->tipo_carbonazione = 0;
        EXPECT_TRUE(dlg::RecipeSnapshot(*frame) == before);
    }
}

// --- The two calculators ----------------------------------------------------------------

// The calculators' inputs: the row, the volumes, the fermentable percent or the
// gyle, the temperature and the litres.
struct CalcInput
{
    int row;
    const char* volumes;
    int percent;
    const char* gyle;
    int temp_c;
    int litres;
};

void Fill(wxDialog& d, Form form, const CalcInput& in)
{
    dlg::ChooseIndex(d, "scegli_carbonazione", in.row);
    SetText(d, "co2_vol", in.volumes);
    if (form == Form::SugarCalculator)
        dlg::SetSpin(d, "util_perc_ferm", in.percent);
    else
        SetText(d, "og_per_carb", in.gyle);
    dlg::SetSpin(d, "util_temp", in.temp_c);
    dlg::SetSpin(d, "util_litri", in.litres);
}

// The lines that one OK appends, computed with the formula library.
std::string ExpectedLines(Form form, const CalcInput& in)
{
    const float volumes = static_cast<float>(std::stod(in.volumes));
    if (form == Form::SugarCalculator) {
        const double sugar_g = brew::priming_sugar_grams_per_litre(in.temp_c, volumes,
                                                                   static_cast<float>(in.percent));
        return "Zucchero per litro: " + FixedC(sugar_g) + " gr.\nTotale zucchero: " +
               FixedC(sugar_g * in.litres) + " gr.\n";
    }
    const double gyle = std::stod(in.gyle);
    const double gyle_l =
        brew::krausen_litres_per_litre(in.temp_c, volumes, static_cast<float>(gyle));
    return "Gyle per litro: " + FixedC(gyle_l) + " litri.\nGyle per litro: " +
           FixedC(gyle_l * gyle / 1000.0) + " kg.\nGyle totale: " + FixedC(gyle_l * in.litres) +
           " litri.\nGyle totale: " + FixedC(gyle_l * in.litres * gyle / 1000.0) + " kg.\n";
}

TEST_F(CarbonationTest, CalculatorsGiveTheQuantitiesOfTheRecipeListing)
{
    // The values the recipe's carbonation listing gives at 20 degrees and 23 litres.
    Open(Form::SugarCalculator, [](wxDialog& d) {
        Fill(d, Form::SugarCalculator, {1, "2.5", 100, nullptr, 20, 23});
        gui::Click(d, wxID_OK);
        EXPECT_EQ(GetText(d, "util_carb_ris"),
                  "Zucchero per litro: 6.529166 gr.\nTotale zucchero: 150.170823 gr.\n");
        gui::Click(d, wxID_CANCEL);
    });
    Open(Form::KrausenCalculator, [](wxDialog& d) {
        Fill(d, Form::KrausenCalculator, {1, "2.5", 0, "1050", 20, 23});
        gui::Click(d, wxID_OK);
        EXPECT_EQ(GetText(d, "util_carb_ris"),
                  "Gyle per litro: 0.062307 litri.\nGyle per litro: 0.065422 kg.\n"
                  "Gyle totale: 1.433059 litri.\nGyle totale: 1.504712 kg.\n");
        gui::Click(d, wxID_CANCEL);
    });
}

TEST_F(CarbonationTest, EachOkAppendsItsLinesUntilClearEmptiesTheResults)
{
    struct RunCase
    {
        Form form;
        CalcInput first, second;
    };
    const RunCase cases[] = {
        {Form::SugarCalculator, {0, "1.5", 100, nullptr, 20, 23}, {2, "4.5", 73, nullptr, 4, 500}},
        {Form::KrausenCalculator, {0, "2", 0, "1040.5", 0, 19}, {2, "3.25", 0, "2000", 40, 1000}},
    };
    for (const RunCase& c : cases) {
        Open(c.form, [&](wxDialog& d) {
            Fill(d, c.form, c.first);
            gui::Click(d, wxID_OK);
            Fill(d, c.form, c.second);
            gui::Click(d, wxID_OK);
            EXPECT_EQ(Utf8(GetText(d, "util_carb_ris")),
                      ExpectedLines(c.form, c.first) + ExpectedLines(c.form, c.second));

            // Clear empties the results only; the next OK starts at the top.
            gui::Click(d, wxID_CLEAR);
            EXPECT_EQ(GetText(d, "util_carb_ris"), "");
            EXPECT_EQ(dlg::Selected(d, "scegli_carbonazione"), "Birre di frumento");
            EXPECT_EQ(GetText(d, "co2_vol"), c.second.volumes);
            EXPECT_EQ(dlg::GetSpin(d, "util_litri"), c.second.litres);
            gui::Click(d, wxID_OK);
            EXPECT_EQ(Utf8(GetText(d, "util_carb_ris")), ExpectedLines(c.form, c.second));
            gui::Click(d, wxID_CANCEL);
        });
    }
}

TEST_F(CarbonationTest, NoLitresGiveTotalsOfZero)
{
    for (Form form : {Form::SugarCalculator, Form::KrausenCalculator}) {
        Open(form, [&](wxDialog& d) {
            Fill(d, form, {0, "1.75", 100, "1050", 20, 0});
            gui::Click(d, wxID_OK);
            const wxString lines = GetText(d, "util_carb_ris");
            if (form == Form::SugarCalculator) {
                EXPECT_TRUE(lines.EndsWith("Totale zucchero: 0.000000 gr.\n")) << Utf8(lines);
            } else {
                EXPECT_TRUE(lines.EndsWith("Gyle totale: 0.000000 litri.\n"
                                           "Gyle totale: 0.000000 kg.\n"))
                    << Utf8(lines);
            }
            EXPECT_EQ(Utf8(lines), ExpectedLines(form, {0, "1.75", 100, "1050", 20, 0}));
            EXPECT_FALSE(lines.StartsWith("Zucchero per litro: 0.000000"));
            gui::Click(d, wxID_CANCEL);
        });
    }
}

TEST_F(CarbonationTest, CalculatorOkChecksTheFieldsAndAppendsNothingWhenOneFails)
{
    struct CheckCase
    {
        Form form;
        int row;
        const char* volumes;
        const char* gyle;
        bool accepted;
    };
    const CheckCase cases[] = {
        // The gyle: above 1000 up to 2000.
        {Form::KrausenCalculator, 0, "1.75", "1000", false},
        {Form::KrausenCalculator, 0, "1.75", "1000.5", true},
        {Form::KrausenCalculator, 0, "1.75", "2000", true},
        {Form::KrausenCalculator, 0, "1.75", "2000.5", false},
        {Form::KrausenCalculator, 0, "1.75", "800", false},
        {Form::KrausenCalculator, 0, "1.75", "0", false},
        {Form::KrausenCalculator, 0, "1.75", "", false},
        {Form::KrausenCalculator, 0, "1.75", "1050x", false},
        // The volumes and the row, in both calculators.
        {Form::KrausenCalculator, 0, "1.5", "1050", true},
        {Form::KrausenCalculator, 0, "2", "1050", true},
        {Form::KrausenCalculator, 0, "2.0001", "1050", false},
        {Form::KrausenCalculator, -1, "1.75", "1050", false},
        {Form::KrausenCalculator, 0, "0", "1050", false},
        {Form::SugarCalculator, 0, "1.5", nullptr, true},
        {Form::SugarCalculator, 0, "2", nullptr, true},
        {Form::SugarCalculator, 0, "1.4999", nullptr, false},
        {Form::SugarCalculator, 0, "2.0001", nullptr, false},
        {Form::SugarCalculator, -1, "1.75", nullptr, false},
        {Form::SugarCalculator, 0, "", nullptr, false},
        {Form::SugarCalculator, 0, "1,75", nullptr, false},
    };
    for (const CheckCase& c : cases) {
        const std::string where = Describe(c.form, c.row, c.volumes, c.gyle);
        const std::string before = dlg::RecipeSnapshot(*frame);
        gui::DialogScript script;
        script.Answer(Info(c.form).method).Run([&](wxDialog& d) {
            if (c.row >= 0)
                dlg::ChooseIndex(d, "scegli_carbonazione", c.row);
            SetText(d, "co2_vol", c.volumes);
            if (c.gyle != nullptr)
                SetText(d, "og_per_carb", c.gyle);
            gui::Click(d, wxID_OK);
            // The calculator stays open either way.
            EXPECT_TRUE(d.IsModal()) << where;
            EXPECT_EQ(GetText(d, "util_carb_ris").empty(), !c.accepted) << where;
            EXPECT_EQ(GetText(d, "co2_vol"), c.volumes) << where;
            gui::Click(d, wxID_CANCEL);
        });
        Command(AppFrame::ID_UTIL_CARB);
        const std::vector<gui::ShownDialog>& shown = script.Shown();
        ASSERT_EQ(shown.size(), c.accepted ? 2u : 3u) << where;
        EXPECT_FALSE(shown[1].leftOpen) << where;
        EXPECT_EQ(shown[1].result, wxID_CANCEL) << where;
        if (!c.accepted)
            dlg::ExpectMessage(shown[2], dlg::kInvalidInput, "Attenzione", wxOK,
                               wxICON_INFORMATION);
        EXPECT_TRUE(dlg::RecipeSnapshot(*frame) == before) << where;
    }
}

TEST_F(CarbonationTest, ClosingACalculatorLeavesTheRecipeExactlyAsItWas)
{
    frame->stile_carbonazione = 2;
    frame->tipo_carbonazione = 1;
    frame->co2_volumi = 3.5f;
    frame->zucchero_fermentabile = 80.0f;
    frame->og_krausen = 1044.0f;
    frame->og = 1052.0f;
    frame->temp_fermentazione = 18.0f;
    frame->litri = 40;
    for (Form form : {Form::SugarCalculator, Form::KrausenCalculator}) {
        for (bool closeBox : {false, true}) {
            for (bool computed : {false, true}) {
                const std::string before = dlg::RecipeSnapshot(*frame);
                const std::vector<gui::ShownDialog> shown = Open(form, [&](wxDialog& d) {
                    // Nothing of the recipe is shown: the fields are the layout's.
                    EXPECT_EQ(dlg::Selected(d, "scegli_carbonazione"), "");
                    EXPECT_EQ(GetText(d, "co2_vol"), "");
                    EXPECT_EQ(dlg::GetSpin(d, "util_litri"), 23);
                    EXPECT_EQ(dlg::GetSpin(d, "util_temp"), 20);
                    if (computed) {
                        Fill(d, form, {0, "1.75", 90, "1050", 12, 15});
                        gui::Click(d, wxID_OK);
                        EXPECT_NE(GetText(d, "util_carb_ris"), "");
                    }
                    if (closeBox)
                        d.Close();
                    else
                        gui::Click(d, wxID_CANCEL);
                });
                ASSERT_EQ(shown.size(), 2u);
                EXPECT_FALSE(shown[1].leftOpen);
                EXPECT_EQ(shown[1].result, wxID_CANCEL);
                EXPECT_TRUE(dlg::RecipeSnapshot(*frame) == before);
            }
        }
    }
}
} // namespace
