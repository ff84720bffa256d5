/*
** File definitions and key values of the record manager (internal).
**
** A file definition is the byte string given to isam_Create: a 3-byte head
** (two format bytes, both 1, and the number of key segments n) followed by n
** key segments of 30 bytes (name 25, key number 1, position 2 little-endian,
** length 1, flags 1). This file parses and checks it, and turns the bytes a
** key covers into the value the index orders by. Nothing here touches SQLite.
*/
#ifndef TAVROLIX_PLATFORM_ISAM_DEF_H
#define TAVROLIX_PLATFORM_ISAM_DEF_H

#include <stddef.h>
#include <stdint.h>

#define ISAM_DEF_HEAD 3
#define ISAM_DEF_SEGMENT 30
#define ISAM_MAX_SEGMENTS 128
#define ISAM_MAX_DEF (ISAM_DEF_HEAD + ISAM_DEF_SEGMENT * ISAM_MAX_SEGMENTS)

/* A segment with these flags is a signed 32-bit little-endian integer. */
#define ISAM_FLAGS_INT32 0x0F

/* How a key's value is stored in its index column. */
enum isam_key_kind {
    ISAM_KEY_INT,    /* one integer segment: an SQLite integer */
    ISAM_KEY_BYTES,  /* one byte segment: its bytes as they stand, a blob */
    ISAM_KEY_JOINED  /* several segments: their encoded bytes joined, a blob */
};

typedef struct isam_segment {
    uint8_t key;      /* key number, from 1 */
    uint32_t offset;  /* 0-based offset in the record */
    uint32_t length;  /* bytes */
    uint8_t flags;
} isam_segment;

typedef struct isam_key {
    int first;              /* index of its first segment */
    int count;              /* number of its segments */
    uint32_t length;        /* bytes of its value: the sum of its segments */
    enum isam_key_kind kind;
} isam_key;

typedef struct isam_def {
    unsigned char raw[ISAM_MAX_DEF];  /* the definition as given */
    size_t raw_length;
    int segment_count;
    isam_segment segments[ISAM_MAX_SEGMENTS];
    int key_count;
    isam_key keys[ISAM_MAX_SEGMENTS];  /* keys[k - 1] is key k */
    size_t min_record;               /* shortest record that covers every segment */
    uint32_t max_key_length;         /* longest key value */
} isam_def;

/*
** Check a definition and fill *def. Return 0, or the result code of the first
** fault: 12 when bytes is NULL, the length is not 3 + 30 x n or a head byte is
** not 1; 11 when n is not 1 to 128; 15 when the key numbers do not run 1, 2,
** 3 ... with the segments of one key side by side; 13 for a position of 0;
** 14 for a length of 0 or an integer segment not 4 bytes long.
*/
int isam_def_parse(const unsigned char* bytes, size_t length, isam_def* def);

/*
** Key k's integer value in a record (kind ISAM_KEY_INT). The record must be at
** least def->min_record bytes long.
*/
int32_t isam_key_int(const isam_def* def, int k, const unsigned char* record);

/*
** Key k's blob value (kinds ISAM_KEY_BYTES and ISAM_KEY_JOINED) in a record,
** written to out (keys[k - 1].length bytes). An integer segment inside a
** joined key is written big-endian with its sign bit flipped, so that byte
** order equals numeric order; byte segments are copied.
*/
void isam_key_from_record(const isam_def* def, int k, const unsigned char* record,
                         unsigned char* out);

/*
** The same for a key value given on its own: the segments' bytes side by side,
** as they stand in a record (keys[k - 1].length bytes).
*/
void isam_key_from_value(const isam_def* def, int k, const unsigned char* value,
                        unsigned char* out);

/* Read a signed 32-bit little-endian integer. */
int32_t isam_read_int32(const unsigned char* bytes);

#endif
