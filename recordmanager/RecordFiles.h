// Record files as the programs, the data tool and the tests reach them: an
// owning byte string, a walk over a key that hands each record to a function,
// the calls that carry a path, a definition or a record (create with a
// definition, open, insert), a new file built beside its path and put in
// place, a transaction on a handle, and the replacement of every record of a
// file in one transaction. No toolkit; RecordText.h gives the texts and the
// paths of wxString.
//
// The layer calls the entries of a binding (CIsam, the programs' Isam) or, in
// a tool or test that links libisam.so itself, those of LinkedIsam.h. Result
// codes are those of isam.h (ISAM_OK, ISAM_IO_ERROR, ...) and the binding's
// own CIsam::kNotLoaded.
#ifndef TAVROLIX_RECORDMANAGER_RECORDFILES_H
#define TAVROLIX_RECORDMANAGER_RECORDFILES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "Isam.h"

// The record manager's entries that the layer calls; null where not bound.
struct RecordEntries
{
    int (*Create)(BSTR* path, BSTR* definition, int* mode) = nullptr;
    int (*Open)(BSTR* path, int* mode) = nullptr;
    int (*Close)(int* handle) = nullptr;
    int (*Count)(int* handle) = nullptr;
    int (*Insert)(int* handle, BSTR* record) = nullptr;
    int (*Delete)(int* handle) = nullptr;
    BSTR (*GetFirst)(int* handle, int* key) = nullptr;
    BSTR (*GetNext)(int* handle) = nullptr;
    BSTR (*GetFileDef)(int* handle) = nullptr;
    // The code of the last call that returned no record.
    int (*Result)() = nullptr;
    // The request entry isam_udt: begin, commit and roll back.
    int (*Request)(isam_request* request) = nullptr;

    RecordEntries() = default;
    // The entries of a binding, as bound at this moment: a binding converts
    // where the layer asks for entries, so the programs pass Isam.
    RecordEntries(const CIsam& binding); // NOLINT: converting on purpose
};

// A counted byte string of the record manager, owned: made here to carry a
// path, a definition or a record into an entry, or taken over from an entry
// that returned one; freed when it goes. A null one is allowed: an entry
// returned none, or memory ran out.
class ByteString
{
public:
    ByteString() = default;
    // A copy of length bytes.
    ByteString(const void* bytes, size_t length);
    explicit ByteString(const std::string& bytes) : ByteString(bytes.data(), bytes.size()) {}
    // Takes over what an entry returned (null allowed).
    static ByteString Adopt(BSTR returned);

    ~ByteString();
    ByteString(ByteString&& other) noexcept;
    ByteString& operator=(ByteString&& other) noexcept;
    ByteString(const ByteString&) = delete;
    ByteString& operator=(const ByteString&) = delete;

    explicit operator bool() const { return m_bytes != nullptr; }
    const char* Data() const { return m_bytes; }
    size_t Length() const { return m_length; }
    std::string Bytes() const { return std::string(m_bytes ? m_bytes : "", m_length); }
    // The entries take every byte string by address.
    BSTR* Address() { return &m_bytes; }

    // The fields of a record, read within the bytes there are: a number that
    // lies wholly or partly past the end reads as zero bytes there, a text as
    // far as the bytes go, so a short record is never read past its end.
    int32_t Int(size_t offset) const { return Number<int32_t>(offset); }
    float Float(size_t offset) const { return Number<float>(offset); }
    // A text field of width bytes: up to its NUL, the end of the field or the
    // end of the bytes, whichever comes first.
    std::string_view Text(size_t offset, size_t width) const;
    // The last text of a record, which runs to the end of the bytes.
    std::string_view Tail(size_t offset) const { return Text(offset, m_length); }
    // The leading bytes as a record of fixed layout; what a short string lacks
    // is zero.
    template <class Record>
    Record As() const
    {
        Record record;
        std::memset(&record, 0, sizeof record);
        if (const size_t available = Available(0, sizeof record))
            std::memcpy(&record, m_bytes, available);
        return record;
    }

private:
    size_t Available(size_t offset, size_t width) const;
    template <class T>
    T Number(size_t offset) const
    {
        T value{};
        if (const size_t available = Available(offset, sizeof value))
            std::memcpy(&value, m_bytes + offset, available);
        return value;
    }

