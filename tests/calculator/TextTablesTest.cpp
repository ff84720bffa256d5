// The text tables of the data folder, read by AppFrame::init_tab: the groups,
// their boxes and log entries, the gauge, and how rows and numbers are read.
#include <gtest/gtest.h>

#include "CaseNames.h"

#include <cstring>
#include <string>

#include <wx/msgdlg.h>

#include "CalculatorFixture.h"
#include "FixtureData.h"

namespace
{
// Tests how AppFrame::init_tab reads the text tables from a program folder: which message boxes
// and log entries appear, what the start-up gauge shows, and what lands in the frame's fields.
// Each test gets a fresh frame, data folder and dialog recorder. It removes or rewrites some data
// files, then calls ReadTables and checks the results against the frame. Boxes and Log return the
// shown messages and the logged entries in order, so the tests can compare whole sequences. Two
// parameterised suites cover how a line becomes a row and how a token becomes a number.
const wchar_t kTablesTitle[] = L"Errore - Tabelle Non Trovate";

// Builds the expected text of an error box, a fixed first line followed by the group's own ending,
// converted to UTF-8 in the same way Boxes converts the shown messages.
std::string Box(const wchar_t* what)
{
    return std::string(
        (wxString(L"Tabelle non trovate non sar\u00e0 possibile\n") + what).utf8_str());
}

class TextTablesTest : public testing::Test
{
protected:
    TextTablesTest()
        : frame(new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340)))
    {
    }
    // The frame is destroyed only if nothing has already scheduled it, so it is never queued
    // twice, and gui::Flush runs after Destroy.
    ~TextTablesTest() override
    {
        if (!wxTheApp->IsScheduledForDestruction(frame))
            frame->Destroy();
        gui::Flush();
    }

    // Reads the tables with a start-up window that remembers its gauge.
    void ReadTables()
    {
        // The recorder must exist for the whole init_tab call, and its values are copied out
        // before it goes out of scope at the end of this method.
        calc::StartupRecorder startup(*frame);
        frame->init_tab();
        gauge = startup.GaugeValues();
        texts = startup.Texts();
    }

    // Every shown dialog must carry the tables title and an error icon. The messages come back in
    // the order they were shown, and the list is empty when no box appeared.
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> messages;
        for (const gui::ShownDialog& box : boxes.Shown()) {
            EXPECT_EQ(box.title, wxString(kTablesTitle));
            EXPECT_TRUE(box.style & wxICON_ERROR);
            messages.push_back(std::string(box.message.utf8_str()));
        }
        return messages;
    }

    std::vector<std::string> Log() const
    {
        std::string log;
        // Even a clean run must create the log file. A run with no errors gives an existing log
        // with no entries.
        EXPECT_TRUE(folder.ReadLog(log)) << "the log is created";
        return calc::LogEntries(log);
    }

    // Members are built in declaration order, so the folder and the dialog recorder exist before
    // the constructor's initialiser creates the frame.
    calc::ProgramFolder folder;
    gui::DialogScript boxes;
    AppFrame* frame;
    std::vector<int> gauge;
    std::vector<wxString> texts;
};

TEST_F(TextTablesTest, EveryFilePresentReadsEveryTableWithoutABox)
{
    ReadTables();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(Log().empty());
    // Seven gauge steps with 95 reached twice, and each step pairs with one text below.
    EXPECT_EQ(gauge, (std::vector<int>{75, 80, 85, 90, 95, 95, 100}));
    const wxString filtri(L"Caricamento filtri compatibilit\u00e0...");
    EXPECT_EQ(texts, (std::vector<wxString>{filtri, filtri, filtri, filtri, "Fine Inizializzazioni...",
                                            "Lancio Tavrolix...", "Lancio Tavrolix..."}));

    EXPECT_EQ(frame->versione_tabelle, 2);
    EXPECT_EQ(frame->n_vecchi_luppoli, 3);
    EXPECT_EQ(frame->n_vecchi_malti, 3);
    EXPECT_EQ(frame->n_stili_carbonazione, 2);
    EXPECT_FLOAT_EQ(frame->tab_ita[2], 3.5f);
    EXPECT_FLOAT_EQ(frame->tab_us[0], 4.25f);
    EXPECT_EQ(frame->vecchi_malti_id[2], 1001);
    EXPECT_STREQ(frame->nomi_vecchi_luppoli[1], "Saaz");
    // Read as numbers, malti.old gives the ids, with 1001 in row 2. Read again as lines, its first
    // line becomes the name "101".
    EXPECT_STREQ(frame->nomi_vecchi_malti[0], "101") << "malti.old is read again as lines";
    EXPECT_STREQ(frame->nomi_stili_carbonazione[1], "Lager tedesche");
    EXPECT_FLOAT_EQ(frame->alfa_vecchi_luppoli[0].min, 4.5f);
    EXPECT_FLOAT_EQ(frame->alfa_vecchi_luppoli[2].max, 5.5f);
    EXPECT_FLOAT_EQ(frame->co2_stili[1].min, 2.4f);
    EXPECT_FLOAT_EQ(frame->co2_stili[1].max, 2.7f);
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
}

