// The look-ups and fills over the reference record files, on record files
// written by the record manager library itself.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include "CalculatorFixture.h"
#include "FixtureData.h"
#include "RecordFiles.h"

namespace
{
using fixture::Hop;
using fixture::Malt;
using fixture::Style;
using fixture::Yeast;

// Used by a hop, a malt and a yeast record, so every name lookup and every choice fill meets a
// text that ends exactly at its field width. The tests compare against this same string, not a
// shortened one.
const std::string kName50(50, 'N'); // a Nome that fills its field without a NUL

// Each test gets a fresh empty program folder and an unshown main window. SetUp writes the
// reference and style files into the folder and opens them into the window's handles. The
// destructor closes those handles, then destroys the window together with any choices and trees
// the test made as its children.
class LookupsTest : public testing::Test
{
protected:
    // Members are built in declaration order, so the empty folder exists before the window is
    // constructed.
    LookupsTest()
        : folder(calc::ProgramFolder::Empty),
          frame(new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340)))
    {
    }

    void SetUp() override
    {
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no lookup runs
        // without the record manager.
        ASSERT_TRUE(Isam.APIReady());
        // Fields in order are number, name, use, origin, the two floats that selector 0 returns,
        // and substitutes. Building the substitutes with an explicit length keeps the NUL byte in
        // the record, so the stored text stops at "Centennial"; a plain literal would drop it.
        Hop cascade{7, "Cascade", "Aroma", "USA", 4.5f, 7.0f, std::string("Centennial\0", 11)};
        // Same name as the record above with another number, so a lookup by name meets a duplicate
        // key.
        Hop twin{3, "Cascade", "Amaro", "Nuova Zelanda", 6.0f, 8.0f, std::string("Nessuno\0", 8)};
        // Differs from "Cascade" only in case, for the case-sensitivity and ordering checks.
        Hop lower{9, "cascade", "Doppio", "Canada", 1.0f, 2.0f, std::string("\0", 1)};
        // Substitutes with no NUL, so that text runs to the end of the record.
        Hop full{4, kName50, "Pieno", "Qui", 2.0f, 3.0f, "Sostituti senza fine"};
        // A name with printf conversions, which must come back unchanged.
        Hop percent{5, "Hallertau 100% %s %d", "Aroma", "Germania", 3.0f, 5.5f, std::string("\0", 1)};
        // Holds one byte above 127 that a lookup has to turn into the accented letter the test
        // expects.
        Hop accented{6, "Saaz Bo\xE8mo", "Aroma", "Rep. Ceca", 3.0f, 4.5f, std::string("Tettnang\0", 9)};
        // A record shorter than its layout: its keys and the start of Utilizzo.
        std::string shortHop = Hop{8, "Corto", "Amaro lungo", "", 0, 0, ""}.Bytes().substr(0, 60);
        // A second hop numbered 7, after the first in key-1 order.
        Hop sameNumber{7, "Zeta", "Amaro", "Altrove", 9.0f, 9.5f, std::string("\0", 1)};
        // Insertion order matters: cascade comes before both twin (same name) and sameNumber (same
        // number), and the duplicate tests expect the first one inserted. Passing false writes the
        // reference layout and opens it with mode 2.
        WriteAndOpen("Luppoli.dat", {cascade.Bytes(), twin.Bytes(), lower.Bytes(), full.Bytes(),
                                     percent.Bytes(), accented.Bytes(), shortHop, sameNumber.Bytes()},
                     false, frame->db_luppoli);

        // Malt fields are number, name, the two floats for selector 0, then the two texts for
        // selector 3. Here the second text ends at its NUL.
        Malt pils{1, "Pils", 1.6f, 1037.0f, "Malto base", std::string("Lager\0", 6)};
        Malt crystal{20, "Crystal", 60.0f, 1034.0f, "Caramello", "Ale rosse"};
        Malt longName{21, kName50, 2.0f, 1030.0f, "", std::string("\0", 1)};
        WriteAndOpen("Malti.dat", {pils.Bytes(), crystal.Bytes(), longName.Bytes()}, false,
                     frame->db_malti);
        // The sugar file uses the malt layout, so malti_data reads it when handed db_zuccheri.
        Malt destrosio{1001, "Destrosio", 0.0f, 1046.0f, "Zucchero", std::string("Tutti\0", 6)};
        WriteAndOpen("Zuccheri.dat", {destrosio.Bytes()}, false, frame->db_zuccheri);

        // Yeast fields are number, name, an integer flag read by selector 2, then two float pairs
        // read by selectors 3 and 4.
        Yeast us05{1, "Safale US-05", 0, 15.0f, 24.0f, 73.0f, 77.0f};
        Yeast wyeast{2, "Wyeast 1056", 1, 16.0f, 22.0f, 73.0f, 77.5f};
        Yeast longYeast{3, kName50, 0, 10.0f, 12.0f, 70.0f, 80.0f};
        WriteAndOpen("Lieviti.dat", {us05.Bytes(), wyeast.Bytes(), longYeast.Bytes()}, false,
                     frame->db_lieviti);

        // Style fields are number, family, name, five min/max pairs for selectors 0 to 4, and a
        // text for selector 7. Bitter shares the family "Pale Ale" with this one, and lowerFamily
        // differs only in case. The tree test therefore sees one family with two leaves and a
        // separate lower-case family.
        Style apa{12, "Pale Ale", "American Pale Ale", 1045, 1060, 1010, 1015, 4.5f, 6.2f,
                  30, 45, 5, 14, "Medio"};
        Style stout{10, "Stout", "Dry Stout", 1036, 1050, 1007, 1011, 4.0f, 5.0f, 30, 45, 25, 1000,
                    "Leggero"};
        Style bitter{11, "Pale Ale", "Bitter", 1032, 1040, 1007, 1011, 3.2f, 3.8f, 25, 35, 4, 14,
                     "Leggero"};
        Style lowerFamily{13, "pale Ale", "Pale minuscola", 1040, 1050, 1008, 1012, 4, 5, 20, 30,
                          4, 10, "Medio"};
        WriteAndOpen("Ales.dat", {apa.Bytes(), stout.Bytes(), bitter.Bytes(), lowerFamily.Bytes()},
                     true, frame->db_ales);
        // An empty style file: a choice filled from it stays empty, and its tree category gets no
        // children.
        WriteAndOpen("Lagers.dat", {}, true, frame->db_lagers);
    }

    ~LookupsTest() override
    {
        // handles holds only files that opened, so a SetUp that stopped part way closes just
        // those.
        for (int handle : handles)
            CloseRecordFile(Isam, handle);
        // Destroy on a top-level window queues its deletion rather than deleting at once, which is
        // why gui::Flush follows.
        frame->Destroy();
        gui::Flush();
    }

    // Style files go through the style writer and open with mode 1; reference files go through the
    // reference writer and open with mode 2. A handle is stored only after it is checked to be
    // positive, so the destructor never closes a failed open.
    void WriteAndOpen(const char* name, const std::vector<std::string>& records, bool style,
                      int32_t& handle)
    {
        const std::string path = folder.Data(name);
        ASSERT_EQ(style ? fixture::WriteStyleFile(path, records)
                        : fixture::WriteReferenceFile(path, records),
                  0)
            << name;
        handle = OpenRecordFile(Isam, path, style ? 1 : 2);
        ASSERT_GT(handle, 0) << name;
        handles.push_back(handle);
    }

    // The entries of a choice filled on a hidden frame.
    std::vector<std::string> Entries(wxChoice& choice)
    {
        // Each entry is converted to UTF-8 so the expected lists can be plain std::string,
        // including kName50 and the accented hop name.
        std::vector<std::string> entries;
        for (const wxString& entry : choice.GetStrings())
            entries.push_back(std::string(entry.utf8_str()));
        return entries;
    }

    calc::ProgramFolder folder;
    AppFrame* frame;
    std::vector<int> handles;
};

