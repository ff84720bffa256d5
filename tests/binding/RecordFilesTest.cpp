// The record layer over the library itself: byte strings that own what they
// hold, the walk over a key, the calls that carry paths and records, the
// replacement of a file's records and the new file built beside its path.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FileDefinitions.h"
#include "LinkedIsam.h"
#include "StyleRecord.h"
#include "TempFolder.h"

namespace
{
// Builds a 54-byte record with the id in native byte order in bytes 0 to 3 and the name from byte
// 4, NUL elsewhere; Record(3, "Saaz") holds "Saaz" in bytes 4 to 7 and zeros from byte 8 to byte
// 53.
std::string Record(int32_t id, const std::string& name)
{
    std::string bytes(54, '\0');
    std::memcpy(&bytes[0], &id, sizeof id);
    bytes.replace(4, name.size(), name);
    return bytes;
}

// Lists the names of the folder's entries, so a test can check that no leftover file carries a
// target's name.
std::set<std::string> Entries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class RecordFiles : public testing::Test
{
protected:
    // Each test gets a fresh reference file opened in mode 1, holding ids 3, 1 and 2 inserted out
    // of order, so a walk along a key shows that key's sorting.
    void SetUp() override
    {
        path = folder.File("Luppoli.dat");
        ASSERT_EQ(CreateRecordFile(isam, path, ReferenceFileDefinition(), 1), ISAM_OK);
        handle = OpenRecordFile(isam, path, 1);
        ASSERT_GT(handle, 0);
        for (const std::string& record : {Record(3, "Saaz"), Record(1, "Cascade"), Record(2, "Magnum")})
            ASSERT_EQ(InsertRecord(isam, handle, record.data(), record.size()), ISAM_OK);
    }
    void TearDown() override
    {
        // The handle stays 0 when SetUp stops before the open, and then there is nothing to close.
        if (handle > 0) {
            EXPECT_EQ(CloseRecordFile(isam, handle), ISAM_OK);
        }
    }

    // Collects the first four bytes of each record as its id, in the order of the given key; the
    // function returns false, so the walk goes on to the end.
    std::vector<int32_t> Ids(int key)
    {
        std::vector<int32_t> ids;
        WalkRecords(isam, handle, key, [&](const ByteString& record) {
            ids.push_back(record.Int(0));
            return false;
        });
        return ids;
    }

    const RecordEntries isam = LinkedIsam();
    testsupport::TempFolder folder{"record-files"};
    std::string path;
    int handle = 0;
};

TEST_F(RecordFiles, AWalkFollowsItsKeyAndStopsWhereItsFunctionSays)
{
    // Key 1 sorts by id, so the insertion order 3, 1, 2 comes back as 1, 2, 3.
    EXPECT_EQ(Ids(1), (std::vector<int32_t>{1, 2, 3}));
    // Key 2 sorts by name, so the ids come back in the order of Cascade (1), Magnum (2) and Saaz
    // (3).
    EXPECT_EQ(Ids(2), (std::vector<int32_t>{1, 2, 3})) << "Cascade, Magnum, Saaz";

    std::vector<std::string> names;
    WalkRecords(isam, handle, 2, [&](const ByteString& record) {
        names.emplace_back(record.Text(4, 50));
        // Returning true once the second name is in stops the walk, so the third record is never
        // handed over.
        return names.size() == 2;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"Cascade", "Magnum"}));

    // The walk hands each record over once; deleting the current one keeps the
    // position, so the whole file can be emptied in one walk.
    WalkRecords(isam, handle, 1, [&](const ByteString&) {
        // The deletion acts on the handle's current record, which is the one just handed over.
        EXPECT_EQ(isam.Delete(&handle), ISAM_OK);
        return false;
    });
    EXPECT_EQ(isam.Count(&handle), 0);
    EXPECT_TRUE(Ids(1).empty());
}