TEST_F(TextTablesTest, OnlyTheCarbonationStyleNamesMissing)
{
    folder.RemoveData("carbst.dat");
    // This sentinel shows that a group which fails to load leaves its old names untouched.
    std::strcpy(frame->nomi_stili_carbonazione[0], "prima");
    ReadTables();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Box(L"utilizzare carbonazione")}));
    EXPECT_EQ(Log(), (std::vector<std::string>{"Tabelle stili carbonazione non  trovate.\nErrore."}));
    EXPECT_STREQ(frame->nomi_stili_carbonazione[0], "prima") << "a group not read keeps its members";
    EXPECT_FLOAT_EQ(frame->co2_stili[0].min, 1.5f) << "the CO2 ranges are still read";
    EXPECT_EQ(gauge.back(), 100);
}

// malti.old belongs to two groups, so removing it fails both of them, and the 90 step drops out of
// the gauge (compare with the full run's 75, 80, 85, 90, 95, 95, 100).
TEST_F(TextTablesTest, MaltTableMissingFailsTwoGroupsAndSkips90)
{
    folder.RemoveData("malti.old");
    ReadTables();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Box(L"eseguire i calcoli!"),
                                                 Box(L"stampare correttamente")}));
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Tabelle malti versione precedente non trovate.\nErrore.",
                         "Tabelle luppoli vecchia versione non trovate.\nErrore."}));
    EXPECT_EQ(gauge, (std::vector<int>{75, 80, 85, 95, 95, 100}));
    EXPECT_FLOAT_EQ(frame->tab_ita[0], 0.0f) << "group A is read whole or not at all";
    EXPECT_STREQ(frame->nomi_vecchi_luppoli[0], "");
    EXPECT_STREQ(frame->nomi_stili_carbonazione[0], "Ale inglesi");
}

TEST_F(TextTablesTest, EveryGroupMissingGivesFiveBoxesInOrder)
{
    // One file is removed from each group, so every group fails once. The boxes and the log
    // entries must match in that same order, character for character.
    for (const char* table : {"tabITA.old", "luppoli.old", "carbst.dat", "alfamax.old", "carbmin.dat"})
        folder.RemoveData(table);
    ReadTables();
    EXPECT_EQ(Boxes(),
              (std::vector<std::string>{
                  Box(L"eseguire i calcoli!"), Box(L"stampare correttamente"),
                  Box(L"utilizzare carbonazione"), Box(L"aggiungere correttamente il luppolo"),
                  Box(L"avere informazioni corrette su vol CO2 min e max")}));
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Tabelle malti versione precedente non trovate.\nErrore.",
                         "Tabelle luppoli vecchia versione non trovate.\nErrore.",
                         "Tabelle stili carbonazione non  trovate.\nErrore.",
                         "Tabelle alfa acidi vecchia versione non trovate.\nnErrore.",
                         "Tabelle dati carbonazione non trovate.\nErrore."}));
}

TEST_F(TextTablesTest, ACountOfZeroReadsNothingButTheFilesMustExist)
{
    // Table version 2 followed by three counts of zero.
    folder.WriteData("versione", "2 0 0 0");
    folder.RemoveData("carbmax.dat");
    // Sentinels that must survive, because a count of zero copies no rows.
    std::strcpy(frame->nomi_stili_carbonazione[0], "prima");
    frame->co2_stili[0].min = 9.0f;
    ReadTables();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           Box(L"avere informazioni corrette su vol CO2 min e max")}));
    EXPECT_EQ(frame->n_stili_carbonazione, 0);
    EXPECT_STREQ(frame->nomi_stili_carbonazione[0], "prima");
    EXPECT_FLOAT_EQ(frame->co2_stili[0].min, 9.0f);
    EXPECT_FLOAT_EQ(frame->tab_ita[0], 0.0f);
}

