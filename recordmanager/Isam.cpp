// The record manager binding: loading, binding by name, the binding's own
// requests, and the texts of result and operation codes.
#include "Isam.h"

#include <cstring>

#include "dynload.h"

namespace
{
// The library that the programs load: found beside the program through its run path.
const char kLibraryFile[] = "libisam.so";

const int32_t kOpVersion = 26;
const int32_t kOpCloseAll = 28;

// Stores the named export of the module into an entry member, null when it is
// missing. Returns whether it was found.
template <typename Entry>
bool Bind(void* module, Entry& member, const char* name)
{
    void* address = DynGetProcAddress(module, name);
    member = reinterpret_cast<Entry>(address);
    return address != nullptr;
}
} // namespace

const CIsam::ResultText CIsam::Results[30] = {
    {0, "Successful"},
    {1, "Not an ISAM file"},
    {2, "I/O error"},
    {3, "File not open"},
    {4, "Key not found"},
    {5, "Duplicate key"},
    {6, "Invalid key"},
    {7, "File corrupt"},
    {8, "No current position"},
    {9, "End of file"},
    {10, "Invalid page size"},
    {11, "Invalid number of key segments"},
    {12, "Invalid file definition string"},
    {13, "Invalid key segment position"},
    {14, "Invalid key segment length"},
    {15, "Inconsistent key segment definitions"},
    {20, "Invalid record length"},
    {21, "Invalid record address"},
    {22, "Lost record position"},
    {30, "Access denied"},
    {31, "File already exists"},
    {32, "No more file handles"},
    {33, "Max files open"},
    {40, "Accelerated access denied"},
    {41, "Acceleration cache error"},
    {46, "Access to file denied"},
    {50, "Data buffer too small"},
    {99, "Time-out"},
    {kNotLoaded, "ISAM library not loaded"},
    {kCanceled, "Operation canceled"},
};

const CIsam::OperationName CIsam::Operations[44] = {
    {26, "Version"},
    {32, "Accelerate"},
    {37, "Integrity"},
    {38, "Rebuild"},
    {39, "Recover"},
    {31, "TimeOut"},
    {29, "Flush"},
    {28, "CloseAll"},
    {14, "Create"},
    {0, "Open"},
    {16, "FileIsOpen"},
    {17, "Count"},
    {36, "GetFileDef"},
    {18, "FileSize"},
    {25, "GetFileVer"},
    {1, "Close"},
    {2, "Insert"},
    {3, "Update"},
    {4, "Delete"},
    {33, "StepFirst"},
    {34, "StepLast"},
    {24, "StepNext"},
    {35, "StepPrev"},
    {30, "SetKeyPath"},
    {12, "GetFirst"},
    {13, "GetLast"},
    {6, "GetNext"},
    {7, "GetPrev"},
    {5, "GetEqual"},
    {8, "GetGreater"},
    {9, "GetEqualOrGreater"},
    {10, "GetLess"},
    {11, "GetEqualOrLess"},
    {22, "GetPosition"},
    {23, "GetDirect"},
    {44, "GetByKeyPos"},
    {45, "CurrKeyPos"},
    // The operations that only the request entry carries (isam.h).
    {ISAM_OP_BEGIN, "Begin"},
    {ISAM_OP_COMMIT, "Commit"},
    {ISAM_OP_ROLLBACK, "Rollback"},
    {ISAM_OP_BUILD, "Build"},
    {ISAM_OP_PUT_IN_PLACE, "PutInPlace"},
    {ISAM_OP_REMOVE_ABANDONED_BUILDS, "RemoveAbandonedBuilds"},
    {ISAM_OP_REMOVE, "Remove"},
};

CIsam::UDT::UDT(int32_t opCode, int32_t word2, void* word3, int32_t word4, void* word5,
                   int32_t word6, int32_t word7)
    : OpCode(opCode), Word2(word2), Word3(word3), Word4(word4), Word5(word5), Word6(word6),
      Word7(word7)
{
}

CIsam::FileSpec::FileSpec() : Byte1(1), Byte2(1), NumKeySegments(1)
{
}

CIsam::KeySegmentSpec::KeySegmentSpec() : Name{}, KeyNumber(0), Position(0), Length(0), Flags(0)
{
}

void CIsam::KeySegmentSpec::SetName(const char* name)
{
    // A name of 25 characters or more fills the field and has no NUL.
    std::memset(Name, 0, sizeof Name);
    if (name != nullptr)
        std::memcpy(Name, name, strnlen(name, sizeof Name));
}