TEST_F(RecordFiles, AWalkTellsWhetherItWasStoppedOrReachedTheEnd)
{
    // The result shows how the walk ended: end of file when the function never stops it, OK when
    // it returns true, and invalid key for a key the file lacks.
    EXPECT_EQ(WalkRecords(isam, handle, 1, [](const ByteString&) { return false; }), ISAM_END_OF_FILE);
    EXPECT_EQ(WalkRecords(isam, handle, 1, [](const ByteString&) { return true; }), ISAM_OK);
    EXPECT_EQ(WalkRecords(isam, handle, 99, [](const ByteString&) { return false; }), ISAM_INVALID_KEY);
    // Deleting along key 2 empties the file just as key 1 would.
    EXPECT_EQ(DeleteRecords(isam, handle, 2), ISAM_OK);
    EXPECT_EQ(isam.Count(&handle), 0);
    EXPECT_EQ(WalkRecords(isam, handle, 1, [](const ByteString&) { return false; }), ISAM_END_OF_FILE)
        << "an empty file";
    EXPECT_EQ(DeleteRecords(isam, handle, 1), ISAM_OK) << "nothing to delete";
    EXPECT_EQ(DeleteRecords(isam, handle, 99), ISAM_INVALID_KEY);
}

TEST_F(RecordFiles, ATransactionIsSeenByOthersOnlyOnceCommitted)
{
    // A second handle on the same file shows what other users see.
    const int other = OpenRecordFile(isam, path, 1);
    ASSERT_GT(other, 0);
    const auto otherIds = [&] {
        std::vector<int32_t> ids;
        WalkRecords(isam, other, 1, [&](const ByteString& record) {
            ids.push_back(record.Int(0));
            return false;
        });
        return ids;
    };
    {
        // The transaction begins in its constructor, and Begun reports the result of that begin.
        RecordTransaction transaction(isam, handle);
        ASSERT_EQ(transaction.Begun(), ISAM_OK);
        EXPECT_EQ(DeleteRecords(isam, handle, 1), ISAM_OK);
        const std::string record = Record(9, "Tettnang");
        EXPECT_EQ(InsertRecord(isam, handle, record.data(), record.size()), ISAM_OK);
        EXPECT_EQ(Ids(1), std::vector<int32_t>{9}) << "the handle sees its own changes";
        EXPECT_EQ(otherIds(), (std::vector<int32_t>{1, 2, 3})) << "the others see the old records";
        EXPECT_EQ(transaction.Commit(), ISAM_OK);
        // A transaction commits at most once; a second commit is refused with access denied.
        EXPECT_EQ(transaction.Commit(), ISAM_ACCESS_DENIED) << "committed once only";
    }
    EXPECT_EQ(otherIds(), std::vector<int32_t>{9});

    // Gone without a commit: rolled back.
    {
        RecordTransaction transaction(isam, handle);
        ASSERT_EQ(transaction.Begun(), ISAM_OK);
        EXPECT_EQ(DeleteRecords(isam, handle, 1), ISAM_OK);
        EXPECT_TRUE(Ids(1).empty());
    }
    EXPECT_EQ(Ids(1), std::vector<int32_t>{9});
    EXPECT_EQ(otherIds(), std::vector<int32_t>{9});
    EXPECT_EQ(CloseRecordFile(isam, other), ISAM_OK);
}

TEST_F(RecordFiles, ATransactionThatCannotBeginCommitsNothing)
{
    // Mode 2 opens a handle that can only read, so the begin is refused.
    const int reader = OpenRecordFile(isam, path, 2);
    ASSERT_GT(reader, 0);
    {
        RecordTransaction transaction(isam, reader);
        EXPECT_EQ(transaction.Begun(), ISAM_ACCESS_DENIED) << "a handle that only reads";
        EXPECT_EQ(transaction.Commit(), ISAM_ACCESS_DENIED);
    }
    {
        // Another handle's transaction holds the file.
        RecordTransaction first(isam, handle);
        ASSERT_EQ(first.Begun(), ISAM_OK);
        const int writer = OpenRecordFile(isam, path, 1);
        RecordTransaction second(isam, writer);
        // The second writer's begin times out while the first transaction holds the file, and its
        // Commit then reports the same timeout.
        EXPECT_EQ(second.Begun(), ISAM_TIMEOUT);
        EXPECT_EQ(second.Commit(), ISAM_TIMEOUT);
        EXPECT_EQ(first.Commit(), ISAM_OK);
        EXPECT_EQ(CloseRecordFile(isam, writer), ISAM_OK);
    }
    EXPECT_EQ(CloseRecordFile(isam, reader), ISAM_OK);
}

