/*
** Dynamic loading and file version information over the system loader (dlfcn).
**
** The version information of a library is read from its file, never by loading
** it: the file is scanned for the marker of its VersionBlock, and the four
** numbers that follow the marker are the file version.
*/
#define _GNU_SOURCE
#include "dynload.h"

#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "version_block.h"

#ifndef PATH_MAX
#define PATH_MAX 4096
#endif

/* What a version-information block holds: a tag that tells a filled block from
** any other memory, and the fixed information that DynVerQueryValue hands out. */
typedef struct VersionInfoBlock {
    uint32_t tag;
    DynFixedFileInfo fixed;
} VersionInfoBlock;

#define VERSION_INFO_TAG 0x56455249u /* "VERI" */

void* DynLoadLibrary(const char* file_name)
{
    /* dlopen treats an empty name like NULL and hands back the program itself. */
    if (file_name == NULL || file_name[0] == '\0')
        return NULL;
    /* Bind every symbol now, as a Windows library is bound when it is loaded: a
    ** library with unresolved symbols fails here rather than at a later call. */
    return dlopen(file_name, RTLD_NOW | RTLD_LOCAL);
}

void* DynGetProcAddress(void* module, const char* name)
{
    if (module == NULL || name == NULL)
        return NULL;
    void* address = dlsym(module, name);
    if (address == NULL)
        return NULL;
    /* dlsym also searches the libraries that the module depends on; an export
    ** counts only when the module itself defines it. */
    struct link_map* own = NULL;
    if (dlinfo(module, RTLD_DI_LINKMAP, &own) != 0 || own == NULL)
        return NULL;
    Dl_info info;
    struct link_map* holder = NULL;
    if (dladdr1(address, &info, (void**)&holder, RTLD_DL_LINKMAP) == 0 || holder != own)
        return NULL;
    return address;
}

int DynFreeLibrary(void* module)
{
    if (module == NULL)
        return 0;
    return dlclose(module) == 0 ? 1 : 0;
}

/*
** Copy into path (PATH_MAX bytes) the file that a library file name stands for.
** Return 1 when a file was chosen, 0 otherwise.
**
**   - A name with a slash is a path and is taken as it stands.
**   - A bare name (as "libisam.so") is first matched against the modules already
**     loaded in this process, as the loader matches names: when one matches, its
**     file is the one the loader found. RTLD_NOLOAD never loads anything; it only
**     takes a reference that is dropped again at once.
**   - Otherwise the name is looked for in the executable's folder and then in
**     its parent: the run paths $ORIGIN and $ORIGIN/.. that the programs carry.
*/
static int resolve_library_file(const char* file_name, char* path)
{
    if (file_name == NULL || file_name[0] == '\0')
        return 0;
    size_t name_len = strlen(file_name);
    if (strchr(file_name, '/') != NULL) {
        if (name_len >= PATH_MAX)
            return 0;
        memcpy(path, file_name, name_len + 1);
        return 1;
    }

    void* loaded = dlopen(file_name, RTLD_NOLOAD | RTLD_LAZY);
    if (loaded != NULL) {
        struct link_map* map = NULL;
        int found = 0;
        if (dlinfo(loaded, RTLD_DI_LINKMAP, &map) == 0 && map != NULL && map->l_name != NULL
            && map->l_name[0] != '\0') {
            size_t len = strlen(map->l_name);
            if (len < PATH_MAX) {
                memcpy(path, map->l_name, len + 1);
                found = 1;
            }
        }
        dlclose(loaded);
        if (found)
            return 1;
    }

    char folder[PATH_MAX];
    ssize_t len = readlink("/proc/self/exe", folder, sizeof folder);
    if (len <= 0 || (size_t)len >= sizeof folder)
        return 0;
    folder[len] = '\0';
    for (int level = 0; level < 2; ++level) {
        char* slash = strrchr(folder, '/');
        if (slash == NULL)
            return 0;
        *slash = '\0';
        /* The executable's folder first, then its parent ("" stands for "/"). */
        int written = snprintf(path, PATH_MAX, "%s/%s", folder, file_name);
        if (written > 0 && written < PATH_MAX && access(path, R_OK) == 0)
            return 1;
    }
    return 0;
}

/*
** Scan a file for its version block. Return 1 and the four numbers when the
** marker is found with the whole block behind it, 0 otherwise.
*/
static int read_version_block(const char* path, uint16_t version[4])
{
    enum { CHUNK = 64 * 1024, KEEP = sizeof(VersionBlock) - 1 };
    static const char marker[] = VERSION_BLOCK_MARKER; /* its NUL is part of the marker */
    _Static_assert(sizeof marker == sizeof(((VersionBlock*)0)->marker), "marker fills its field");

    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return 0;
    unsigned char* buffer = malloc(KEEP + CHUNK);
    if (buffer == NULL) {
        fclose(file);
        return 0;
    }

    size_t kept = 0;
    int found = 0;
    for (;;) {
        size_t got = fread(buffer + kept, 1, CHUNK, file);
        size_t total = kept + got;
        const unsigned char* hit = memmem(buffer, total, marker, sizeof marker);
        /* Only the first marker counts. When its block runs past the bytes read so
        ** far, it lies within the tail kept below and is found again, whole. */
        if (hit != NULL && (size_t)(hit - buffer) + sizeof(VersionBlock) <= total) {
            VersionBlock block;
            memcpy(&block, hit, sizeof block);
            memcpy(version, block.version, sizeof block.version);
            found = 1;
            break;
        }
        if (got == 0)
            break;
        /* Keep the tail: a block may straddle two chunks. */
        kept = total < KEEP ? total : KEEP;
        memmove(buffer, buffer + total - kept, kept);
    }

    free(buffer);
    fclose(file);
    return found;
}

uint32_t DynGetFileVersionInfoSize(const char* file_name, uint32_t* handle)
{
    if (handle != NULL)
        *handle = 0;
    char path[PATH_MAX];
    uint16_t version[4];
    if (!resolve_library_file(file_name, path) || !read_version_block(path, version))
        return 0;
    return (uint32_t)sizeof(VersionInfoBlock);
}

int DynGetFileVersionInfo(const char* file_name, uint32_t handle, uint32_t size, void* block)
{
    (void)handle;
    if (block == NULL || size < sizeof(VersionInfoBlock))
        return 0;
    char path[PATH_MAX];
    uint16_t version[4];
    if (!resolve_library_file(file_name, path) || !read_version_block(path, version))
        return 0;
    VersionInfoBlock filled;
    filled.tag = VERSION_INFO_TAG;
    filled.fixed.FileVersionMS = (uint32_t)version[0] << 16 | version[1];
    filled.fixed.FileVersionLS = (uint32_t)version[2] << 16 | version[3];
    memcpy(block, &filled, sizeof filled);
    return 1;
}

int DynVerQueryValue(const void* block, const char* sub_block, const DynFixedFileInfo** info)
{
    if (block == NULL || sub_block == NULL || info == NULL || strcmp(sub_block, "\\") != 0)
        return 0;
    const VersionInfoBlock* filled = (const VersionInfoBlock*)block;
    if (filled->tag != VERSION_INFO_TAG)
        return 0;
    *info = &filled->fixed;
    return 1;
}
