// The record of a style file, shared by both programs, and the definition
// with which a style file is created.
#ifndef TAVROLIX_RECORDMANAGER_STYLERECORD_H
#define TAVROLIX_RECORDMANAGER_STYLERECORD_H

#include <cstddef>
#include <cstdint>

#include "Isam.h"

#pragma pack(push, 1)
struct StyleRecord
{
    int32_t ID;
    char Stile[100]; // family
    char Nome[100];
    float OG_min;
    float OG_max;
    float FG_min;
    float FG_max;
    float ALC_min;
    float ALC_max;
    float IBU_min;
    float IBU_max;
    float COL_min;
    float COL_max; // 1000 or more: no upper limit
    char Corpo[100];
};
#pragma pack(pop)

static_assert(sizeof(StyleRecord) == 344, "a style record is 344 bytes");
static_assert(offsetof(StyleRecord, Nome) == 104, "style record layout");
static_assert(offsetof(StyleRecord, IBU_min) == 228, "style record layout");
static_assert(offsetof(StyleRecord, COL_min) == 236, "style record layout");
static_assert(offsetof(StyleRecord, Corpo) == 244, "style record layout");

// Key numbers walked by the programs. A look-up's mode is the key it walks: by
// ID or by Nome.
enum StyleKey
{
    kStyleKeyID = 1,
    kStyleKeyStile = 2,
    kStyleKeyNome = 3,
};

// Both programs create and open style files in this mode.
constexpr int kStyleFileMode = 1;

// What the selectors of the main program's style look-up (AppFrame::stili_data)
// copy into its two outputs: floats, the ID as an int32_t, texts as wxString;
// "-" is an output left alone. The numbers are fixed.
enum StyleSelector
{
    kStyleOG = 0,        // OG_min, OG_max
    kStyleFG = 1,        // FG_min, FG_max
    kStyleALC = 2,       // ALC_min, ALC_max
    kStyleIBU = 3,       // IBU_min, IBU_max
    kStyleCOL = 4,       // COL_min, COL_max
    kStyleID = 5,        // ID, -
    kStyleNomeStile = 6, // Nome, Stile
    kStyleCorpo = 7,     // Corpo, -
};

// The 14-key definition (423 bytes) with which a style file is created.
CIsam::FileDefinition StyleFileDefinition();

// A style without an upper colour limit stores 1000 or more in COL_max.
inline bool HasColourLimit(float colMax)
{
    return colMax < 1000.0f;
}

#endif
