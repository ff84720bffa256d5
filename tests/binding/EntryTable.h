// The 40 entry members of the binding with their export names, in binding
// order, and small helpers over the test libraries and the recorder.
#ifndef TAVROLIX_TESTS_BINDING_ENTRYTABLE_H
#define TAVROLIX_TESTS_BINDING_ENTRYTABLE_H

#include <dlfcn.h>

#include <string>

#include "Isam.h"
#include "recorder.h"

#define ISAM_ENTRIES(X)                                                                                 \
    X(isam_udt) X(isam) X(isam_Accelerate) X(isam_Close) X(isam_CloseAll) X(isam_Count) X(isam_Create)  \
    X(isam_CurrKeyPos) X(isam_Delete) X(isam_FileIsOpen) X(isam_FileSize) X(isam_Flush)                 \
    X(isam_GetByKeyPos) X(isam_GetDirect) X(isam_GetEqual) X(isam_GetEqualOrGreater)                    \
    X(isam_GetEqualOrLess) X(isam_GetFileDef) X(isam_GetFileVer) X(isam_GetFirst) X(isam_GetGreater)    \
    X(isam_GetLast) X(isam_GetLess) X(isam_GetNext) X(isam_GetPosition) X(isam_GetPrev) X(isam_Insert)  \
    X(isam_Integrity) X(isam_Open) X(isam_Rebuild) X(isam_Recover) X(isam_Result) X(isam_SetKeyPath)    \
    X(isam_StepFirst) X(isam_StepLast) X(isam_StepNext) X(isam_StepPrev) X(isam_TimeOut) X(isam_Update) \
    X(isam_Version)

struct EntryMember
{
    const char* name;
    void* (*get)(const CIsam& binding);
};

#define ISAM_ENTRY_ROW(member)                                                                          \
    {#member, [](const CIsam& binding) { return reinterpret_cast<void*>(binding.member); }},

const EntryMember kEntryMembers[] = {ISAM_ENTRIES(ISAM_ENTRY_ROW)};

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