    BSTR m_bytes = nullptr;
    size_t m_length = 0;
};

// Walks an open file in the order of key from its first record, handing each
// record to visit(const ByteString&), which returns true to stop the walk
// there. Each record is freed once visit has returned. Returns ISAM_OK when
// visit stopped the walk, else the code that ended it: ISAM_END_OF_FILE after
// the last record (also when the entry that tells the code is not bound),
// another code when the file could not be read to its end (ISAM_CORRUPT for a
// damaged one). Without the entries nothing is visited and the result is
// CIsam::kNotLoaded.
template <class Visit>
int WalkRecords(const RecordEntries& isam, int handle, int key, Visit&& visit)
{
    if (!isam.GetFirst || !isam.GetNext)
        return CIsam::kNotLoaded;
    int walked = handle;
    int order = key;
    for (ByteString record = ByteString::Adopt(isam.GetFirst(&walked, &order)); record;
         record = ByteString::Adopt(isam.GetNext(&walked))) {
        if (visit(static_cast<const ByteString&>(record)))
            return ISAM_OK;
    }
    return isam.Result ? isam.Result() : ISAM_END_OF_FILE;
}

// Creates a record file at path (its bytes as the file system spells them,
// without a NUL) with the definition, in the create mode given. Returns the
// create's result code; CIsam::kNotLoaded without the entry, ISAM_IO_ERROR
// when no memory is left for the byte strings.
int CreateRecordFile(const RecordEntries& isam, const std::string& path,
                     const CIsam::FileDefinition& definition, int mode);

// Opens the record file at path in the mode given. Returns its handle, or
// minus a result code (minus CIsam::kNotLoaded without the entry, minus
// ISAM_IO_ERROR without memory).
int OpenRecordFile(const RecordEntries& isam, const std::string& path, int mode);

// Opens the record file at path as a file of one kind: as OpenRecordFile,
// and a record file created with another definition than the one given (a
// style file where a recipe file is wanted) is closed again before any of its
// records is read and refused with minus ISAM_BAD_DEFINITION, which the
// open itself never gives. Every caller that expects one kind of file opens
// it here, so that a file of the wrong kind is never read as garbage.
int OpenRecordFile(const RecordEntries& isam, const std::string& path, int mode,
                   const CIsam::FileDefinition& definition);

// Inserts length bytes as one record. Returns the insert's result code;
// CIsam::kNotLoaded without the entry, ISAM_IO_ERROR without memory.
int InsertRecord(const RecordEntries& isam, int handle, const void* bytes, size_t length);

// Closes a handle. Returns the close's result code; CIsam::kNotLoaded without
// the entry.
int CloseRecordFile(const RecordEntries& isam, int handle);

// Deletes every record of the open file, walking it in the order of key.
// Returns ISAM_OK, or the code of the deletion or of the walk that failed
// (the records before it are gone); CIsam::kNotLoaded without the entries.
int DeleteRecords(const RecordEntries& isam, int handle, int key);

// True when the open file was created with exactly this definition (false
// without the entry).
bool HasDefinition(const RecordEntries& isam, int handle, const CIsam::FileDefinition& definition);

// A new record file for target, built beside it so that a file written only
// in part never stands at target (isam_udt 63): created with the definition
// under a hidden name of the record manager's in the same folder, and opened
// in the mode given. Returns its handle, or minus a result code (minus
// CIsam::kNotLoaded without the request entry, minus ISAM_IO_ERROR without
// memory); nothing is left behind then. Write it through the handle, then
// PutRecordFileInPlace; closed otherwise, the new file is given up.
int BuildRecordFile(const RecordEntries& isam, const std::string& target,
                    const CIsam::FileDefinition& definition, int mode);

