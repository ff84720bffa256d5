// The shipped text tables: as many rows as the version file counts, and rows
// that agree with the record files. They are read with plain splitters (number
// tables as whitespace-separated tokens through the C library's conversions,
// line tables line by line) and held to a form that the program's own reader
// reads alike: every line ends in a line feed, no carriage return, every
// number token a number through to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "DataFiles.h"
#include "ReferenceRecords.h"
#include "TempFolder.h"

namespace
{

using data::DataPath;
using data::FieldText;
using data::Lines;
using data::Tokens;

// The program's tables hold 100 names; a line holds at most 198 characters;
// a number token at most 15.
constexpr size_t kTableRows = 100;
constexpr size_t kLineBytes = 198;
constexpr size_t kTokenBytes = 15;

class TextTables : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string version;
        ASSERT_TRUE(testsupport::ReadFileBytes(DataPath("versione"), version));
        const std::vector<std::string> tokens = Tokens(version);
        ASSERT_EQ(tokens.size(), 4u);
        tableVersion = std::atoi(tokens[0].c_str());
        oldHops = static_cast<size_t>(std::atoi(tokens[1].c_str()));
        oldMalts = static_cast<size_t>(std::atoi(tokens[2].c_str()));
        carbonationStyles = static_cast<size_t>(std::atoi(tokens[3].c_str()));
    }

    // A table's bytes; every line of it, the last one too, ends in a line
    // feed (a last line without one would lose its last character).
    static std::string Table(const char* name)
    {
        std::string bytes;
        EXPECT_TRUE(testsupport::ReadFileBytes(DataPath(name), bytes)) << name;
        EXPECT_FALSE(bytes.empty()) << name;
        if (!bytes.empty()) {
            EXPECT_EQ(bytes.back(), '\n') << name;
        }
        EXPECT_EQ(bytes.find('\r'), std::string::npos) << name;
        for (const std::string& line : Lines(bytes))
            EXPECT_LE(line.size(), kLineBytes) << name;
        return bytes;
    }

    static std::vector<std::string> LineTable(const char* name, size_t rows)
    {
        const std::vector<std::string> lines = Lines(Table(name));
        EXPECT_EQ(lines.size(), rows) << name;
        for (const std::string& line : lines)
            EXPECT_FALSE(line.empty()) << name;
        return lines;
    }

    static std::vector<double> NumberTable(const char* name, size_t rows)
    {
        std::vector<double> values;
        for (const std::string& token : Tokens(Table(name))) {
            EXPECT_LE(token.size(), kTokenBytes) << name;
            char* end = nullptr;
            values.push_back(std::strtod(token.c_str(), &end));
            EXPECT_EQ(*end, '\0') << name << ": '" << token << "' is not a number";
        }
        EXPECT_EQ(values.size(), rows) << name;
        return values;
    }

    static int tableVersion;
    static size_t oldHops, oldMalts, carbonationStyles;
};

int TextTables::tableVersion = 0;
size_t TextTables::oldHops = 0;
size_t TextTables::oldMalts = 0;
size_t TextTables::carbonationStyles = 0;

TEST_F(TextTables, VersionCountsFitTheProgramsTables)
{
    EXPECT_GE(tableVersion, 1);
    EXPECT_GT(oldHops, 0u);
    EXPECT_GT(oldMalts, 0u);
    EXPECT_GT(carbonationStyles, 0u);
    EXPECT_LE(oldHops, kTableRows);
    EXPECT_LE(oldMalts, kTableRows);
    EXPECT_LE(carbonationStyles, kTableRows);
}

TEST_F(TextTables, CarbonationStylesHaveTheirRanges)
{
    const std::vector<std::string> names = LineTable("carbst.dat", carbonationStyles);
    const std::vector<double> low = NumberTable("carbmin.dat", carbonationStyles);
    const std::vector<double> high = NumberTable("carbmax.dat", carbonationStyles);
    ASSERT_EQ(low.size(), high.size());
    for (size_t i = 0; i < low.size(); ++i) {
        EXPECT_GE(low[i], 1.0) << i;
        EXPECT_LE(low[i], high[i]) << i;
        EXPECT_LE(high[i], 5.0) << i;
    }
}