using gui::Utf8;

// lup_data takes a key, a mode (1 by number, 2 by name), a selector and two outputs whose types
// depend on the selector. Selector 0 gives two floats, 1 the number, 2 the name, 3 the use, and 4
// the origin and substitutes. It returns 1 when the record is found and 0 when not.
TEST_F(LookupsTest, HopByNumberAndByNameWithEverySelector)
{
    const int32_t id = 7;
    float minimum = -1, maximum = -1;
    ASSERT_EQ(frame->lup_data(&id, 1, 0, &minimum, &maximum), 1);
    EXPECT_FLOAT_EQ(minimum, 4.5f);
    EXPECT_FLOAT_EQ(maximum, 7.0f);

    int32_t number = 0;
    EXPECT_EQ(frame->lup_data("Saaz Bo\xE8mo", 2, 1, &number, nullptr), 1);
    EXPECT_EQ(number, 6);

    wxString text1, text2;
    EXPECT_EQ(frame->lup_data(&id, 1, 2, &text1, nullptr), 1);
    EXPECT_EQ(text1, "Cascade");
    EXPECT_EQ(frame->lup_data(&id, 1, 3, &text1, nullptr), 1);
    EXPECT_EQ(text1, "Aroma");
    EXPECT_EQ(frame->lup_data(&id, 1, 4, &text1, &text2), 1);
    EXPECT_EQ(text1, "USA");
    // The stored NUL ends the substitutes, so nothing after it is read.
    EXPECT_EQ(text2, "Centennial");
    // Windows-1252 bytes become the letters they stand for.
    const int32_t accented = 6;
    EXPECT_EQ(frame->lup_data(&accented, 1, 2, &text1, nullptr), 1);
    EXPECT_EQ(text1, wxString(L"Saaz Bo\u00e8mo"));
}

