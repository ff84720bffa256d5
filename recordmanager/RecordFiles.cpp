// Record files through byte strings.
#include "RecordFiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The files that SQLite keeps beside a record file.
const char* const kSiblings[] = {"-wal", "-shm", "-journal"};

void RemoveSiblings(const std::string& path)
{
    for (const char* suffix : kSiblings)
        unlink((path + suffix).c_str());
}

// The folder of path and the name in it.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The end of the name of a file built for a target.
const char kBuildingSuffix[] = ".salva";

// The process id that a name built as BuildingPath builds it for a target of
// this name carries, with one of the siblings' suffixes or none; 0 for any
// other name.
pid_t BuilderOf(const std::string& entry, const std::string& name)
{
    const std::string prefix = "." + name + ".";
    if (entry.compare(0, prefix.size(), prefix) != 0)
        return 0;
    size_t end = prefix.size();
    while (end < entry.size() && entry[end] >= '0' && entry[end] <= '9')
        ++end;
    const std::string digits = entry.substr(prefix.size(), end - prefix.size());
    // A process id is a positive int: longer digits are no id of ours.
    if (digits.empty() || digits.size() > 10 || digits[0] == '0')
        return 0;
    const long long id = std::strtoll(digits.c_str(), nullptr, 10);
    if (id > INT_MAX)
        return 0;
    const std::string rest = entry.substr(end);
    if (rest == kBuildingSuffix)
        return static_cast<pid_t>(id);
    for (const char* suffix : kSiblings) {
        if (rest == kBuildingSuffix + std::string(suffix))
            return static_cast<pid_t>(id);
    }
    return 0;
}

// True unless no process of that id runs. One of another user is running
// although no signal may be sent to it.
bool Runs(pid_t id)
{
    return kill(id, 0) == 0 || errno != ESRCH;
}

// Makes the entries of the folder of path durable.
void SyncFolder(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}
} // namespace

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

int OpenRecordFile(const RecordEntries& isam, const std::string& path, int mode,
                   const CIsam::FileDefinition& definition)
{
    const int handle = OpenRecordFile(isam, path, mode);
    if (handle < 0 || HasDefinition(isam, handle, definition))
        return handle;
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
        return deleted != ISAM_OK;
    });
    if (deleted != ISAM_OK)
        return deleted;
    return walked == ISAM_END_OF_FILE ? ISAM_OK : walked;
}

bool HasDefinition(const RecordEntries& isam, int handle, const CIsam::FileDefinition& definition)
{
    if (!isam.GetFileDef)
        return false;
    const ByteString stored = ByteString::Adopt(isam.GetFileDef(&handle));
    return stored && stored.Length() == definition.Length() &&
           std::memcmp(stored.Data(), &definition, stored.Length()) == 0;
}

int PutRecordFileInPlace(const std::string& built, const std::string& target)
{
    struct stat log;
    if (stat((built + "-wal").c_str(), &log) == 0 && log.st_size > 0)
        return ISAM_IO_ERROR;
    RemoveSiblings(target);
    if (std::rename(built.c_str(), target.c_str()) != 0)
        return ISAM_IO_ERROR;
    RemoveSiblings(built);
    SyncFolder(target);
    return ISAM_OK;
}

void RemoveRecordFile(const std::string& path)
{
    unlink(path.c_str());
    RemoveSiblings(path);
}

std::string BuildingPath(const std::string& target)
{
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    return folder + "." + NameOf(target) + "." + std::to_string(getpid()) + kBuildingSuffix;
}

void RemoveAbandonedBuilds(const std::string& target)
{
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    DIR* entries = name.empty() ? nullptr : opendir(folder.c_str());
    if (!entries)
        return;
    std::vector<std::string> abandoned;
    while (const dirent* entry = readdir(entries)) {
        const pid_t builder = BuilderOf(entry->d_name, name);
        if (builder > 0 && !Runs(builder))
            abandoned.push_back(folder + "/" + entry->d_name);
    }
    closedir(entries);
    for (const std::string& path : abandoned)
        unlink(path.c_str());
}

RecordTransaction::RecordTransaction(const RecordEntries& isam, int handle)
    : m_request(isam.Request), m_handle(handle), m_begun(CIsam::kNotLoaded), m_open(false)
{
    if (m_request) {
        m_begun = Request(ISAM_OP_BEGIN);
        m_open = m_begun == ISAM_OK;
    }
}

RecordTransaction::~RecordTransaction()
{
    if (m_open)
        Request(ISAM_OP_ROLLBACK);
}

int RecordTransaction::Commit()
{
    // As the record manager answers a commit with no transaction open.
    if (!m_open)
        return m_begun == ISAM_OK ? ISAM_ACCESS_DENIED : m_begun;
    m_open = false;
    return Request(ISAM_OP_COMMIT);
}

int RecordTransaction::Request(int operation)
{
    isam_request request = {operation, m_handle, nullptr, 0, nullptr, 0, 0};
    return m_request(&request);
}