TEST_F(TextTablesTest, CountsAboveTheTablesAreHeldToTheirRows)
{
    // The counts 150 and 600 are both held to kMaxTableRows, and the negative -4 becomes 0.
    folder.WriteData("versione", "3 150 600 -4");
    // 150 rows in every table that the two large counts count; malti.old is
    // read both as numbers and as lines.
    std::string hops, numbers;
    for (int i = 0; i < 150; ++i) {
        hops += "Luppolo " + std::to_string(i) + "\n";
        numbers += std::to_string(i) + "\n";
    }
    folder.WriteData("luppoli.old", hops);
    for (const char* table : {"alfamin.old", "alfamax.old", "tabITA.old", "tabUS.old", "malti.old"})
        folder.WriteData(table, numbers);
    // A sentinel just past row 99: it must still hold -1 after reading, so no row beyond the limit
    // is stored.
    frame->tab_ita[100] = -1.0f;
    ReadTables();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(frame->versione_tabelle, 3);
    EXPECT_EQ(frame->n_vecchi_luppoli, AppFrame::kMaxTableRows);
    EXPECT_EQ(frame->n_vecchi_malti, AppFrame::kMaxTableRows);
    EXPECT_EQ(frame->n_stili_carbonazione, 0);
    EXPECT_STREQ(frame->nomi_vecchi_luppoli[99], "Luppolo 99");
    EXPECT_FLOAT_EQ(frame->alfa_vecchi_luppoli[99].min, 99.0f);
    EXPECT_FLOAT_EQ(frame->tab_ita[99], 99.0f);
    EXPECT_STREQ(frame->nomi_vecchi_malti[99], "99");
    EXPECT_EQ(frame->vecchi_malti_id[99], 99);
    EXPECT_FLOAT_EQ(frame->tab_ita[100], -1.0f) << "no row past the count is written";
}

struct RowCase
{
    const char* name;
    std::string file;           // contents of carbst.dat
    // The test writes rows.size() as the fourth number in versione, which sets how many rows of
    // carbst.dat are read.
    std::vector<std::string> rows; // the rows read, count = rows.size()
};

// Google Test prints a parameter through this function. Only the case name is printed, so long
// file contents never appear in test output.
void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextTableRows : public TextTablesTest, public testing::WithParamInterface<RowCase>
{
};

