// Recipes whose numbers are all finite but far beyond any brew, and the check
// that a text prints no number as an infinity or NaN: for the tests that the
// listings, the reports and the comparison sheet say instead that a quantity
// cannot be computed.
#ifndef TAVROLIX_TESTS_CALCULATOR_FARRECIPES_H
#define TAVROLIX_TESTS_CALCULATOR_FARRECIPES_H

#include <cstdint>
#include <regex>
#include <string>

#include "AppFrame.h"

namespace calc
{

enum class FarRecipe
{
    MaxLitres,        // 2147483647 litres of an ordinary grain bill
    HugeGrist,        // 1e30 kg of malt in 23 litres: an OG near 1e31, a float still
    OverflowingGrist, // 1e37 kg of malt in a litre: the OG overflows single precision
    TinyGravity,      // a stored OG of 1e-40: its degrees Plato overflow
};

struct FarRecipeCase
{
    FarRecipe recipe;
    const char* name;
    bool not_computable; // some quantity of it cannot be computed
};

inline constexpr FarRecipeCase kFarRecipes[] = {
    {FarRecipe::MaxLitres, "2147483647 litres", false},
    {FarRecipe::HugeGrist, "1e30 kg", false},
    {FarRecipe::OverflowingGrist, "1e37 kg in a litre", true},
    {FarRecipe::TinyGravity, "OG 1e-40", true},
};

// Writes the recipe over frame's reset recipe: the malt, the hop and the
// yeast of ID 1 of the fixture's record files, an FG of 1010 and 2.5 volumes
// of carbonation by tipo (0 priming sugar 100 % fermentable, 1 krausening
// with a gyle of 1050).
inline void MakeFarRecipe(AppFrame& frame, FarRecipe recipe, int32_t tipo)
{
    frame.init();
    const double malt_kg = recipe == FarRecipe::HugeGrist          ? 1e30
                           : recipe == FarRecipe::OverflowingGrist ? 1e37
                                                                   : 5.0;
    if (recipe != FarRecipe::TinyGravity) {
        frame.malto_id[0] = 1;
        frame.malto_kg[0] = malt_kg;
        frame.malto_efficienza[0] = 75.0;
        frame.n_malti = 1;
    }
    if (recipe == FarRecipe::MaxLitres)
        frame.litri = 2147483647;
    if (recipe == FarRecipe::OverflowingGrist)
        frame.litri = 1;
    if (recipe == FarRecipe::TinyGravity)
        frame.og = 1e-40f;
    frame.luppolo_id[0] = 1;
    frame.luppolo_grammi[0] = 30.0;
    frame.luppolo_alfa[0] = 5.0;
    frame.luppolo_minuti[0] = 60;
    frame.n_luppoli = 1;
    frame.lievito_id = 1;
    frame.fg = 1010.0f;
    frame.tipo_carbonazione = tipo;
    frame.co2_volumi = 2.5f;
    frame.zucchero_fermentabile = 100.0f;
    frame.og_krausen = 1050.0f;
}

// True when the text holds a number printed as an infinity or NaN ("inf",
// "-nan"...), not the same letters inside a word ("infusione").
inline bool HoldsInfOrNan(const std::string& text)
{
    static const std::regex kToken("(^|[^a-z])(inf|nan)([^a-z]|$)", std::regex::icase);
    return std::regex_search(text, kToken);
}

} // namespace calc

#endif
