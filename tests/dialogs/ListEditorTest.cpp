// The three ingredient list editors and the main window's commands that open
// them: one body per behaviour, run over the hop, malt and sugar editors.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>

#include "CaseNames.h"
#include "DialogFixture.h"
#include "IngredientLists.h"

namespace
{
using dlg::GetText;
using dlg::SetText;
using dlg::Utf8;

// What differs between the three editors, as the tests see it.
struct EditorCase
{
    const char* name;
    const IngredientTable* rows;
    int command;
    const char* resource;
    const char* list;
    const char* refresh;
    const char* modify;
    const char* remove;
    const char* line;     // the line's words before the row number
    const char* unit;     // between the quantity and the name
    const char* entry;    // the entry dialog's resource
    const char* choice;   // its choice of names
    const char* quantity; // its quantity text
    // Two records of the file, the first of a name that a second record
    // shares, that second one, and one with a 50-character name.
    int32_t idA;
    const char* nameA;
    int32_t idB;
    const char* nameB;
    int32_t firstOfName;
    int32_t twin;
    const char* twinName;
    int32_t longId;
    const char* title;    // of both notices with no line selected
    const char* modifyNotice;
    const char* deleteNotice;
    const char* deleteTitle;
    const char* spin;     // the entry dialog's spin, or null
};

void PrintTo(const EditorCase& c, std::ostream* os)
{
    *os << c.name;
}

const char kLongHop[] = "Hallertauer Mittelfrueh biologico di raccolto 2023";
const char kLongMalt[] = "Weyermann Pale Ale Malt extra chiaro, 3 EBC (2024)";
const char kLongSugar[] = "Zucchero candito belga scuro, sciroppo da 180 EBC!";

const EditorCase kHopEditor = {
    "hops",
    &kHops,
    AppFrame::ID_GEST_LUPPOLO,
    "gest_luppolo",
    "gest_lupp_scegli",
    "gest_lupp_refresh",
    "gest_lupp_modifica",
    "gest_lupp_elimina",
    "Luppolo",
    " gr di ",
    "luppolo",
    "scegli_luppolo",
    "quanto_luppolo",
    1,
    "Cascade",
    3,
    "Fuggle",
    1,
    5,
    "Cascade",
    20,
    "Nessun luppolo selezionato",
    "Selezionare il luppolo da modificare prima!!!",
    "Selezionare il luppolo da eliminare prima!!!",
    "Eliminazione di luppolo",
    "luppolo_min_inf",
};
const EditorCase kMaltEditor = {
    "malts",
    &kMalts,
    AppFrame::ID_GEST_MALTO,
    "gest_malto",
    "gest_malto_scegli",
    "gest_malto_refresh",
    "gest_malto_modifica",
    "gest_malto_elimina",
    "Ingr",
    " Kg di ",
    "malto",
    "malto_scegli",
    "quanto_malto",
    1,
    "Pils",
    2,
    "Crystal",
    1,
    5,
    "Pils",
    20,
    "Nessun malto selezionato",
    "Selezionare il malto da modificare prima!!!",
    "Selezionare il malto da eliminare prima!!!",
    "Eliminazione di malto",
    "malto_eff",
};
const EditorCase kSugarEditor = {
    "sugars",
    &kSugars,
    AppFrame::ID_GEST_ZUC,
    "gest_zuc",
    "gest_zuc_scegli",
    "gest_zuc_refresh",
    "gest_zuc_modifica",
    "gest_zuc_elimina",
    "Aggiunta",
    " Kg di ",
    "zucchero",
    "zuc_scegli",
    "quanto_zuc",
    1001,
    "Destrosio",
    1003,
    "Miele",
    1003,
    1005,
    "Miele",
    1020,
    "Nessuna aggiunta selezionata",
    "Selezionare l'aggiunta da modificare prima!!!",
    "Selezionare l'aggiunta da eliminare prima!!!",
    "Eliminazione di un'aggiunta",
    nullptr,
};

const int32_t kMissing = 99; // in no file

const wxString kQuestion = "Vuoi veramente eliminare\nl'ingrediente selezionato?";

// The standard records, and in the sugar file a second "Miele"; and in each
// file a record with a name of 50 characters.
class ListEditorTest : public dlg::DialogTest, public testing::WithParamInterface<EditorCase>
{
protected:
    ListEditorTest()
    {
        using fixture::Hop;
        using fixture::Malt;
        files.zuccheri.push_back(
            Malt{1005, "Miele", 2.0f, 1035.0f, "Millefiori", std::string("Mead\0", 5)}.Bytes());
        files.luppoli.push_back(
            Hop{20, kLongHop, "Aroma", "Germania", 3.0f, 5.5f, std::string("Tettnang\0", 9)}.Bytes());
        files.malti.push_back(
            Malt{20, kLongMalt, 3.0f, 1037.0f, "Base", std::string("Ale\0", 4)}.Bytes());
        files.zuccheri.push_back(
            Malt{1020, kLongSugar, 180.0f, 1030.0f, "Scuro", std::string("Dubbel\0", 7)}.Bytes());
    }

