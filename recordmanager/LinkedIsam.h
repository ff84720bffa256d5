// The record layer over libisam.so linked in, for the data tool and the tests
// that write record files without loading the library through a binding.
#ifndef TAVROLIX_RECORDMANAGER_LINKEDISAM_H
#define TAVROLIX_RECORDMANAGER_LINKEDISAM_H

#include "RecordFiles.h"
#include "isam.h"

inline RecordEntries LinkedIsam()
{
    RecordEntries entries;
    entries.Create = isam_Create;
    entries.Open = isam_Open;
    entries.Close = isam_Close;
    entries.Count = isam_Count;
    entries.Insert = isam_Insert;
    entries.Delete = isam_Delete;
    entries.GetFirst = isam_GetFirst;
    entries.GetNext = isam_GetNext;
    return entries;
}

#endif
