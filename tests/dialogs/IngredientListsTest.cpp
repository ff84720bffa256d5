// The table of the three ingredient lists and its row helpers, on a main
// window over the standard record files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include "DialogFixture.h"
#include "IngredientLists.h"

namespace
{
using dlg::DialogTest;

// The lines of a list's editor, one per row whose record is found.
std::vector<std::string> Lines(const AppFrame& frame, const IngredientTable& list)
{
    std::vector<std::string> lines;
    for (int row = 0; row < RowsInUse(frame, list); ++row) {
        wxString line;
        if (RowLine(frame, list, row, line))
            lines.push_back(dlg::Utf8(line));
    }
    return lines;
}

TEST_F(DialogTest, EachListNamesItsRowsByTheirRecords)
{
    frame->luppolo_id[0] = 2;
    frame->luppolo_grammi[0] = 25.0;
    frame->luppolo_id[1] = 99; // no such hop: no line
    frame->luppolo_id[2] = 6;
    frame->luppolo_grammi[2] = 1234.5678;
    frame->n_luppoli = 3;
    frame->malto_id[0] = 1;
    frame->malto_kg[0] = 4.5;
    frame->n_malti = 1;
    frame->zucchero_id[0] = 1003;
    frame->zucchero_kg[0] = 0.25;
    frame->n_zuccheri = 1;

    // The row number is the row's own, and a name is data, never a format.
    EXPECT_EQ(Lines(*frame, kHops), (std::vector<std::string>{
                                        "Luppolo1: 25.000000 gr di Saaz",
                                        "Luppolo3: 1234.567800 gr di Magnum 100% %s"}));
    EXPECT_EQ(Lines(*frame, kMalts), (std::vector<std::string>{"Ingr1: 4.500000 Kg di Pils"}));
    EXPECT_EQ(Lines(*frame, kSugars), (std::vector<std::string>{"Aggiunta1: 0.250000 Kg di Miele"}));

    wxString name = "untouched";
    EXPECT_FALSE(RowName(*frame, kHops, 1, name));
    EXPECT_FALSE(RowName(*frame, kHops, 3, name)) << "a row past the count";
    EXPECT_EQ(name, "untouched");
}

TEST_F(DialogTest, RemovingARowMovesTheLaterOnesUpInEveryArray)
{
    for (int i = 0; i < 3; ++i) {
        frame->luppolo_id[i] = 10 + i;
        frame->luppolo_grammi[i] = 20.0 + i;
        frame->luppolo_alfa[i] = 4.0 + i;
        frame->luppolo_minuti[i] = 60 - i;
        frame->malto_id[i] = 1 + i;
        frame->malto_kg[i] = 1.0 + i;
        frame->malto_efficienza[i] = 70.0 + i;
    }
    frame->n_luppoli = 3;
    frame->n_malti = 3;

    RemoveRow(*frame, kHops, 0);
    EXPECT_EQ(frame->n_luppoli, 2);
    EXPECT_EQ(frame->luppolo_id[0], 11);
    EXPECT_EQ(frame->luppolo_grammi[0], 21.0);
    EXPECT_EQ(frame->luppolo_alfa[0], 5.0);
    EXPECT_EQ(frame->luppolo_minuti[0], 59);
    EXPECT_EQ(frame->luppolo_id[1], 12);
    EXPECT_EQ(frame->luppolo_minuti[1], 58);

    RemoveRow(*frame, kMalts, 2); // the last row: nothing moves
    EXPECT_EQ(frame->n_malti, 2);
    EXPECT_EQ(frame->malto_id[1], 2);
    EXPECT_EQ(frame->malto_efficienza[1], 71.0);

    RemoveRow(*frame, kMalts, 2); // past the count: nothing happens
    RemoveRow(*frame, kMalts, -1);
    EXPECT_EQ(frame->n_malti, 2);

    RemoveRow(*frame, kSugars, 0); // an empty list
    EXPECT_EQ(frame->n_zuccheri, 0);
}

TEST_F(DialogTest, AListIsFullAtItsRowsAndAnEntryAppendsOnlyAtTheCount)
{
    for (const IngredientTable* list : kIngredientLists) {
        frame->*list->count = AppFrame::kMaxRows - 1;
        EXPECT_FALSE(ListFull(*frame, *list));
        CommitRow(*frame, *list, 3); // a row rewritten
        EXPECT_EQ(frame->*list->count, AppFrame::kMaxRows - 1);
        CommitRow(*frame, *list, AppFrame::kMaxRows - 1); // the row appended
        EXPECT_EQ(frame->*list->count, AppFrame::kMaxRows);
        EXPECT_TRUE(ListFull(*frame, *list));
        frame->*list->count = 700; // a count the arrays cannot hold is held to them
        EXPECT_EQ(RowsInUse(*frame, *list), AppFrame::kMaxRows);
        frame->*list->count = -3;
        EXPECT_EQ(RowsInUse(*frame, *list), 0);
    }
    EXPECT_FALSE(RowFits(-1));
    EXPECT_TRUE(RowFits(0));
    EXPECT_TRUE(RowFits(AppFrame::kMaxRows - 1));
    EXPECT_FALSE(RowFits(AppFrame::kMaxRows));
}
// The entry dialog of each list, and the main window's command that appends
// a row with it.
struct EntryCase
{
    const IngredientTable* list;
    int command;
    const char* layout;
};

const EntryCase kEntries[] = {
    {&kHops, AppFrame::ID_LUPPOLO, "luppolo"},
    {&kMalts, AppFrame::ID_MALTO, "malto"},
    {&kSugars, AppFrame::ID_ZUC, "zucchero"},
};

TEST_F(DialogTest, EachListsEntryDialogIsItsOwnAndNoneIsShownWithoutItsLayout)
{
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.layout);
        frame->*c.list->count = 2;
        gui::DialogScript dialogs;
        Command(c.command);
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_EQ(dialogs.Shown()[0].name, c.layout);
        EXPECT_EQ(frame->*c.list->count, 2) << "cancelled";
    }

    // Without its layout the command shows nothing.
    const wxString layouts = wxString(TAVROLIX_XRC_DIR) + "/resource.xrc";
    ASSERT_TRUE(wxXmlResource::Get()->Unload(layouts));
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.layout);
        wxLogNull quiet; // the toolkit's report of the missing resource
        gui::DialogScript dialogs;
        Command(c.command);
        EXPECT_TRUE(dialogs.Shown().empty());
        EXPECT_EQ(frame->*c.list->count, 2);
    }
    ASSERT_TRUE(wxXmlResource::Get()->Load(layouts));
}
} // namespace