TEST_F(RecordFiles, TheDefinitionOfAFileIsToldApart)
{
    // HasDefinition compares the definition stored in the open file with the given one.
    EXPECT_TRUE(HasDefinition(isam, handle, ReferenceFileDefinition()));
    EXPECT_FALSE(HasDefinition(isam, handle, StyleFileDefinition()));
    // The same keys less the last: a definition of another length.
    const KeySegmentRow kIdOnly[] = {{"ID", 1, 1, 4, kIntegerKeyFlags}};
    EXPECT_FALSE(HasDefinition(isam, handle, MakeFileDefinition(kIdOnly)));
    // An unknown handle yields false rather than an error code.
    EXPECT_FALSE(HasDefinition(isam, 999, ReferenceFileDefinition())) << "a handle not open";
}

// The same keys as a reference file less the last.
const KeySegmentRow kIdOnly[] = {{"ID", 1, 1, 4, kIntegerKeyFlags}};

// One case of opening a file with a definition that may differ from the one it was created with.
struct KindCase
{
    const char* what;
    CIsam::FileDefinition (*made)();   // what the file was created with
    CIsam::FileDefinition (*wanted)(); // what the caller opens it as
    bool opens;
};

const KindCase kKinds[] = {
    {"a reference file as one", ReferenceFileDefinition, ReferenceFileDefinition, true},
    {"a style file as one", StyleFileDefinition, StyleFileDefinition, true},
    {"a style file as a reference file", StyleFileDefinition, ReferenceFileDefinition, false},
    {"a reference file as a style file", ReferenceFileDefinition, StyleFileDefinition, false},
    {"a file of fewer keys as a reference file", [] { return MakeFileDefinition(kIdOnly); },
     ReferenceFileDefinition, false},
};

TEST(RecordFileOfAKind, OpensOnlyWithItsOwnDefinitionAndIsLeftClosedOtherwise)
{
    const RecordEntries isam = LinkedIsam();
    testsupport::TempFolder folder{"record-kinds"};
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.File("file.dat");
        // Every case reuses the same path; the file is removed at the end of each pass.
        ASSERT_EQ(CreateRecordFile(isam, path, c.made(), 1), ISAM_OK);
        // OpenRecordFile returns a handle above 0, or an error code negated.
        const int handle = OpenRecordFile(isam, path, 2, c.wanted());
        // isam_FileIsOpen is called directly and takes the path's address, so the path is first
        // wrapped in a ByteString.
        ByteString name(path);
        if (c.opens) {
            EXPECT_GT(handle, 0);
            EXPECT_EQ(isam_FileIsOpen(name.Address()), 1);
            EXPECT_EQ(CloseRecordFile(isam, handle), ISAM_OK);
        } else {
            // On a mismatch the open reports a bad definition, and the file must not stay open.
            EXPECT_EQ(handle, -ISAM_BAD_DEFINITION);
            EXPECT_EQ(isam_FileIsOpen(name.Address()), 0) << "closed again";
        }
        EXPECT_EQ(RemoveRecordFile(isam, path), ISAM_OK);
    }

    // What the open itself refuses is refused with its own code.
    EXPECT_EQ(OpenRecordFile(isam, folder.File("manca.dat"), 2, ReferenceFileDefinition()),
              -ISAM_IO_ERROR);
    const std::string text = folder.File("testo.dat");
    std::FILE* file = std::fopen(text.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("Mia Birra\n20 0 0\n", file);
    std::fclose(file);
    // A plain text file is refused as not a file of the library, which is a different code from a
    // bad definition.
    EXPECT_EQ(OpenRecordFile(isam, text, 2, ReferenceFileDefinition()), -ISAM_NOT_OURS);
    // Entries built by the default constructor are empty, so the open fails as not loaded before
    // touching the file.
    EXPECT_EQ(OpenRecordFile(RecordEntries(), text, 2, ReferenceFileDefinition()), -CIsam::kNotLoaded);
}

// A record of the fixture's files: the ID and a name.
struct NamedRecord
{
    // The id comes first and the 50-byte name follows, matching the layout of Record: id at byte 0
    // and name at byte 4.
    int32_t id;
    char name[50];
};

NamedRecord Named(int32_t id)
{
    NamedRecord record = {id, {}};
    // Named(7) gets the name "Nuovo 7"; snprintf keeps the text within the 50 bytes, with a NUL at
    // the end.
    std::snprintf(record.name, sizeof record.name, "Nuovo %d", id);
    return record;
}

// Stand-ins for the entries of a replacement, each failing at a chosen call
// (from 1; 0: never) with a chosen code.
struct Failing
{
    // The counters are incremented before the comparison and start at 1, so a call of 0 never
    // matches.
    int call = 0;
    int code = ISAM_OK;
};