CIsam::FileDefinition::FileDefinition()
{
    // The members' constructors have already set the head to 1, 1, 1 and zeroed
    // every segment.
}

size_t CIsam::FileDefinition::Length() const
{
    // A count above the 128 segments held would send bytes behind the definition.
    const size_t capacity = sizeof Segments / sizeof Segments[0];
    const size_t count = Spec.NumKeySegments < capacity ? Spec.NumKeySegments : capacity;
    return sizeof Spec + sizeof(KeySegmentSpec) * count;
}

// The entry members are left as they are: in the program's one static object
// they are null until bound.
CIsam::CIsam()
    : Trace(false), PreCallHook(nullptr), PostCallHook(nullptr), Library(nullptr),
      RequestEntry(nullptr), ManagerVersion(0), FileBuild(0), Ready(false)
{
    Load(kLibraryFile);
}

CIsam::CIsam(const char* libraryFile)
    : Trace(false), PreCallHook(nullptr), PostCallHook(nullptr), Library(nullptr),
      RequestEntry(nullptr), ManagerVersion(0), FileBuild(0), Ready(false)
{
    // An object outside static storage starts with undefined members: clear the
    // entries so that a library that does not load leaves them null.
#define CISAM_NULL_ENTRY(name, ...) name = nullptr;
    CISAM_ENTRY_MEMBERS(CISAM_NULL_ENTRY)
#undef CISAM_NULL_ENTRY
    Load(libraryFile);
}

void CIsam::Load(const char* libraryFile)
{
    Library = DynLoadLibrary(libraryFile);
    if (Library == nullptr)
        return;

    if (!Bind(Library, RequestEntry, "isam_udt")) {
        DynFreeLibrary(Library);
        Library = nullptr;
        return;
    }

    Ready = TakeAllFunctions();

    // Straight to the entry, whatever Trace says: Call takes its request by value
    // and would lose the version written back into it.
    UDT version(kOpVersion, 0, nullptr, 0, nullptr, 0, 0);
    if (RequestEntry(reinterpret_cast<isam_request*>(&version)) == ISAM_OK)
        ManagerVersion = version.Word7;

    uint32_t handle = 0;
    const uint32_t size = DynGetFileVersionInfoSize(libraryFile, &handle);
    if (size == 0)
        return;
    char* block = new char[size];
    const DynFixedFileInfo* fixed = nullptr;
    if (DynGetFileVersionInfo(libraryFile, handle, size, block)
        && DynVerQueryValue(block, "\\", &fixed))
        FileBuild = static_cast<int32_t>(fixed->FileVersionLS & 0xFFFFu);
    delete[] block;
}

CIsam::~CIsam()
{
    if (Library == nullptr)
        return;
    // Closes every record file still open; the result does not matter at exit.
    Call(UDT(kOpCloseAll, 0, nullptr, 0, nullptr, 0, 0));
    DynFreeLibrary(Library);
    Library = nullptr;
    RequestEntry = nullptr;
}

bool CIsam::APIReady() const
{
    return Ready;
}

// Every name is looked up, also after a missing one, so that each export that
// exists is bound.
bool CIsam::TakeAllFunctions()
{
    bool all = true;
#define CISAM_BIND_ENTRY(name, ...) all &= Bind(Library, name, #name);
    CISAM_ENTRY_MEMBERS(CISAM_BIND_ENTRY)
#undef CISAM_BIND_ENTRY
    return all;
}

int32_t CIsam::Call(UDT request)
{
    if (Library == nullptr)
        return kNotLoaded;
    if (Trace)
        return TraceCall(request);
    return RequestEntry(reinterpret_cast<isam_request*>(&request));
}

int32_t CIsam::TraceCall(UDT& request)
{
    if (Library == nullptr)
        return kNotLoaded;
    bool go = true;
    if (PreCallHook != nullptr)
        go = PreCallHook(request);
    const int32_t result = go ? RequestEntry(reinterpret_cast<isam_request*>(&request)) : kCanceled;
    if (PostCallHook != nullptr)
        PostCallHook(result, request);
    return result;
}

const char* CIsam::GetResult(int code)
{
    for (const ResultText& row : Results)
        if (row.Code == code)
            return row.Text;
    return "Unknown result code";
}

const char* CIsam::GetOperation(int code)
{
    for (const OperationName& row : Operations)
        if (row.Code == code)
            return row.Name;
    return "Unknown operation code";
}
