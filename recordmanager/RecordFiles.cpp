// Record files through byte strings.
#include "RecordFiles.h"

#include <algorithm>
#include <utility>

namespace
{
// A request of isam_udt that carries a path and, for a build, a definition
// and a mode. Returns the request's code; the handle it gave in *handle.
int PathRequest(const RecordEntries& isam, int operation, const std::string& path,
                const CIsam::FileDefinition* definition = nullptr, int mode = 0,
                int* handle = nullptr)
{
    // Checked before any byte string is made, so a missing request entry allocates nothing and
    // reports CIsam::kNotLoaded as a plain code; BuildRecordFile negates it.
    if (!isam.Request)
        return CIsam::kNotLoaded;
    ByteString name(path);
    // The definition goes over as its Length() leading bytes, not the whole 128-segment record.
    ByteString bytes = definition ? ByteString(definition, definition->Length()) : ByteString();
    // A null string here means its allocation failed, which is reported as ISAM_IO_ERROR before
    // the library is called.
    if (!name || (definition && !bytes))
        return ISAM_IO_ERROR;
    // The path's byte string rides in Word3 and the mode in Word4; Word5 stays null unless a
    // definition is given.
    isam_request request = {operation, 0, name.Address(), mode, nullptr, 0, 0};
    if (definition)
        request.Word5 = bytes.Address();
    const int code = isam.Request(&request);
    // Word7 is copied out whatever the code is, so a caller has to check the code before it trusts
    // the handle, as BuildRecordFile does.
    if (handle)
        *handle = request.Word7;
    return code;
}
} // namespace

// The entry addresses are copied as they stand now, so entries bound on the binding later are not
// seen here; the casts give types to the three entries the binding keeps as void*.
RecordEntries::RecordEntries(const CIsam& binding)
    : Create(binding.isam_Create), Open(binding.isam_Open), Close(binding.isam_Close),
      Count(binding.isam_Count), Insert(binding.isam_Insert), Delete(binding.isam_Delete),
      GetFirst(binding.isam_GetFirst), GetNext(binding.isam_GetNext),
      // The binding keeps the entries that no program used to call untyped.
      GetFileDef(reinterpret_cast<BSTR (*)(int*)>(binding.isam_GetFileDef)),
      Result(reinterpret_cast<int (*)()>(binding.isam_Result)),
      Request(reinterpret_cast<int (*)(isam_request*)>(binding.isam_udt))
{
}

// m_length follows the allocation: a failed copy is a null string of length 0, so Available never
// reaches into missing bytes.
ByteString::ByteString(const void* bytes, size_t length)
    : m_bytes(SysAllocStringByteLen(static_cast<const char*>(bytes), static_cast<unsigned>(length))),
      m_length(m_bytes ? length : 0)
{
}

ByteString ByteString::Adopt(BSTR returned)
{
    ByteString string;
    string.m_bytes = returned;
    // SysStringByteLen gives 0 for a null BSTR, so adopting an entry's null answer yields an
    // empty, false string.
    string.m_length = SysStringByteLen(returned);
    return string;
}

ByteString::~ByteString()
{
    SysFreeString(m_bytes);
}

ByteString::ByteString(ByteString&& other) noexcept
    : m_bytes(std::exchange(other.m_bytes, nullptr)), m_length(std::exchange(other.m_length, 0))
{
}

ByteString& ByteString::operator=(ByteString&& other) noexcept
{
    // The guard keeps a self-move from freeing the bytes it is about to keep.
    if (this != &other) {
        SysFreeString(m_bytes);
        m_bytes = std::exchange(other.m_bytes, nullptr);
        m_length = std::exchange(other.m_length, 0);
    }
    return *this;
}

size_t ByteString::Available(size_t offset, size_t width) const
{
    // An offset at or past the end gives nothing; otherwise the width is clipped to what remains,
    // e.g. length 10, offset 8, width 4 gives 2.
    if (offset >= m_length)
        return 0;
    return std::min(width, m_length - offset);
}

std::string_view ByteString::Text(size_t offset, size_t width) const
{
    const size_t available = Available(offset, width);
    if (available == 0)
        return std::string_view();
    const char* field = m_bytes + offset;
    // NUL is searched only within the available bytes, so a full-width field with no NUL is
    // returned whole.
    const void* nul = std::memchr(field, '\0', available);
    return std::string_view(field, nul ? static_cast<size_t>(static_cast<const char*>(nul) - field)
                                       : available);
}

int CreateRecordFile(const RecordEntries& isam, const std::string& path,
                     const CIsam::FileDefinition& definition, int mode)
{
    if (!isam.Create)
        return CIsam::kNotLoaded;
    ByteString name(path);
    ByteString bytes(&definition, definition.Length());
    if (!name || !bytes)
        return ISAM_IO_ERROR;
    return isam.Create(name.Address(), bytes.Address(), &mode);
}

