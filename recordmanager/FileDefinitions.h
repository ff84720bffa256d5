// Record file definitions built from a table of keys, one segment each: the
// style files, the recipe files and the reference files all have that shape.
#ifndef TAVROLIX_RECORDMANAGER_FILEDEFINITIONS_H
#define TAVROLIX_RECORDMANAGER_FILEDEFINITIONS_H

#include <cstddef>
#include <cstdint>

#include "Isam.h"

// Flags of a signed 32-bit little-endian integer key: integer order.
constexpr uint8_t kIntegerKeyFlags = 0x0F;

struct KeySegmentRow
{
    const char* name;  // the record field the segment covers
    uint8_t key;       // from 1
    uint16_t position; // record offset + 1
    uint8_t length;
    uint8_t flags;
};

// A definition with head 1, 1, count and segment i taken from rows[i].
CIsam::FileDefinition MakeFileDefinition(const KeySegmentRow* rows, size_t count);

template <size_t N>
CIsam::FileDefinition MakeFileDefinition(const KeySegmentRow (&rows)[N])
{
    static_assert(N >= 1 && N <= 128, "a definition holds 1 to 128 segments");
    return MakeFileDefinition(rows, N);
}

// The hop, malt, sugar and yeast files: key 1 the ID, key 2 the 50-byte Nome.
CIsam::FileDefinition ReferenceFileDefinition();

#endif
