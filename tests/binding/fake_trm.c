/*
** A stand-in record manager for the binding's tests, compiled once per variant:
**
**   FAKE_NAME           the variant's name in the recorder (required)
**   FAKE_OMIT_UDT       leave out the request entry trm_udt
**   FAKE_OMIT_REBUILD   leave out trm_Rebuild
**   FAKE_VERSION_FAILS  the version request fails (but still writes word 7)
**   FAKE_BUILD          carry a version block 2.5.7.FAKE_BUILD
**
** trm_udt answers the version request (26) with FAKE_MANAGER_VERSION in word 7
** and close-all (28) with 0; any other request returns its Word2 and writes 4242
** into its Word7, so a test can choose the result and see what comes back.
** Every other entry does nothing.
*/
#include "fake_trm.h"

#include <stddef.h>

#include "recorder.h"
#include "trm.h"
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
int trm_udt(trm_request* request)
{
    rec_add(REC_REQUEST, FAKE_NAME, request);
    switch (request->OpCode) {
    case TRM_OP_VERSION:
        request->Word7 = FAKE_MANAGER_VERSION;
#ifdef FAKE_VERSION_FAILS
        return 2;
#else
        return 0;
#endif
    case TRM_OP_CLOSEALL:
        return 0;
    default:
        request->Word7 = FAKE_WRITTEN_BACK;
        return request->Word2;
    }
}
#endif

int trm(trm_request* request) { return 0; }
int trm_Accelerate(int* handle, int* cache_kb) { return 0; }
int trm_Close(int* handle) { return 0; }
int trm_CloseAll(void) { return 0; }
int trm_Count(int* handle) { return 0; }
int trm_Create(BSTR* path, BSTR* definition, int* mode) { return 0; }
int trm_CurrKeyPos(int* handle) { return 0; }
int trm_Delete(int* handle) { return 0; }
int trm_FileIsOpen(BSTR* path) { return 0; }
int trm_FileSize(int* handle) { return 0; }
int trm_Flush(int* handle) { return 0; }
BSTR trm_GetByKeyPos(int* handle, int* key, int* position) { return NULL; }
BSTR trm_GetDirect(int* handle, int* address) { return NULL; }
BSTR trm_GetEqual(int* handle, int* key, BSTR* key_value) { return NULL; }
BSTR trm_GetEqualOrGreater(int* handle, int* key, BSTR* key_value) { return NULL; }
BSTR trm_GetEqualOrLess(int* handle, int* key, BSTR* key_value) { return NULL; }
BSTR trm_GetFileDef(int* handle) { return NULL; }
int trm_GetFileVer(int* handle) { return 0; }
BSTR trm_GetFirst(int* handle, int* key) { return NULL; }
BSTR trm_GetGreater(int* handle, int* key, BSTR* key_value) { return NULL; }
BSTR trm_GetLast(int* handle, int* key) { return NULL; }
BSTR trm_GetLess(int* handle, int* key, BSTR* key_value) { return NULL; }
BSTR trm_GetNext(int* handle) { return NULL; }
int trm_GetPosition(int* handle) { return 0; }
BSTR trm_GetPrev(int* handle) { return NULL; }
int trm_Insert(int* handle, BSTR* record) { return 0; }
int trm_Integrity(BSTR* path) { return 0; }
int trm_Open(BSTR* path, int* mode) { return 0; }
#ifndef FAKE_OMIT_REBUILD
int trm_Rebuild(BSTR* path) { return 0; }
#endif
int trm_Recover(BSTR* path) { return 0; }
int trm_Result(void) { return 0; }
int trm_SetKeyPath(int* handle, int* key) { return 0; }
BSTR trm_StepFirst(int* handle) { return NULL; }
BSTR trm_StepLast(int* handle) { return NULL; }
BSTR trm_StepNext(int* handle) { return NULL; }
BSTR trm_StepPrev(int* handle) { return NULL; }
int trm_TimeOut(int* seconds) { return 0; }
int trm_Update(int* handle, BSTR* record) { return 0; }
int trm_Version(void) { return FAKE_MANAGER_VERSION; }
