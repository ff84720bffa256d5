/*
** Counted byte strings.
**
** Paths, file definitions and records cross into the record manager as counted
** byte strings. A byte string is a pointer to its first byte; the four bytes
** before it hold its length (unsigned, host order) and a NUL byte follows the
** last byte, so a byte string can also be read as a C string when it holds no
** NUL of its own.
**
** The programs and the record manager library link this same layer, so either
** side may free what the other allocated.
*/
#ifndef TAVROLIX_PLATFORM_BSTR_H
#define TAVROLIX_PLATFORM_BSTR_H

#ifdef __cplusplus
extern "C" {
#endif

typedef char* BSTR;

/*
** Allocate a byte string of len bytes. When bytes is not NULL the first len
** bytes are copied from it; otherwise the string is filled with zero bytes.
** Return NULL when memory runs out. The caller frees it with SysFreeString.
*/
BSTR SysAllocStringByteLen(const char* bytes, unsigned int len);

/*
** Return the length in bytes of a byte string, not counting the terminating
** NUL; return 0 for NULL.
*/
unsigned int SysStringByteLen(BSTR bstr);

/*
** Free a byte string made by SysAllocStringByteLen. NULL is accepted and ignored.
*/
void SysFreeString(BSTR bstr);

#ifdef __cplusplus
}
#endif

#endif