TEST_F(LookupsTest, DuplicatesGiveTheFirstInTheWalkedOrder)
{
    // Two hops numbered 7: key-1 order keeps them as inserted.
    const int32_t seven = 7;
    wxString name;
    // Number 7 gives "Cascade", not "Zeta", though both records share that number.
    ASSERT_EQ(frame->lup_data(&seven, 1, 2, &name, nullptr), 1);
    EXPECT_EQ(name, "Cascade");

    // Two hops named "Cascade": key-2 order keeps them as inserted.
    float minimum = 0, maximum = 0;
    ASSERT_EQ(frame->lup_data("Cascade", 2, 0, &minimum, &maximum), 1);
    EXPECT_FLOAT_EQ(minimum, 4.5f);
    int32_t number = 0;
    // Number 7 rather than 3 shows the name lookup stops at cascade, which was written before
    // twin.
    ASSERT_EQ(frame->lup_data("Cascade", 2, 1, &number, nullptr), 1);
    EXPECT_EQ(number, 7);
}

TEST_F(LookupsTest, NamesAreCaseSensitiveAndMustMatchWhole)
{
    int32_t number = 0;
    // Upper-case, prefix and trailing-space keys all return 0. Only the exact bytes of "cascade"
    // below match, and they give hop 9, not 7.
    EXPECT_EQ(frame->lup_data("CASCADE", 2, 1, &number, nullptr), 0);
    EXPECT_EQ(frame->lup_data("Casc", 2, 1, &number, nullptr), 0);
    EXPECT_EQ(frame->lup_data("Cascade ", 2, 1, &number, nullptr), 0);
    EXPECT_EQ(number, 0) << "outputs are untouched when nothing is found";
    EXPECT_EQ(frame->lup_data("cascade", 2, 1, &number, nullptr), 1);
    EXPECT_EQ(number, 9);
}

TEST_F(LookupsTest, UnknownModeOrSelector)
{
    const int32_t id = 7;
    float minimum = -1, maximum = -1;
    // Modes 0, 3, -1 and 4 each return 0 and leave the outputs at -1.
    for (int mode : {0, 3, -1, 4})
        EXPECT_EQ(frame->lup_data(&id, mode, 0, &minimum, &maximum), 0) << mode;
    EXPECT_EQ(minimum, -1.0f);
    // A selector outside the table: found, nothing written.
    wxString text1 = "prima", text2 = "dopo";
    // Selectors 9 and -1 still return 1 because the record is found. They fall outside the
    // selector table, so both outputs keep their old texts.
    EXPECT_EQ(frame->lup_data(&id, 1, 9, &text1, &text2), 1);
    EXPECT_EQ(frame->lup_data(&id, 1, -1, &text1, &text2), 1);
    EXPECT_EQ(text1, "prima");
    EXPECT_EQ(text2, "dopo");
    const int32_t missing = 99;
    EXPECT_EQ(frame->lup_data(&missing, 1, 0, &minimum, &maximum), 0);
}

