// The shipped reference record files: they open as the main program opens
// them, and every record is sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "DataFiles.h"
#include "ReferenceRecords.h"
#include "StyleRecord.h"

namespace
{

using data::DataPath;
using data::FieldHasNul;
using data::FieldText;
using data::Walk;
using data::WalkFile;

template <class T>
T Fixed(const std::string& record)
{
    T fixed;
    std::memcpy(&fixed, record.data(), sizeof fixed);
    return fixed;
}

struct FileCase
{
    const char* name;
    int mode; // the main program's open mode: 2 ingredients, 1 styles
    size_t minimumBytes;
};

const FileCase kFiles[] = {
    {"Luppoli.dat", 2, sizeof(HopRecord) + 1},     {"Lieviti.dat", 2, sizeof(YeastRecord)},
    {"Malti.dat", 2, sizeof(MaltRecord) + 1},      {"Zuccheri.dat", 2, sizeof(MaltRecord) + 1},
    {"Lagers.dat", 1, sizeof(StyleRecord)},        {"Ales.dat", 1, sizeof(StyleRecord)},
    {"Ibridi.dat", 1, sizeof(StyleRecord)},        {"UsDefSti.dat", 1, sizeof(StyleRecord)},
};

// The name key of each kind of file, and where the name lies.
int NameKey(const FileCase& file)
{
    return file.mode == 1 ? static_cast<int>(kStyleKeyNome) : static_cast<int>(kReferenceKeyNome);
}
size_t NameOffset(const FileCase& file) { return file.mode == 1 ? offsetof(StyleRecord, Nome) : 4; }
size_t NameWidth(const FileCase& file) { return file.mode == 1 ? sizeof(StyleRecord::Nome) : 50; }

TEST(ReferenceFiles, EveryFileOpensAndEveryRecordHasAnIdAndAName)
{
    for (const FileCase& file : kFiles) {
        SCOPED_TRACE(file.name);
        const Walk walk = WalkFile(DataPath(file.name), file.mode, kReferenceKeyID);
        ASSERT_TRUE(walk.ok) << walk.error;
        ASSERT_FALSE(walk.records.empty());
        EXPECT_EQ(walk.count, static_cast<int>(walk.records.size()));
        std::set<int32_t> ids;
        int32_t previous = INT32_MIN;
        for (const std::string& record : walk.records) {
            ASSERT_GE(record.size(), file.minimumBytes);
            const int32_t id = Fixed<int32_t>(record);
            EXPECT_TRUE(ids.insert(id).second) << "ID " << id << " twice";
            EXPECT_GE(id, previous) << "key 1 must walk the IDs in ascending order";
            previous = id;
            EXPECT_GE(id, 1);
            // The name fits its field with its NUL, so no reader runs into the next field.
            EXPECT_TRUE(FieldHasNul(record, NameOffset(file), NameWidth(file))) << "ID " << id;
            EXPECT_FALSE(FieldText(record, NameOffset(file), NameWidth(file)).empty()) << "ID " << id;
        }
    }
}

// The choice lists and the look-ups by name walk the name key: it must hold
// every record, in the order of the names' bytes, and no name twice (the
// second of two equal names could never be found).
TEST(ReferenceFiles, TheNameKeyListsEveryRecordByName)
{
    for (const FileCase& file : kFiles) {
        SCOPED_TRACE(file.name);
        const Walk byId = WalkFile(DataPath(file.name), file.mode, kReferenceKeyID);
        const Walk byName = WalkFile(DataPath(file.name), file.mode, NameKey(file));
        ASSERT_TRUE(byName.ok) << byName.error;
        ASSERT_EQ(byName.records.size(), byId.records.size());
        std::vector<std::string> names;
        for (const std::string& record : byName.records)
            names.push_back(FieldText(record, NameOffset(file), NameWidth(file)));
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a name twice";
    }
}

std::map<std::string, HopRecord> HopsByName()
{
    std::map<std::string, HopRecord> hops;
    for (const std::string& record : WalkFile(DataPath("Luppoli.dat"), 2, kReferenceKeyID).records) {
        const HopRecord hop = Fixed<HopRecord>(record);
        hops[FieldText(record, offsetof(HopRecord, Nome), sizeof hop.Nome)] = hop;
    }
    return hops;
}

std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= list.size() && !list.empty()) {
        const size_t comma = list.find(", ", start);
        items.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 2;
    }
    return items;
}