int OpenRecordFile(const RecordEntries& isam, const std::string& path, int mode)
{
    // Open answers with a handle, so the layer's own failures come back negated to stay apart from
    // handles, unlike Create's plain codes.
    if (!isam.Open)
        return -CIsam::kNotLoaded;
    ByteString name(path);
    if (!name)
        return -ISAM_IO_ERROR;
    return isam.Open(name.Address(), &mode);
}

int OpenRecordFile(const RecordEntries& isam, const std::string& path, int mode,
                   const CIsam::FileDefinition& definition)
{
    const int handle = OpenRecordFile(isam, path, mode);
    // A negative handle is already an error and is passed on unchanged.
    if (handle < 0 || HasDefinition(isam, handle, definition))
        return handle;
    // The close's own result is dropped; the refusal is what the caller learns.
    CloseRecordFile(isam, handle);
    return -ISAM_BAD_DEFINITION;
}

int InsertRecord(const RecordEntries& isam, int handle, const void* bytes, size_t length)
{
    if (!isam.Insert)
        return CIsam::kNotLoaded;
    ByteString record(bytes, length);
    if (!record)
        return ISAM_IO_ERROR;
    // The handle is passed by the address of this function's copy, as every entry takes its
    // arguments by address.
    return isam.Insert(&handle, record.Address());
}

int CloseRecordFile(const RecordEntries& isam, int handle)
{
    if (!isam.Close)
        return CIsam::kNotLoaded;
    return isam.Close(&handle);
}

int DeleteRecords(const RecordEntries& isam, int handle, int key)
{
    if (!isam.Delete)
        return CIsam::kNotLoaded;
    // Each deletion keeps the walk's place, so the next step reaches the
    // record that followed.
    int deleted = ISAM_OK;
    const int walked = WalkRecords(isam, handle, key, [&](const ByteString&) {
        deleted = isam.Delete(&handle);
        // Returning true on a failed delete stops the walk there.
        return deleted != ISAM_OK;
    });
    // The deletion's code is checked first because a walk that visit stopped reports ISAM_OK.
    if (deleted != ISAM_OK)
        return deleted;
    // Reaching the end of file means every record was deleted.
    return walked == ISAM_END_OF_FILE ? ISAM_OK : walked;
}

bool HasDefinition(const RecordEntries& isam, int handle, const CIsam::FileDefinition& definition)
{
    if (!isam.GetFileDef)
        return false;
    const ByteString stored = ByteString::Adopt(isam.GetFileDef(&handle));
    // Lengths are compared first so memcmp never reads past either buffer.
    return stored && stored.Length() == definition.Length() &&
           std::memcmp(stored.Data(), &definition, stored.Length()) == 0;
}

int BuildRecordFile(const RecordEntries& isam, const std::string& target,
                    const CIsam::FileDefinition& definition, int mode)
{
    int handle = 0;
    const int code = PathRequest(isam, ISAM_OP_BUILD, target, &definition, mode, &handle);
    // The handle is returned only for ISAM_OK; any other code comes back negated.
    return code == ISAM_OK ? handle : -code;
}

int PutRecordFileInPlace(const RecordEntries& isam, int handle)
{
    if (!isam.Request)
        return CIsam::kNotLoaded;
    // A handle request, so the handle goes in Word2 and no path is sent.
    isam_request request = {ISAM_OP_PUT_IN_PLACE, handle, nullptr, 0, nullptr, 0, 0};
    return isam.Request(&request);
}

int RemoveAbandonedBuilds(const RecordEntries& isam, const std::string& target)
{
    return PathRequest(isam, ISAM_OP_REMOVE_ABANDONED_BUILDS, target);
}

int RemoveRecordFile(const RecordEntries& isam, const std::string& path)
{
    return PathRequest(isam, ISAM_OP_REMOVE, path);
}

RecordTransaction::RecordTransaction(const RecordEntries& isam, int handle)
    : m_request(isam.Request), m_handle(handle), m_begun(CIsam::kNotLoaded), m_open(false)
{
    if (m_request) {
        m_begun = Request(ISAM_OP_BEGIN);
        // Only a begin that answered ISAM_OK counts as open, so a failed begin is never rolled
        // back or committed.
        m_open = m_begun == ISAM_OK;
    }
}

RecordTransaction::~RecordTransaction()
{
    // The rollback's code is dropped, since a destructor has no way to report it.
    if (m_open)
        Request(ISAM_OP_ROLLBACK);
}

int RecordTransaction::Commit()
{
    // As the record manager answers a commit with no transaction open.
    if (!m_open)
        return m_begun == ISAM_OK ? ISAM_ACCESS_DENIED : m_begun;
    // Cleared before the commit, so the destructor does not roll back after a commit that failed.
    m_open = false;
    return Request(ISAM_OP_COMMIT);
}

int RecordTransaction::Request(int operation)
{
    isam_request request = {operation, m_handle, nullptr, 0, nullptr, 0, 0};
    return m_request(&request);
}
