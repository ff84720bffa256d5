// Record file definitions from key tables.
#include "FileDefinitions.h"

// Copies rows[i] into segment i for each i below count, in order; count must stay within the 128
// segments a definition holds, since NumKeySegments keeps it in one byte.
CIsam::FileDefinition MakeFileDefinition(const KeySegmentRow* rows, size_t count)
{
    CIsam::FileDefinition definition;
    definition.Spec.Byte1 = 1;
    definition.Spec.Byte2 = 1;
    definition.Spec.NumKeySegments = static_cast<uint8_t>(count);
    for (size_t i = 0; i < count; ++i) {
        CIsam::KeySegmentSpec& segment = definition.Segments[i];
        segment.SetName(rows[i].name);
        segment.KeyNumber = rows[i].key;
        segment.Position = rows[i].position;
        segment.Length = rows[i].length;
        segment.Flags = rows[i].flags;
    }
    return definition;
}

CIsam::FileDefinition ReferenceFileDefinition()
{
    // Positions are offset plus one: key 1 is the integer at offsets 0 to 3, key 2 the 50 bytes
    // from offset 4.
    static const KeySegmentRow kReferenceSegments[] = {
        {"ID", 1, 1, 4, kIntegerKeyFlags},
        {"Nome", 2, 5, 50, 0},
    };
    return MakeFileDefinition(kReferenceSegments);
}
