// Benchmark of the record manager library against raw SQLite doing the same
// work: inserts, walks by key, count, look-ups that walk from the first
// record to a match, and the style editor's save (every record deleted, as
// many inserted), in one transaction and as single commits, as the programs
// do. Raw SQLite gets the same table, indexes and settings (WAL,
// synchronous=NORMAL, a 16 MB page cache, one transaction per insert) and one
// prepared ordered SELECT per walk; its saved file is folded into the main
// file after the commit, as ours is. Run by hand:
//
//   bench_isam [folder] [records]
//
// The folder (default: a new one under /tmp) receives the files; the record
// count (default 100000) sizes the big file. Look-ups run on a file of 2,000
// records so that 1,000 of them finish in seconds; the 10,000-record walk and
// the saves of 5,000 records on files of their own.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bstr.h"
#include "isam.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// ---- Style records and their definition ----------------------------------

struct Segment
{
    // A short name for the key; StyleDefinition copies at most 25 of its bytes.
    const char* name;
    // The key number, the 1-based byte position of the field in the 344-byte record, its length in
    // bytes, and flags. Raw::Insert subtracts 1 from position to reach the field, and binds a
    // field as an integer only when its flags equal 0x0F.
    int key, position, length, flags;
};

// One entry per key, in key order, because Raw::Insert takes key k from entry k-1. Positions match
// the layout MakeRecords writes: ID at position 1 is bytes 0..3, Stile at 5 is r[4], Nome at 105
// is r[104], the ten floats fill positions 205..244, and Corpo at 245 runs 100 bytes to byte 344.
// Key order is not position order: COL is at 237 and 241, IBU at 229 and 233.
const Segment kStyleSegments[] = {
    {"ID", 1, 1, 4, 0x0F},       {"Stile", 2, 5, 100, 0},     {"Nome", 3, 105, 100, 0},
    {"OG_min", 4, 205, 4, 0},    {"OG_max", 5, 209, 4, 0},    {"FG_min", 6, 213, 4, 0},
    {"FG_max", 7, 217, 4, 0},    {"ALC_min", 8, 221, 4, 0},   {"ALC_max", 9, 225, 4, 0},
    {"COL_min", 10, 237, 4, 0},  {"COL_max", 11, 241, 4, 0},  {"IBU_min", 12, 229, 4, 0},
    {"IBU_max", 13, 233, 4, 0},  {"Corpo", 14, 245, 100, 0},
};
// Must equal the number of entries in kStyleSegments. Raw builds k1..kKeys and reads the entry for
// each.
const int kKeys = 14;

// Builds the definition handed to isam_Create: three header bytes (1, 1, key count), then a
// 30-byte entry per segment. Each entry holds the name zero-padded in bytes 0..24, then key,
// position low byte, position high byte, length and flags. With 14 segments that is 3 + 14*30 =
// 423 bytes. Length and flags get one byte each, so a length above 255 would not fit.
std::string StyleDefinition()
{
    std::string def = {1, 1, static_cast<char>(kKeys)};
    for (const Segment& s : kStyleSegments) {
        char entry[30] = {};
        std::strncpy(entry, s.name, 25);
        entry[25] = static_cast<char>(s.key);
        entry[26] = static_cast<char>(s.position & 0xff);
        entry[27] = static_cast<char>(s.position >> 8);
        entry[28] = static_cast<char>(s.length);
        entry[29] = static_cast<char>(s.flags);
        def.append(entry, sizeof entry);
    }
    return def;
}

// The ID is the record's first four bytes in host byte order. memcpy reads them from any
// alignment, including a blob pointer returned by SQLite.
int32_t IdOf(const char* record)
{
    int32_t id;
    std::memcpy(&id, record, 4);
    return id;
}