TEST_F(LookupsTest, TextsAreReadWithinTheirFieldAndTheRecord)
{
    // A 50-byte Nome without a NUL is those 50 characters.
    wxString name;
    const int32_t full = 4;
    ASSERT_EQ(frame->lup_data(&full, 1, 2, &name, nullptr), 1);
    EXPECT_EQ(Utf8(name), kName50);
    int32_t number = 0;
    // The 50-character key matches the full-width Nome, so the comparison takes all 50 bytes even
    // without a terminator.
    EXPECT_EQ(frame->lup_data(kName50.c_str(), 2, 1, &number, nullptr), 1);
    EXPECT_EQ(number, 4);
    // The last text runs to the end of the record when it has no NUL.
    wxString origin, substitutes;
    ASSERT_EQ(frame->lup_data(&full, 1, 4, &origin, &substitutes), 1);
    EXPECT_EQ(substitutes, "Sostituti senza fine");
    // A percent sign is copied, never read as a format.
    const int32_t percent = 5;
    ASSERT_EQ(frame->lup_data(&percent, 1, 2, &name, nullptr), 1);
    EXPECT_EQ(name, "Hallertau 100% %s %d");
}

TEST_F(LookupsTest, ARecordShorterThanItsLayoutIsReadWithinItsBytes)
{
    // The shortened hop 8 holds only 60 bytes, so its two floats read as zero and the texts past
    // the cut come back empty.
    const int32_t id = 8;
    float minimum = -1, maximum = -1;
    ASSERT_EQ(frame->lup_data(&id, 1, 0, &minimum, &maximum), 1);
    EXPECT_EQ(minimum, 0.0f);
    EXPECT_EQ(maximum, 0.0f);
    wxString use, origin = "x", substitutes = "y";
    ASSERT_EQ(frame->lup_data("Corto", 2, 3, &use, nullptr), 1);
    // The record ends six bytes into the use field, so "Amaro lungo" is read as "Amaro ".
    EXPECT_EQ(use, "Amaro ") << "a field cut by the record's end";
    ASSERT_EQ(frame->lup_data(&id, 1, 4, &origin, &substitutes), 1);
    // Unlike with an unknown selector, these outputs are overwritten: "x" and "y" become empty
    // strings.
    EXPECT_EQ(origin, "");
    EXPECT_EQ(substitutes, "");
}

TEST_F(LookupsTest, MaltAndSugarLookupsUseTheHandleGiven)
{
    const int32_t pils = 1;
    float colour = 0, potential = 0;
    ASSERT_EQ(frame->malti_data(&pils, 1, 0, frame->db_malti, &colour, &potential), 1);
    EXPECT_FLOAT_EQ(colour, 1.6f);
    EXPECT_FLOAT_EQ(potential, 1037.0f);
    int32_t number = 0;
    ASSERT_EQ(frame->malti_data("Crystal", 2, 1, frame->db_malti, &number, nullptr), 1);
    EXPECT_EQ(number, 20);
    wxString text1, text2;
    ASSERT_EQ(frame->malti_data(&number, 1, 2, frame->db_malti, &text1, nullptr), 1);
    EXPECT_EQ(text1, "Crystal");
    ASSERT_EQ(frame->malti_data(&number, 1, 3, frame->db_malti, &text1, &text2), 1);
    EXPECT_EQ(text1, "Caramello");
    EXPECT_EQ(text2, "Ale rosse") << "runs to the end of the record";

    const int32_t destrosio = 1001;
    // malti_data searches only the handle it is given. Number 1001 exists only in the sugar file,
    // so the malt handle returns 0 and the sugar handle 1.
    EXPECT_EQ(frame->malti_data(&destrosio, 1, 0, frame->db_malti, &colour, &potential), 0);
    ASSERT_EQ(frame->malti_data(&destrosio, 1, 0, frame->db_zuccheri, &colour, &potential), 1);
    EXPECT_FLOAT_EQ(potential, 1046.0f);
    ASSERT_EQ(frame->malti_data("Destrosio", 2, 3, frame->db_zuccheri, &text1, &text2), 1);
    EXPECT_EQ(text2, "Tutti");
    // Mode 3 is not a malt mode here and returns 0.
    EXPECT_EQ(frame->malti_data("Destrosio", 3, 3, frame->db_zuccheri, &text1, &text2), 0);
}