TEST(ReferenceFiles, HopsHaveSoundAlphaRangesAndTexts)
{
    const Walk walk = WalkFile(DataPath("Luppoli.dat"), 2, kReferenceKeyID);
    ASSERT_TRUE(walk.ok) << walk.error;
    for (const std::string& record : walk.records) {
        const HopRecord hop = Fixed<HopRecord>(record);
        SCOPED_TRACE(FieldText(record, offsetof(HopRecord, Nome), sizeof hop.Nome));
        EXPECT_GT(hop.ALFA_min, 0.0f);
        EXPECT_LE(hop.ALFA_min, hop.ALFA_max);
        EXPECT_LE(hop.ALFA_max, 25.0f);
        EXPECT_TRUE(FieldHasNul(record, offsetof(HopRecord, Utilizzo), sizeof hop.Utilizzo));
        EXPECT_TRUE(FieldHasNul(record, offsetof(HopRecord, Origine), sizeof hop.Origine));
        EXPECT_FALSE(FieldText(record, offsetof(HopRecord, Utilizzo), sizeof hop.Utilizzo).empty());
        EXPECT_FALSE(FieldText(record, offsetof(HopRecord, Origine), sizeof hop.Origine).empty());
        // Sostituti runs to the end of the record and ends in a NUL there.
        EXPECT_EQ(record.back(), '\0');
    }
}

// A substitute that means one of our hops must be spelt as our hop is, so that
// the user finds it in the list. These few stand-ins are not in our list.
TEST(ReferenceFiles, HopSubstitutesNameOurHops)
{
    const std::set<std::string> notOurs = {"Taurus", "Spalt Select", "Admiral", "Northdown", "Ultra"};
    const std::map<std::string, HopRecord> hops = HopsByName();
    ASSERT_FALSE(hops.empty());
    for (const std::string& record : WalkFile(DataPath("Luppoli.dat"), 2, kReferenceKeyID).records) {
        const std::string name = FieldText(record, offsetof(HopRecord, Nome), 50);
        const std::string list = FieldText(record, sizeof(HopRecord), record.size() - sizeof(HopRecord));
        for (const std::string& substitute : SplitList(list)) {
            EXPECT_TRUE(hops.count(substitute) || notOurs.count(substitute))
                << name << ": substitute '" << substitute << "' is none of our hops";
            EXPECT_NE(substitute, name);
        }
    }
}

struct FermentableCase
{
    const char* file;
    int32_t lowestId, highestId;
};

// The previous edition's tables tell a sugar from a malt by an ID above 1000.
TEST(ReferenceFiles, MaltsAndSugarsHaveTheirIdRangesAndSoundValues)
{
    const FermentableCase cases[] = {{"Malti.dat", 1, 999}, {"Zuccheri.dat", 1001, INT32_MAX}};
    for (const FermentableCase& c : cases) {
        SCOPED_TRACE(c.file);
        const Walk walk = WalkFile(DataPath(c.file), 2, kReferenceKeyID);
        ASSERT_TRUE(walk.ok) << walk.error;
        for (const std::string& record : walk.records) {
            const MaltRecord malt = Fixed<MaltRecord>(record);
            SCOPED_TRACE(FieldText(record, offsetof(MaltRecord, Nome), sizeof malt.Nome));
            EXPECT_GE(malt.ID, c.lowestId);
            EXPECT_LE(malt.ID, c.highestId);
            EXPECT_GE(malt.Colore, 0.0f);
            EXPECT_LE(malt.Colore, 700.0f);
            // Every one of ours adds gravity: between 20 and 50 points per pound and gallon.
            EXPECT_GE(malt.Potenziale, 1020.0f);
            EXPECT_LE(malt.Potenziale, 1050.0f);
            EXPECT_TRUE(FieldHasNul(record, offsetof(MaltRecord, Caratteristiche), sizeof malt.Caratteristiche));
            EXPECT_FALSE(FieldText(record, offsetof(MaltRecord, Caratteristiche), sizeof malt.Caratteristiche).empty());
            EXPECT_FALSE(FieldText(record, sizeof(MaltRecord), record.size() - sizeof(MaltRecord)).empty());
            EXPECT_EQ(record.back(), '\0');
        }
    }
}