// n records with IDs 1..n in shuffled order, names and families at random.
std::vector<std::string> MakeRecords(int n, unsigned seed)
{
    // A fixed seed makes the same records for both libraries and for every run. The shuffle and
    // the text lambda draw from the same engine, so changing the order of draws changes every
    // record. Each record is 344 zero-filled bytes. The longest texts are well under their
    // 100-byte fields: Nome at most 6+10+1+6 = 23 bytes, Corpo 46. The floats fall in
    // 1000.00..1999.99.
    std::mt19937 random(seed);
    std::vector<int32_t> ids(static_cast<size_t>(n));
    std::iota(ids.begin(), ids.end(), 1);
    std::shuffle(ids.begin(), ids.end(), random);
    auto text = [&](size_t length) {
        std::string s;
        for (size_t i = 0; i < length; i++)
            s.push_back(static_cast<char>('a' + random() % 26));
        return s;
    };
    std::vector<std::string> records;
    records.reserve(ids.size());
    for (int32_t id : ids) {
        std::string r(344, '\0');
        std::memcpy(&r[0], &id, 4);
        std::string stile = "Famiglia " + std::to_string(random() % 40);
        std::string nome = "Stile " + text(10) + " " + std::to_string(id);
        std::string corpo = "Corpo " + text(40);
        std::memcpy(&r[4], stile.data(), stile.size());
        std::memcpy(&r[104], nome.data(), nome.size());
        for (int f = 0; f < 10; f++) {
            float value = 1000.0f + static_cast<float>(random() % 100000) / 100.0f;
            std::memcpy(&r[204 + 4 * f], &value, 4);
        }
        std::memcpy(&r[244], corpo.data(), corpo.size());
        records.push_back(r);
    }
    return records;
}

// Targets spread over the IDs of a file of n records.
std::vector<int32_t> Targets(int n, int count)
{
    // Target i is 1 + i*7919 mod n, computed in long. Since 7919 shares no factor with 2000, the
    // 1,000 targets on the 2,000-record file are all different, and each lies in 1..n, an ID
    // MakeRecords gives out. For example, with n=2000, i=0 gives 1 and i=1 gives 1920.
    std::vector<int32_t> targets;
    for (int i = 0; i < count; i++)
        targets.push_back(static_cast<int32_t>(1 + (static_cast<long>(i) * 7919) % n));
    return targets;
}

// ---- Our library ----------------------------------------------------------

class Ours
{
public:
    // Creates the file, then opens it. A failed create stores the negated code in handle_, so the
    // message prints the code. Any handle below 1 counts as failure. Both BSTRs are freed whether
    // or not the calls succeed.
    bool Open(const std::string& path)
    {
        std::string def = StyleDefinition();
        BSTR p = SysAllocStringByteLen(path.data(), static_cast<unsigned int>(path.size()));
        BSTR d = SysAllocStringByteLen(def.data(), static_cast<unsigned int>(def.size()));
        int create_mode = 1, open_mode = 1;
        int rc = isam_Create(&p, &d, &create_mode);
        handle_ = rc == 0 ? isam_Open(&p, &open_mode) : -rc;
        SysFreeString(p);
        SysFreeString(d);
        if (handle_ < 1)
            std::fprintf(stderr, "cannot make %s: code %d\n", path.c_str(), -handle_);
        return handle_ >= 1;
    }
    ~Ours() { isam_Close(&handle_); }

