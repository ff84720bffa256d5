// The 40 entry members of the binding with their export names, in binding
// order, and small helpers over the test libraries and the recorder.
#ifndef TAVROLIX_TESTS_BINDING_ENTRYTABLE_H
#define TAVROLIX_TESTS_BINDING_ENTRYTABLE_H

#include <dlfcn.h>

#include <string>

#include "Tsunami.h"
#include "recorder.h"

#define TSUNAMI_ENTRIES(X)                                                                         \
    X(trm_udt) X(trm) X(trm_Accelerate) X(trm_Close) X(trm_CloseAll) X(trm_Count) X(trm_Create)    \
    X(trm_CurrKeyPos) X(trm_Delete) X(trm_FileIsOpen) X(trm_FileSize) X(trm_Flush)                 \
    X(trm_GetByKeyPos) X(trm_GetDirect) X(trm_GetEqual) X(trm_GetEqualOrGreater)                   \
    X(trm_GetEqualOrLess) X(trm_GetFileDef) X(trm_GetFileVer) X(trm_GetFirst) X(trm_GetGreater)    \
    X(trm_GetLast) X(trm_GetLess) X(trm_GetNext) X(trm_GetPosition) X(trm_GetPrev) X(trm_Insert)   \
    X(trm_Integrity) X(trm_Open) X(trm_Rebuild) X(trm_Recover) X(trm_Result) X(trm_SetKeyPath)     \
    X(trm_StepFirst) X(trm_StepLast) X(trm_StepNext) X(trm_StepPrev) X(trm_TimeOut) X(trm_Update)  \
    X(trm_Version)

struct EntryMember
{
    const char* name;
    void* (*get)(const CTsunami& binding);
};

#define TSUNAMI_ENTRY_ROW(member)                                                                  \
    {#member, [](const CTsunami& binding) { return reinterpret_cast<void*>(binding.member); }},

const EntryMember kEntryMembers[] = {TSUNAMI_ENTRIES(TSUNAMI_ENTRY_ROW)};

// Whether the library file is loaded in this process (asking never loads it).
inline bool IsLoaded(const char* path)
{
    void* module = dlopen(path, RTLD_NOLOAD | RTLD_LAZY);
    if (module == nullptr)
        return false;
    dlclose(module);
    return true;
}

// The load, unload and request events of a test library, as letters L, U, R.
inline std::string EventsOf(const std::string& library)
{
    std::string kinds;
    for (int i = 0; i < rec_count(); ++i) {
        const RecEvent* event = rec_event(i);
        if (library == event->library)
            kinds += event->kind == REC_LOAD ? 'L' : event->kind == REC_UNLOAD ? 'U' : 'R';
    }
    return kinds;
}

#endif