TEST_F(LookupsTest, StyleLookupsWithEverySelector)
{
    const int32_t id = 12;
    struct FloatPair
    {
        int selector;
        float min, max;
    };
    // Bitterness lies before colour in the record.
    const FloatPair pairs[] = {{0, 1045, 1060}, {1, 1010, 1015}, {2, 4.5f, 6.2f}, {3, 30, 45}, {4, 5, 14}};
    // Selectors 0 to 4 each return one min/max pair, in the order the pairs lie in the record.
    for (const FloatPair& pair : pairs) {
        float minimum = -1, maximum = -1;
        ASSERT_EQ(frame->stili_data(&id, 1, pair.selector, frame->db_ales, &minimum, &maximum), 1);
        EXPECT_FLOAT_EQ(minimum, pair.min) << pair.selector;
        EXPECT_FLOAT_EQ(maximum, pair.max) << pair.selector;
    }
    int32_t number = 0;
    // stili_data finds a style by name with mode 3. Selector 5 gives its number, 6 the name and
    // family, and 7 the last text.
    ASSERT_EQ(frame->stili_data("Bitter", 3, 5, frame->db_ales, &number, nullptr), 1);
    EXPECT_EQ(number, 11);
    wxString name, family;
    ASSERT_EQ(frame->stili_data(&id, 1, 6, frame->db_ales, &name, &family), 1);
    EXPECT_EQ(name, "American Pale Ale");
    EXPECT_EQ(family, "Pale Ale");
    ASSERT_EQ(frame->stili_data(&id, 1, 7, frame->db_ales, &name, nullptr), 1);
    EXPECT_EQ(name, "Medio");

    // By name is mode 3; mode 2 (the family key) finds nothing.
    EXPECT_EQ(frame->stili_data("Bitter", 2, 5, frame->db_ales, &number, nullptr), 0);
    // The Lagers file is empty, so the same name lookup there returns 0.
    EXPECT_EQ(frame->stili_data("Bitter", 3, 5, frame->db_lagers, &number, nullptr), 0);
}

TEST_F(LookupsTest, YeastLookupsWithEverySelector)
{
    int32_t number = 0;
    // liev_data looks up by name with mode 2, where selector 0 gives the number. Mode 3 and a
    // differently cased name both return 0 below.
    ASSERT_EQ(frame->liev_data("Wyeast 1056", 2, 0, &number, nullptr), 1);
    EXPECT_EQ(number, 2);
    wxString name;
    ASSERT_EQ(frame->liev_data(&number, 1, 1, &name, nullptr), 1);
    EXPECT_EQ(name, "Wyeast 1056");
    int32_t liquid = -1;
    ASSERT_EQ(frame->liev_data(&number, 1, 2, &liquid, nullptr), 1);
    EXPECT_EQ(liquid, 1);
    float low = 0, high = 0;
    ASSERT_EQ(frame->liev_data(&number, 1, 3, &low, &high), 1);
    EXPECT_FLOAT_EQ(low, 16.0f);
    EXPECT_FLOAT_EQ(high, 22.0f);
    ASSERT_EQ(frame->liev_data(&number, 1, 4, &low, &high), 1);
    EXPECT_FLOAT_EQ(low, 73.0f);
    EXPECT_FLOAT_EQ(high, 77.5f);
    EXPECT_EQ(frame->liev_data(&number, 3, 4, &low, &high), 0);
    EXPECT_EQ(frame->liev_data("wyeast 1056", 2, 0, &number, nullptr), 0);
}

TEST_F(LookupsTest, ChoiceFillsAppendTheNamesInNameOrder)
{
    wxChoice* hops = new wxChoice(frame, wxID_ANY);
    // This entry, placed before the fill, stays first, which shows init_lup appends rather than
    // clearing.
    hops->Append(wxString::FromUTF8("gi\u00e0 presente"));
    frame->init_lup(hops);
    // Names in the order of their bytes; equal names as inserted.
    const std::vector<std::string> expected = {
        "gi\u00e0 presente", "Cascade", "Cascade", "Corto", "Hallertau 100% %s %d",
        kName50, Utf8(wxString(L"Saaz Bo\u00e8mo")), "Zeta", "cascade"};
    // Names sort by byte value, so upper-case letters come before lower-case ones. "Zeta" precedes
    // "cascade", and kName50, made of 'N', falls between "Hallertau" and "Saaz".
    EXPECT_EQ(Entries(*hops), expected);

    wxChoice* malts = new wxChoice(frame, wxID_ANY);
    frame->init_malti(malts, frame->db_malti);
    EXPECT_EQ(Entries(*malts), (std::vector<std::string>{"Crystal", kName50, "Pils"}));
    // A second fill from the sugar handle appends "Destrosio" after the three malts instead of
    // replacing them.
    frame->init_malti(malts, frame->db_zuccheri);
    EXPECT_EQ(Entries(*malts), (std::vector<std::string>{"Crystal", kName50, "Pils", "Destrosio"}));

    wxChoice* yeasts = new wxChoice(frame, wxID_ANY);
    frame->init_lieviti(yeasts);
    EXPECT_EQ(Entries(*yeasts), (std::vector<std::string>{kName50, "Safale US-05", "Wyeast 1056"}));

    wxChoice* none = new wxChoice(frame, wxID_ANY);
    // The empty Lagers file leaves a new choice empty.
    frame->init_malti(none, frame->db_lagers);
    EXPECT_TRUE(none->IsEmpty());
}

