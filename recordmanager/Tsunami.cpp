// The record manager binding: loading, binding by name, the binding's own
// requests, and the texts of result and operation codes.
#include "Tsunami.h"

#include <cstring>

#include "dynload.h"

namespace
{
// The library that the programs load: found beside the program through its run path.
const char kLibraryFile[] = "libtrm.so";

const int32_t kOpVersion = 26;
const int32_t kOpCloseAll = 28;

// The binding's own results.
const int32_t kNotLoaded = 18000;
const int32_t kCanceled = 18001;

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

const CTsunami::ResultText CTsunami::Results[30] = {
    {0, "Successful"},
    {1, "Not a Tsunami file"},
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
    {18000, "Tsunami DLL not loaded"},
    {18001, "Operation canceled"},
};

const CTsunami::OperationName CTsunami::Operations[37] = {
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
};

CTsunami::UDT::UDT(int32_t opCode, int32_t word2, void* word3, int32_t word4, void* word5,
                   int32_t word6, int32_t word7)
    : OpCode(opCode), Word2(word2), Word3(word3), Word4(word4), Word5(word5), Word6(word6),
      Word7(word7)
{
}

CTsunami::FileSpec::FileSpec() : Byte1(1), Byte2(1), NumKeySegments(1)
{
}

CTsunami::KeySegmentSpec::KeySegmentSpec() : Name{}, KeyNumber(0), Position(0), Length(0), Flags(0)
{
}

void CTsunami::KeySegmentSpec::SetName(const char* name)
{
    // A name of 25 characters or more fills the field and has no NUL.
    std::memset(Name, 0, sizeof Name);
    if (name != nullptr)
        std::memcpy(Name, name, strnlen(name, sizeof Name));
}

CTsunami::FileDefinition::FileDefinition()
{
    // The members' constructors have already set the head to 1, 1, 1 and zeroed
    // every segment.
}

size_t CTsunami::FileDefinition::Length() const
{
    // A count above the 128 segments held would send bytes behind the definition.
    const size_t capacity = sizeof Segments / sizeof Segments[0];
    const size_t count = Spec.NumKeySegments < capacity ? Spec.NumKeySegments : capacity;
    return sizeof Spec + sizeof(KeySegmentSpec) * count;
}

// The entry members are left as they are: in the program's one static object
// they are null until bound.
CTsunami::CTsunami()
    : Trace(false), PreCallHook(nullptr), PostCallHook(nullptr), Library(nullptr),
      RequestEntry(nullptr), ManagerVersion(0), FileBuild(0), Ready(false)
{
    Load(kLibraryFile);
}

CTsunami::CTsunami(const char* libraryFile)
    : Trace(false), PreCallHook(nullptr), PostCallHook(nullptr), Library(nullptr),
      RequestEntry(nullptr), ManagerVersion(0), FileBuild(0), Ready(false)
{
    // An object outside static storage starts with undefined members: clear the
    // entries so that a library that does not load leaves them null.
    trm_udt = trm = trm_Accelerate = nullptr;
    trm_Close = nullptr;
    trm_CloseAll = nullptr;
    trm_Count = nullptr;
    trm_Create = nullptr;
    trm_CurrKeyPos = nullptr;
    trm_Delete = nullptr;
    trm_FileIsOpen = trm_FileSize = trm_Flush = trm_GetByKeyPos = trm_GetDirect = nullptr;
    trm_GetEqual = trm_GetEqualOrGreater = trm_GetEqualOrLess = nullptr;
    trm_GetFileDef = trm_GetFileVer = nullptr;
    trm_GetFirst = nullptr;
    trm_GetGreater = trm_GetLast = trm_GetLess = nullptr;
    trm_GetNext = nullptr;
    trm_GetPosition = trm_GetPrev = nullptr;
    trm_Insert = nullptr;
    trm_Integrity = nullptr;
    trm_Open = nullptr;
    trm_Rebuild = trm_Recover = trm_Result = trm_SetKeyPath = nullptr;
    trm_StepFirst = trm_StepLast = trm_StepNext = trm_StepPrev = nullptr;
    trm_TimeOut = trm_Update = nullptr;
    trm_Version = nullptr;
    Load(libraryFile);
}

void CTsunami::Load(const char* libraryFile)
{
    Library = DynLoadLibrary(libraryFile);
    if (Library == nullptr)
        return;

    if (!Bind(Library, RequestEntry, "trm_udt")) {
        DynFreeLibrary(Library);
        Library = nullptr;
        return;
    }

    Ready = TakeAllFunctions();

    // Straight to the entry, whatever Trace says: Call takes its request by value
    // and would lose the version written back into it.
    UDT version(kOpVersion, 0, nullptr, 0, nullptr, 0, 0);
    if (RequestEntry(reinterpret_cast<trm_request*>(&version)) == 0)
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

CTsunami::~CTsunami()
{
    if (Library == nullptr)
        return;
    // Closes every record file still open; the result does not matter at exit.
    Call(UDT(kOpCloseAll, 0, nullptr, 0, nullptr, 0, 0));
    DynFreeLibrary(Library);
    Library = nullptr;
    RequestEntry = nullptr;
}

bool CTsunami::APIReady() const
{
    return Ready;
}

// Every name is looked up, also after a missing one, so that each export that
// exists is bound.
bool CTsunami::TakeAllFunctions()
{
    bool all = true;
    all &= Bind(Library, trm_udt, "trm_udt");
    all &= Bind(Library, trm, "trm");
    all &= Bind(Library, trm_Accelerate, "trm_Accelerate");
    all &= Bind(Library, trm_Close, "trm_Close");
    all &= Bind(Library, trm_CloseAll, "trm_CloseAll");
    all &= Bind(Library, trm_Count, "trm_Count");
    all &= Bind(Library, trm_Create, "trm_Create");
    all &= Bind(Library, trm_CurrKeyPos, "trm_CurrKeyPos");
    all &= Bind(Library, trm_Delete, "trm_Delete");
    all &= Bind(Library, trm_FileIsOpen, "trm_FileIsOpen");
    all &= Bind(Library, trm_FileSize, "trm_FileSize");
    all &= Bind(Library, trm_Flush, "trm_Flush");
    all &= Bind(Library, trm_GetByKeyPos, "trm_GetByKeyPos");
    all &= Bind(Library, trm_GetDirect, "trm_GetDirect");
    all &= Bind(Library, trm_GetEqual, "trm_GetEqual");
    all &= Bind(Library, trm_GetEqualOrGreater, "trm_GetEqualOrGreater");
    all &= Bind(Library, trm_GetEqualOrLess, "trm_GetEqualOrLess");
    all &= Bind(Library, trm_GetFileDef, "trm_GetFileDef");
    all &= Bind(Library, trm_GetFileVer, "trm_GetFileVer");
    all &= Bind(Library, trm_GetFirst, "trm_GetFirst");
    all &= Bind(Library, trm_GetGreater, "trm_GetGreater");
    all &= Bind(Library, trm_GetLast, "trm_GetLast");
    all &= Bind(Library, trm_GetLess, "trm_GetLess");
    all &= Bind(Library, trm_GetNext, "trm_GetNext");
    all &= Bind(Library, trm_GetPosition, "trm_GetPosition");
    all &= Bind(Library, trm_GetPrev, "trm_GetPrev");
    all &= Bind(Library, trm_Insert, "trm_Insert");
    all &= Bind(Library, trm_Integrity, "trm_Integrity");
    all &= Bind(Library, trm_Open, "trm_Open");
    all &= Bind(Library, trm_Rebuild, "trm_Rebuild");
    all &= Bind(Library, trm_Recover, "trm_Recover");
    all &= Bind(Library, trm_Result, "trm_Result");
    all &= Bind(Library, trm_SetKeyPath, "trm_SetKeyPath");
    all &= Bind(Library, trm_StepFirst, "trm_StepFirst");
    all &= Bind(Library, trm_StepLast, "trm_StepLast");
    all &= Bind(Library, trm_StepNext, "trm_StepNext");
    all &= Bind(Library, trm_StepPrev, "trm_StepPrev");
    all &= Bind(Library, trm_TimeOut, "trm_TimeOut");
    all &= Bind(Library, trm_Update, "trm_Update");
    all &= Bind(Library, trm_Version, "trm_Version");
    return all;
}

int32_t CTsunami::Call(UDT request)
{
    if (Library == nullptr)
        return kNotLoaded;
    if (Trace)
        return TraceCall(request);
    return RequestEntry(reinterpret_cast<trm_request*>(&request));
}

int32_t CTsunami::TraceCall(UDT& request)
{
    if (Library == nullptr)
        return kNotLoaded;
    bool go = true;
    if (PreCallHook != nullptr)
        go = PreCallHook(request);
    const int32_t result = go ? RequestEntry(reinterpret_cast<trm_request*>(&request)) : kCanceled;
    if (PostCallHook != nullptr)
        PostCallHook(result, request);
    return result;
}

const char* CTsunami::GetResult(int code)
{
    for (const ResultText& row : Results)
        if (row.Code == code)
            return row.Text;
    return "Unknown result code";
}

const char* CTsunami::GetOperation(int code)
{
    for (const OperationName& row : Operations)
        if (row.Code == code)
            return row.Name;
    return "Unknown operation code";
}
