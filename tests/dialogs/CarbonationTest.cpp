// The carbonation command with its choice of method and its two settings
// dialogs, and the carbonation utility with its two calculators.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "BrewFormulas.h"
#include "CNumbers.h"
#include "DialogFixture.h"
#include "FarRecipes.h"
#include "ResultLines.h"
#include "TempFolder.h"

namespace
{
using dlg::DialogTest;
using dlg::GetText;
using dlg::SetText;
using dlg::Utf8;
using calc::HoldsInfOrNan;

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

    // What Calcola Carbonazione shows in its results window.
    std::string CarbonationListing()
    {
        std::string listing;
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            auto* text = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("risultati_vedi", &d));
            ASSERT_NE(text, nullptr);
            listing = Utf8(text->GetValue());
            gui::Click(d, wxID_OK);
        });
        Command(AppFrame::ID_CALCOLA_CAR);
        EXPECT_EQ(script.Shown().size(), 1u);
        return listing;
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
    // The volumes as the recipe stores them, in single precision, against the
    // bounds as the table holds them: a typed 2.2 is the bound 2.2 itself, and
    // 2.7000001 is stored as 2.7; one float step beyond a bound is outside.
    {Form::Priming, 1, "2.2", nullptr, true},
    {Form::Priming, 1, "2.2000000476837158203125", nullptr, true},
    {Form::Priming, 1, "2.19999981", nullptr, false},
    {Form::Priming, 1, "2.7", nullptr, true},
    {Form::Priming, 1, "2.7000000476837158203125", nullptr, true},
    {Form::Priming, 1, "2.7000001", nullptr, true},
    {Form::Priming, 1, "2.70000029", nullptr, false},
    // Too small for single precision the volumes would be stored as none; too
    // large, as an infinity.
    {Form::Priming, 2, "1e-50", nullptr, false},
    {Form::Priming, 2, "1e39", nullptr, false},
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
    // Compared as stored: 799.99999 is stored as 800, 799.9999 below it.
    {Form::Krausening, 0, "1.75", "799.99999", true},
    {Form::Krausening, 0, "1.75", "799.9999", false},
    {Form::Krausening, 0, "1.75", "2000.00005", true},
    {Form::Krausening, 0, "1.75", "2000.0001", false},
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
                testsupport::WriteFileBytes(path, "Chiara\n20 0 0\n1050 1012 25 18 5 1011\n2\n1049 2.5 90 " +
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
    // The gyle as the calculator checks it and computes with it, in single precision.
    const double gyle = static_cast<float>(std::stod(in.gyle));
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

// --- Bounds, gyles and spins as the user meets them -------------------------------------

// The carbonation styles that the program ships, read from its program folder
// as the start-up reads them.
struct ShippedRow
{
    std::string name;
    float min, max;
};

std::vector<ShippedRow> ShippedTable()
{
    const std::string data = std::string(gui::DistDir().utf8_str()) + "/data/";
    std::ifstream names(data + "carbst.dat");
    std::ifstream mins(data + "carbmin.dat");
    std::ifstream maxs(data + "carbmax.dat");
    std::vector<ShippedRow> rows;
    std::string name, min, max;
    while (std::getline(names, name) && mins >> min && maxs >> max)
        rows.push_back({name, ToFloat(min), ToFloat(max)});
    return rows;
}

// The shortest text that reads back as this float.
std::string FloatText(float value)
{
    return FormatC("%.9g", static_cast<double>(value));
}

// Whether the OK of a form took what its fields hold: the recipe dialog
// closed by it, or the calculator appended its lines (never an infinity or
// NaN); or it refused them with the invalid-input box, the recipe dialog left
// open and the calculator's results empty. The callers check what was stored.
class OkOutcome
{
public:
    OkOutcome(Form form, const std::string& where) : m_form(form), m_where(where) {}

    // Inside the form's modal loop, after its fields are filled: presses OK.
    void Press(wxDialog& d)
    {
        gui::Click(d, wxID_OK);
        if (m_form == Form::SugarCalculator || m_form == Form::KrausenCalculator) {
            m_results = dlg::Utf8(GetText(d, "util_carb_ris"));
            EXPECT_FALSE(HoldsInfOrNan(m_results)) << m_where << "\n" << m_results;
            gui::Click(d, wxID_CANCEL);
        }
    }

    // After the command: true when OK took the fields.
    bool Took(const std::vector<gui::ShownDialog>& shown) const
    {
        const bool calculator =
            m_form == Form::SugarCalculator || m_form == Form::KrausenCalculator;
        const bool box = shown.size() == 3u;
        if (box)
            dlg::ExpectMessage(shown[2], dlg::kInvalidInput, "Attenzione", wxOK,
                               wxICON_INFORMATION);
        else
            EXPECT_EQ(shown.size(), 2u) << m_where;
        if (calculator) {
            EXPECT_EQ(m_results.empty(), box) << m_where << ": results\n" << m_results;
        } else if (shown.size() >= 2u) {
            // A refused recipe dialog stays open until the script ends it.
            EXPECT_EQ(shown[1].leftOpen, box) << m_where;
            EXPECT_EQ(shown[1].result, box ? wxID_CANCEL : wxID_OK) << m_where;
        }
        return !box;
    }

    const std::string& Results() const { return m_results; }

private:
    Form m_form;
    std::string m_where;
    std::string m_results;
};

// Fills the fields other than the volumes with values every form accepts.
void FillTheRest(wxDialog& d, Form form)
{
    if (form == Form::Krausening)
        SetText(d, "og_per_carbonazione", "1050");
    if (form == Form::KrausenCalculator)
        SetText(d, "og_per_carb", "1050");
}

// The bounds of each row of the shipped table, as the dialog shows them and
// as a recipe stores them, lie inside the row's range in all four dialogs; a
// float step beyond either bound does not.
TEST_F(CarbonationTest, EveryShippedRowTakesItsOwnBoundsAndRefusesAStepBeyond)
{
    const std::vector<ShippedRow> shipped = ShippedTable();
    ASSERT_EQ(shipped.size(), 8u);
    std::vector<Row> rows;
    for (const ShippedRow& row : shipped)
        rows.push_back({row.name.c_str(), row.min, row.max});
    SetTable(rows);

    // Typed: the text of the bound field, as the dialog shows it, or a value
    // one float step beyond a bound.
    struct Typed
    {
        const char* what;
        const char* copied; // the field whose text is typed, or null
        float value;        // the bound it shows, or the value typed when copied is null
        bool accepted;
    };
    for (Form form : kAllForms) {
        for (size_t r = 0; r < shipped.size(); ++r) {
            const float min = shipped[r].min, max = shipped[r].max;
            const Typed cases[] = {
                {"the minimum shown", "co2_min", min, true},
                {"the maximum shown", "co2_max", max, true},
                {"a step below the minimum", nullptr, std::nextafter(min, -INFINITY), false},
                {"a step above the maximum", nullptr, std::nextafter(max, INFINITY), false},
            };
            for (const Typed& c : cases) {
                const std::string where =
                    std::string(Info(form).layout) + ", " + shipped[r].name + ": " + c.what;
                frame->init();
                std::string typed;
                OkOutcome ok(form, where);
                const std::vector<gui::ShownDialog> shown = Open(form, [&](wxDialog& d) {
                    dlg::ChooseIndex(d, "scegli_carbonazione", static_cast<int>(r));
                    typed = c.copied ? dlg::Utf8(GetText(d, c.copied)) : FloatText(c.value);
                    SetText(d, "co2_vol", typed);
                    FillTheRest(d, form);
                    ok.Press(d);
                });
                EXPECT_EQ(ok.Took(shown), c.accepted) << where << " \"" << typed << '"';
                if (form == Form::Priming || form == Form::Krausening) {
                    EXPECT_EQ(frame->co2_volumi, c.accepted ? c.value : 0.0f) << where;
                }
            }
        }
    }

    // Stored: a recipe whose volumes are a bound opens on them, and a plain
    // OK keeps them.
    for (Form form : {Form::Priming, Form::Krausening}) {
        for (size_t r = 0; r < shipped.size(); ++r) {
            for (const float bound : {shipped[r].min, shipped[r].max}) {
                const std::string where = std::string(Info(form).layout) + ", " + shipped[r].name +
                                          ": stored " + FloatText(bound);
                frame->init();
                frame->stile_carbonazione = static_cast<int32_t>(r);
                frame->co2_volumi = bound;
                frame->zucchero_fermentabile = 90.0f;
                frame->og_krausen = 1050.0f;
                OkOutcome ok(form, where);
                const std::vector<gui::ShownDialog> shown = Open(form, [&](wxDialog& d) {
                    EXPECT_EQ(dlg::Utf8(GetText(d, "co2_vol")), FixedC(bound)) << where;
                    ok.Press(d);
                });
                EXPECT_TRUE(ok.Took(shown)) << where;
                EXPECT_EQ(frame->co2_volumi, bound) << where;
                EXPECT_EQ(frame->stile_carbonazione, static_cast<int32_t>(r)) << where;
            }
        }
    }
}

// The carbonation block of the recipe's krausening as Calcola Carbonazione
// lists it and as the two reports print it, for 3.5 volumes at the new
// recipe's 20 degrees and 23 litres: the amounts of the stored gyle, or the
// text that they cannot be computed.
struct KrausenBlock
{
    std::string listing, print, web;
};

KrausenBlock ExpectedKrausenBlock(float gyle, bool computed)
{
    const std::string og = FixedC(gyle);
    KrausenBlock block;
    block.listing = u8"Temperatura di fermentazione: 20 \u00b0C\nLitri di mosto: 23\n"
                    "Tipo di Carbonazione: krausening.\nCarbonazione desiderata: 3.500000 vol.\n"
                    "OG del mosto da utilizzare: " + og + "\n";
    if (!computed) {
        block.listing += Utf8(wxString(kMissingCarbonationData)) + "\n";
        block.print = "<b>Carbonazione: non calcolata</b><BR>\n";
        block.web = "<tr><th>Carbonazione: </th><td>non calcolata</td></tr>\n";
        return block;
    }
    const double per_litre = brew::krausen_litres_per_litre(20, 3.5f, gyle);
    const double per_litre_kg = per_litre * gyle / 1000.0;
    const double total = per_litre * 23;
    const double total_kg = per_litre * 23 * gyle / 1000.0;
    block.listing +=
        FormatC("Gyle per litro: %f litri pari a %f kg.\nGyle totale: %f litri pari a %f kg.\n",
                per_litre, per_litre_kg, total, total_kg);
    block.print = FormatC("<b>Tipo di Carbonazione : krausening.</b><BR>\n"
                          "<b>Carbonazione desiderata: 3.500000 vol.</b><BR>\n"
                          "<b>OG del mosto per carbonazione: %s.</b><BR>\n"
                          "<b>Gyle per litro per carbonazione: %f litri - %f kg.</b><BR>\n"
                          "<b>Gyle totale per carbonazione: %f litri - %f kg.</b><BR>\n",
                          og.c_str(), per_litre, per_litre_kg, total, total_kg);
    block.web = FormatC("<tr><th>Tipo di carbonazione: </th><td>Krausening</td></tr>\n"
                        "<tr><th>Carbonazione desiderata: </th><td>3.500000 vol.</td></tr>\n"
                        "<tr><th>OG del mosto utilizzato per carb.: </th><td>%s</td></tr>\n"
                        "<tr><th>Gyle per litro per carb.: </th><td>%f litri - %f kg.</td></tr>\n"
                        "<tr><th>Gyle totale per carb.: </th><td>%f litri - %f kg.</td></tr>\n",
                        og.c_str(), per_litre, per_litre_kg, total, total_kg);
    return block;
}

// The krausen calculator and the recipe's amounts agree on the gyles that
// carbonate: above 1000 (a gyle no denser than water has no sugar to give) up
// to 2000, each checked as the single-precision number it computes with, so
// that one held as 1000 is refused as 1000 is and one held as 2000 gives the
// lines of 2000. The recipe's krausening dialog takes gyles from 800 and
// stores that same number; for one that gives no amount, Calcola Carbonazione
// and both reports say that the carbonation cannot be computed, never a
// negative amount or an infinity.
TEST_F(CarbonationTest, TheGyleIsCheckedAsItIsComputedAndStored)
{
    struct GyleCase
    {
        const char* gyle;
        bool computed;    // by the calculator, and in the recipe's listing and reports
        const char* same; // the gyle whose lines the calculator gives
    };
    const GyleCase cases[] = {
        {"800", false, nullptr},        {"900", false, nullptr},
        {"999", false, nullptr},        {"999.99", false, nullptr},
        {"1000", false, nullptr},       {"1000.000001", false, nullptr},
        {"1000.00003", false, nullptr}, {"1000.0001", true, "1000.0001"},
        {"1000.5", true, "1000.5"},     {"2000", true, "2000"},
        {"2000.000001", true, "2000"},
    };
    for (const GyleCase& c : cases) {
        const std::string where = std::string("gyle ") + c.gyle;
        // Row 2 holds 3.25 to 4.5 volumes.
        const CalcInput in{2, "3.5", 0, c.gyle, 20, 23};
        OkOutcome ok(Form::KrausenCalculator, where);
        const std::vector<gui::ShownDialog> shown = Open(Form::KrausenCalculator, [&](wxDialog& d) {
            Fill(d, Form::KrausenCalculator, in);
            ok.Press(d);
        });
        EXPECT_EQ(ok.Took(shown), c.computed) << where;
        if (c.computed) {
            EXPECT_EQ(ok.Results(),
                      ExpectedLines(Form::KrausenCalculator, {2, "3.5", 0, c.same, 20, 23}))
                << where;
        }

        frame->init();
        const std::vector<gui::ShownDialog> settings = Open(Form::Krausening, [&](wxDialog& d) {
            dlg::ChooseIndex(d, "scegli_carbonazione", 2);
            SetText(d, "co2_vol", "3.5");
            SetText(d, "og_per_carbonazione", c.gyle);
            gui::Click(d, wxID_OK);
        });
        ASSERT_EQ(settings.size(), 2u) << where;
        EXPECT_EQ(settings[1].result, wxID_OK) << where;
        EXPECT_EQ(frame->og_krausen, static_cast<float>(std::stod(c.gyle))) << where;

        const KrausenBlock expected = ExpectedKrausenBlock(frame->og_krausen, c.computed);
        EXPECT_EQ(CarbonationListing(), expected.listing) << where;
        const wxString printed = frame->CreaHtml();
        std::string print, web;
        EXPECT_TRUE(testsupport::ReadFileBytes(Utf8(printed), print)) << where;
        wxRemoveFile(printed);
        const wxString page = folder.Path() + "/ricetta.html";
        EXPECT_TRUE(frame->CreaHtmlPub(page)) << where;
        EXPECT_TRUE(testsupport::ReadFileBytes(Utf8(page), web)) << where;
        wxRemoveFile(page);
        EXPECT_NE(print.find(expected.print), std::string::npos) << where << "\n" << print;
        EXPECT_NE(web.find(expected.web), std::string::npos) << where << "\n" << web;
        if (!c.computed) {
            for (const std::string& report : {print, web})
                EXPECT_EQ(report.find("Gyle"), std::string::npos) << where << "\n" << report;
        }
    }
}

// A spin whose text is not a whole number within its range makes OK refuse
// with the invalid-input box: nothing is stored or computed. The keys are
// typed into the real spin, which keeps a lone sign and drops letters.
TEST_F(CarbonationTest, ASpinThatHoldsNoNumberWithinItsRangeIsRefused)
{
    struct SpinField
    {
        Form form;
        const char* spin;
        int min, max; // the layout's range
    };
    const SpinField fields[] = {
        {Form::Priming, "perc_ferm_carbonazione", 1, 100},
        {Form::SugarCalculator, "util_perc_ferm", 1, 100},
        {Form::SugarCalculator, "util_temp", 0, 40},
        {Form::SugarCalculator, "util_litri", 0, 1000},
        {Form::KrausenCalculator, "util_temp", 0, 40},
        {Form::KrausenCalculator, "util_litri", 0, 1000},
    };
    for (const SpinField& field : fields) {
        struct Typed
        {
            std::string keys;
            bool accepted;
        };
        const Typed typed[] = {
            {"", false},
            {"-", false},
            {"abc", false},
            {std::to_string(field.min - 1), false},
            {std::to_string(field.max + 1), false},
            {"99999999999", false},
            // Within the range, typed as keys, the value is taken.
            {std::to_string(field.min), true},
            {std::to_string(field.max), true},
        };
        for (const Typed& t : typed) {
            const std::string where =
                std::string(Info(field.form).layout) + " " + field.spin + " \"" + t.keys + '"';
            frame->init();
            frame->tipo_carbonazione = field.form == Form::Priming ? 0 : 1;
            const std::string before = dlg::RecipeSnapshot(*frame);
            CalcInput in{0, "1.75", 90, "1050", 12, 15};
            OkOutcome ok(field.form, where);
            const std::vector<gui::ShownDialog> shown = Open(field.form, [&](wxDialog& d) {
                if (field.form == Form::Priming) {
                    dlg::ChooseIndex(d, "scegli_carbonazione", 0);
                    SetText(d, "co2_vol", "1.75");
                } else {
                    Fill(d, field.form, in);
                }
                auto* spin = gui::Find<wxSpinCtrl>(d, field.spin);
                ASSERT_NE(spin, nullptr) << where;
                // A click on OK must not take the focus, which would rewrite
                // the spin's text before OK reads it.
                EXPECT_FALSE(dlg::TakesFocusOnClick(*d.FindWindow(wxID_OK))) << where;
                gui::TypeInSpin(*spin, t.keys);
                ok.Press(d);
            });
            EXPECT_EQ(ok.Took(shown), t.accepted) << where;
            if (!t.accepted) {
                EXPECT_TRUE(dlg::RecipeSnapshot(*frame) == before) << where;
                continue;
            }
            const int value = std::stoi(t.keys);
            if (field.form == Form::Priming) {
                EXPECT_EQ(frame->zucchero_fermentabile, static_cast<float>(value)) << where;
                continue;
            }
            // The calculator computed with the typed value.
            const std::string spin = field.spin;
            (spin == "util_perc_ferm" ? in.percent : spin == "util_temp" ? in.temp_c : in.litres) =
                value;
            EXPECT_EQ(ok.Results(), ExpectedLines(field.form, in)) << where;
        }
    }
}
} // namespace