struct Stand
{
    Failing insert, remove, commit;
    int inserts = 0, removes = 0, commits = 0;
    RecordEntries real;
};

Stand& Stands()
{
    static Stand stand;
    return stand;
}

// With insert.call set to 2, the first and third inserts reach the real entry and the second
// returns the chosen code.
int StandInsert(int* handle, BSTR* record)
{
    Stand& s = Stands();
    return ++s.inserts == s.insert.call ? s.insert.code : s.real.Insert(handle, record);
}

int StandDelete(int* handle)
{
    Stand& s = Stands();
    return ++s.removes == s.remove.call ? s.remove.code : s.real.Delete(handle);
}

// Only commit requests are counted; every other request goes straight to the real entry.
int StandRequest(isam_request* request)
{
    Stand& s = Stands();
    if (request->OpCode == ISAM_OP_COMMIT && ++s.commits == s.commit.call) {
        // A commit that fails undoes the transaction.
        request->OpCode = ISAM_OP_ROLLBACK;
        // The rollback's own result is dropped, and the chosen failure code is returned in its
        // place.
        s.real.Request(request);
        return s.commit.code;
    }
    return s.real.Request(request);
}

// One replacement case: the failures to inject, how the callback answers, and the result, reported
// codes and ids expected.
struct ReplaceCase
{
    const char* what;
    Failing insert, remove, commit;
    bool goOnAfterAFailedInsert;
    bool holdTheFile; // another handle holds a transaction on the file
    int result;
    std::vector<int> inserts; // the codes told, in order
    std::vector<int32_t> ids; // what the file holds afterwards
};

const std::vector<int32_t> kOld = {1, 2, 3};

// "an insert fails, the others go on" reports 0, the bad length and 0, then commits 7 and 9; when
// the callback gives up instead, the report stops at the second code and the old records stay.
const ReplaceCase kReplaces[] = {
    {"nothing fails", {}, {}, {}, false, false, ISAM_OK, {0, 0, 0}, {7, 8, 9}},
    {"an insert fails, the others go on", {2, ISAM_BAD_RECORD_LENGTH}, {}, {}, true, false, ISAM_OK,
     {0, ISAM_BAD_RECORD_LENGTH, 0}, {7, 9}},
    {"an insert fails and the replacement is given up", {2, ISAM_IO_ERROR}, {}, {}, false, false,
     ISAM_IO_ERROR, {0, ISAM_IO_ERROR}, kOld},
    {"a deletion fails", {}, {2, ISAM_LOST_POSITION}, {}, true, false, ISAM_LOST_POSITION, {},
     kOld},
    {"the begin is refused", {}, {}, {}, true, true, ISAM_TIMEOUT, {}, kOld},
    {"the commit fails", {}, {}, {1, ISAM_FILE_ACCESS_DENIED}, true, false, ISAM_FILE_ACCESS_DENIED,
     {0, 0, 0}, kOld},
};

TEST_F(RecordFiles, AReplacementPutsEveryNewRecordInOneTransactionOrLeavesTheOldOnes)
{
    const std::vector<NamedRecord> records = {Named(7), Named(8), Named(9)};
    for (const ReplaceCase& c : kReplaces) {
        SCOPED_TRACE(c.what);
        // The fixture's three records, whatever the case before left.
        ASSERT_EQ(DeleteRecords(isam, handle, 1), ISAM_OK);
        for (int32_t id : kOld)
            ASSERT_EQ(InsertRecord(isam, handle, Record(id, "Vecchio").data(), 54), ISAM_OK);

        // The second handle holds a transaction only when holdTheFile is set, so that the
        // replacement's begin is refused.
        const int other = OpenRecordFile(isam, path, 1);
        ASSERT_GT(other, 0);
        std::unique_ptr<RecordTransaction> held;
        if (c.holdTheFile)
            held.reset(new RecordTransaction(isam, other));
        Stand& stand = Stands();
        // The stand is static, so its counters from the previous case are cleared here.
        stand = Stand();
        stand.insert = c.insert;
        stand.remove = c.remove;
        stand.commit = c.commit;
        stand.real = isam;
        RecordEntries failing = isam;
        failing.Insert = StandInsert;
        failing.Delete = StandDelete;
        failing.Request = StandRequest;

        std::vector<int> told;
        // The callback receives each insert's code, success included, and its answer decides
        // whether the replacement goes on.
        const int result = ReplaceRecords(failing, handle, 1, records, [&](int code) {
            told.push_back(code);
            return c.goOnAfterAFailedInsert;
        });
        // The held transaction is ended before the ids are read, so the check is not blocked by
        // it.
        held.reset();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(told, c.inserts);
        EXPECT_EQ(Ids(1), c.ids);
        EXPECT_EQ(CloseRecordFile(isam, other), ISAM_OK);
    }
    // The records go in as they are given.
    ASSERT_EQ(ReplaceRecords(isam, handle, 2, records, [](int code) { return code == ISAM_OK; }),
              ISAM_OK);
    std::vector<std::string> names;
    WalkRecords(isam, handle, 1, [&](const ByteString& record) {
        names.emplace_back(record.Text(4, 50));
        return false;
    });
    // The walk along key 1 shows that the names went in exactly as given.
    EXPECT_EQ(names, (std::vector<std::string>{"Nuovo 7", "Nuovo 8", "Nuovo 9"}));
}

