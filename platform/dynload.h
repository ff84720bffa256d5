/*
** Dynamic loading and file version information.
**
** A thin layer over the system loader, shaped like the operations the binding
** needs: load a library by file name, look an export up by name, unload it,
** and read a library file's version block (version_block.h) by name without
** loading it.
*/
#ifndef TAVROLIX_PLATFORM_DYNLOAD_H
#define TAVROLIX_PLATFORM_DYNLOAD_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/*
** Load a library by file name with the system's usual search (a name without
** a slash is searched as the loader does; the programs carry a run path of
** their own folder). Return the module handle, or NULL when it cannot be loaded.
*/
void* DynLoadLibrary(const char* file_name);

/* Return the address of the named export, or NULL when it is missing. */
void* DynGetProcAddress(void* module, const char* name);

/* Unload a module returned by DynLoadLibrary. Return 1 on success, 0 otherwise. */
int DynFreeLibrary(void* module);

/* The fixed version information: the four 16-bit numbers as two double words. */
typedef struct DynFixedFileInfo {
    uint32_t FileVersionMS; /* major << 16 | minor */
    uint32_t FileVersionLS; /* patch << 16 | build */
} DynFixedFileInfo;

/*
** Return the size of a block able to hold the version information of the file,
** or 0 when the file cannot be found or carries no version block. *handle is
** set to 0 (it exists for the shape of the call; handle may be NULL).
**
** Which file a name means, here and in DynGetFileVersionInfo:
**   - a name with a slash is a path, taken as it stands;
**   - a bare name (as "libisam.so") is the file of the loaded module of that
**     name, when one is loaded (matched as the loader matches names, soname
**     included), so that it is the very file DynLoadLibrary found;
**   - a bare name that is not loaded is looked for in the executable's folder,
**     then in its parent (the run paths $ORIGIN and $ORIGIN/.. of the programs).
** Nothing is loaded to answer.
*/
uint32_t DynGetFileVersionInfoSize(const char* file_name, uint32_t* handle);

/*
** Read the version information of the file into block (size bytes, as given by
** DynGetFileVersionInfoSize). Return 1 on success, 0 otherwise.
*/
int DynGetFileVersionInfo(const char* file_name, uint32_t handle, uint32_t size, void* block);

/*
** Point *info at the fixed information inside a block filled by
** DynGetFileVersionInfo; the sub-block "\\" is the root block, the only one
** known. Return 1 on success, 0 otherwise.
*/
int DynVerQueryValue(const void* block, const char* sub_block, const DynFixedFileInfo** info);

#ifdef __cplusplus
}
#endif

#endif