// Each row is one line with its line feed removed, and also a carriage return directly before that
// line feed. A last line without a line feed loses its last character, so "abc\ndef" gives "abc"
// and "de". Lines longer than 511 characters are cut to 511, and the rest of the line is skipped.
TEST_P(TextTableRows, AreTheLinesWithoutTheirLastCharacter)
{
    const RowCase& c = GetParam();
    // The other two counts stay at 3 to match the default data files.
    folder.WriteData("versione", "2 3 3 " + std::to_string(c.rows.size()));
    folder.WriteData("carbst.dat", c.file);
    ReadTables();
    EXPECT_TRUE(boxes.Shown().empty());
    for (size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(std::string(frame->nomi_stili_carbonazione[i]), c.rows[i]) << "row " << i;
}

// A 300-character line still fits in one row, while a 600-character line is cut to its first 511.
const std::string kLong300(300, 'x');
const std::string kLong600(600, 'y');

INSTANTIATE_TEST_SUITE_P(
    Rows, TextTableRows,
    testing::Values(
        RowCase{"ThreeLetters", "abc\n", {"abc"}},
        RowCase{"LastLineWithoutLineFeedLosesItsLastLetter", "abc\ndef", {"abc", "de"}},
        RowCase{"PercentSignsKept", "50% %s %d\n", {"50% %s %d"}},
        RowCase{"EmptyLine", "\nabc\n", {"", "abc"}},
        RowCase{"CarriageReturnBeforeLineFeed", "abc\r\ndef\r\n", {"abc", "def"}},
        RowCase{"OnlyTheCarriageReturnBeforeTheLineFeedGoes", "x\r\r\na\rb\n", {"x\r", "a\rb"}},
        RowCase{"LastLineEndingInACarriageReturnLosesIt", "abc\r", {"abc"}},
        RowCase{"FullRowBeforeCarriageReturnAndLineFeed", std::string(511, 'z') + "\r\nabc\n",
                {std::string(511, 'z'), "abc"}},
        RowCase{"Windows1252BytesKept", "Birre \xE0 bassa\n", {"Birre \xE0 bassa"}},
        RowCase{"LastEmptyLineIsARowOfTheCount", "abc\n\n", {"abc", ""}},
        RowCase{"LongLineIsOneRow", kLong300 + "\nabc\n", {kLong300, "abc"}},
        RowCase{"OverlongLineIsCutToTheRow", kLong600 + "\nabc\n", {kLong600.substr(0, 511), "abc"}},
        RowCase{"OverlongLastLine", kLong600, {kLong600.substr(0, 511)}}),
    testsupport::CaseName());

// A token in the middle row of the malt tables, as a float in tabITA.old and
// as an int in malti.old: read the C way when both readings fit their types;
// otherwise the group refuses all three of its tables.
struct NumberCase
{
    // Also the expected name of row 1, because the names are read from malti.old whatever the
    // numbers hold.
    const char* name;
    const char* token;
    // When false, the group is refused and asFloat and asInt go unchecked.
    bool read;
    float asFloat; // when read
    // The int reading stops at the first character that is not a digit: "2.5" gives 2, "1e2" gives
    // 1 and "101-Pils" gives 101.
    int32_t asInt;
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextTableNumbers : public TextTablesTest, public testing::WithParamInterface<NumberCase>
{
};

TEST_P(TextTableNumbers, AreConvertedTheCWayOrRefuseTheirGroup)
{
    const NumberCase& c = GetParam();
    // Three tokens on one line fill the three rows of the count.
    folder.WriteData("tabITA.old", std::string("0 ") + c.token + " 0");
    // One token a line, so that the names read from it are still three.
    folder.WriteData("malti.old", std::string("0\n") + c.token + "\n0\n");
    // Sentinels: on success tab_ita[1] and the id are overwritten and tab_us[0] takes 4.25 from
    // the default tabUS.old. On refusal all three keep -7.
    frame->tab_ita[1] = -7.0f;
    frame->tab_us[0] = -7.0f;
    frame->vecchi_malti_id[1] = -7;
    ReadTables();
    if (c.read) {
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_FLOAT_EQ(frame->tab_ita[1], c.asFloat);
        EXPECT_EQ(frame->vecchi_malti_id[1], c.asInt);
        EXPECT_FLOAT_EQ(frame->tab_ita[2], 0.0f);
        EXPECT_FLOAT_EQ(frame->tab_us[0], 4.25f);
    } else {
        EXPECT_EQ(Boxes(), (std::vector<std::string>{Box(L"eseguire i calcoli!")}));
        EXPECT_FLOAT_EQ(frame->tab_ita[1], -7.0f);
        EXPECT_EQ(frame->vecchi_malti_id[1], -7);
        EXPECT_FLOAT_EQ(frame->tab_us[0], -7.0f) << "the group's sound table is not stored either";
    }
    EXPECT_STREQ(frame->nomi_vecchi_malti[1], c.token) << "the names are read whatever the numbers";
}

// A comma ends the float, so "2,5" reads as 2. "1e-50" drops to 0 and is still accepted. "1e300"
// does not fit a float and "12345678901234567890" does not fit an int32, so each of these refuses
// the group.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TextTableNumbers,
    testing::Values(NumberCase{"Plain", "12", true, 12.0f, 12},
                    NumberCase{"DecimalPoint", "2.5", true, 2.5f, 2},
                    NumberCase{"DecimalCommaStopsTheNumber", "2,5", true, 2.0f, 2},
                    NumberCase{"IdAndName", "101-Pils", true, 101.0f, 101},
                    NumberCase{"Negative", "-3.25", true, -3.25f, -3},
                    NumberCase{"Exponent", "1e2", true, 100.0f, 1},
                    NumberCase{"LongerThanFifteen", "1.00000000000000000001", true, 1.0f, 1},
                    NumberCase{"BelowTheFloats", "1e-50", true, 0.0f, 1},
                    NumberCase{"NotANumber", "abc", false, 0.0f, 0},
                    NumberCase{"IntegerOutOfRange", "12345678901234567890", false, 0.0f, 0},
                    NumberCase{"FloatOutOfRange", "1e300", false, 0.0f, 0}),
    testsupport::CaseName());

} // namespace