TEST_F(RecordFiles, ANewFileIsBuiltWithItsDefinitionAndModeAndPutInPlace)
{
    const std::string target = folder.File("Nuovo.dat");
    // The build returns a handle to a new file that stays away from the target until it is put in
    // place, so the open of the target below still fails.
    int built = BuildRecordFile(isam, target, StyleFileDefinition(), 1);
    ASSERT_GT(built, 0);
    EXPECT_TRUE(HasDefinition(isam, built, StyleFileDefinition()));
    const std::string record = Record(4, "Nuovo");
    // A 54-byte record is too short for the style keys, which reach byte 344 (Corpo: 245 + 100 -
    // 1).
    EXPECT_EQ(InsertRecord(isam, built, record.data(), record.size()), ISAM_BAD_RECORD_LENGTH)
        << "too short for the style file's keys";
    EXPECT_EQ(OpenRecordFile(isam, target, 1), -ISAM_IO_ERROR) << "nothing at the target yet";
    // The fixture's handle came from an open, not a build, so it cannot be put in place.
    EXPECT_EQ(PutRecordFileInPlace(isam, handle), ISAM_ACCESS_DENIED) << "a handle of no build";
    EXPECT_EQ(PutRecordFileInPlace(isam, built), ISAM_OK);
    const int reopened = OpenRecordFile(isam, target, 2, StyleFileDefinition());
    EXPECT_GT(reopened, 0);
    EXPECT_EQ(CloseRecordFile(isam, reopened), ISAM_OK);

    // A build in the read-only mode cannot be written.
    built = BuildRecordFile(isam, target, ReferenceFileDefinition(), 2);
    ASSERT_GT(built, 0);
    EXPECT_EQ(InsertRecord(isam, built, record.data(), record.size()), ISAM_ACCESS_DENIED);
    EXPECT_EQ(CloseRecordFile(isam, built), ISAM_OK);
    // A target in a missing folder fails at the build with an I/O error.
    EXPECT_EQ(BuildRecordFile(isam, folder.File("manca/Nuovo.dat"), StyleFileDefinition(), 1),
              -ISAM_IO_ERROR);

    // The read-only build was closed without being put in place; after this call and the removal,
    // no file name containing the target's name may remain.
    EXPECT_EQ(RemoveAbandonedBuilds(isam, target), ISAM_OK);
    EXPECT_EQ(RemoveRecordFile(isam, target), ISAM_OK);
    for (const std::string& name : Entries(folder.Path()))
        EXPECT_EQ(name.find("Nuovo.dat"), std::string::npos) << name;
}

TEST(RecordFields, AreReadOnlyWithinTheBytesThereAre)
{
    // A record cut short: its ID, then two letters of a text without a NUL.
    const ByteString record(std::string("\x07\x00\x00\x00" "Ab", 6));
    // The record holds only 6 bytes; each reader limits itself to them.
    EXPECT_EQ(record.Int(0), 7);
    // Int(4) reads 'A' and 'b' and treats the two missing bytes as zero: 0x41 | 0x62 << 8.
    EXPECT_EQ(record.Int(4), 'A' | 'b' << 8) << "the bytes past the end read as zero";
    EXPECT_EQ(record.Int(6), 0);
    EXPECT_EQ(record.Text(4, 50), "Ab");
    // Text is limited both by the count asked for and by the bytes there are; Text(4, 1) gives a
    // single letter.
    EXPECT_EQ(record.Text(4, 1), "A");
    EXPECT_EQ(record.Tail(5), "b");
    EXPECT_EQ(record.Text(60, 10), "");
    struct Wide
    {
        int32_t id;
        char rest[60];
    };
    // As copies the bytes into a 64-byte struct and zeroes the rest, so rest begins "Ab" followed
    // by NUL.
    const Wide wide = record.As<Wide>();
    EXPECT_EQ(wide.id, 7);
    EXPECT_EQ(std::string(wide.rest, 3), std::string("Ab\0", 3));
}

