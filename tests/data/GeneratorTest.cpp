// The generator of the reference data refuses bad sources loudly and leaves no
// half-made data behind; texts are measured in the bytes they take in
// Windows-1252, not in UTF-8.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataFiles.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace
{

// The first test requires every one of these names to exist in the output folder, and the folder
// to hold exactly this many entries.
const char* const kOutputs[] = {"Luppoli.dat", "Lieviti.dat", "Malti.dat",   "Zuccheri.dat", "Lagers.dat",
                                "Ales.dat",    "Ibridi.dat",  "UsDefSti.dat", "versione",    "carbst.dat",
                                "carbmin.dat", "carbmax.dat", "malti.old",   "luppoli.old",  "alfamin.old",
                                "alfamax.old", "tabITA.old",  "tabUS.old"};

// A source table loaded for editing: rows of tab-separated fields, the header first.
class Tsv
{
public:
    explicit Tsv(const fs::path& path) : m_path(path)
    {
        std::string bytes;
        EXPECT_TRUE(testsupport::ReadFileBytes(path.string(), bytes)) << path;
        // Each line is cut at every tab, so "a\t\tb" gives {"a","","b"}. A carriage return stays
        // in the last field, and row 0 is the header.
        for (const std::string& line : data::Lines(bytes)) {
            std::vector<std::string> fields;
            size_t start = 0;
            for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
                fields.push_back(line.substr(start, tab - start));
            fields.push_back(line.substr(start));
            m_rows.push_back(fields);
        }
    }

    // Sets a field of data row `row` (0 is the first row after the header).
    Tsv& Set(size_t row, const std::string& column, const std::string& value)
    {
        // Data rows sit one place after the header. at() throws for a row or column past the end,
        // while an unknown column name records a failure and falls back to column 0.
        m_rows.at(row + 1).at(Column(column)) = value;
        return *this;
    }
    Tsv& AppendCopyOf(size_t row)
    {
        // The copy goes to the end, so its data index equals the count of data rows before it:
        // with 112 rows, numbered 0 to 111, the copy is row 112.
        m_rows.push_back(m_rows.at(row + 1));
        return *this;
    }
    const std::string& Get(size_t row, const std::string& column) const
    {
        return m_rows.at(row + 1).at(Column(column));
    }

    void Save() const
    {
        // Rows are written back joined by tabs, each ended by a bare line feed; a carriage return
        // kept in a last field is written out again just before that feed.
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        for (const std::vector<std::string>& fields : m_rows) {
            for (size_t i = 0; i < fields.size(); ++i)
                out << (i ? "\t" : "") << fields[i];
            out << "\n";
        }
    }

private:
    size_t Column(const std::string& name) const
    {
        for (size_t i = 0; i < m_rows.at(0).size(); ++i)
            if (m_rows[0][i] == name)
                return i;
        ADD_FAILURE() << "no column " << name;
        return 0;
    }

    fs::path m_path;
    std::vector<std::vector<std::string>> m_rows;
};

// A copy of the real sources and an empty output folder, in a temporary folder.
class Generator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test starts from a fresh copy of the real sources and an empty data folder inside
        // a new temporary folder.
        m_folder = std::make_unique<testsupport::TempFolder>("tavrolix-data");
        ASSERT_FALSE(m_folder->Path().empty());
        m_root = m_folder->Path();
        fs::copy(TAVROLIX_DATA_SOURCE_DIR, Sources(), fs::copy_options::recursive);
        fs::create_directories(Output());
    }
    void TearDown() override { m_folder.reset(); }

    fs::path Sources() const { return m_root / "sources"; }
    fs::path Output() const { return m_root / "data"; }
    Tsv Source(const char* name) const { return Tsv(Sources() / name); }

    // Runs the generator; returns its exit status and keeps what it printed.
    int Run()
    {
        const fs::path messages = m_root / "messages.txt";
        // The paths are quoted for the shell. Only standard error goes to messages.txt, and that
        // file is read back whatever the exit status is.
        const std::string command = std::string("'") + MAKE_REFERENCE_DATA + "' '" + Sources().string() + "' '"
                                    + Output().string() + "' 2>'" + messages.string() + "'";
        const int status = std::system(command.c_str());
        testsupport::ReadFileBytes(messages.string(), m_messages);
        // A generator that did not exit normally, for example one killed by a signal, gives -1,
        // which matches neither 0 nor 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& Messages() const { return m_messages; }

    std::vector<std::string> OutputsPresent() const
    {
        std::vector<std::string> present;
        // Only the top level of the data folder is listed, and subfolders count as entries too.
        for (const fs::directory_entry& entry : fs::directory_iterator(Output()))
            present.push_back(entry.path().filename().string());
        return present;
    }

private:
    std::unique_ptr<testsupport::TempFolder> m_folder;
    fs::path m_root;
    std::string m_messages;
};

TEST_F(Generator, WritesEveryOutputFromSoundSources)
{
    ASSERT_EQ(Run(), 0) << Messages();
    for (const char* name : kOutputs)
        EXPECT_TRUE(fs::exists(Output() / name)) << name;
    EXPECT_EQ(OutputsPresent().size(), sizeof kOutputs / sizeof kOutputs[0]) << "nothing else is left there";
}

// Each case spoils one source; the generator must stop with a message that
// names the fault and remove everything it wrote, also when the fault lies in
// a table read after the record files were written.
struct SpoiledCase
{
    const char* what;
    std::function<void(const fs::path& sources)> spoil;
    const char* message;
};

// Sixty bytes is one more than the 59 bytes the use field holds.
const std::string kSixtyBytes(60, 'x');

