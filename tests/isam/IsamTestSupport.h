// Helpers of the record manager tests: byte strings, file definitions, records,
// temporary folders, and short forms of the C entries.
#ifndef TAVROLIX_TESTS_ISAM_TESTSUPPORT_H
#define TAVROLIX_TESTS_ISAM_TESTSUPPORT_H

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "TempFolder.h"
#include "bstr.h"
#include "isam.h"

namespace isamtest {

// A byte string owned for the length of a call.
class Bytes
{
public:
    explicit Bytes(const std::string& bytes)
        : b_(SysAllocStringByteLen(bytes.data(), static_cast<unsigned int>(bytes.size())))
    {
    }
    ~Bytes() { SysFreeString(b_); }
    Bytes(const Bytes&) = delete;
    Bytes& operator=(const Bytes&) = delete;
    BSTR* get() { return &b_; }

private:
    BSTR b_;
};

// Takes a returned record and frees it; nullopt for NULL.
inline std::optional<std::string> Take(BSTR record)
{
    if (record == nullptr)
        return std::nullopt;
    std::string bytes(record, SysStringByteLen(record));
    SysFreeString(record);
    return bytes;
}

struct Segment
{
    const char* name;
    int key;
    int position;
    int length;
    int flags;
};

// A file definition: head 1, 1, n and n segments of 30 bytes.
inline std::string MakeDefinition(std::initializer_list<Segment> segments)
{
    std::string def;
    def.push_back(1);
    def.push_back(1);
    def.push_back(static_cast<char>(segments.size()));
    for (const Segment& s : segments) {
        char entry[30] = {};
        std::strncpy(entry, s.name, 25);
        entry[25] = static_cast<char>(s.key);
        entry[26] = static_cast<char>(s.position & 0xff);
        entry[27] = static_cast<char>((s.position >> 8) & 0xff);
        entry[28] = static_cast<char>(s.length);
        entry[29] = static_cast<char>(s.flags);
        def.append(entry, sizeof entry);
    }
    return def;
}

// The recipe file's definition: 8 keys, 243 bytes.
inline std::string RecipeDefinition()
{
    return MakeDefinition({{"ID", 1, 1, 4, 0x0F},
                           {"Tipo", 2, 5, 4, 0},
                           {"Campo0", 3, 9, 60, 0},
                           {"Campo1", 4, 69, 4, 0},
                           {"Campo2", 5, 73, 4, 0},
                           {"Campo3", 6, 77, 4, 0},
                           {"Campo4", 7, 81, 4, 0},
                           {"Campo5", 8, 85, 4, 0}});
}

// The style file's definition: 14 keys, 423 bytes.
inline std::string StyleDefinition()
{
    return MakeDefinition({{"ID", 1, 1, 4, 0x0F},
                           {"Stile", 2, 5, 100, 0},
                           {"Nome", 3, 105, 100, 0},
                           {"OG_min", 4, 205, 4, 0},
                           {"OG_max", 5, 209, 4, 0},
                           {"FG_min", 6, 213, 4, 0},
                           {"FG_max", 7, 217, 4, 0},
                           {"ALC_min", 8, 221, 4, 0},
                           {"ALC_max", 9, 225, 4, 0},
                           {"COL_min", 10, 237, 4, 0},
                           {"COL_max", 11, 241, 4, 0},
                           {"IBU_min", 12, 229, 4, 0},
                           {"IBU_max", 13, 233, 4, 0},
                           {"Corpo", 14, 245, 100, 0}});
}

// The reference files' definition: ID and Nome (50 bytes).
inline std::string ReferenceDefinition()
{
    return MakeDefinition({{"ID", 1, 1, 4, 0x0F}, {"Nome", 2, 5, 50, 0}});
}

inline void PutInt(std::string& record, size_t offset, int32_t value)
{
    uint32_t u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; i++)
        record[offset + i] = static_cast<char>((u >> (8 * i)) & 0xff);
}

