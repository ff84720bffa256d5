// The style file definition: one single-segment key per field.
#include "StyleRecord.h"

namespace
{
struct SegmentRow
{
    const char* name;
    uint8_t key;
    uint16_t position; // record offset + 1
    uint8_t length;
    uint8_t flags;
};

// The colour pair has the keys 10 and 11 although the bitterness pair stands
// before it in the record.
const SegmentRow kStyleSegments[] = {
    {"ID", 1, 1, 4, 0x0F},         {"Stile", 2, 5, 100, 0},    {"Nome", 3, 105, 100, 0},
    {"OG_min", 4, 205, 4, 0},      {"OG_max", 5, 209, 4, 0},   {"FG_min", 6, 213, 4, 0},
    {"FG_max", 7, 217, 4, 0},      {"ALC_min", 8, 221, 4, 0},  {"ALC_max", 9, 225, 4, 0},
    {"COL_min", 10, 237, 4, 0},    {"COL_max", 11, 241, 4, 0}, {"IBU_min", 12, 229, 4, 0},
    {"IBU_max", 13, 233, 4, 0},    {"Corpo", 14, 245, 100, 0},
};
} // namespace

CTsunami::FileDefinition StyleFileDefinition()
{
    CTsunami::FileDefinition definition;
    definition.Spec.Byte1 = 1;
    definition.Spec.Byte2 = 1;
    definition.Spec.NumKeySegments = sizeof kStyleSegments / sizeof kStyleSegments[0];
    for (size_t i = 0; i < sizeof kStyleSegments / sizeof kStyleSegments[0]; ++i) {
        CTsunami::KeySegmentSpec& segment = definition.Segments[i];
        segment.SetName(kStyleSegments[i].name);
        segment.KeyNumber = kStyleSegments[i].key;
        segment.Position = kStyleSegments[i].position;
        segment.Length = kStyleSegments[i].length;
        segment.Flags = kStyleSegments[i].flags;
    }
    return definition;
}
