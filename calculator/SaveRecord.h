// The record of a recipe file, its kinds, and the definition with which a
// recipe file is created. A recipe file holds one record per value of the
// recipe, numbered from 1 in the order of writing, led by a header record that
// carries the version of the data tables the recipe was made with.
#ifndef TAVROLIX_CALCULATOR_SAVERECORD_H
#define TAVROLIX_CALCULATOR_SAVERECORD_H

#include <cstddef>
#include <cstdint>

#include "Isam.h"

#pragma pack(push, 1)
struct SaveRecord
{
    int32_t ID;        // 1, 2, 3 ... in the order of writing; key 1
    int32_t Tipo;      // the kind, SaveRecordTipo; key 2
    char Campo0[60];   // the recipe name in kind 0: at most 59 bytes and a NUL; key 3
    int32_t Campo1;    // a number or identifier of the kind; key 4
    float Campo2;      // the main value of the kind; key 5
    float Campo3;      // a second value; key 6
    uint8_t Campo4[4]; // set by no kind, read by nobody; key 7
    int32_t Campo5;    // a further number of the kind; key 8
};
#pragma pack(pop)

static_assert(sizeof(SaveRecord) == 88, "a recipe record is 88 bytes");
static_assert(offsetof(SaveRecord, Campo0) == 8, "recipe record layout");
static_assert(offsetof(SaveRecord, Campo1) == 68, "recipe record layout");
static_assert(offsetof(SaveRecord, Campo4) == 80, "recipe record layout");
static_assert(offsetof(SaveRecord, Campo5) == 84, "recipe record layout");

// The kinds of recipe record, by the value each one carries.
enum SaveRecordTipo
{
    kTipoNome = 0,                  // Campo0: nome
    kTipoLitri = 1,                 // Campo1: litri
    kTipoTempFermentazione = 2,     // Campo2: temp_fermentazione
    kTipoLuppolo = 3,               // one hop row: Campo1 id, Campo2 grams, Campo3 alpha, Campo5 minutes
    kTipoMalto = 4,                 // one malt row: Campo1 id, Campo2 kg, Campo3 efficiency
    kTipoZucchero = 5,              // one sugar row: Campo1 id, Campo2 kg
    kTipoIbu = 6,                   // Campo2: ibu
    kTipoVersione = 7,              // Campo1: versione_tabelle; always the first record
    kTipoOg = 8,                    // Campo2: og
    kTipoOgMisurata = 9,            // Campo2: og_misurata
    kTipoFg = 10,                   // Campo2: fg
    kTipoFgCorretta = 11,           // Campo2: fg_corretta
    kTipoAbv = 12,                  // Campo2: abv
    kTipoCo2Volumi = 13,            // Campo2: co2_volumi
    kTipoZuccheroFermentabile = 14, // Campo2: zucchero_fermentabile
    kTipoStileCarbonazione = 15,    // Campo1: stile_carbonazione
    kTipoRiservato = 16,            // never written; a reader refuses it
    kTipoColore = 17,               // Campo2: colore
    kTipoLievito = 18,              // Campo1 lievito_id, Campo2 lievito_quantita, Campo5 lievito_unita
    kTipoStimeFg = 19,              // Campo2 fg_stima_a, Campo3 fg_stima_b
    kTipoStile = 20,                // Campo1 stile_categoria, Campo5 stile_id
    kTipoTipoCarbonazione = 21,     // Campo1: tipo_carbonazione
    kTipoOgKrausen = 22,            // Campo2: og_krausen as a whole number
};

// Key numbers of a recipe file.
enum SaveRecordKey
{
    kSaveKeyID = 1,
};

// The 8-key definition (243 bytes) with which a recipe file is created: one
// single-segment key per field, the ID an integer key.
CIsam::FileDefinition RecipeFileDefinition();

#endif