const SpoiledCase kSpoiled[] = {
    {"missing source", [](const fs::path& s) { fs::remove(s / "lieviti.tsv"); }, "lieviti.tsv: cannot be read"},
    {"decimal comma", [](const fs::path& s) { Tsv(s / "luppoli.tsv").Set(0, "alfa_min", "4,5").Save(); },
     "is not a number"},
    {"garbage number", [](const fs::path& s) { Tsv(s / "malti.tsv").Set(3, "potenziale", "abc").Save(); },
     "is not a number"},
    {"use text too long",
     [](const fs::path& s) { Tsv(s / "luppoli.tsv").Set(0, "utilizzo", kSixtyBytes).Save(); }, "at most 59 fit"},
    {"style body too long",
     [](const fs::path& s) { Tsv(s / "ales.tsv").Set(0, "corpo", std::string(100, 'c')).Save(); },
     "at most 99 fit"},
    {"duplicate ID", [](const fs::path& s) {
         Tsv t(s / "lieviti.tsv");
         // The copy of row 0 keeps its identifier but gets a new name, so only the identifier is
         // duplicated.
         t.AppendCopyOf(0).Set(112, "nome", "Un altro lievito").Save();
     }, "identifier 1 is used twice"},
    {"duplicate name", [](const fs::path& s) {
         Tsv t(s / "lagers.tsv");
         // The second lager takes the first one's name.
         t.Set(1, "nome", t.Get(0, "nome")).Save();
     }, "is used twice"},
    {"minimum above maximum", [](const fs::path& s) {
         Tsv(s / "lieviti.tsv").Set(0, "att_min", "90").Save();
     }, "is above the maximum"},
    {"malt ID of a sugar", [](const fs::path& s) { Tsv(s / "malti.tsv").Set(0, "id", "1000").Save(); },
     "lies outside 1 to 999"},
    {"sugar ID of a malt", [](const fs::path& s) { Tsv(s / "zuccheri.tsv").Set(0, "id", "999").Save(); },
     "lies outside 1001"},
    {"character outside Windows-1252",
     [](const fs::path& s) { Tsv(s / "luppoli.tsv").Set(0, "origine", "Polonia \xC5\x82").Save(); },
     "Windows-1252 lacks"},
    {"wrong column", [](const fs::path& s) {
         // The table is replaced by a header alone, and that header has only two columns.
         std::ofstream(s / "carbonazione.tsv") << "nome\tco2_min\n";
     }, "the header must be"},
    {"missing field", [](const fs::path& s) {
         // A row with two fields is added where the table has three columns.
         std::ofstream(s / "carbonazione.tsv", std::ios::app) << "Solo un nome\t2.0\n";
     }, "2 fields, expected 3"},
    {"old hop list out of step with the IDs", [](const fs::path& s) {
         Tsv t(s / "vecchi_luppoli.tsv");
         const std::string first = t.Get(0, "nome");
         // The names of the first two old hops are swapped, so row 0 no longer names the hop with
         // ID 1.
         t.Set(0, "nome", t.Get(1, "nome")).Set(1, "nome", first).Save();
     }, "must name the hop with ID 1"},
    {"old malt of no file", [](const fs::path& s) { Tsv(s / "vecchi_malti.tsv").Set(0, "id", "998").Save(); },
     "998 is no malt"},
    {"old malt line too long for a number token",
     [](const fs::path& s) { Tsv(s / "vecchi_malti.tsv").Set(0, "nome_breve", "PaleMaltUSA23").Save(); },
     "longer than 15"},
};

TEST_F(Generator, RefusesSpoiledSourcesAndLeavesNoOutput)
{
    for (const SpoiledCase& c : kSpoiled) {
        SCOPED_TRACE(c.what);
        // TearDown followed by SetUp gives each case a fresh copy of the sources, so one case's
        // spoiled table never reaches the next.
        TearDown();
        SetUp();
        // A stale output of an earlier build must go as well.
        std::ofstream(Output() / "Luppoli.dat") << "old";
        c.spoil(Sources());
        EXPECT_EQ(Run(), 1);
        EXPECT_NE(Messages().find(c.message), std::string::npos) << Messages();
        // gtest builds the message only when the check fails, and then the list is not empty, so
        // front() has an element to show.
        EXPECT_TRUE(OutputsPresent().empty()) << OutputsPresent().front();
    }
}

// A name field holds 49 bytes and its NUL: 49 accented letters are 98 bytes of
// UTF-8 but 49 of Windows-1252, and fit; 50 do not.
TEST_F(Generator, MeasuresTextsInWindows1252Bytes)
{
    std::string accented;
    for (int i = 0; i < 49; ++i)
        accented += "\xC3\xA8"; // è
    Tsv(Sources() / "luppoli.tsv").Set(40, "nome", accented).Save();
    ASSERT_EQ(Run(), 0) << Messages();

    bool found = false;
    // The name field starts at offset 4 and is 50 bytes wide, 49 for the text plus its NUL;
    // FieldText stops at that NUL.
    for (const std::string& record : data::WalkFile((Output() / "Luppoli.dat").string(), 2, 1).records)
        if (data::FieldText(record, 4, 50) == std::string(49, '\xE8'))
            found = true;
    EXPECT_TRUE(found) << "the name is stored as 49 single bytes";

    // Fifty accented letters take 50 bytes in Windows-1252, one more than fits, so the run must
    // fail.
    Tsv(Sources() / "luppoli.tsv").Set(40, "nome", accented + "\xC3\xA8").Save();
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(Messages().find("takes 50 bytes in Windows-1252; at most 49 fit"), std::string::npos) << Messages();
}

} // namespace
