/* Counted byte strings: length prefix, bytes, terminating NUL. */
#include "bstr.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#define BSTR_PREFIX sizeof(uint32_t)

BSTR SysAllocStringByteLen(const char* bytes, unsigned int len)
{
    /* Guard the size computation: prefix + bytes + NUL must not wrap. */
    if (len > UINT32_MAX - BSTR_PREFIX - 1)
        return NULL;
    char* block = malloc(BSTR_PREFIX + (size_t)len + 1);
    if (block == NULL)
        return NULL;
    uint32_t stored = len;
    memcpy(block, &stored, BSTR_PREFIX);
    char* data = block + BSTR_PREFIX;
    if (bytes != NULL)
        memcpy(data, bytes, len);
    else
        memset(data, 0, len);
    data[len] = '\0';
    return data;
}

unsigned int SysStringByteLen(BSTR bstr)
{
    if (bstr == NULL)
        return 0;
    uint32_t stored;
    memcpy(&stored, bstr - BSTR_PREFIX, BSTR_PREFIX);
    return stored;
}

void SysFreeString(BSTR bstr)
{
    if (bstr != NULL)
        free(bstr - BSTR_PREFIX);
}
