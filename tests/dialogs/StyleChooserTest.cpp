// The style chooser and the main window's style command.
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/treectrl.h>

#include "DialogFixture.h"
#include "RecordFiles.h"
#include "StileDialog.h"
#include "StyleRecord.h"

namespace
{
using dlg::DialogTest;
using dlg::Utf8;

// The result of Find is dereferenced unchecked; callers rely on the chooser having this tree.
wxTreeCtrl& Tree(wxDialog& dialog)
{
    return *gui::Find<wxTreeCtrl>(dialog, "nomi_stili");
}

// The item reached from the root by labels, or an invalid item.
wxTreeItemId Item(wxTreeCtrl& tree, const std::vector<wxString>& path)
{
    // Starts at the root and descends one level per label, taking the first direct child with that
    // text; an empty path returns the root itself.
    wxTreeItemId item = tree.GetRootItem();
    for (const wxString& label : path) {
        wxTreeItemIdValue cookie;
        wxTreeItemId child = tree.GetFirstChild(item, cookie);
        while (child.IsOk() && tree.GetItemText(child) != label)
            child = tree.GetNextChild(item, cookie);
        // A missing label returns the invalid item at once, so callers must check IsOk.
        if (!child.IsOk())
            return child;
        item = child;
    }
    return item;
}

// A failed ASSERT in this void helper returns only from Select; the caller goes on to its next
// step.
void Select(wxDialog& dialog, const std::vector<wxString>& path)
{
    const wxTreeItemId item = Item(Tree(dialog), path);
    ASSERT_TRUE(item.IsOk()) << Utf8(path.back());
    Tree(dialog).SelectItem(item);
}

// The labels below the root down to the selection; empty with none. The
// toolkit's tree marks its root as current when nothing else is selected: the
// root counts as no selection, as it does for OK and the information button.
std::vector<wxString> SelectedPath(wxDialog& dialog)
{
    std::vector<wxString> path;
    wxTreeCtrl& tree = Tree(dialog);
    wxTreeItemId item = tree.GetSelection();
    if (!item.IsOk())
        return path;
    // Stops at the root, so the root never enters the path: a selected root yields the same empty
    // path as no selection.
    while (item.IsOk() && item != tree.GetRootItem()) {
        // Inserting at the front turns the upward walk into a path from the top category down.
        path.insert(path.begin(), tree.GetItemText(item));
        item = tree.GetItemParent(item);
    }
    return path;
}

// Both "Comune" leaves sit under different categories with different IDs, 7 and 9, so only the
// category tells them apart.
const std::vector<wxString> kGermanPilsner = {"Lagers", "Pilsner", "German Pilsner"};
const std::vector<wxString> kAlesComune = {"Ales", "Vari", "Comune"};
const std::vector<wxString> kIbridiComune = {"Ibridi", "Vari", "Comune"};

TEST_F(DialogTest, StyleChooserPreselectsTheRecipesStyle)
{
    struct Case
    {
        int categoria, id;
        std::vector<wxString> selected;
    };
    // The category number follows the tree's order: Lagers 0, Ales 1, Ibridi 2, user-defined 3. ID
    // 0, an ID missing from the file, an ID from another category, and a category of 4 or -1 all
    // leave nothing selected.
    const Case cases[] = {
        {0, 3, kGermanPilsner},
        {0, 1, {"Lagers", "Pilsner", "Bohemian Pilsner"}},
        {1, 7, kAlesComune},
        {2, 9, kIbridiComune},
        {3, 2, {"Definiti dall'utente", "Mie", "Mia Chiara"}},
        {0, 0, {}},  // no style
        {0, 99, {}}, // not in the file
        {1, 3, {}},  // the ID of a Lagers style, looked for among the Ales
        {4, 1, {}},
        {-1, 1, {}},
    };
    for (const Case& c : cases) {
        frame->stile_categoria = c.categoria;
        frame->stile_id = c.id;
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            // Checked as the chooser opens, before anything is clicked.
            EXPECT_EQ(SelectedPath(d), c.selected) << c.categoria << "/" << c.id;
            EXPECT_EQ(Tree(d).GetItemText(Tree(d).GetRootItem()), "Dedez di Birra");
        });
        Command(AppFrame::ID_MODIFICA_STILI);
        ASSERT_EQ(script.Shown().size(), 1u);
        EXPECT_EQ(script.Shown()[0].name, "stile");
    }
}

