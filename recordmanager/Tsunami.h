// The record manager binding: loads libtrm.so, binds its entry points by name,
// names result and operation codes, and closes every record file at exit.
#ifndef TAVROLIX_RECORDMANAGER_TSUNAMI_H
#define TAVROLIX_RECORDMANAGER_TSUNAMI_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "bstr.h"
#include "trm.h"

class CTsunami
{
public:
    // The request record of the request entry trm_udt (layout of trm_request).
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
    static const ResultText Results[30];
    static const OperationName Operations[37];

    using PreCallFunction = bool (*)(UDT& request);
    using PostCallFunction = void (*)(int32_t result, UDT& request);

    // Loads "libtrm.so" with the system's usual search.
    CTsunami();
    // Loads the library at the given file name; for tests over other libraries.
    explicit CTsunami(const char* libraryFile);
    ~CTsunami();
    CTsunami(const CTsunami&) = delete;
    CTsunami& operator=(const CTsunami&) = delete;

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
    int (*RequestEntry)(trm_request* request);
    int32_t ManagerVersion;
    int32_t FileBuild;
    bool Ready;

    // The library's exports, in the order they are bound. The entries that no
    // program calls are kept as untyped addresses.
    void* trm_udt;
    void* trm;
    void* trm_Accelerate;
    int (*trm_Close)(int* handle);
    void* trm_CloseAll;
    int (*trm_Count)(int* handle);
    int (*trm_Create)(BSTR* path, BSTR* definition, int* mode);
    void* trm_CurrKeyPos;
    int (*trm_Delete)(int* handle);
    void* trm_FileIsOpen;
    void* trm_FileSize;
    void* trm_Flush;
    void* trm_GetByKeyPos;
    void* trm_GetDirect;
    void* trm_GetEqual;
    void* trm_GetEqualOrGreater;
    void* trm_GetEqualOrLess;
    void* trm_GetFileDef;
    void* trm_GetFileVer;
    BSTR (*trm_GetFirst)(int* handle, int* key);
    void* trm_GetGreater;
    void* trm_GetLast;
    void* trm_GetLess;
    BSTR (*trm_GetNext)(int* handle);
    void* trm_GetPosition;
    void* trm_GetPrev;
    int (*trm_Insert)(int* handle, BSTR* record);
    void* trm_Integrity;
    int (*trm_Open)(BSTR* path, int* mode);
    void* trm_Rebuild;
    void* trm_Recover;
    void* trm_Result;
    void* trm_SetKeyPath;
    void* trm_StepFirst;
    void* trm_StepLast;
    void* trm_StepNext;
    void* trm_StepPrev;
    void* trm_TimeOut;
    void* trm_Update;
    int (*trm_Version)();

private:
    void Load(const char* libraryFile);
};

// The layouts that cross into the library. The request record is the
// library's trm_request field for field (its address fields pointer-sized);
// the definition records are packed and little-endian.
static_assert(std::is_standard_layout<CTsunami::UDT>::value, "request record layout");
static_assert(sizeof(CTsunami::UDT) == sizeof(trm_request), "request record layout");
static_assert(offsetof(CTsunami::UDT, OpCode) == offsetof(trm_request, OpCode), "request record layout");
static_assert(offsetof(CTsunami::UDT, Word2) == offsetof(trm_request, Word2), "request record layout");
static_assert(offsetof(CTsunami::UDT, Word3) == offsetof(trm_request, Word3), "request record layout");
static_assert(offsetof(CTsunami::UDT, Word4) == offsetof(trm_request, Word4), "request record layout");
static_assert(offsetof(CTsunami::UDT, Word5) == offsetof(trm_request, Word5), "request record layout");
static_assert(offsetof(CTsunami::UDT, Word6) == offsetof(trm_request, Word6), "request record layout");
static_assert(offsetof(CTsunami::UDT, Word7) == offsetof(trm_request, Word7), "request record layout");
static_assert(sizeof(void*) != 8
                  || (offsetof(CTsunami::UDT, Word2) == 4 && offsetof(CTsunami::UDT, Word3) == 8
                      && offsetof(CTsunami::UDT, Word4) == 16 && offsetof(CTsunami::UDT, Word5) == 24
                      && offsetof(CTsunami::UDT, Word6) == 32 && offsetof(CTsunami::UDT, Word7) == 36
                      && sizeof(CTsunami::UDT) == 40),
              "request record layout on a 64-bit build");
static_assert(sizeof(void*) != 4 || sizeof(CTsunami::UDT) == 28, "request record layout on a 32-bit build");

static_assert(sizeof(CTsunami::FileSpec) == 3, "file definition head is 3 bytes");
static_assert(offsetof(CTsunami::FileSpec, NumKeySegments) == 2, "file definition head layout");
static_assert(sizeof(CTsunami::KeySegmentSpec) == 30, "a key segment is 30 bytes");
static_assert(offsetof(CTsunami::KeySegmentSpec, KeyNumber) == 25, "key segment layout");
static_assert(offsetof(CTsunami::KeySegmentSpec, Position) == 26, "key segment layout");
static_assert(offsetof(CTsunami::KeySegmentSpec, Length) == 28, "key segment layout");
static_assert(offsetof(CTsunami::KeySegmentSpec, Flags) == 29, "key segment layout");
static_assert(sizeof(CTsunami::FileDefinition) == 3843, "a file definition is 3843 bytes");
static_assert(offsetof(CTsunami::FileDefinition, Segments) == 3, "file definition layout");
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the record manager's records are little-endian"
#endif

// The one binding of each program, constructed by static initialisation.
extern CTsunami Tsunami;

#endif