    // The record is copied into a BSTR of its byte length. Success is a zero return.
    bool Insert(const std::string& record)
    {
        BSTR r = SysAllocStringByteLen(record.data(), static_cast<unsigned int>(record.size()));
        int rc = isam_Insert(&handle_, &r);
        SysFreeString(r);
        return rc == 0;
    }
    // The order comes from the key given to isam_GetFirst; isam_GetNext is given only the handle.
    // Every returned record is freed. With the default limit of -1, n never equals it, so the
    // whole file is walked.
    long Walk(int key, long limit = -1)
    {
        long n = 0;
        for (BSTR r = isam_GetFirst(&handle_, &key); r != nullptr; r = isam_GetNext(&handle_)) {
            n++;
            SysFreeString(r);
            if (n == limit)
                break;
        }
        return n;
    }
    long Count() { return isam_Count(&handle_); }
    // The style editor's save: count, get-first by key 1, then delete and
    // get-next once per record, then the inserts; in one transaction or
    // with every change a commit of its own.
    bool Save(const std::vector<std::string>& records, bool one_transaction)
    {
        // When one_transaction is false, ok starts true and no BEGIN is sent. Every step is
        // written as "ok = step && ok", so each delete and insert still runs after an earlier
        // failure. The delete loop stops at count records or at the first null, whichever comes
        // first.
        bool ok = !one_transaction || Request(ISAM_OP_BEGIN) == 0;
        long count = Count();
        int key = 1;
        BSTR r = isam_GetFirst(&handle_, &key);
        for (long i = 0; i < count && r != nullptr; i++) {
            SysFreeString(r);
            ok = isam_Delete(&handle_) == 0 && ok;
            r = isam_GetNext(&handle_);
        }
        SysFreeString(r);
        for (const std::string& record : records)
            ok = Insert(record) && ok;
        // The COMMIT is sent even when ok is already false. The final Count checks that the old
        // records are gone and only the new ones remain.
        return (!one_transaction || Request(ISAM_OP_COMMIT) == 0) && ok && Count() == static_cast<long>(records.size());
    }
    // Walk key 1 from the first record to the record of that ID.
    bool LookUp(int32_t id)
    {
        // The cost grows with the target's place in key 1 order. A target near the end reads
        // almost every record.
        int key = 1;
        for (BSTR r = isam_GetFirst(&handle_, &key); r != nullptr; r = isam_GetNext(&handle_)) {
            bool match = IdOf(r) == id;
            SysFreeString(r);
            if (match)
                return true;
        }
        return false;
    }

private:
    int Request(int op)
    {
        // Only the operation and the handle are filled in; the other request fields are zero or
        // null.
        isam_request request = {op, handle_, nullptr, 0, nullptr, 0, 0};
        return isam_udt(&request);
    }
    // Zero before Open; negative after a failed create, holding the negated error code.
    int handle_ = 0;
};

// ---- Raw SQLite: the same table, indexes and settings ------------------------

