// Key indexes made when a key is first walked: walks by keys whose index is
// missing, made meanwhile by another handle, or that cannot be made at all.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

#include "IsamTestSupport.h"

using namespace isamtest;

namespace {

// The names of the indexes the file has, read with a connection of our own.
std::vector<std::string> IndexNames(const std::string& path)
{
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT name FROM sqlite_schema WHERE type = 'index'"
                               " AND tbl_name = 'records' ORDER BY name",
                               -1, &stmt, nullptr)
            == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                names.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return names;
}

// A connection that holds the file's write lock while it lives.
class WriteLock
{
public:
    explicit WriteLock(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock()
    {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

std::optional<std::string> Last(int handle, int key)
{
    return Take(isam_GetLast(&handle, &key));
}

std::optional<std::string> Prev(int handle)
{
    return Take(isam_GetPrev(&handle));
}

std::optional<std::string> Search(BSTR (*entry)(int*, int*, BSTR*), int handle, int key,
                                  const std::string& value)
{
    Bytes v(value);
    return Take(entry(&handle, &key, v.get()));
}

// Style records with many equal values in keys 2, 3 and 4, in an order that
// is neither the ID order nor any key's.
std::vector<std::string> MixedStyles()
{
    std::vector<std::string> records;
    const char* families[] = {"Lager", "Ale", "Stout", "Ale", "Bock"};
    for (int i = 0; i < 60; i++) {
        int32_t id = (i * 37) % 61 + 1;
        records.push_back(StyleRecord(id, families[i % 5], "Nome " + std::to_string(i % 7),
                                      1040.0f + static_cast<float>(i % 4)));
    }
    return records;
}

// Everything a caller can learn of the orders of keys 1 to 4: walks forward
// and backward, searches by value and the key positions.
std::vector<std::string> Answers(int handle)
{
    std::vector<std::string> out;
    for (int key = 1; key <= 4; key++) {
        for (const std::string& r : Walk(handle, key))
            out.push_back(r);
        out.push_back("--");
        for (auto r = Last(handle, key); r; r = Prev(handle))
            out.push_back(*r);
        out.push_back("--");
    }
    std::string stout = StyleRecord(0, "Stout", "").substr(4, 100);
    std::string between = StyleRecord(0, "Bz", "").substr(4, 100);
    for (auto entry : {isam_GetEqual, isam_GetEqualOrGreater, isam_GetEqualOrLess, isam_GetGreater,
                       isam_GetLess})
        for (const std::string& value : {stout, between}) {
            auto r = Search(entry, handle, 2, value);
            out.push_back(r ? *r : "none");
            if (r) {
                out.push_back(std::to_string(isam_CurrKeyPos(&handle)));
                auto n = Next(handle);
                out.push_back(n ? *n : "none");
            }
        }
    for (int position : {1, 17, 60, 61}) {
        int key = 3;
        auto r = Take(isam_GetByKeyPos(&handle, &key, &position));
        out.push_back(r ? *r : "none");
    }
    return out;
}

class IndexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.File("Stili.dat");
        ASSERT_EQ(Create(path, StyleDefinition()), 0);
    }
    void TearDown() override
    {
        int seconds = 5;
        isam_TimeOut(&seconds);
        isam_CloseAll();
    }
    TempFolder dir;
    std::string path;
};

TEST_F(IndexTest, AKeyGetsItsIndexWhenFirstWalkedAndOnlyThen)
{
    int handle = Open(path, 1);
    ASSERT_GE(handle, 1);
    for (const std::string& r : MixedStyles())
        ASSERT_EQ(Insert(handle, r), 0);
    EXPECT_TRUE(IndexNames(path).empty());
    Walk(handle, 3);
    EXPECT_EQ(IndexNames(path), std::vector<std::string>{"records_k3"});
    // A key position and a search need the order too.
    int key = 2, position = 3;
    EXPECT_TRUE(Take(isam_GetByKeyPos(&handle, &key, &position)));
    EXPECT_TRUE(Search(isam_GetEqual, handle, 5, std::string(4, '\0')) == std::nullopt);
    EXPECT_EQ(IndexNames(path), (std::vector<std::string>{"records_k2", "records_k3", "records_k5"}));
    // Walking in address order needs none.
    EXPECT_TRUE(Take(isam_StepFirst(&handle)));
    EXPECT_EQ(IndexNames(path).size(), 3u);
    EXPECT_EQ(isam_Close(&handle), 0);
    Bytes p(path);
    EXPECT_EQ(isam_Integrity(p.get()), 0);
}

TEST_F(IndexTest, TheSameAnswersWithAndWithoutTheIndexes)
{
    int handle = Open(path, 1);
    ASSERT_GE(handle, 1);
    for (const std::string& r : MixedStyles())
        ASSERT_EQ(Insert(handle, r), 0);
    ASSERT_EQ(Close(handle), 0);

    // With the file's write lock held elsewhere and no waiting, no index can
    // be made: every answer comes from scanning.
    std::vector<std::string> unindexed;
    {
        WriteLock lock(path);
        ASSERT_TRUE(lock.locked());
        int seconds = 0;
        ASSERT_EQ(isam_TimeOut(&seconds), 0);
        int reader = Open(path, 1);
        ASSERT_GE(reader, 1);
        unindexed = Answers(reader);
        EXPECT_TRUE(IndexNames(path).empty());
        EXPECT_EQ(Close(reader), 0);
    }
    int seconds = 5;
    ASSERT_EQ(isam_TimeOut(&seconds), 0);
    int reader = Open(path, 2);
    ASSERT_GE(reader, 1);
    std::vector<std::string> indexed = Answers(reader);
    EXPECT_EQ(IndexNames(path).size(), 4u);
    EXPECT_EQ(indexed, unindexed);

    // And both are the orders asked for: key 2 by family, equal families in
    // insertion order.
    std::vector<std::string> expected = MixedStyles();
    std::stable_sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return a.compare(4, 100, b, 4, 100) < 0;
    });
    EXPECT_EQ(Walk(reader, 2), expected);
}