    const EditorCase& Editor() const { return GetParam(); }
    int32_t& Count() { return frame->*Editor().rows->count; }
    int32_t& Id(int row) { return (frame->*Editor().rows->ids)[row]; }
    double& Quantity(int row) { return (frame->*Editor().rows->quantity)[row]; }

    // Sets a row that the entry dialog's OK accepts as it is shown: a hop's
    // alpha acid of 4.8 lies within the ranges of both hops of the cases.
    void SetRow(int row, int32_t id, double quantity)
    {
        Id(row) = id;
        Quantity(row) = quantity;
        frame->luppolo_alfa[row] = 4.8;
        frame->luppolo_minuti[row] = 45 + row;
        frame->malto_efficienza[row] = 72.9;
    }

    // The line of a row as the editor shows it.
    std::string Line(int number, const char* quantity, const char* name) const
    {
        return Editor().line + std::to_string(number) + ": " + quantity + Editor().unit + name;
    }

    wxListBox* List(wxWindow& editor) const { return gui::Find<wxListBox>(editor, Editor().list); }

    std::vector<std::string> Lines(wxWindow& editor) const
    {
        std::vector<std::string> lines;
        for (const wxString& line : List(editor)->GetStrings())
            lines.push_back(Utf8(line));
        return lines;
    }

    bool Enabled(wxWindow& editor, const char* button) const
    {
        return gui::Find<wxButton>(editor, button)->IsEnabled();
    }

    void SelectLine(wxWindow& editor, int index) const { List(editor)->SetSelection(index); }

    void Click(wxWindow& editor, const char* button) const
    {
        gui::Click(editor, wxXmlResource::GetXRCID(button));
    }

    // The names of the dialogs shown, message boxes by their titles.
    static std::vector<std::string> Sequence(const gui::DialogScript& script)
    {
        std::vector<std::string> sequence;
        for (const gui::ShownDialog& shown : script.Shown())
            sequence.push_back(
                Utf8(shown.kind == gui::ShownDialog::Message ? shown.title : shown.name));
        return sequence;
    }
};

TEST_P(ListEditorTest, AnEmptyListHasNoLinesAndNeitherButton)
{
    SetRow(0, Editor().idA, 2.0); // rows past the count are not listed
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        EXPECT_TRUE(Lines(d).empty());
        EXPECT_FALSE(Enabled(d, Editor().modify));
        EXPECT_FALSE(Enabled(d, Editor().remove));
        EXPECT_TRUE(Enabled(d, Editor().refresh));
        gui::Click(d, wxID_CANCEL);
    });
    Command(Editor().command);
    ASSERT_EQ(Sequence(script), std::vector<std::string>{Editor().resource});
    EXPECT_EQ(script.Shown()[0].result, wxID_CANCEL);
    EXPECT_FALSE(script.Shown()[0].leftOpen);
}

// The editor opens with no line selected, also once it is on the screen and
// has given the focus to one of its controls.
TEST_P(ListEditorTest, OpensWithNoLineSelectedAndRefreshListsTheRecipeAgain)
{
    SetRow(0, Editor().idA, 2.0);
    Count() = 1;
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        for (int round = 0; round < 10; ++round) {
            gui::Flush();
            wxMilliSleep(10);
        }
        EXPECT_EQ(List(d)->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(Lines(d), std::vector<std::string>{Line(1, "2.000000", Editor().nameA)});
        SelectLine(d, 0);
        SetRow(1, Editor().idB, 0.25);
        Count() = 2;
        Click(d, Editor().refresh);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{Line(1, "2.000000", Editor().nameA),
                                                      Line(2, "0.250000", Editor().nameB)}));
        EXPECT_EQ(List(d)->GetSelection(), wxNOT_FOUND);
        gui::Click(d, wxID_CANCEL);
    });
    Command(Editor().command);
    EXPECT_TRUE(script.Done());
}