// The labels of a tree item's children, each with its own children after ':'.
std::vector<std::string> Children(wxTreeCtrl& tree, const wxTreeItemId& item)
{
    // Recursive: each child that has children becomes "label: leaf leaf", so a whole subtree is
    // checked as one string, e.g. "Pale Ale: American Pale Ale Bitter".
    std::vector<std::string> labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie)) {
        std::string label = Utf8(tree.GetItemText(child));
        if (tree.GetChildrenCount(child, false) > 0) {
            label += ":";
            for (const std::string& leaf : Children(tree, child))
                label += " " + leaf;
        }
        labels.push_back(label);
    }
    return labels;
}

TEST_F(LookupsTest, StyleTreeHasFamiliesInFamilyOrder)
{
    wxTreeCtrl* tree = new wxTreeCtrl(frame, wxID_ANY);
    // init_stili returns the category node it adds under the root; category 1 is labelled "Ales".
    const wxTreeItemId ales = frame->init_stili(tree, frame->db_ales, 1);
    ASSERT_TRUE(ales.IsOk());
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Dedez di Birra");
    EXPECT_EQ(tree->GetItemText(ales), "Ales");
    EXPECT_EQ(tree->GetItemParent(ales), tree->GetRootItem());
    // One node per family, case-different families apart; leaves as they come.
    EXPECT_EQ(Children(*tree, ales),
              (std::vector<std::string>{"Pale Ale: American Pale Ale Bitter", "Stout: Dry Stout",
                                        "pale Ale: Pale minuscola"}));
}

TEST_F(LookupsTest, StyleTreeFilledTwiceHasTwoCategoryNodes)
{
    wxTreeCtrl* tree = new wxTreeCtrl(frame, wxID_ANY);
    // Category 0 gives "Lagers", which stays childless; the ales file is then filled twice into
    // the same tree.
    const wxTreeItemId lagers = frame->init_stili(tree, frame->db_lagers, 0);
    const wxTreeItemId first = frame->init_stili(tree, frame->db_ales, 1);
    const wxTreeItemId second = frame->init_stili(tree, frame->db_ales, 1);
    // The second fill adds a new category node instead of reusing the first, so the root ends with
    // three children in call order.
    EXPECT_NE(first, second);
    EXPECT_EQ(Children(*tree, tree->GetRootItem()),
              (std::vector<std::string>{
                  "Lagers",
                  "Ales: Pale Ale: American Pale Ale Bitter Stout: Dry Stout pale Ale: Pale minuscola",
                  "Ales: Pale Ale: American Pale Ale Bitter Stout: Dry Stout pale Ale: Pale minuscola"}));
    EXPECT_EQ(tree->GetChildrenCount(lagers, false), 0u) << "an empty file adds only its category";
    // 7 = 3 family nodes + 4 style leaves under the second "Ales" node.
    EXPECT_EQ(tree->GetChildrenCount(second, true), 7u);

    wxTreeCtrl* other = new wxTreeCtrl(frame, wxID_ANY);
    frame->init_stili(other, frame->db_ales, 3);
    // Category 3 is labelled "Definiti dall'utente". 21 is the length of that label plus the colon
    // that Children adds.
    EXPECT_EQ(Children(*other, other->GetRootItem()).front().substr(0, 21), "Definiti dall'utente:");
    // Category 4 adds nothing and returns an invalid item.
    EXPECT_FALSE(frame->init_stili(other, frame->db_ales, 4).IsOk());
}

} // namespace