TEST_F(DialogTest, StyleChooserWithoutAStyleSelectsNothing)
{
    frame->stile_categoria = 0;
    frame->stile_id = 3;
    // Built directly instead of through the command: with the same 0/3 that the command turns into
    // German Pilsner, nothing is selected, so preselection happens in the command and not in the
    // constructor.
    StileDialog dialog(frame);
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        EXPECT_TRUE(SelectedPath(d).empty());
        const std::vector<wxString> categories = {"Lagers", "Ales", "Ibridi",
                                                  "Definiti dall'utente"};
        wxTreeCtrl& tree = Tree(d);
        wxTreeItemIdValue cookie;
        std::vector<wxString> labels;
        for (wxTreeItemId node = tree.GetFirstChild(tree.GetRootItem(), cookie); node.IsOk();
             node = tree.GetNextChild(tree.GetRootItem(), cookie))
            labels.push_back(tree.GetItemText(node));
        EXPECT_EQ(labels, categories);
    });
    // The callback clicks nothing, and the dialog is expected to end as cancelled.
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

TEST_F(DialogTest, StyleOkSetsTheCategoryOfTheSelection)
{
    struct Case
    {
        std::vector<wxString> path;
        int categoria, id;
    };
    // Two styles named "Comune": each leaf is looked up in its own category.
    const Case cases[] = {
        {kIbridiComune, 2, 9},
        {kAlesComune, 1, 7},
        {kGermanPilsner, 0, 3},
        {{"Definiti dall'utente", "Mie", "Mia Birra"}, 3, 1},
    };
    // A fresh command per case; a single shown dialog means OK closed it with no warning.
    for (const Case& c : cases) {
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            Select(d, c.path);
            gui::Click(d, wxID_OK);
        });
        Command(AppFrame::ID_MODIFICA_STILI);
        ASSERT_EQ(script.Shown().size(), 1u);
        EXPECT_EQ(script.Shown()[0].result, wxID_OK);
        // The stored category is that of the selected leaf's top-level node, which is what
        // separates the two Comune styles.
        EXPECT_EQ(frame->stile_categoria, c.categoria) << Utf8(c.path.back());
        EXPECT_EQ(frame->stile_id, c.id) << Utf8(c.path.back());
    }
}

TEST_F(DialogTest, StyleOkAndInformationWantAStyleLeaf)
{
    const std::string before = dlg::RecipeSnapshot(*frame);
    gui::DialogScript script;
    // Five refused clicks in a row: no selection with OK and with information, a family with OK, a
    // category with information, and the root with OK.
    script.Run([](wxDialog& d) {
        Tree(d).UnselectAll();
        gui::Click(d, wxID_OK);
        gui::Click(d, wxID_MORE);
        Select(d, {"Ales", "Vari"}); // a family
        gui::Click(d, wxID_OK);
        Select(d, {"Ales"});
        gui::Click(d, wxID_MORE);
        // The selected root counts as no selection, like UnselectAll earlier.
        Tree(d).SelectItem(Tree(d).GetRootItem());
        gui::Click(d, wxID_OK);
    });
    Command(AppFrame::ID_MODIFICA_STILI);
    const std::vector<gui::ShownDialog>& shown = script.Shown();
    ASSERT_EQ(shown.size(), 6u);
    // The chooser is still open after all the refusals, as none of them closes it.
    EXPECT_TRUE(shown[0].leftOpen);
    const char* ok = "Scegli il nome di uno stile per continuare,\no premi annulla per uscire";
    const char* info =
        "Scegli il nome di uno stile per visualizzare le informazioni,\no premi annulla per uscire";
    // The warnings alternate between the OK and the information wording, matching the buttons
    // clicked.
    const char* expected[] = {ok, info, ok, info, ok};
    for (int i = 0; i < 5; ++i)
        dlg::ExpectMessage(shown[1 + i], expected[i], "Attenzione", wxOK, wxICON_EXCLAMATION);
    EXPECT_EQ(dlg::RecipeSnapshot(*frame), before);
}

