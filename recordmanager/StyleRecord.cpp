// The style file definition: one single-segment key per field.
#include "StyleRecord.h"

#include "FileDefinitions.h"

CIsam::FileDefinition StyleFileDefinition()
{
    // The colour pair has the keys 10 and 11 although the bitterness pair stands
    // before it in the record.
    static const KeySegmentRow kStyleSegments[] = {
        {"ID", 1, 1, 4, kIntegerKeyFlags}, {"Stile", 2, 5, 100, 0},    {"Nome", 3, 105, 100, 0},
        {"OG_min", 4, 205, 4, 0},          {"OG_max", 5, 209, 4, 0},   {"FG_min", 6, 213, 4, 0},
        {"FG_max", 7, 217, 4, 0},          {"ALC_min", 8, 221, 4, 0},  {"ALC_max", 9, 225, 4, 0},
        {"COL_min", 10, 237, 4, 0},        {"COL_max", 11, 241, 4, 0}, {"IBU_min", 12, 229, 4, 0},
        {"IBU_max", 13, 233, 4, 0},        {"Corpo", 14, 245, 100, 0},
    };
    return MakeFileDefinition(kStyleSegments);
}
