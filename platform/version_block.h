/*
** The version block of a library file.
**
** A library that carries a file version embeds one VersionBlock in its data.
** The dynamic-loading layer finds it by its marker when it reads the file, so
** the version is known without loading the library.
*/
#ifndef TAVROLIX_PLATFORM_VERSION_BLOCK_H
#define TAVROLIX_PLATFORM_VERSION_BLOCK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 16 bytes, NUL included; chosen so that it does not occur by chance. */
#define VERSION_BLOCK_MARKER "@(#)ISAMVBLK:01"

typedef struct VersionBlock {
    char marker[16];      /* VERSION_BLOCK_MARKER */
    uint16_t version[4];  /* major, minor, patch, build */
} VersionBlock;

#ifdef __cplusplus
}
#endif

#endif
