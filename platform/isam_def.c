/* File definitions of the record manager: parsing, checking, key values. */
#include "isam_def.h"

#include <string.h>

#include "isam.h"

/* Assembles the four bytes least significant first in an unsigned value, so that the shifts stay
   defined, then reinterprets the result as signed. */
int32_t isam_read_int32(const unsigned char* bytes)
{
    uint32_t u = (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16
                 | (uint32_t)bytes[3] << 24;
    return (int32_t)u;
}

int isam_def_parse(const unsigned char* bytes, size_t length, isam_def* def)
{
    if (bytes == NULL || length < ISAM_DEF_HEAD)
        return ISAM_BAD_DEFINITION;
    int n = bytes[2];
    if (n < 1 || n > ISAM_MAX_SEGMENTS)
        return ISAM_BAD_SEGMENT_COUNT;
    /* The length must match the head plus n whole segments exactly: n = 2 needs 3 + 60 = 63 bytes,
       and 62 or 64 bytes is refused. */
    if (length != (size_t)ISAM_DEF_HEAD + (size_t)ISAM_DEF_SEGMENT * (size_t)n)
        return ISAM_BAD_DEFINITION;
    if (bytes[0] != 1 || bytes[1] != 1)
        return ISAM_BAD_DEFINITION;

    memset(def, 0, sizeof *def);
    memcpy(def->raw, bytes, length);
    def->raw_length = length;
    def->segment_count = n;

    for (int i = 0; i < n; i++) {
        /* Within each 30-byte segment, bytes 0 to 24 are the name and are not read here; 25 is the
           key number, 26 and 27 the position and 28 the length. */
        const unsigned char* s = bytes + ISAM_DEF_HEAD + ISAM_DEF_SEGMENT * i;
        uint8_t key = s[25];
        uint32_t position = (uint32_t)s[26] | (uint32_t)s[27] << 8;
        uint32_t seg_length = s[28];
        uint8_t flags = s[29];

        /* Keys are numbered from 1 without gaps, and the segments of one key
           stand together, so that key k is one run of segments. */
        int expected_new = def->key_count + 1;
        /* A segment may open the next key (key_count + 1) or continue the current one, but only
           once some key exists. Key numbers 1, 1, 2 pass; 1, 3 fails; 2 as the first key fails. */
        if (key != expected_new && (key != def->key_count || def->key_count == 0))
            return ISAM_INCONSISTENT_SEGMENTS;
        if (position == 0)
            return ISAM_BAD_SEGMENT_POSITION;
        if (seg_length == 0)
            return ISAM_BAD_SEGMENT_LENGTH;
        if (flags == ISAM_FLAGS_INT32 && seg_length != 4)
            return ISAM_BAD_SEGMENT_LENGTH;

        isam_segment* seg = &def->segments[i];
        seg->key = key;
        /* The definition counts positions from 1, so position 1 is record offset 0. */
        seg->offset = position - 1;
        seg->length = seg_length;
        seg->flags = flags;

        if (key == expected_new) {
            def->key_count = key;
            def->keys[key - 1].first = i;
        }
        isam_key* k = &def->keys[key - 1];
        k->count++;
        k->length += seg_length;

        /* For example, position 5 with length 4 gives offset 4 and end 8, so any record shorter
           than 8 bytes cannot cover this segment. */
        size_t end = (size_t)seg->offset + seg_length;
        if (end > def->min_record)
            def->min_record = end;
    }

    for (int k = 0; k < def->key_count; k++) {
        isam_key* key = &def->keys[k];
        /* Only a single-segment key keeps its native form; any key of two or more segments becomes
           a joined blob. */
        if (key->count > 1)
            key->kind = ISAM_KEY_JOINED;
        else if (def->segments[key->first].flags == ISAM_FLAGS_INT32)
            key->kind = ISAM_KEY_INT;
        else
            key->kind = ISAM_KEY_BYTES;
        if (key->length > def->max_key_length)
            def->max_key_length = key->length;
    }
    return ISAM_OK;
}

int32_t isam_key_int(const isam_def* def, int k, const unsigned char* record)
{
    /* k counts from 1. Only the key's first segment is read, which is its only segment when the
       kind is ISAM_KEY_INT. */
    const isam_segment* seg = &def->segments[def->keys[k - 1].first];
    return isam_read_int32(record + seg->offset);
}

/* Append one segment's bytes in the order the index compares them. */
static unsigned char* encode_segment(const isam_segment* seg, const unsigned char* src,
                                     unsigned char* out)
{
    if (seg->flags == ISAM_FLAGS_INT32) {
        /* Flipping the sign bit maps -1 to 0x7FFFFFFF and 0 to 0x80000000. Written most
           significant byte first, these then compare bytewise in numeric order. */
        uint32_t u = (uint32_t)isam_read_int32(src) ^ 0x80000000u;
        out[0] = (unsigned char)(u >> 24);
        out[1] = (unsigned char)(u >> 16);
        out[2] = (unsigned char)(u >> 8);
        out[3] = (unsigned char)u;
    } else {
        memcpy(out, src, seg->length);
    }
    return out + seg->length;
}

void isam_key_from_record(const isam_def* def, int k, const unsigned char* record,
                         unsigned char* out)
{
    const isam_key* key = &def->keys[k - 1];
    /* A single byte segment is copied unchanged; only segments with the integer flags are
       re-encoded. */
    if (key->kind == ISAM_KEY_BYTES) {
        const isam_segment* seg = &def->segments[key->first];
        memcpy(out, record + seg->offset, seg->length);
        return;
    }
    for (int i = 0; i < key->count; i++) {
        const isam_segment* seg = &def->segments[key->first + i];
        out = encode_segment(seg, record + seg->offset, out);
    }
}

void isam_key_from_value(const isam_def* def, int k, const unsigned char* value,
                        unsigned char* out)
{
    const isam_key* key = &def->keys[k - 1];
    for (int i = 0; i < key->count; i++) {
        const isam_segment* seg = &def->segments[key->first + i];
        out = encode_segment(seg, value, out);
        /* The given value packs the key's segments back to back, so each segment's bytes begin
           where the previous segment's length ends. */
        value += seg->length;
    }
}
