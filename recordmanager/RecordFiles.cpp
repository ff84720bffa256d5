// Record files through byte strings.
#include "RecordFiles.h"

#include <algorithm>
#include <utility>

RecordEntries::RecordEntries(const CIsam& binding)
    : Create(binding.isam_Create), Open(binding.isam_Open), Close(binding.isam_Close),
      Count(binding.isam_Count), Insert(binding.isam_Insert), Delete(binding.isam_Delete),
      GetFirst(binding.isam_GetFirst), GetNext(binding.isam_GetNext)
{
}

ByteString::ByteString(const void* bytes, size_t length)
    : m_bytes(SysAllocStringByteLen(static_cast<const char*>(bytes), static_cast<unsigned>(length))),
      m_length(m_bytes ? length : 0)
{
}

ByteString ByteString::Adopt(BSTR returned)
{
    ByteString string;
    string.m_bytes = returned;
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
    if (this != &other) {
        SysFreeString(m_bytes);
        m_bytes = std::exchange(other.m_bytes, nullptr);
        m_length = std::exchange(other.m_length, 0);
    }
    return *this;
}

size_t ByteString::Available(size_t offset, size_t width) const
{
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
    if (!isam.Open)
        return -CIsam::kNotLoaded;
    ByteString name(path);
    if (!name)
        return -ISAM_IO_ERROR;
    return isam.Open(name.Address(), &mode);
}

int InsertRecord(const RecordEntries& isam, int handle, const void* bytes, size_t length)
{
    if (!isam.Insert)
        return CIsam::kNotLoaded;
    ByteString record(bytes, length);
    if (!record)
        return ISAM_IO_ERROR;
    return isam.Insert(&handle, record.Address());
}

int CloseRecordFile(const RecordEntries& isam, int handle)
{
    if (!isam.Close)
        return CIsam::kNotLoaded;
    return isam.Close(&handle);
}