TEST(ReferenceFiles, YeastsHaveSoundRanges)
{
    const Walk walk = WalkFile(DataPath("Lieviti.dat"), 2, kReferenceKeyID);
    ASSERT_TRUE(walk.ok) << walk.error;
    for (const std::string& record : walk.records) {
        ASSERT_EQ(record.size(), sizeof(YeastRecord));
        const YeastRecord yeast = Fixed<YeastRecord>(record);
        SCOPED_TRACE(FieldText(record, offsetof(YeastRecord, Nome), sizeof yeast.Nome));
        EXPECT_TRUE(yeast.Liquido == 0 || yeast.Liquido == 1);
        EXPECT_GT(yeast.TEMP_min, 0.0f);
        EXPECT_LE(yeast.TEMP_min, yeast.TEMP_max);
        EXPECT_LE(yeast.TEMP_max, 40.0f);
        EXPECT_GE(yeast.ATT_min, 50.0f);
        EXPECT_LE(yeast.ATT_min, yeast.ATT_max);
        EXPECT_LE(yeast.ATT_max, 100.0f);
    }
}

TEST(ReferenceFiles, StylesHaveSoundRanges)
{
    for (const char* file : {"Lagers.dat", "Ales.dat", "Ibridi.dat", "UsDefSti.dat"}) {
        SCOPED_TRACE(file);
        const Walk walk = WalkFile(DataPath(file), 1, kStyleKeyID);
        ASSERT_TRUE(walk.ok) << walk.error;
        for (const std::string& record : walk.records) {
            ASSERT_EQ(record.size(), sizeof(StyleRecord));
            const StyleRecord s = Fixed<StyleRecord>(record);
            SCOPED_TRACE(FieldText(record, offsetof(StyleRecord, Nome), sizeof s.Nome));
            EXPECT_TRUE(FieldHasNul(record, offsetof(StyleRecord, Stile), sizeof s.Stile));
            EXPECT_FALSE(FieldText(record, offsetof(StyleRecord, Stile), sizeof s.Stile).empty());
            EXPECT_TRUE(FieldHasNul(record, offsetof(StyleRecord, Corpo), sizeof s.Corpo));
            EXPECT_FALSE(FieldText(record, offsetof(StyleRecord, Corpo), sizeof s.Corpo).empty());
            // Gravities in thousandths, as the programs compute them.
            EXPECT_GE(s.OG_min, 1020.0f);
            EXPECT_LE(s.OG_min, s.OG_max);
            EXPECT_LE(s.OG_max, 1150.0f);
            EXPECT_GE(s.FG_min, 990.0f);
            EXPECT_LE(s.FG_min, s.FG_max);
            EXPECT_LT(s.FG_max, s.OG_max);
            EXPECT_LT(s.FG_min, s.OG_min);
            EXPECT_GE(s.ALC_min, 0.0f);
            EXPECT_LE(s.ALC_min, s.ALC_max);
            EXPECT_LE(s.ALC_max, 20.0f);
            EXPECT_GE(s.IBU_min, 0.0f);
            EXPECT_LE(s.IBU_min, s.IBU_max);
            EXPECT_GE(s.COL_min, 0.0f);
            // 1000 or more stands for no upper limit; below it the pair is a range.
            if (HasColourLimit(s.COL_max))
                EXPECT_LE(s.COL_min, s.COL_max);
            else
                EXPECT_EQ(s.COL_max, 1000.0f);
        }
    }
}

} // namespace