TEST_F(IndexTest, AHandleSeesTheIndexAnotherHandleMadeAndTheRecordsItWrote)
{
    int first = Open(path, 1);
    int second = Open(path, 2);
    ASSERT_GE(first, 1);
    ASSERT_GE(second, 1);
    // The second handle walks key 2 before there is an index or a record.
    EXPECT_TRUE(Walk(second, 2).empty());
    std::vector<std::string> records = MixedStyles();
    for (size_t i = 0; i < 30; i++)
        ASSERT_EQ(Insert(first, records[i]), 0);
    // The first makes key 2's index; the second's walk takes it in stride.
    EXPECT_EQ(Walk(first, 2).size(), 30u);
    for (size_t i = 30; i < records.size(); i++)
        ASSERT_EQ(Insert(first, records[i]), 0);
    EXPECT_EQ(Walk(second, 2), Walk(first, 2));
    EXPECT_EQ(Walk(second, 2).size(), records.size());
    // A walk goes on past the record another handle deleted ahead of it.
    std::vector<std::string> order = Walk(first, 2);
    ASSERT_TRUE(First(second, 2));
    ASSERT_TRUE(First(first, 2));
    ASSERT_TRUE(Next(first));
    ASSERT_EQ(Delete(first), 0);
    std::vector<std::string> rest;
    for (auto r = Next(second); r; r = Next(second))
        rest.push_back(*r);
    order.erase(order.begin(), order.begin() + 2);
    EXPECT_EQ(rest, order);
}

TEST_F(IndexTest, FilesMadeWithEveryIndexKeepThem)
{
    int handle = Open(path, 1);
    ASSERT_GE(handle, 1);
    for (const std::string& r : MixedStyles())
        ASSERT_EQ(Insert(handle, r), 0);
    ASSERT_EQ(Close(handle), 0);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        std::string sql;
        for (int k = 1; k <= 14; k++)
            sql += "CREATE INDEX records_k" + std::to_string(k) + " ON records(k" + std::to_string(k)
                   + ");";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    handle = Open(path, 1);
    ASSERT_GE(handle, 1);
    std::vector<std::string> expected = MixedStyles();
    std::stable_sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return a.compare(104, 100, b, 104, 100) < 0;
    });
    EXPECT_EQ(Walk(handle, 3), expected);
    ASSERT_EQ(Insert(handle, StyleRecord(99, "Ale", "Nome 0")), 0);
    EXPECT_EQ(Walk(handle, 3).size(), expected.size() + 1);
    EXPECT_EQ(IndexNames(path).size(), 14u);

    // Create over it drops the old definition's indexes with its records.
    EXPECT_EQ(Create(path, ReferenceDefinition()), 0);
    EXPECT_TRUE(IndexNames(path).empty());
    ASSERT_EQ(Insert(handle, std::string(54, 'a')), 0);
    EXPECT_EQ(Walk(handle, 2).size(), 1u);
    EXPECT_EQ(IndexNames(path), std::vector<std::string>{"records_k2"});
}

} // namespace
