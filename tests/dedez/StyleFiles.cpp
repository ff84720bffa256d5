// Style files for the tests, through the program's own binding.
#include "StyleFiles.h"

#include <cstring>

#include "RecordFiles.h"
#include "RecordText.h"

namespace dedez_test
{
namespace
{
// The record manager takes paths as std::string, so the wxString is passed on in UTF-8.
std::string PathOf(const wxString& path)
{
    return std::string(path.utf8_str());
}

int Open(const wxString& path)
{
    // Opens through the shared Isam. A result of 0 or below is a failure, and every caller checks
    // for it before using the handle.
    return OpenRecordFile(Isam, PathOf(path), 1);
}
} // namespace

StyleRecord MakeStyle(int id, const char* stile, const char* nome, const char* corpo)
{
    StyleRecord record;
    // Zeroing first leaves no stray bytes after each text or between fields, so the raw bytes
    // depend only on the arguments.
    std::memset(&record, 0, sizeof record);
    record.ID = id;
    WriteRecordText(record.Stile, sizeof record.Stile, wxString::FromUTF8(stile));
    WriteRecordText(record.Nome, sizeof record.Nome, wxString::FromUTF8(nome));
    WriteRecordText(record.Corpo, sizeof record.Corpo, wxString::FromUTF8(corpo));
    // The OG and IBU bounds move with id: id 7 gives OG 1047 to 1057 and IBU 27 to 37.
    record.OG_min = 1040.0f + id;
    record.OG_max = 1050.0f + id;
    record.FG_min = 1008.0f;
    record.FG_max = 1012.5f;
    record.ALC_min = 4.25f;
    record.ALC_max = 5.5f;
    record.IBU_min = 20.0f + id;
    record.IBU_max = 30.0f + id;
    record.COL_min = 2.0f;
    record.COL_max = 1000.0f;
    return record;
}

std::string RawRecord(const StyleRecord& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

bool CreateRecordFile(const wxString& path, const CIsam::FileDefinition& definition)
{
    return ::CreateRecordFile(Isam, PathOf(path), definition, 1) == ISAM_OK;
}

bool WriteStyleFile(const wxString& path, const std::vector<StyleRecord>& records)
{
    if (!CreateRecordFile(path, StyleFileDefinition()))
        return false;
    std::vector<std::string> raw;
    for (const StyleRecord& record : records)
        raw.push_back(RawRecord(record));
    return InsertRawRecords(path, raw);
}

bool InsertRawRecords(const wxString& path, const std::vector<std::string>& records)
{
    int handle = Open(path);
    if (handle <= 0)
        return false;
    bool ok = true;
    for (const std::string& record : records)
        ok = InsertRecord(Isam, handle, record.data(), record.size()) == ISAM_OK && ok;
    CloseRecordFile(Isam, handle);
    return ok;
}

std::vector<std::string> ReadRawRecords(const wxString& path, int key)
{
    std::vector<std::string> records;
    int handle = Open(path);
    if (handle <= 0)
        return records;
    // Each record is copied out as bytes, in the order of the given key.
    WalkRecords(Isam, handle, key, [&](const ByteString& record) {
        records.push_back(record.Bytes());
        return false;
    });
    CloseRecordFile(Isam, handle);
    return records;
}

std::vector<int> ReadIds(const wxString& path, int key)
{
    std::vector<int> ids;
    for (const std::string& record : ReadRawRecords(path, key)) {
        int32_t id = 0;
        // A record shorter than 4 bytes holds no ID and is listed as 0.
        if (record.size() >= sizeof id)
            std::memcpy(&id, record.data(), sizeof id);
        ids.push_back(id);
    }
    return ids;
}

int CountRecords(const wxString& path)
{
    int handle = Open(path);
    // A failed open returns its own result, zero or negative, in place of a count.
    if (handle <= 0)
        return handle;
    const int count = Isam.isam_Count(&handle);
    CloseRecordFile(Isam, handle);
    return count;
}

} // namespace dedez_test