TEST_P(ListEditorTest, DeletingTheOnlyRowAsksAndEmptiesTheList)
{
    SetRow(0, Editor().idA, 2.0);
    Count() = 1;
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        SelectLine(d, 0);
        Click(d, Editor().remove); // answered No: nothing changes
        EXPECT_EQ(Count(), 1);
        EXPECT_EQ(Lines(d).size(), 1u);
        Click(d, Editor().remove); // answered Yes
        EXPECT_EQ(Count(), 0);
        EXPECT_TRUE(Lines(d).empty());
        EXPECT_FALSE(Enabled(d, Editor().modify));
        EXPECT_FALSE(Enabled(d, Editor().remove));
        d.Close(); // the close box keeps the deletion
    });
    script.Answer(wxID_NO).Answer(wxID_YES);
    Command(Editor().command);
    ASSERT_EQ(Sequence(script), (std::vector<std::string>{Editor().resource, Editor().deleteTitle,
                                                          Editor().deleteTitle}));
    for (int i : {1, 2})
        dlg::ExpectMessage(script.Shown()[i], kQuestion, Editor().deleteTitle, wxYES_NO,
                           wxICON_EXCLAMATION);
    EXPECT_EQ(script.Shown()[0].result, wxID_CANCEL);
    EXPECT_FALSE(script.Shown()[0].leftOpen);
    EXPECT_EQ(Count(), 0);
}

TEST_P(ListEditorTest, DeletingRowOneOfThreeMovesTheOthersUpAndRenumbersThem)
{
    SetRow(0, Editor().idA, 1.0);
    SetRow(1, Editor().idB, 2.0);
    SetRow(2, Editor().idA, 3.0);
    Count() = 3;
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        SelectLine(d, 0);
        Click(d, Editor().remove);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{Line(1, "2.000000", Editor().nameB),
                                                      Line(2, "3.000000", Editor().nameA)}));
        gui::Click(d, wxID_CANCEL);
    });
    script.Answer(wxID_YES);
    Command(Editor().command);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(Id(0), Editor().idB);
    EXPECT_EQ(Quantity(0), 2.0);
    EXPECT_EQ(Id(1), Editor().idA);
    EXPECT_EQ(Quantity(1), 3.0);
}

// The second row names a record that the file lacks: it keeps its place and
// its number but has no line, and the box comes at every listing.
TEST_P(ListEditorTest, AMissingRecordKeepsItsRowAndItsNumber)
{
    SetRow(0, Editor().idA, 1.0);
    SetRow(1, kMissing, 2.0);
    SetRow(2, Editor().idB, 3.0);
    Count() = 3;
    gui::DialogScript script;
    script.Answer(wxID_OK); // the box while the editor is built
    script.Run([&](wxDialog& d) {
        EXPECT_EQ(Lines(d), (std::vector<std::string>{Line(1, "1.000000", Editor().nameA),
                                                      Line(3, "3.000000", Editor().nameB)}));
        SelectLine(d, 1); // the line numbered 3: row index 2
        Click(d, Editor().modify);
        EXPECT_EQ(Quantity(2), 7.5);
        EXPECT_EQ(Quantity(0), 1.0);
        EXPECT_EQ(Quantity(1), 2.0);
        SelectLine(d, 1);
        Click(d, Editor().remove);
        EXPECT_EQ(Lines(d), std::vector<std::string>{Line(1, "1.000000", Editor().nameA)});
        gui::Click(d, wxID_CANCEL);
    });
    script.Run([&](wxDialog& entry) {
        EXPECT_EQ(GetText(entry, Editor().quantity), "3.000000");
        EXPECT_EQ(dlg::Selected(entry, Editor().choice), Editor().nameB);
        SetText(entry, Editor().quantity, "7.5");
        gui::Click(entry, wxID_OK);
    });
    script.Answer(wxID_OK);  // the box of the listing after the entry dialog
    script.Answer(wxID_YES);    // the deletion of the line numbered 3
    script.Answer(wxID_OK);  // the box of the row still numbered 2
    Command(Editor().command);

    ASSERT_EQ(Sequence(script), (std::vector<std::string>{"ERRORE", Editor().resource,
                                                          Editor().entry, "ERRORE",
                                                          Editor().deleteTitle, "ERRORE"}));
    for (int i : {0, 3, 5})
        dlg::ExpectMessage(script.Shown()[i], "ERRORE", "ERRORE", wxOK, wxICON_NONE);
    EXPECT_EQ(script.Shown()[2].result, wxID_OK);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(Id(0), Editor().idA);
    EXPECT_EQ(Id(1), kMissing);
}

