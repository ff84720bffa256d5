// Layouts of the records of the reference files of hops, malts, sugars and
// yeasts. Each struct holds the fixed fields; where a record ends in a text,
// that text runs from the struct's end to the end of the record.
#ifndef TAVROLIX_CALCULATOR_REFERENCERECORDS_H
#define TAVROLIX_CALCULATOR_REFERENCERECORDS_H

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// "data//Luppoli.dat"; Sostituti follows from offset 172 to the end.
struct HopRecord
{
    int32_t ID;
    char Nome[50];
    char Utilizzo[60];
    char Origine[50];
    float ALFA_min;
    float ALFA_max;
};

// "data//Malti.dat" and "data//Zuccheri.dat"; Stili_adatti follows from
// offset 182 to the end.
struct MaltRecord
{
    int32_t ID;
    char Nome[50];
    float Colore;     // degrees Lovibond
    float Potenziale; // 1000 + gravity points; below 1000 adds no gravity
    char Caratteristiche[120];
};

// "data//Lieviti.dat"; 74 bytes, no trailing text.
struct YeastRecord
{
    int32_t ID;
    char Nome[50];
    int32_t Liquido; // 1 liquid, 0 dry
    float TEMP_min;
    float TEMP_max;
    float ATT_min;
    float ATT_max;
};

#pragma pack(pop)

static_assert(sizeof(HopRecord) == 172, "hop record layout");
static_assert(offsetof(HopRecord, ALFA_min) == 164, "hop record layout");
static_assert(sizeof(MaltRecord) == 182, "malt record layout");
static_assert(offsetof(MaltRecord, Caratteristiche) == 62, "malt record layout");
static_assert(sizeof(YeastRecord) == 74, "yeast record layout");

// Keys of the reference files. A look-up's mode is the key it walks: by ID or
// by Nome.
enum ReferenceKey
{
    kReferenceKeyID = 1,
    kReferenceKeyNome = 2,
};

// The main program opens the reference files read-only.
constexpr int kReferenceFileMode = 2;

// What the selectors of the look-ups copy into their two outputs (a number
// output is an int32_t, a float one a float, a text one a wxString; "-" is an
// output left alone). The numbers are fixed: callers and files of other
// programs use them.

// AppFrame::lup_data over HopRecord.
enum HopSelector
{
    kHopAlfa = 0,             // ALFA_min, ALFA_max
    kHopID = 1,               // ID, -
    kHopNome = 2,             // Nome, -
    kHopUtilizzo = 3,         // Utilizzo, -
    kHopOrigineSostituti = 4, // Origine, Sostituti
};

// AppFrame::malti_data over MaltRecord, for malts and sugars alike.
enum MaltSelector
{
    kMaltColorePotenziale = 0,     // Colore, Potenziale
    kMaltID = 1,                   // ID, -
    kMaltNome = 2,                 // Nome, -
    kMaltCaratteristicheStili = 3, // Caratteristiche, Stili_adatti
};

// AppFrame::liev_data over YeastRecord.
enum YeastSelector
{
    kYeastID = 0,          // ID, -
    kYeastNome = 1,        // Nome, -
    kYeastLiquido = 2,     // Liquido, -
    kYeastTemp = 3,        // TEMP_min, TEMP_max
    kYeastAttenuation = 4, // ATT_min, ATT_max
};

#endif
