/*
** A stand-in record manager for the binding's tests, compiled once per variant:
**
**   FAKE_NAME           the variant's name in the recorder (required)
**   FAKE_OMIT_UDT       leave out the request entry isam_udt
**   FAKE_OMIT_REBUILD   leave out isam_Rebuild
**   FAKE_VERSION_FAILS  the version request fails (but still writes word 7)
**   FAKE_BUILD          carry a version block 2.5.7.FAKE_BUILD
**
** isam_udt answers the version request (26) with FAKE_MANAGER_VERSION in word 7
** and close-all (28) with 0; any other request returns its Word2 and writes 4242
** into its Word7, so a test can choose the result and see what comes back.
** Every other entry does nothing.
*/
#include "fake_isam.h"

#include <stddef.h>

#include "recorder.h"
#include "isam.h"
#include "version_block.h"

#ifndef FAKE_NAME
#error "FAKE_NAME names the variant"
#endif

__attribute__((constructor)) static void on_load(void)
{
    rec_add(REC_LOAD, FAKE_NAME, NULL);
}

__attribute__((destructor)) static void on_unload(void)
{
    rec_add(REC_UNLOAD, FAKE_NAME, NULL);
}

#ifdef FAKE_BUILD
__attribute__((used)) static const VersionBlock version_block = {
    VERSION_BLOCK_MARKER, {FAKE_FILE_MAJOR, FAKE_FILE_MINOR, FAKE_FILE_PATCH, FAKE_BUILD}};
#endif

#ifndef FAKE_OMIT_UDT
int isam_udt(isam_request* request)
{
    rec_add(REC_REQUEST, FAKE_NAME, request);
    switch (request->OpCode) {
    case ISAM_OP_VERSION:
        request->Word7 = FAKE_MANAGER_VERSION;
#ifdef FAKE_VERSION_FAILS
        return 2;
#else
        return 0;
#endif
    case ISAM_OP_CLOSEALL:
        return 0;
    default:
        request->Word7 = FAKE_WRITTEN_BACK;
        return request->Word2;
    }
}
#endif

int isam(isam_request* request) { return 0; }
int isam_Accelerate(int* handle, int* cache_kb) { return 0; }
int isam_Close(int* handle) { return 0; }
int isam_CloseAll(void) { return 0; }
int isam_Count(int* handle) { return 0; }
int isam_Create(BSTR* path, BSTR* definition, int* mode) { return 0; }
int isam_CurrKeyPos(int* handle) { return 0; }
int isam_Delete(int* handle) { return 0; }
int isam_FileIsOpen(BSTR* path) { return 0; }
int isam_FileSize(int* handle) { return 0; }
int isam_Flush(int* handle) { return 0; }
BSTR isam_GetByKeyPos(int* handle, int* key, int* position) { return NULL; }
BSTR isam_GetDirect(int* handle, int* address) { return NULL; }
BSTR isam_GetEqual(int* handle, int* key, BSTR* key_value) { return NULL; }
BSTR isam_GetEqualOrGreater(int* handle, int* key, BSTR* key_value) { return NULL; }
BSTR isam_GetEqualOrLess(int* handle, int* key, BSTR* key_value) { return NULL; }
BSTR isam_GetFileDef(int* handle) { return NULL; }
int isam_GetFileVer(int* handle) { return 0; }
BSTR isam_GetFirst(int* handle, int* key) { return NULL; }
BSTR isam_GetGreater(int* handle, int* key, BSTR* key_value) { return NULL; }
BSTR isam_GetLast(int* handle, int* key) { return NULL; }
BSTR isam_GetLess(int* handle, int* key, BSTR* key_value) { return NULL; }
BSTR isam_GetNext(int* handle) { return NULL; }
int isam_GetPosition(int* handle) { return 0; }
BSTR isam_GetPrev(int* handle) { return NULL; }
int isam_Insert(int* handle, BSTR* record) { return 0; }
int isam_Integrity(BSTR* path) { return 0; }
int isam_Open(BSTR* path, int* mode) { return 0; }
#ifndef FAKE_OMIT_REBUILD
int isam_Rebuild(BSTR* path) { return 0; }
#endif
int isam_Recover(BSTR* path) { return 0; }
int isam_Result(void) { return 0; }
int isam_SetKeyPath(int* handle, int* key) { return 0; }
BSTR isam_StepFirst(int* handle) { return NULL; }
BSTR isam_StepLast(int* handle) { return NULL; }
BSTR isam_StepNext(int* handle) { return NULL; }
BSTR isam_StepPrev(int* handle) { return NULL; }
int isam_TimeOut(int* seconds) { return 0; }
int isam_Update(int* handle, BSTR* record) { return 0; }
int isam_Version(void) { return FAKE_MANAGER_VERSION; }