TEST_P(ListEditorTest, WithNoRecordFoundTheButtonsStayEnabledAndAskForALine)
{
    SetRow(0, kMissing, 1.0);
    SetRow(1, kMissing + 1, 2.0);
    Count() = 2;
    const std::string before = dlg::RecipeSnapshot(*frame);
    gui::DialogScript script;
    script.Answer(wxID_OK).Answer(wxID_OK);
    script.Run([&](wxDialog& d) {
        EXPECT_TRUE(Lines(d).empty());
        EXPECT_TRUE(Enabled(d, Editor().modify));
        EXPECT_TRUE(Enabled(d, Editor().remove));
        Click(d, Editor().modify);
        Click(d, Editor().remove);
        gui::Click(d, wxID_CANCEL);
    });
    Command(Editor().command);

    ASSERT_EQ(Sequence(script), (std::vector<std::string>{"ERRORE", "ERRORE", Editor().resource,
                                                          Editor().title, Editor().title}));
    dlg::ExpectMessage(script.Shown()[3], Editor().modifyNotice, Editor().title, wxOK,
                       wxICON_EXCLAMATION);
    dlg::ExpectMessage(script.Shown()[4], Editor().deleteNotice, Editor().title, wxOK,
                       wxICON_EXCLAMATION);
    EXPECT_EQ(dlg::RecipeSnapshot(*frame), before);
}

TEST_P(ListEditorTest, CancelInTheEntryDialogLeavesTheRow)
{
    SetRow(0, Editor().idA, 1.0);
    SetRow(1, Editor().idB, 2.0);
    Count() = 2;
    const std::string before = dlg::RecipeSnapshot(*frame);
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        SelectLine(d, 1);
        Click(d, Editor().modify);
        EXPECT_EQ(List(d)->GetSelection(), wxNOT_FOUND) << "the list was made again";
        EXPECT_EQ(Lines(d).size(), 2u);
        gui::Click(d, wxID_CANCEL);
    });
    script.Run([&](wxDialog& entry) {
        SetText(entry, Editor().quantity, "9");
        gui::Click(entry, wxID_CANCEL);
    });
    Command(Editor().command);
    EXPECT_EQ(Sequence(script),
              (std::vector<std::string>{Editor().resource, Editor().entry}));
    EXPECT_EQ(script.Shown()[1].result, wxID_CANCEL);
    EXPECT_EQ(dlg::RecipeSnapshot(*frame), before);
}

// The entry shows the row's values through single precision and six
// decimals, and OK without retyping stores what it shows.
TEST_P(ListEditorTest, TheEntryDialogShowsTheRowAndOkStoresWhatItShows)
{
    SetRow(0, Editor().idA, 1234.5678);
    Count() = 1;
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        SelectLine(d, 0);
        Click(d, Editor().modify);
        EXPECT_EQ(Lines(d), std::vector<std::string>{Line(1, "1234.567749", Editor().nameA)});
        gui::Click(d, wxID_CANCEL);
    });
    script.Run([&](wxDialog& entry) {
        EXPECT_EQ(GetText(entry, Editor().quantity), "1234.567749");
        EXPECT_EQ(dlg::Selected(entry, Editor().choice), Editor().nameA);
        if (Editor().rows == &kHops) {
            // The row's alpha acid, not the middle of the hop's range (5.25).
            EXPECT_EQ(GetText(entry, "alfa_acido"), "4.800000");
            EXPECT_EQ(GetText(entry, "min_lup"), "4.500000");
            EXPECT_EQ(GetText(entry, "max_lup"), "6.000000");
            EXPECT_EQ(dlg::GetSpin(entry, "luppolo_min_inf"), 45);
        }
        if (Editor().rows == &kMalts) {
            EXPECT_EQ(dlg::GetSpin(entry, "malto_eff"), 72);
        }
        gui::Click(entry, wxID_OK);
    });
    Command(Editor().command);
    EXPECT_EQ(script.Shown()[1].result, wxID_OK);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Id(0), Editor().idA);
    EXPECT_DOUBLE_EQ(Quantity(0), 1234.567749);
    EXPECT_DOUBLE_EQ(frame->luppolo_alfa[0], 4.8);
    EXPECT_EQ(frame->luppolo_minuti[0], 45);
    EXPECT_EQ(frame->malto_efficienza[0], Editor().rows == &kMalts ? 72.0 : 72.9);
}