// An old hop index i is read back as the hop with ID i + 1, so line i of the
// old names and of the alpha tables must be that hop.
TEST_F(TextTables, OldHopIndexIMeansTheHopWithIdIPlus1)
{
    std::map<int32_t, std::string> hops;
    for (const std::string& record : data::WalkFile(DataPath("Luppoli.dat"), 2, kReferenceKeyID).records)
        hops[*reinterpret_cast<const int32_t*>(record.data())] = record;
    ASSERT_FALSE(hops.empty());

    const std::vector<std::string> names = LineTable("luppoli.old", oldHops);
    const std::vector<double> low = NumberTable("alfamin.old", oldHops);
    const std::vector<double> high = NumberTable("alfamax.old", oldHops);
    ASSERT_EQ(names.size(), oldHops);
    ASSERT_EQ(low.size(), oldHops);
    ASSERT_EQ(high.size(), oldHops);
    for (size_t i = 0; i < oldHops; ++i) {
        const auto hop = hops.find(static_cast<int32_t>(i) + 1);
        ASSERT_NE(hop, hops.end()) << "no hop with ID " << i + 1;
        HopRecord record;
        std::memcpy(&record, hop->second.data(), sizeof record);
        EXPECT_EQ(names[i], FieldText(hop->second, offsetof(HopRecord, Nome), sizeof record.Nome)) << i;
        EXPECT_NEAR(low[i], record.ALFA_min, 0.006) << i;
        EXPECT_NEAR(high[i], record.ALFA_max, 0.006) << i;
        EXPECT_LE(low[i], high[i]) << i;
    }
}

// "malti.old" is read twice: each token through the integer conversion gives
// the ID of a malt, or of a sugar when above 1000; each line is the old name.
TEST_F(TextTables, OldMaltsNameExistingMaltsAndSugars)
{
    // The potential of each ID, in the file where the program looks it up.
    std::map<int32_t, float> malts, sugars;
    for (const char* file : {"Malti.dat", "Zuccheri.dat"})
        for (const std::string& record : data::WalkFile(DataPath(file), 2, kReferenceKeyID).records) {
            MaltRecord malt;
            std::memcpy(&malt, record.data(), sizeof malt);
            (std::strcmp(file, "Malti.dat") == 0 ? malts : sugars)[malt.ID] = malt.Potenziale;
        }

    const std::string bytes = Table("malti.old");
    const std::vector<std::string> tokens = Tokens(bytes);
    const std::vector<std::string> lines = LineTable("malti.old", oldMalts);
    ASSERT_EQ(tokens.size(), oldMalts);
    const std::vector<double> perKgLitre = NumberTable("tabITA.old", oldMalts);
    const std::vector<double> perLbGallon = NumberTable("tabUS.old", oldMalts);
    ASSERT_EQ(perKgLitre.size(), oldMalts);
    ASSERT_EQ(perLbGallon.size(), oldMalts);
    for (size_t i = 0; i < oldMalts; ++i) {
        SCOPED_TRACE(lines[i]);
        // One token per line, so both readings see the same rows.
        EXPECT_EQ(tokens[i], lines[i]);
        EXPECT_LE(tokens[i].size(), kTokenBytes);
        const int id = std::atoi(tokens[i].c_str());
        const std::map<int32_t, float>& file = id > 1000 ? sugars : malts;
        ASSERT_TRUE(file.count(id)) << "ID " << id << " is not in " << (id > 1000 ? "Zuccheri.dat" : "Malti.dat");
        EXPECT_NE(lines[i].find('-'), std::string::npos);
        EXPECT_GT(lines[i].size(), lines[i].find('-') + 1) << "the old name follows the hyphen";
        EXPECT_NEAR(perLbGallon[i], file.at(id) - 1000.0f, 0.06);
        // The same extract per kilogram and litre.
        EXPECT_NEAR(perKgLitre[i], perLbGallon[i] * 3.785411784 / 0.45359237, 0.1);
    }
}

} // namespace
