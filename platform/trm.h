/*
** The record manager library, libtrm.so.
**
** A record file holds fixed-layout records and one index per key. The file
** definition given at creation names the keys: each key is one segment of the
** record (a byte position and a length). Every key admits duplicate values;
** records with equal key values come in insertion order.
**
** Every argument is passed by address. Paths, definitions and records are
** counted byte strings (bstr.h): the caller allocates and frees those it
** passes, and frees every record it receives with SysFreeString.
**
** Result codes are those of the binding's table: 0 success, 1 not a record
** file, 2 I/O error, 3 file not open, ... (see the list in trm.c for which
** failure gives which code). Operations that return a count or a handle return
** minus a result code on failure; operations that return a record return NULL
** on failure and leave the code for trm_Result.
**
** Signatures of the entries that the programs do not call are ours; each
** states what it does below.
*/
#ifndef TAVROLIX_PLATFORM_TRM_H
#define TAVROLIX_PLATFORM_TRM_H

#include <stdint.h>

#include "bstr.h"

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define TRM_API __attribute__((visibility("default")))
#else
#define TRM_API
#endif

/*
** The request record of trm_udt. Seven fields in their order; the two address
** fields are pointer-sized, so on a 64-bit build the record is 40 bytes:
** offsets 0, 4, 8, 16, 24, 32, 36.
*/
typedef struct trm_request {
    int32_t OpCode;
    int32_t Word2;
    void* Word3;
    int32_t Word4;
    void* Word5;
    int32_t Word6;
    int32_t Word7;
} trm_request;

/* Operation codes that trm_udt understands. */
#define TRM_OP_VERSION 26
#define TRM_OP_CLOSEALL 28

/* Open modes: the programs open recipe files in 0, style files in 1 and
** ingredient files in 2. */

/* --- The entries the programs call ------------------------------------- */

TRM_API int trm_udt(trm_request* request);
TRM_API int trm_Open(BSTR* path, int* mode);
TRM_API int trm_Create(BSTR* path, BSTR* definition, int* mode);
TRM_API int trm_Close(int* handle);
TRM_API int trm_Count(int* handle);
TRM_API int trm_Insert(int* handle, BSTR* record);
TRM_API BSTR trm_GetFirst(int* handle, int* key);
TRM_API BSTR trm_GetNext(int* handle);
TRM_API int trm_Delete(int* handle);
TRM_API int trm_Version(void);

/* --- The entries that no program calls --------------------------------- */

TRM_API int trm(trm_request* request);
TRM_API int trm_Accelerate(int* handle, int* cache_kb);
TRM_API int trm_CloseAll(void);
TRM_API int trm_CurrKeyPos(int* handle);
TRM_API int trm_FileIsOpen(BSTR* path);
TRM_API int trm_FileSize(int* handle);
TRM_API int trm_Flush(int* handle);
TRM_API BSTR trm_GetByKeyPos(int* handle, int* key, int* position);
TRM_API BSTR trm_GetDirect(int* handle, int* address);
TRM_API BSTR trm_GetEqual(int* handle, int* key, BSTR* key_value);
TRM_API BSTR trm_GetEqualOrGreater(int* handle, int* key, BSTR* key_value);
TRM_API BSTR trm_GetEqualOrLess(int* handle, int* key, BSTR* key_value);
TRM_API BSTR trm_GetFileDef(int* handle);
TRM_API int trm_GetFileVer(int* handle);
TRM_API BSTR trm_GetGreater(int* handle, int* key, BSTR* key_value);
TRM_API BSTR trm_GetLast(int* handle, int* key);
TRM_API BSTR trm_GetLess(int* handle, int* key, BSTR* key_value);
TRM_API int trm_GetPosition(int* handle);
TRM_API BSTR trm_GetPrev(int* handle);
TRM_API int trm_Integrity(BSTR* path);
TRM_API int trm_Rebuild(BSTR* path);
TRM_API int trm_Recover(BSTR* path);
TRM_API int trm_Result(void);
TRM_API int trm_SetKeyPath(int* handle, int* key);
TRM_API BSTR trm_StepFirst(int* handle);
TRM_API BSTR trm_StepLast(int* handle);
TRM_API BSTR trm_StepNext(int* handle);
TRM_API BSTR trm_StepPrev(int* handle);
TRM_API int trm_TimeOut(int* seconds);
TRM_API int trm_Update(int* handle, BSTR* record);

#ifdef __cplusplus
}
#endif

#endif
