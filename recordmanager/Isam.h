// The record manager binding: loads libisam.so, binds its entry points by name,
// names result and operation codes, and closes every record file at exit.
#ifndef TAVROLIX_RECORDMANAGER_ISAM_H
#define TAVROLIX_RECORDMANAGER_ISAM_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "bstr.h"
#include "isam.h"

// The library's 40 exports, in the order they are bound: ENTRY(name, type)
// for each, the name being that of the export and of its member in CIsam. The
// one list declares the members, nulls them and binds them by name. The
// entries that no program calls are kept as untyped addresses.
#define CISAM_ENTRY_MEMBERS(ENTRY)                                                                 \
    ENTRY(isam_udt, void*)                                                                         \
    ENTRY(isam, void*)                                                                             \
    ENTRY(isam_Accelerate, void*)                                                                  \
    ENTRY(isam_Close, int (*)(int* handle))                                                        \
    ENTRY(isam_CloseAll, void*)                                                                    \
    ENTRY(isam_Count, int (*)(int* handle))                                                        \
    ENTRY(isam_Create, int (*)(BSTR* path, BSTR* definition, int* mode))                           \
    ENTRY(isam_CurrKeyPos, void*)                                                                  \
    ENTRY(isam_Delete, int (*)(int* handle))                                                       \
    ENTRY(isam_FileIsOpen, void*)                                                                  \
    ENTRY(isam_FileSize, void*)                                                                    \
    ENTRY(isam_Flush, void*)                                                                       \
    ENTRY(isam_GetByKeyPos, void*)                                                                 \
    ENTRY(isam_GetDirect, void*)                                                                   \
    ENTRY(isam_GetEqual, void*)                                                                    \
    ENTRY(isam_GetEqualOrGreater, void*)                                                           \
    ENTRY(isam_GetEqualOrLess, void*)                                                              \
    ENTRY(isam_GetFileDef, void*)                                                                  \
    ENTRY(isam_GetFileVer, void*)                                                                  \
    ENTRY(isam_GetFirst, BSTR (*)(int* handle, int* key))                                          \
    ENTRY(isam_GetGreater, void*)                                                                  \
    ENTRY(isam_GetLast, void*)                                                                     \
    ENTRY(isam_GetLess, void*)                                                                     \
    ENTRY(isam_GetNext, BSTR (*)(int* handle))                                                     \
    ENTRY(isam_GetPosition, void*)                                                                 \
    ENTRY(isam_GetPrev, void*)                                                                     \
    ENTRY(isam_Insert, int (*)(int* handle, BSTR* record))                                         \
    ENTRY(isam_Integrity, void*)                                                                   \
    ENTRY(isam_Open, int (*)(BSTR* path, int* mode))                                               \
    ENTRY(isam_Rebuild, void*)                                                                     \
    ENTRY(isam_Recover, void*)                                                                     \
    ENTRY(isam_Result, void*)                                                                      \
    ENTRY(isam_SetKeyPath, void*)                                                                  \
    ENTRY(isam_StepFirst, void*)                                                                   \
    ENTRY(isam_StepLast, void*)                                                                    \
    ENTRY(isam_StepNext, void*)                                                                    \
    ENTRY(isam_StepPrev, void*)                                                                    \
    ENTRY(isam_TimeOut, void*)                                                                     \
    ENTRY(isam_Update, void*)                                                                      \
    ENTRY(isam_Version, int (*)())

// An entry member's type as the list writes it (a function pointer type
// cannot stand before a member's name as it is).
template <class Type>
using CIsamEntry = Type;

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
    static const OperationName Operations[44];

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

    // The library's exports, one member each, named as the export.
#define CISAM_DECLARE_ENTRY(name, ...) CIsamEntry<__VA_ARGS__> name;
    CISAM_ENTRY_MEMBERS(CISAM_DECLARE_ENTRY)
#undef CISAM_DECLARE_ENTRY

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

#define CISAM_COUNT_ENTRY(name, ...) +1
static_assert(0 CISAM_ENTRY_MEMBERS(CISAM_COUNT_ENTRY) == 40,
              "the binding binds the library's 40 exports");
#undef CISAM_COUNT_ENTRY

// The one binding of each program, constructed by static initialisation.
extern CIsam Isam;

#endif
