// The two recipes of the recipe save kill tests: the old one that the file
// holds before the save, and the new one that the killed save writes. The
// child process that saves and the test that checks fill them alike.
#ifndef TAVROLIX_TESTS_CALCULATOR_KILLRECIPES_H
#define TAVROLIX_TESTS_CALCULATOR_KILLRECIPES_H

#include <cstring>

#include "AppFrame.h"

namespace calc
{

enum class KillRecipe { Old, New };

// The rows of each list: the old recipe has more of them than the new one.
constexpr int kOldRecipeRows[3] = {10, 8, 4};
constexpr int kNewRecipeRows[3] = {3, 2, 1};

// Resets the recipe and fills it with one of the two.
inline void FillKillRecipe(AppFrame& frame, KillRecipe which)
{
    frame.init();
    // What the text tables would give, which the child process does not read.
    frame.versione_tabelle = 2;
    const bool fresh = which == KillRecipe::New;
    const int* rows = fresh ? kNewRecipeRows : kOldRecipeRows;
    std::strcpy(frame.nome, fresh ? "Nuova ricetta" : "Vecchia ricetta");
    frame.litri = fresh ? 25 : 18;
    for (int i = 0; i < rows[0]; ++i) {
        frame.luppolo_id[i] = i + 1;
        frame.luppolo_grammi[i] = (fresh ? 30.5 : 12.0) + i;
        frame.luppolo_alfa[i] = 4.5;
        frame.luppolo_minuti[i] = 60 - 5 * i;
    }
    for (int i = 0; i < rows[1]; ++i) {
        frame.malto_id[i] = i + 1;
        frame.malto_kg[i] = (fresh ? 3.25 : 0.5) + i;
        frame.malto_efficienza[i] = 75.0;
    }
    for (int i = 0; i < rows[2]; ++i) {
        frame.zucchero_id[i] = 1001 + i;
        frame.zucchero_kg[i] = fresh ? 0.4 : 0.1;
    }
    frame.n_luppoli = rows[0];
    frame.n_malti = rows[1];
    frame.n_zuccheri = rows[2];
    frame.og = fresh ? 1062.0f : 1044.0f;
    frame.fg = fresh ? 1014.0f : 1009.0f;
    frame.ibu = fresh ? 48.0f : 22.0f;
}

// The records a save of the recipe writes: 19 and one per row.
inline int KillRecipeRecords(KillRecipe which)
{
    const int* rows = which == KillRecipe::New ? kNewRecipeRows : kOldRecipeRows;
    return 19 + rows[0] + rows[1] + rows[2];
}

} // namespace calc

#endif