class Raw
{
public:
    bool Open(const std::string& path)
    {
        // The old database file is deleted so each run starts with an empty table.
        std::filesystem::remove(path);
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK)
            return false;
        // id is the rowid; data holds the whole 344-byte record. k1 is declared INTEGER and
        // k2..k14 BLOB, each with an index of its own, to mirror the 14 keys.
        std::string schema = "CREATE TABLE records(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                             " data BLOB NOT NULL, k1 INTEGER";
        for (int k = 2; k <= kKeys; k++)
            schema += ", k" + std::to_string(k) + " BLOB";
        schema += ");";
        for (int k = 1; k <= kKeys; k++)
            schema += "CREATE INDEX records_k" + std::to_string(k) + " ON records(k" +
                      std::to_string(k) + ");";
        // Parameter 1 is the record; key k goes to parameter k+1. For example, k1 is ?2 and k14 is
        // ?15.
        std::string insert = "INSERT INTO records(data";
        for (int k = 1; k <= kKeys; k++)
            insert += ", k" + std::to_string(k);
        insert += ") VALUES (?1";
        for (int k = 1; k <= kKeys; k++)
            insert += ", ?" + std::to_string(k + 1);
        insert += ")";
        // The library's settings: log, sync and page cache.
        return Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") &&
               Exec("PRAGMA cache_size=-16384") &&
               Exec(schema.c_str()) &&
               sqlite3_prepare_v2(db_, insert.c_str(), -1, &insert_, nullptr) == SQLITE_OK &&
               Prepare("SELECT data FROM records ORDER BY k1", &walk1_) &&
               Prepare("SELECT data FROM records ORDER BY k3", &walk3_) &&
               Prepare("SELECT count(*) FROM records", &count_) &&
               Prepare("SELECT id FROM records ORDER BY k1", &ids1_) &&
               Prepare("DELETE FROM records WHERE id = ?1", &delete_);
    }
    ~Raw()
    {
        // sqlite3_finalize on a null statement does nothing, so a partly failed Open is still
        // cleaned up.
        for (sqlite3_stmt* s : {insert_, walk1_, walk3_, count_, ids1_, delete_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    bool Insert(const std::string& record)
    {
        const char* r = record.data();
        // SQLITE_STATIC means SQLite does not copy the bytes. This is only fine because the step
        // runs before record goes out of scope. Every record must be at least 344 bytes long.
        sqlite3_bind_blob(insert_, 1, r, 344, SQLITE_STATIC);
        for (int k = 1; k <= kKeys; k++) {
            const Segment& s = kStyleSegments[k - 1];
            // Only the ID segment has flags 0x0F, so k1 is bound as an integer and ORDER BY k1
            // sorts numerically. The other keys are blobs, compared byte by byte, zero padding
            // included.
            if (s.flags == 0x0F)
                sqlite3_bind_int64(insert_, k + 1, IdOf(r + s.position - 1));
            else
                sqlite3_bind_blob(insert_, k + 1, r + s.position - 1, s.length, SQLITE_STATIC);
        }
        // Outside an explicit transaction each step commits on its own, which matches "one
        // transaction per insert". The reset makes the statement reusable, and all 15 parameters
        // are bound again each time.
        bool ok = sqlite3_step(insert_) == SQLITE_DONE;
        sqlite3_reset(insert_);
        return ok;
    }
    // Any key other than 1 walks key 3; only 1 and 3 are prepared.
    long Walk(int key, long limit = -1)
    {
        sqlite3_stmt* s = key == 1 ? walk1_ : walk3_;
        long n = 0;
        unsigned sum = 0;
        // The first byte of each row's blob is read and summed into sink_, so every row's data is
        // fetched, as Ours gets each record. Breaking at the limit leaves the statement mid-way;
        // the reset below ends it.
        while (sqlite3_step(s) == SQLITE_ROW) {
            sum += static_cast<const unsigned char*>(sqlite3_column_blob(s, 0))[0];
            n++;
            if (n == limit)
                break;
        }
        sqlite3_reset(s);
        sink_ += sum;
        return n;
    }
    long Count()
    {
        // Returns -1 when the count query gives no row.
        long n = sqlite3_step(count_) == SQLITE_ROW ? sqlite3_column_int64(count_, 0) : -1;
        sqlite3_reset(count_);
        return n;
    }
    // Walks the key 1 statement from the first row and stops at the match. The reset makes the
    // next look-up start again from the first row.
    bool LookUp(int32_t id)
    {
        bool found = false;
        while (!found && sqlite3_step(walk1_) == SQLITE_ROW)
            found = IdOf(static_cast<const char*>(sqlite3_column_blob(walk1_, 0))) == id;
        sqlite3_reset(walk1_);
        return found;
    }
    // The same save: the records' ids in key 1 order, a delete of each, the
    // inserts; in one transaction, folded into the main file after it.
    bool Save(const std::vector<std::string>& records, bool one_transaction)
    {
        // BEGIN IMMEDIATE takes the write lock at the start. All ids are read and the select is
        // reset before any delete, so no row is deleted under the running SELECT.
        bool ok = !one_transaction || Exec("BEGIN IMMEDIATE");
        std::vector<sqlite3_int64> ids;
        while (sqlite3_step(ids1_) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int64(ids1_, 0));
        sqlite3_reset(ids1_);
        for (sqlite3_int64 id : ids) {
            sqlite3_bind_int64(delete_, 1, id);
            ok = sqlite3_step(delete_) == SQLITE_DONE && ok;
            sqlite3_reset(delete_);
        }
        for (const std::string& record : records)
            ok = Insert(record) && ok;
        // The PASSIVE checkpoint after COMMIT copies the WAL into the main file. Its time is
        // counted, just as ours is.
        if (one_transaction)
            ok = Exec("COMMIT") && ok &&
                 sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                           nullptr) == SQLITE_OK;
        return ok && Count() == static_cast<long>(records.size());
    }

private:
    // SQLite's error text is discarded; only success or failure is returned.
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    bool Prepare(const char* sql, sqlite3_stmt** s)
    {
        return sqlite3_prepare_v2(db_, sql, -1, s, nullptr) == SQLITE_OK;
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* walk1_ = nullptr;
    sqlite3_stmt* walk3_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    sqlite3_stmt* ids1_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    // Keeps the sums Walk computes from the row data.
    unsigned sink_ = 0;
};

// ---- The runs -------------------------------------------------------------

struct Figure
{
    std::string name;
    // Times for the same work: ours_ms for the library, raw_ms for raw SQLite.
    double ours_ms, raw_ms;
    // A figure passes the ratio check when ours_ms ≤ target_ratio × raw_ms. For example, with raw
    // at 10 ms and a ratio of 4.0, ours may take up to 40 ms.
    double target_ratio; // 0: none
};

// Filled by Compare and Fill, in run order, and read by the target report at the end of main.
std::vector<Figure> figures;

template <typename F>
double Time(F&& work)
{
    auto start = Clock::now();
    work();
    return MsSince(start);
}

// Each side runs once, ours before raw, so one measurement makes the figure. A raw time of zero
// would make the printed ratio infinite.
void Compare(const std::string& name, double target_ratio, const std::function<void()>& ours,
             const std::function<void()>& raw)
{
    double o = Time(ours), r = Time(raw);
    figures.push_back({name, o, r, target_ratio});
    std::printf("  %-44s ours %10.1f ms   raw %10.1f ms   ratio %5.2f\n", name.c_str(), o, r,
                o / r);
    std::fflush(stdout);
}

// Inserts alternate between the two in runs of 1,000, so that neither gains
// from going second (a warmer disk cache) or loses (a fuller disk).
bool Fill(Ours& ours, Raw& raw, const std::vector<std::string>& records, const std::string& name,
          double target)
{
    // Times are summed over rounds that alternate ours and raw. For example, 2,500 records take
    // rounds of 1,000, 1,000 and 500; std::min keeps the last round inside the vector.
    bool ok = true;
    double o = 0, r = 0;
    const size_t run = 1000;
    for (size_t from = 0; from < records.size(); from += run) {
        size_t to = std::min(records.size(), from + run);
        o += Time([&] {
            for (size_t i = from; i < to; i++)
                ok = ours.Insert(records[i]) && ok;
        });
        r += Time([&] {
            for (size_t i = from; i < to; i++)
                ok = raw.Insert(records[i]) && ok;
        });
    }
    figures.push_back({name, o, r, target});
    std::printf("  %-44s ours %10.1f ms   raw %10.1f ms   ratio %5.2f\n", name.c_str(), o, r,
                o / r);
    std::fflush(stdout);
    return ok;
}

} // namespace

// With no argument, a temporary folder is made and removed at the end; a folder given as an
// argument is kept.
int main(int argc, char** argv)
{
    std::string folder;
    if (argc > 1) {
        folder = argv[1];
        std::filesystem::create_directories(folder);
    } else {
        // mkdtemp replaces the trailing XXXXXX of the pattern in place, so pattern then holds the
        // folder's name.
        char pattern[] = "/tmp/bench_isam-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return 1;
        folder = pattern;
    }
    // atoi returns 0 for text that is not a number.
    const int n = argc > 2 ? std::atoi(argv[2]) : 100000;
    std::printf("record manager benchmark: %d style records of 344 bytes, 14 keys, in %s\n", n,
                folder.c_str());

    // Collects the correctness checks and alone decides the exit code; the time targets are only
    // printed.
    bool ok = true;
    {
        // Each block has its own scope, so Ours and Raw close their files before the next block
        // opens new ones.
        std::printf("big file (%d records)\n", n);
        Ours ours;
        Raw raw;
        if (!ours.Open(folder + "/big.dat") || !raw.Open(folder + "/big.raw"))
            return 1;
        std::vector<std::string> records = MakeRecords(n, 1);
        ok = Fill(ours, raw, records, "insert, one transaction each", 2.0) && ok;
        long walked = 0;
        // Only ours' record count is checked. The raw walk is timed, not verified.
        Compare("walk key 1 (ID), first to last", 4.0, [&] { walked = ours.Walk(1); },
                [&] { raw.Walk(1); });
        ok = ok && walked == n;
        Compare("walk key 3 (Nome), first to last", 4.0, [&] { walked = ours.Walk(3); },
                [&] { raw.Walk(3); });
        ok = ok && walked == n;
        long counted = 0;
        // A target of 0 means the count is printed but not judged.
        Compare("count", 0, [&] { counted = ours.Count(); }, [&] { raw.Count(); });
        ok = ok && counted == n;
        Compare("walk of the first 10,000 records by key 1", 4.0, [&] { ours.Walk(1, 10000); },
                [&] { raw.Walk(1, 10000); });
    }
    {
        const int small = 10000;
        std::printf("file of %d records\n", small);
        Ours ours;
        Raw raw;
        if (!ours.Open(folder + "/ten.dat") || !raw.Open(folder + "/ten.raw"))
            return 1;
        ok = Fill(ours, raw, MakeRecords(small, 2), "insert", 2.0) && ok;
        Compare("walk of 10,000 records by key 1", 4.0, [&] { ours.Walk(1); }, [&] { raw.Walk(1); });
        Compare("walk of 10,000 records by key 3", 4.0, [&] { ours.Walk(3); }, [&] { raw.Walk(3); });
    }
    {
        const int saved = 5000;
        std::printf("save of a file of %d records: %d deletes and %d inserts\n", saved, saved,
                    saved);
        // Both modes use files of their own: name.dat for ours and name.dat.raw for SQLite.
        for (bool one_transaction : {true, false}) {
            Ours ours;
            Raw raw;
            std::string name = one_transaction ? "save.dat" : "save-single.dat";
            if (!ours.Open(folder + "/" + name) || !raw.Open(folder + "/" + name + ".raw"))
                return 1;
            // Seeds 4 and 5 give the same IDs, 1..5000, in different orders and with different
            // texts. The save replaces one set with the other.
            std::vector<std::string> old_records = MakeRecords(saved, 4);
            for (const std::string& r : old_records)
                ok = ours.Insert(r) && raw.Insert(r) && ok;
            std::vector<std::string> new_records = MakeRecords(saved, 5);
            bool saved_ours = false, saved_raw = false;
            // In single-commit mode, 5,000 deletes and 5,000 inserts each commit on their own.
            Compare(one_transaction ? "save in one transaction" : "save as 10,000 single commits", 0,
                    [&] { saved_ours = ours.Save(new_records, one_transaction); },
                    [&] { saved_raw = raw.Save(new_records, one_transaction); });
            ok = ok && saved_ours && saved_raw;
        }
    }
    {
        const int small = 2000, lookups = 1000;
        std::printf("file of %d records, %d look-ups walking from the first record\n", small,
                    lookups);
        Ours ours;
        Raw raw;
        if (!ours.Open(folder + "/lookup.dat") || !raw.Open(folder + "/lookup.raw"))
            return 1;
        ok = Fill(ours, raw, MakeRecords(small, 3), "insert", 2.0) && ok;
        std::vector<int32_t> targets = Targets(small, lookups);
        int found = 0;
        Compare("1,000 look-ups by ID", 4.0,
                [&] {
                    for (int32_t id : targets)
                        found += ours.LookUp(id);
                },
                [&] {
                    for (int32_t id : targets)
                        raw.LookUp(id);
                });
        // Only ours' look-ups are counted. Because the targets are distinct IDs in 1..2000, all
        // 1,000 must be found.
        ok = ok && found == lookups;
    }

    std::printf("\ntargets\n");
    bool met = true;
    for (const Figure& f : figures) {
        if (f.target_ratio <= 0)
            continue;
        // The walk of the first 10,000 records of the big file is checked against its ratio here,
        // like any other figure with a target.
        bool pass = f.ours_ms <= f.target_ratio * f.raw_ms;
        met = met && pass;
        std::printf("  %-44s ratio %5.2f (within %.0fx: %s)\n", f.name.c_str(), f.ours_ms / f.raw_ms,
                    f.target_ratio, pass ? "yes" : "NO");
    }
    for (const Figure& f : figures) {
        // Absolute limits are matched by exact figure name. Renaming a label in a Compare call
        // silently drops its limit. The big file's "walk of the first 10,000 records by key 1"
        // does not match the first name here.
        double limit_ms = f.name == "walk of 10,000 records by key 1" ? 50.0
                          : f.name == "save in one transaction"       ? 200.0
                                                                      : 0.0;
        if (limit_ms > 0) {
            bool pass = f.ours_ms < limit_ms;
            met = met && pass;
            std::printf("  %-44s %.1f ms (under %.0f ms: %s)\n", f.name.c_str(), f.ours_ms,
                        limit_ms, pass ? "yes" : "NO");
        }
    }
    // Only a folder this run made under /tmp is removed.
    if (argc <= 1)
        std::filesystem::remove_all(folder);
    if (!ok)
        std::printf("some operation failed\n");
    return ok ? 0 : 1;
}
