// The recipe file definition: one single-segment key per field of SaveRecord.
#include "SaveRecord.h"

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

const SegmentRow kRecipeSegments[] = {
    {"ID", 1, 1, 4, 0x0F},     {"Tipo", 2, 5, 4, 0},    {"Campo0", 3, 9, 60, 0},
    {"Campo1", 4, 69, 4, 0},   {"Campo2", 5, 73, 4, 0}, {"Campo3", 6, 77, 4, 0},
    {"Campo4", 7, 81, 4, 0},   {"Campo5", 8, 85, 4, 0},
};
} // namespace

CTsunami::FileDefinition RecipeFileDefinition()
{
    CTsunami::FileDefinition definition;
    definition.Spec.Byte1 = 1;
    definition.Spec.Byte2 = 1;
    definition.Spec.NumKeySegments = sizeof kRecipeSegments / sizeof kRecipeSegments[0];
    for (size_t i = 0; i < sizeof kRecipeSegments / sizeof kRecipeSegments[0]; ++i) {
        CTsunami::KeySegmentSpec& segment = definition.Segments[i];
        segment.SetName(kRecipeSegments[i].name);
        segment.KeyNumber = kRecipeSegments[i].key;
        segment.Position = kRecipeSegments[i].position;
        segment.Length = kRecipeSegments[i].length;
        segment.Flags = kRecipeSegments[i].flags;
    }
    return definition;
}