inline int32_t GetInt(const std::string& record, size_t offset)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; i++)
        u |= static_cast<uint32_t>(static_cast<unsigned char>(record[offset + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

inline void PutFloat(std::string& record, size_t offset, float value)
{
    uint32_t u;
    std::memcpy(&u, &value, 4);
    PutInt(record, offset, static_cast<int32_t>(u));
}

inline void PutText(std::string& record, size_t offset, size_t width, const std::string& text)
{
    for (size_t i = 0; i < width; i++)
        record[offset + i] = i < text.size() ? text[i] : '\0';
}

// The text of a NUL-padded field.
inline std::string GetText(const std::string& record, size_t offset, size_t width)
{
    std::string field = record.substr(offset, width);
    return field.substr(0, field.find('\0'));
}

// A 344-byte style record.
inline std::string StyleRecord(int32_t id, const std::string& stile, const std::string& nome,
                               float og_min = 1040.0f, const std::string& corpo = "Medio")
{
    std::string r(344, '\0');
    PutInt(r, 0, id);
    PutText(r, 4, 100, stile);
    PutText(r, 104, 100, nome);
    for (int i = 0; i < 10; i++)
        PutFloat(r, 204 + 4 * i, og_min + static_cast<float>(i));
    PutText(r, 244, 100, corpo);
    return r;
}

// The style record that isam_test_writer --save writes for an ID.
inline std::string SavedRecord(int32_t id)
{
    return StyleRecord(id, "Famiglia nuova", "Nuovo " + std::to_string(id), 1050.0f, "Pieno");
}

// An 88-byte recipe record.
inline std::string RecipeRecord(int32_t id, int32_t tipo, const std::string& campo0 = "",
                                int32_t campo1 = 0, float campo2 = 0.0f)
{
    std::string r(88, '\0');
    PutInt(r, 0, id);
    PutInt(r, 4, tipo);
    PutText(r, 8, 60, campo0);
    PutInt(r, 68, campo1);
    PutFloat(r, 72, campo2);
    return r;
}

// A temporary folder of the test's own, removed with what it holds.
using testsupport::TempFolder;

// Short forms of the entries, with the arguments by value.
inline int Create(const std::string& path, const std::string& definition, int mode = 1)
{
    Bytes p(path), d(definition);
    return isam_Create(p.get(), d.get(), &mode);
}

// An entry that takes a path alone (isam_Integrity, isam_Rebuild,
// isam_Recover, isam_FileIsOpen), called on path.
inline int OnFile(int (*entry)(BSTR*), const std::string& path)
{
    Bytes p(path);
    return entry(p.get());
}

inline int Open(const std::string& path, int mode = 1)
{
    Bytes p(path);
    return isam_Open(p.get(), &mode);
}

inline int Close(int handle)
{
    return isam_Close(&handle);
}

inline int Count(int handle)
{
    return isam_Count(&handle);
}

inline int Insert(int handle, const std::string& record)
{
    Bytes r(record);
    return isam_Insert(&handle, r.get());
}

inline std::optional<std::string> First(int handle, int key)
{
    return Take(isam_GetFirst(&handle, &key));
}

inline std::optional<std::string> Next(int handle)
{
    return Take(isam_GetNext(&handle));
}

inline int Delete(int handle)
{
    return isam_Delete(&handle);
}

// A request of isam_udt on a handle (close, count, begin, commit, roll back...).
inline int Request(int op, int handle)
{
    isam_request request = {op, handle, nullptr, 0, nullptr, 0, 0};
    return isam_udt(&request);
}

// Every record in the order of a key, first to last.
inline std::vector<std::string> Walk(int handle, int key)
{
    std::vector<std::string> records;
    for (auto r = First(handle, key); r; r = Next(handle))
        records.push_back(*r);
    return records;
}

// Style records in the order of key 3, their name (Nome); equal names in
// the order given.
inline std::vector<std::string> ByName(std::vector<std::string> records)
{
    std::stable_sort(records.begin(), records.end(), [](const std::string& a, const std::string& b) {
        return a.compare(104, 100, b, 104, 100) < 0;
    });
    return records;
}

// The IDs (first four bytes) of records.
inline std::vector<int32_t> Ids(const std::vector<std::string>& records)
{
    std::vector<int32_t> ids;
    for (const std::string& r : records)
        ids.push_back(GetInt(r, 0));
    return ids;
}

// A case's name as a test name: letters and digits kept, anything else '_'.
inline std::string TestName(const std::string& name)
{
    std::string out;
    for (char c : name)
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

// The numbers from one to the other, both included.
inline std::vector<int32_t> Range(int32_t from, int32_t to)
{
    std::vector<int32_t> ids;
    for (int32_t id = from; id <= to; id++)
        ids.push_back(id);
    return ids;
}

} // namespace isamtest

#endif
