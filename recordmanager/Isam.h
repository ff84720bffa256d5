// The record manager binding: loads libisam.so, binds its entry points by name,
// names result and operation codes, and closes every record file at exit.
#ifndef TAVROLIX_RECORDMANAGER_ISAM_H
#define TAVROLIX_RECORDMANAGER_ISAM_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "bstr.h"
#include "isam.h"

class CIsam
{
public:
    // The request record of the request entry isam_udt (layout of isam_request).
    struct UDT
    {
        int32_t OpCode;
        int32_t Word2;
        void* Word3;
        int32_t Word4;
        void* Word5;
        int32_t Word6;
        int32_t Word7;

        UDT(int32_t opCode, int32_t word2, void* word3, int32_t word4, void* word5,
            int32_t word6, int32_t word7);
    };

#pragma pack(push, 1)
    // Head of a file definition.
    struct FileSpec
    {
        uint8_t Byte1;
        uint8_t Byte2;
        uint8_t NumKeySegments;

        FileSpec();
    };

    // One key segment of a file definition.
    struct KeySegmentSpec
    {
        char Name[25];     // NUL-padded; a 25-character name has no NUL
        uint8_t KeyNumber; // from 1
        uint16_t Position; // 1-based byte position in the record, little-endian
        uint8_t Length;
        uint8_t Flags;

        KeySegmentSpec();
        // Copies at most 25 bytes of name and pads the rest with NUL bytes.
        void SetName(const char* name);
    };

    // The file definition sent when a record file is created.
    struct FileDefinition
    {
        FileSpec Spec;
        KeySegmentSpec Segments[128];

        FileDefinition();
        // The number of leading bytes that make up the definition: 3 + 30 per
        // segment, never more than the 128 segments held.
        size_t Length() const;
    };
#pragma pack(pop)

    struct ResultText
    {
        int32_t Code;
        const char* Text;
    };
    struct OperationName
    {
        int32_t Code;
        const char* Name;
    };
    // The binding's own results, beside the record manager's codes of isam.h:
    // the library is not loaded (or an entry not bound), and a call that the
    // pre-call hook turned down.
    static constexpr int32_t kNotLoaded = 18000;
    static constexpr int32_t kCanceled = 18001;

    static const ResultText Results[30];
    static const OperationName Operations[37];

    using PreCallFunction = bool (*)(UDT& request);
    using PostCallFunction = void (*)(int32_t result, UDT& request);

    // Loads "libisam.so" with the system's usual search.
    CIsam();
    // Loads the library at the given file name; for tests over other libraries.
    explicit CIsam(const char* libraryFile);
    ~CIsam();
    CIsam(const CIsam&) = delete;
    CIsam& operator=(const CIsam&) = delete;

    bool APIReady() const;
    bool TakeAllFunctions();
    int32_t Call(UDT request);
    int32_t TraceCall(UDT& request);
    static const char* GetResult(int code);
    static const char* GetOperation(int code);

    bool Trace;
    PreCallFunction PreCallHook;
    PostCallFunction PostCallHook;
    void* Library;
    int (*RequestEntry)(isam_request* request);
    int32_t ManagerVersion;
    int32_t FileBuild;
    bool Ready;

    // The library's exports, in the order they are bound. The entries that no
    // program calls are kept as untyped addresses.
    void* isam_udt;
    void* isam;
    void* isam_Accelerate;
    int (*isam_Close)(int* handle);
    void* isam_CloseAll;
    int (*isam_Count)(int* handle);
    int (*isam_Create)(BSTR* path, BSTR* definition, int* mode);
    void* isam_CurrKeyPos;
    int (*isam_Delete)(int* handle);
    void* isam_FileIsOpen;
    void* isam_FileSize;
    void* isam_Flush;
    void* isam_GetByKeyPos;
    void* isam_GetDirect;
    void* isam_GetEqual;
    void* isam_GetEqualOrGreater;
    void* isam_GetEqualOrLess;
    void* isam_GetFileDef;
    void* isam_GetFileVer;
    BSTR (*isam_GetFirst)(int* handle, int* key);
    void* isam_GetGreater;
    void* isam_GetLast;
    void* isam_GetLess;
    BSTR (*isam_GetNext)(int* handle);
    void* isam_GetPosition;
    void* isam_GetPrev;
    int (*isam_Insert)(int* handle, BSTR* record);
    void* isam_Integrity;
    int (*isam_Open)(BSTR* path, int* mode);
    void* isam_Rebuild;
    void* isam_Recover;
    void* isam_Result;
    void* isam_SetKeyPath;
    void* isam_StepFirst;
    void* isam_StepLast;
    void* isam_StepNext;
    void* isam_StepPrev;
    void* isam_TimeOut;
    void* isam_Update;
    int (*isam_Version)();

private:
    void Load(const char* libraryFile);
};

// The layouts that cross into the library. The request record is the
// library's isam_request field for field (its address fields pointer-sized);
// the definition records are packed and little-endian.
static_assert(std::is_standard_layout<CIsam::UDT>::value, "request record layout");
static_assert(sizeof(CIsam::UDT) == sizeof(isam_request), "request record layout");
static_assert(offsetof(CIsam::UDT, OpCode) == offsetof(isam_request, OpCode), "request record layout");
static_assert(offsetof(CIsam::UDT, Word2) == offsetof(isam_request, Word2), "request record layout");
static_assert(offsetof(CIsam::UDT, Word3) == offsetof(isam_request, Word3), "request record layout");
static_assert(offsetof(CIsam::UDT, Word4) == offsetof(isam_request, Word4), "request record layout");
static_assert(offsetof(CIsam::UDT, Word5) == offsetof(isam_request, Word5), "request record layout");
static_assert(offsetof(CIsam::UDT, Word6) == offsetof(isam_request, Word6), "request record layout");
static_assert(offsetof(CIsam::UDT, Word7) == offsetof(isam_request, Word7), "request record layout");
static_assert(sizeof(void*) != 8
                  || (offsetof(CIsam::UDT, Word2) == 4 && offsetof(CIsam::UDT, Word3) == 8
                      && offsetof(CIsam::UDT, Word4) == 16 && offsetof(CIsam::UDT, Word5) == 24
                      && offsetof(CIsam::UDT, Word6) == 32 && offsetof(CIsam::UDT, Word7) == 36
                      && sizeof(CIsam::UDT) == 40),
              "request record layout on a 64-bit build");
static_assert(sizeof(void*) != 4 || sizeof(CIsam::UDT) == 28, "request record layout on a 32-bit build");

static_assert(sizeof(CIsam::FileSpec) == 3, "file definition head is 3 bytes");
static_assert(offsetof(CIsam::FileSpec, NumKeySegments) == 2, "file definition head layout");
static_assert(sizeof(CIsam::KeySegmentSpec) == 30, "a key segment is 30 bytes");
static_assert(offsetof(CIsam::KeySegmentSpec, KeyNumber) == 25, "key segment layout");
static_assert(offsetof(CIsam::KeySegmentSpec, Position) == 26, "key segment layout");
static_assert(offsetof(CIsam::KeySegmentSpec, Length) == 28, "key segment layout");
static_assert(offsetof(CIsam::KeySegmentSpec, Flags) == 29, "key segment layout");
static_assert(sizeof(CIsam::FileDefinition) == 3843, "a file definition is 3843 bytes");
static_assert(offsetof(CIsam::FileDefinition, Segments) == 3, "file definition layout");
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the record manager's records are little-endian"
#endif

// The one binding of each program, constructed by static initialisation.
extern CIsam Isam;

#endif
