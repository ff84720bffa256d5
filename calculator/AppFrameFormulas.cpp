// The brewing formulas of the main window: they gather the recipe's values,
// look the ingredients and the yeast up in their record files, tell the user
// when a value is missing, and leave the arithmetic to BrewFormulas.
#include "AppFrame.h"

#include <vector>

#include <wx/msgdlg.h>

#include "BrewFormulas.h"
#include "IngredientLists.h"
#include "ReferenceRecords.h"

namespace
{
// True when a list of fermentables has rows by its count.
bool HasFermentables(const AppFrame& frame)
{
    for (const IngredientTable* list : kIngredientLists)
        if (list->kind == IngredientTable::kFermentable && frame.*list->count != 0)
            return true;
    return false;
}
} // namespace

double co2_residua(int temp_c)
{
    return brew::residual_co2_volumes(temp_c);
}

// Returns the extract points and sets colore_srm by reference. When no fermentable list has rows,
// it says so and returns 0 with the colour also set to 0, so a caller never reads an old colour.
float AppFrame::OG_US(float& colore_srm)
{
    if (!HasFermentables(*this)) {
        wxMessageBox(wxString(L"Per calcolare l'OG c'\u00e8 bisogno almeno di un ingrediente "
                              L"fermentabile!!!"),
                     "Calcolo OG", wxOK | wxICON_INFORMATION, this);
        // The colour is zeroed on this path too, because the caller keeps whatever it finds in
        // colore_srm.
        colore_srm = 0.0f;
        return 0.0f;
    }

    // Rows whose record is missing are passed over without a word.
    std::vector<brew::FermentableRow> found;
    // Only capacity is reserved here: rows whose record is missing are skipped, so found can end
    // up shorter than this count.
    found.reserve(static_cast<size_t>(RowsOfKind(*this, IngredientTable::kFermentable)));
    for (const IngredientTable* list : kIngredientLists) {
        if (list->kind != IngredientTable::kFermentable)
            continue;
        for (int i = 0; i < RowsInUse(*this, *list); ++i) {
            float colore = 0.0f, potenziale = 0.0f;
            // The selector kMaltColorePotenziale copies colour into the first output and potential
            // into the second, so the two addresses must be passed in this order.
            if (!list->lookUp(*this, &(this->*list->ids)[i], kReferenceKeyID, kMaltColorePotenziale,
                              &colore, &potenziale))
                continue;
            // A list without efficiencies gives all of its extract.
            const double kg = (this->*list->quantity)[i];
            // A null efficiency member marks a list without per-row efficiencies. Its rows go
            // through sugar_row, which takes no efficiency.
            if (list->efficiency)
                found.push_back(
                    brew::malt_row(kg, (this->*list->efficiency)[i], potenziale, colore));
            else
                found.push_back(brew::sugar_row(kg, potenziale, colore));
        }
    }

    // The grain bill is computed for the recipe's litres. With every record missing, found is
    // empty and the result is left to grain_bill.
    const brew::GrainBill bill = brew::grain_bill(found, litri);
    colore_srm = bill.colour_srm;
    return bill.points;
}

// Returns the bitterness from the listed hops. When bitterness_refused rejects the litres, the
// gravity or a zero hop count, it shows the message and returns 0.
float AppFrame::get_IBU(int tipo, double litri_mosto, float og_mosto)
{
    // The same hop count serves as the refusal test and as the reserved size of rows, which
    // receives exactly one entry per row in use.
    const auto hops = static_cast<size_t>(RowsOfKind(*this, IngredientTable::kHop));
    if (brew::bitterness_refused(litri_mosto, og_mosto, hops)) {
        wxMessageBox(wxString(L"Per poter calcolare le IBU (unit\u00e0 di amaro) \u00e8 necessario "
                              L"aver\ncalcolato in precedenza la OG, che sia stato impostato il "
                              L"numero di litri\n ed inoltre che vi sia del luppolo nella "
                              L"ricetta!!!!"),
                     "Calcolo IBU", wxOK | wxICON_INFORMATION, this);
        return 0.0f;
    }

    // The bitterness uses the rows' own alpha acid: nothing is looked up.
    std::vector<brew::HopRow> rows;
    rows.reserve(hops);
    for (const IngredientTable* list : kIngredientLists)
        if (list->kind == IngredientTable::kHop)
            for (int i = 0; i < RowsInUse(*this, *list); ++i)
                rows.push_back(brew::HopRow{(this->*list->quantity)[i], (this->*list->alpha)[i],
                                            (this->*list->minutes)[i]});
    // The per-row sums are computed once for the wort's litres and gravity; tipo then chooses how
    // bitterness_ibu turns them into IBU.
    return brew::bitterness_ibu(brew::bitterness_sums(rows, litri_mosto, og_mosto), tipo);
}

// Returns a status code and writes fg_a and fg_b only through fg_estimates. On every early return
// both outputs keep what the caller put in them.
int AppFrame::CalcFG(float punti, float& fg_a, float& fg_b)
{
    // The checks run in a fixed order: points range, then a chosen yeast, then its record. A call
    // with both a bad range and no yeast reports only the range.
    if (!brew::fg_points_in_range(punti))
        return brew::kFgPointsOutOfRange;
    if (lievito_id == 0)
        return brew::kFgNoYeast;
    float att_min = 0.0f, att_max = 0.0f;
    // kYeastAttenuation copies ATT_min into att_min and ATT_max into att_max.
    if (!liev_data(&lievito_id, kReferenceKeyID, kYeastAttenuation, &att_min, &att_max))
        return brew::kFgYeastNotFound;
    return brew::fg_estimates(punti, att_min, att_max, fg_a, fg_b);
}

// When alcohol_refused rejects the gravities, it shows the message and returns 0, and all five
// outputs are left untouched.
float AppFrame::get_ALC(float& alcool_peso, float& calorie, float& og_plato, float& fg_plato,
                        float& fg_corr, float fg_mosto, float og_mosto)
{
    if (brew::alcohol_refused(fg_mosto, og_mosto)) {
        wxMessageBox(wxString(L"Per calcolare la gradazione alcolica si deve calcolare\nprima la OG "
                              L"ed inoltre si deve introdurre la FG!!!!"),
                     "Calcolo Alcool", wxOK | wxICON_INFORMATION, this);
        return 0.0f;
    }

    // The reading was taken at the fermentation temperature as stored.
    const brew::Alcohol result = brew::alcohol(fg_mosto, og_mosto, temp_fermentazione);
    fg_corr = result.fg_corrected;
    alcool_peso = result.abw_pct;
    calorie = result.calories_x1000;
    og_plato = result.og_plato;
    fg_plato = result.fg_plato;
    return result.abv_pct;
}

float AppFrame::Plato(float gravity) const
{
    return brew::gravity_to_plato(gravity);
}

float AppFrame::corr(float temp_c) const
{
    return brew::hydrometer_correction(temp_c);
}

float AppFrame::Carbonazione(int temp_c, float volumi_co2, float fermentabile_pct) const
{
    return brew::priming_sugar_grams_per_litre(temp_c, volumi_co2, fermentabile_pct);
}

float AppFrame::Krausening(int temp_c, float volumi_co2, float og_gyle) const
{
    return brew::krausen_litres_per_litre(temp_c, volumi_co2, og_gyle);
}