TEST_F(DialogTest, AStyleRemovedFromItsFileAfterTheTreeWasFilledIsNotFound)
{
    frame->stile_categoria = 1;
    frame->stile_id = 7;
    // Taken with a real style set, so the failed lookup can be shown to leave it alone.
    const std::string before = dlg::RecipeSnapshot(*frame);
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        // Another program (the style manager) deletes the Doppelbock.
        int handle = OpenForWriting("Lagers.dat");
        ASSERT_GT(handle, 0);
        int deleted = ISAM_OK;
        // Only the record whose ID field is 2 is deleted, and the callback answers true there and
        // false for every other record.
        WalkRecords(Isam, handle, kStyleKeyID, [&](const ByteString& record) {
            if (record.Int(offsetof(StyleRecord, ID)) != 2)
                return false;
            deleted = Isam.isam_Delete(&handle);
            return true;
        });
        ASSERT_EQ(deleted, ISAM_OK);
        // The tree was filled before the deletion and still shows the leaf, so the lookup at OK
        // time is what fails.
        Select(d, {"Lagers", "Bock", "Doppelbock"});
        gui::Click(d, wxID_OK);
    });
    Command(AppFrame::ID_MODIFICA_STILI);
    const std::vector<gui::ShownDialog>& shown = script.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].result, wxID_OK);
    // Unlike a refused selection, the failed lookup closes the chooser with OK; the error names
    // the style and its category, and the snapshot check shows the recipe kept its style.
    EXPECT_FALSE(shown[0].leftOpen);
    dlg::ExpectMessage(shown[1],
                       wxString(L"Lo stile Doppelbock\nnon \u00e8 stato trovato nel database\n"
                                L"degli stili Lagers"),
                       "Errore nel database", wxOK, wxICON_INFORMATION);
    EXPECT_EQ(dlg::RecipeSnapshot(*frame), before);
}

class EmptyCategoryTest : public DialogTest
{
protected:
    // With no user-defined styles, the category node is still built but has no children.
    EmptyCategoryTest() { files.usdefsti.clear(); }
};

TEST_F(EmptyCategoryTest, AnEmptyCategoryIsLookedUpAsAStyleOfTheRecipesCategory)
{
    frame->stile_categoria = 1;
    frame->stile_id = 7;
    const std::string before = dlg::RecipeSnapshot(*frame);
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        const wxTreeItemId node = Item(Tree(d), {"Definiti dall'utente"});
        ASSERT_TRUE(node.IsOk());
        EXPECT_EQ(Tree(d).GetChildrenCount(node, false), 0u);
        // A childless category passes the check that refused the Ales category above, so it
        // reaches the lookup.
        Tree(d).SelectItem(node);
        gui::Click(d, wxID_OK);
    });
    Command(AppFrame::ID_MODIFICA_STILI);
    const std::vector<gui::ShownDialog>& shown = script.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].result, wxID_OK);
    // The category's own label is reported as the style name, and the category name at the end is
    // empty.
    dlg::ExpectMessage(shown[1],
                       wxString(L"Lo stile Definiti dall'utente\nnon \u00e8 stato trovato nel "
                                L"database\ndegli stili "),
                       "Errore nel database", wxOK, wxICON_INFORMATION);
    EXPECT_EQ(dlg::RecipeSnapshot(*frame), before);
}