TEST(RecordFileCalls, WithoutTheEntriesTheBindingSaysNotLoaded)
{
    // These entries are empty: each call reports not loaded (negated where a handle is returned),
    // and no callback ever runs.
    const RecordEntries none;
    const CIsam::FileDefinition definition = ReferenceFileDefinition();
    EXPECT_EQ(CreateRecordFile(none, "/tmp/x.dat", definition, 1), CIsam::kNotLoaded);
    EXPECT_EQ(OpenRecordFile(none, "/tmp/x.dat", 1), -CIsam::kNotLoaded);
    EXPECT_EQ(InsertRecord(none, 1, "x", 1), CIsam::kNotLoaded);
    EXPECT_EQ(CloseRecordFile(none, 1), CIsam::kNotLoaded);
    bool visited = false;
    EXPECT_EQ(WalkRecords(none, 1, 1, [&](const ByteString&) { return visited = true; }),
              CIsam::kNotLoaded);
    EXPECT_FALSE(visited);
    EXPECT_EQ(DeleteRecords(none, 1, 1), CIsam::kNotLoaded);
    EXPECT_FALSE(HasDefinition(none, 1, definition));
    RecordTransaction transaction(none, 1);
    EXPECT_EQ(transaction.Begun(), CIsam::kNotLoaded);
    EXPECT_EQ(transaction.Commit(), CIsam::kNotLoaded);
    const std::vector<int32_t> records = {1, 2};
    EXPECT_EQ(ReplaceRecords(none, 1, 1, records, [&](int) { return visited = true; }),
              CIsam::kNotLoaded);
    EXPECT_FALSE(visited);
    EXPECT_EQ(BuildRecordFile(none, "/tmp/x.dat", definition, 1), -CIsam::kNotLoaded);
    EXPECT_EQ(PutRecordFileInPlace(none, 1), CIsam::kNotLoaded);
    EXPECT_EQ(RemoveAbandonedBuilds(none, "/tmp/x.dat"), CIsam::kNotLoaded);
    EXPECT_EQ(RemoveRecordFile(none, "/tmp/x.dat"), CIsam::kNotLoaded);
}

TEST(RecordFileCalls, AMissingFileFailsToOpenWithItsCode)
{
    testsupport::TempFolder folder{"record-files"};
    EXPECT_EQ(OpenRecordFile(LinkedIsam(), folder.File("manca.dat"), 1), -ISAM_IO_ERROR);
}

TEST(ByteStrings, OwnWhatTheyHoldAndHandItOnWhenMoved)
{
    const std::string five("abc\0d", 5);
    ByteString bytes(five);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes.Length(), 5u);
    // The length held in the BSTR counts all 5 bytes, the embedded NUL included.
    EXPECT_EQ(SysStringByteLen(*bytes.Address()), 5u);
    EXPECT_EQ(bytes.Bytes(), five);
    // Text stops at the first NUL, so only "abc" comes back.
    EXPECT_EQ(bytes.Text(0, 5), "abc");

    ByteString moved(std::move(bytes));
    // A moved-from ByteString is empty and tests false.
    EXPECT_FALSE(bytes);
    EXPECT_EQ(bytes.Length(), 0u);
    EXPECT_EQ(moved.Bytes(), five);
    // Adopt takes over a string already allocated, and the assignment replaces what moved held
    // before.
    moved = ByteString::Adopt(SysAllocStringByteLen("xy", 2));
    EXPECT_EQ(moved.Bytes(), "xy");
    EXPECT_FALSE(ByteString::Adopt(nullptr));
    EXPECT_EQ(ByteString().Int(0), 0);
    EXPECT_EQ(ByteString(std::string()).Length(), 0u);
    // An empty but allocated string still tests true, unlike a null one.
    EXPECT_TRUE(ByteString(std::string())) << "an empty string is a string";
}
} // namespace