// The line names the row's own record; the entry selects the first entry of
// that name, so OK takes the ID that the look-up by name finds.
TEST_P(ListEditorTest, OfTwoRecordsOfOneNameOkTakesTheFirst)
{
    SetRow(0, Editor().twin, 3.0);
    Count() = 1;
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        EXPECT_EQ(Lines(d), std::vector<std::string>{Line(1, "3.000000", Editor().twinName)});
        SelectLine(d, 0);
        Click(d, Editor().modify);
        gui::Click(d, wxID_CANCEL);
    });
    script.Run([&](wxDialog& entry) {
        auto* names = gui::Find<wxChoice>(entry, Editor().choice);
        EXPECT_EQ(names->GetSelection(), names->FindString(Editor().twinName, true));
        gui::Click(entry, wxID_OK);
    });
    Command(Editor().command);
    EXPECT_EQ(script.Shown()[1].result, wxID_OK);
    EXPECT_EQ(Id(0), Editor().firstOfName);
}

TEST_P(ListEditorTest, ALineWithAFiftyCharacterNameFitsTheList)
{
    SetRow(0, Editor().longId, 1234.5678);
    Count() = 1;
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        ASSERT_EQ(Lines(d).size(), 1u);
        wxListBox* list = List(d);
        const wxString line = list->GetString(0);
        EXPECT_TRUE(line.EndsWith(wxString::FromUTF8(kLongHop)) ||
                    line.EndsWith(wxString::FromUTF8(kLongMalt)) ||
                    line.EndsWith(wxString::FromUTF8(kLongSugar)));
        // The cell's own padding on either side.
        EXPECT_LE(list->GetTextExtent(line).x + 16, list->GetClientSize().x) << Utf8(line);
        gui::Click(d, wxID_CANCEL);
    });
    Command(Editor().command);
    EXPECT_TRUE(script.Done());
}

INSTANTIATE_TEST_SUITE_P(Editors, ListEditorTest,
                         testing::Values(kHopEditor, kMaltEditor, kSugarEditor),
                         testsupport::CaseName());

// The editors whose entry dialogs have a spin: the hop's minutes, the malt's
// efficiency.
class ListEditorSpinTest : public ListEditorTest
{
};

// The entry dialog opened on a row refuses a spin that does not hold a whole
// number of its range, as it does when it appends: the row keeps its values
// until a whole number of the range is typed.
TEST_P(ListEditorSpinTest, TheEntryDialogRefusesASpinOutsideItsWholeNumbers)
{
    SetRow(0, Editor().idA, 3.0);
    Count() = 1;
    const std::string before = dlg::RecipeSnapshot(*frame);
    size_t refused = 0;
    int lowest = -1;
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        SelectLine(d, 0);
        Click(d, Editor().modify);
        EXPECT_EQ(Lines(d), std::vector<std::string>{Line(1, "3.000000", Editor().nameA)});
        gui::Click(d, wxID_CANCEL);
    });
    script.Run([&](wxDialog& entry) {
        wxSpinCtrl& spin = *gui::Find<wxSpinCtrl>(entry, Editor().spin);
        for (const wxString& text : dlg::RefusedSpinTexts(spin)) {
            gui::TypeInSpin(spin, text);
            const wxString typed = spin.GetTextValue();
            gui::Click(entry, wxID_OK);
            ++refused;
            ASSERT_TRUE(entry.IsModal()) << '"' << text << '"';
            EXPECT_EQ(Utf8(spin.GetTextValue()), Utf8(typed)) << '"' << text << '"';
            EXPECT_EQ(dlg::RecipeSnapshot(*frame), before) << '"' << text << '"';
        }
        lowest = spin.GetMin();
        gui::TypeInSpin(spin, wxString::Format("%d", lowest));
        gui::Click(entry, wxID_OK);
    });
    Command(Editor().command);
    const std::vector<gui::ShownDialog>& shown = script.Shown();
    ASSERT_EQ(shown.size(), 2 + refused);
    EXPECT_EQ(shown[1].name, Editor().entry);
    EXPECT_EQ(shown[1].result, wxID_OK);
    for (size_t i = 2; i < shown.size(); ++i)
        dlg::ExpectMessage(shown[i], dlg::kInvalidInput, "Attenzione", wxOK, wxICON_INFORMATION);
    EXPECT_EQ(Count(), 1);
    EXPECT_DOUBLE_EQ(Quantity(0), 3.0);
    const double stored =
        Editor().rows == &kHops ? frame->luppolo_minuti[0] : frame->malto_efficienza[0];
    EXPECT_DOUBLE_EQ(stored, lowest);
}

INSTANTIATE_TEST_SUITE_P(Editors, ListEditorSpinTest, testing::Values(kHopEditor, kMaltEditor),
                         testsupport::CaseName());
} // namespace