TEST_F(DialogTest, StyleInformationHasOneTextPerCategoryAndColourForm)
{
    struct Case
    {
        std::vector<wxString> path;
        const wchar_t* text;
    };
    // Colour is shown either as a min-max range or as ">" with a single value; all numbers are
    // printed with six decimals, so a float such as 999.9 appears as 999.900024.
    const Case cases[] = {
        {{"Lagers", "Pilsner", "Bohemian Pilsner"},
         L"Nome: Bohemian Pilsner\n\nFamiglia: Pilsner\n\nClassificazione generale: Lagers\n\n"
         L"OG (min-max): 1044.000000 - 1056.000000\n\nFG (min-max): 1013.000000 - 1017.000000\n\n"
         L"Colore (min-max): 3.000000 \u00b0lov - 5.000000 \u00b0lov\n\n"
         L"IBU (min-max): 35.000000 - 45.000000\n\n"
         L"Alcool % vol.(min-max): 4.200000% - 5.400000%\n\nCorpo: Medio"},
        {{"Lagers", "Bock", "Doppelbock"},
         L"Nome: Doppelbock\n\nFamiglia: Bock\n\nClassificazione generale: Lagers\n\n"
         L"OG (min-max): 1072.000000 - 1112.000000\n\nFG (min-max): 1016.000000 - 1024.000000\n\n"
         L"Colore (min-max): >12.000000 \u00b0lov\n\n"
         L"IBU (min-max): 17.000000 - 27.000000\n\n"
         L"Alcool % vol.(min-max): 6.500000% - 8.000000%\n\nCorpo: Pieno"},
        {{"Ales", "Pale Ale", "American Pale Ale"},
         L"Nome: American Pale Ale\n\nFamiglia: Pale Ale\n\nClassificazione generale: Ales\n\n"
         L"OG (min-max): 1045.000000 - 1060.000000\n\nFG (min-max): 1010.000000 - 1015.000000\n\n"
         L"Colore (min-max): 5.000000 \u00b0lov - 999.900024 \u00b0lov\n\n"
         L"IBU (min-max): 30.000000 - 45.000000\n\n"
         L"Alcool % vol.(min-max): 4.500000% - 6.200000%\n\nCorpo: Medio-leggero"},
        {{"Ales", "Stout", "Dry Stout"},
         L"Nome: Dry Stout\n\nFamiglia: Stout\n\nClassificazione generale: Ales\n\n"
         L"OG (min-max): 1036.000000 - 1050.000000\n\nFG (min-max): 1007.000000 - 1011.000000\n\n"
         L"Colore (min-max): >25.000000 \u00b0lov\n\n"
         L"IBU (min-max): 30.000000 - 45.000000\n\n"
         L"Alcool % vol.(min-max): 4.000000% - 5.000000%\n\nCorpo: Leggero"},
        {{"Ibridi", "Kolsch", "Kolsch"},
         L"Nome: Kolsch\n\nFamiglia: Kolsch\n\nClassificazione generale: Ibridi\n\n"
         L"OG (min-max): 1044.000000 - 1050.000000\n\nFG (min-max): 1007.000000 - 1011.000000\n\n"
         L"Colore (min-max): 3.500000 \u00b0lov - 5.000000 \u00b0lov\n\n"
         L"IBU (min-max): 18.000000 - 30.000000\n\n"
         L"Alcool % vol.(min-max): 4.400000% - 5.200000%\n\nCorpo: Leggero"},
        {{"Ibridi", "Scure", "Schwarzbier ibrida"},
         L"Nome: Schwarzbier ibrida\n\nFamiglia: Scure\n\nClassificazione generale: Ibridi\n\n"
         L"OG (min-max): 1046.000000 - 1052.000000\n\nFG (min-max): 1010.000000 - 1016.000000\n\n"
         L"Colore (min-max): >17.000000 \u00b0lov\n\n"
         L"IBU (min-max): 22.000000 - 32.000000\n\n"
         L"Alcool % vol.(min-max): 4.400000% - 5.400000%\n\nCorpo: Medio"},
        {{"Definiti dall'utente", "Mie", "Mia Chiara"},
         L"Nome: Mia Chiara\n\nFamiglia: Mie\n\nClassificazione generale: Definiti dall'utente\n\n"
         L"OG (min-max): 1038.000000 - 1046.000000\n\nFG (min-max): 1006.000000 - 1010.000000\n\n"
         L"Colore (min-max): 2.000000 \u00b0lov - 4.000000 \u00b0lov\n\n"
         L"IBU (min-max): 15.000000 - 25.000000\n\n"
         L"Alcool % vol.(min-max): 3.500000% - 4.500000%\n\nCorpo: Leggero"},
        {{"Definiti dall'utente", "Mie", "Mia Birra"},
         L"Nome: Mia Birra\n\nFamiglia: Mie\n\nClassificazione generale: Definiti dall'utente\n\n"
         L"OG (min-max): 1040.000000 - 1060.000000\n\nFG (min-max): 1008.000000 - 1014.000000\n\n"
         L"Colore (min-max): >4.000000 \u00b0lov\n\n"
         L"IBU (min-max): 20.000000 - 40.000000\n\n"
         L"Alcool % vol.(min-max): 4.000000% - 6.000000%\n\nCorpo: Pieno"},
    };
    const std::string before = dlg::RecipeSnapshot(*frame);
    gui::DialogScript script;
    // All information boxes come from one open chooser, which is still modal after them.
    script.Run([&](wxDialog& d) {
        for (const Case& c : cases) {
            Select(d, c.path);
            gui::Click(d, wxID_MORE);
        }
        EXPECT_TRUE(d.IsModal());
        gui::Click(d, wxID_CANCEL);
    });
    Command(AppFrame::ID_MODIFICA_STILI);
    const std::vector<gui::ShownDialog>& shown = script.Shown();
    // One chooser plus one information box per case.
    ASSERT_EQ(shown.size(), 1u + std::size(cases));
    EXPECT_EQ(shown[0].result, wxID_CANCEL);
    for (size_t i = 0; i < std::size(cases); ++i)
        dlg::ExpectMessage(shown[1 + i], cases[i].text, "Informazioni sugli stili", wxOK,
                           wxICON_INFORMATION);
    // Looking and cancelling changes nothing.
    EXPECT_EQ(dlg::RecipeSnapshot(*frame), before);
}
} // namespace