// Closes a handle of BuildRecordFile and puts its file, complete, in place
// of whatever stands at its target with one rename (isam_udt 64): target
// holds its old contents or the whole new file, whatever happens meanwhile.
// Returns ISAM_OK; ISAM_ACCESS_DENIED, and nothing changes, for a handle
// that BuildRecordFile did not give or one with a transaction open; else the
// code of what failed, and the new file is removed. CIsam::kNotLoaded
// without the request entry.
int PutRecordFileInPlace(const RecordEntries& isam, int handle);

// Removes what the builds of target left behind when their process died
// before it put the file in place (a killed save), as the record manager
// names them (isam_udt 65). The builds of running processes, this one
// included, and every other file stay. Returns ISAM_OK; CIsam::kNotLoaded
// without the request entry, ISAM_IO_ERROR for an empty path or without
// memory.
int RemoveAbandonedBuilds(const RecordEntries& isam, const std::string& target);

// Removes the record file at path and every file the record manager keeps
// beside it (isam_udt 66); no handle may have it open. Returns ISAM_OK;
// CIsam::kNotLoaded without the request entry, ISAM_IO_ERROR for an empty
// path or without memory.
int RemoveRecordFile(const RecordEntries& isam, const std::string& path);

// A transaction on an open handle (isam_udt 60, 61, 62): begun when made, so
// that the handle's inserts and deletes are one unit, seen by others and
// kept only once Commit returned ISAM_OK; rolled back when it goes without a
// commit, and by the record manager itself when the process dies first.
class RecordTransaction
{
public:
    RecordTransaction(const RecordEntries& isam, int handle);
    ~RecordTransaction();
    RecordTransaction(const RecordTransaction&) = delete;
    RecordTransaction& operator=(const RecordTransaction&) = delete;

    // The begin's result code: ISAM_OK while the transaction is open;
    // CIsam::kNotLoaded without the request entry.
    int Begun() const { return m_begun; }
    // Commits and returns the commit's code; the transaction is over whatever
    // it is, and a failed commit left the file as it was before the begin.
    // Without an open transaction, the begin's code (ISAM_ACCESS_DENIED once
    // committed).
    int Commit();

private:
    int Request(int operation);

    int (*m_request)(isam_request* request);
    int m_handle;
    int m_begun;
    bool m_open;
};

// Replaces every record of the open file by records (a range of records of
// fixed layout, each inserted as its bytes are), in one transaction: the file
// holds its old records or the new ones, also when the process dies on the
// way, and others see the change only once it is committed. The old records
// go first, walked in the order of key; a deletion that fails ends the
// replacement. Then each record is inserted and inserted(int code) is told
// the insert's result code; after a failed insert its answer counts: true
// goes on without that record, false ends the replacement there. Returns
// ISAM_OK once committed; otherwise the code of what ended it (the begin, a
// deletion, the insert that was given up at, or the commit), and the file
// keeps its old records.
template <class Records, class Inserted>
int ReplaceRecords(const RecordEntries& isam, int handle, int key, const Records& records,
                   Inserted&& inserted)
{
    RecordTransaction transaction(isam, handle);
    if (transaction.Begun() != ISAM_OK)
        return transaction.Begun();
    const int deleted = DeleteRecords(isam, handle, key);
    if (deleted != ISAM_OK)
        return deleted;
    for (const auto& record : records) {
        static_assert(std::is_trivially_copyable<std::decay_t<decltype(record)>>::value,
                      "a record of fixed layout");
        const int code = InsertRecord(isam, handle, &record, sizeof record);
        const bool goOn = inserted(code);
        if (code != ISAM_OK && !goOn)
            return code;
    }
    return transaction.Commit();
}

#endif
