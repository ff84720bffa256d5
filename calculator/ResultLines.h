// The lines of the calculation listings, made apart from any window: each
// group of the listings appends its lines (a label and a value) and stores
// nothing but what the formulas it calls store. The results window shows them
// one per line, and the carbonation calculators append their lines the same
// way. The reports print their own lines but take their quantities from here
// (the FG estimate, the alcohol, the carbonation). The comparison sheet reads
// none of this: it shows the values that the calculations stored in the
// recipe. All of them print their numbers through QuantityText.h.
#ifndef TAVROLIX_CALCULATOR_RESULTLINES_H
#define TAVROLIX_CALCULATOR_RESULTLINES_H

#include <initializer_list>
#include <vector>

#include <wx/string.h>

#include "BrewFormulas.h"

class AppFrame;

// One line of a listing: "label: value", or the label alone when the line has
// no value.
struct ResultLine
{
    wxString label;
    wxString value;

    // The line as the results window shows it, with its line break.
    wxString Text() const;
};
using ResultLines = std::vector<ResultLine>;

// QuantitiesC (QuantityText.h) as a text: the numbers printed into a UTF-8
// format, or the text that the quantity cannot be computed when one of them is
// not finite. The value of every line that shows a computed number.
wxString QuantitiesText(const char* format, std::initializer_list<double> numbers);

// --- Quantities -----------------------------------------------------------------------

// The fermentation temperature as the lines and the carbonation formulas take
// it: cut toward zero to a whole number.
int WholeTemperature(const AppFrame& frame);

// The alcohol computation of the complete listing, the alcohol command and the
// reports: stores the alcohol by volume in abv and the corrected FG in
// fg_corretta (AppFrame::get_ALC over fg and og), and gives what it computes
// beside them.
struct AlcoholResults
{
    float alcool_peso = 0.0f; // alcohol by weight, percent
    float calorie = 0.0f;     // 1000 times the kcal per litre
    float og_plato = 0.0f;
    float fg_plato = 0.0f;
};
AlcoholResults StoreAlcohol(AppFrame& frame);

// The two FG estimates from the yeast's attenuation at these gravity points,
// stored in fg_stima_a and fg_stima_b; when they were made and no FG was
// entered, their mean becomes the recipe's FG. True when it did.
bool EstimateFG(AppFrame& frame, float points);

// The carbonation amounts of the recipe's method (tipo_carbonazione 0 priming
// sugar, any other krausening) at the whole temperature, for litri litres, from
// the stored volumes and the method's datum (brew::carbonation_amounts);
// computed, never stored.
brew::CarbonationAmounts ComputeCarbonation(const AppFrame& frame);

// --- The line groups of the listings ----------------------------------------------------

// T: the whole fermentation temperature.
void AppendTemperature(ResultLines& lines, const AppFrame& frame);
// L: the litres of wort.
void AppendLitres(ResultLines& lines, const AppFrame& frame);
// O: the stored OG.
void AppendOG(ResultLines& lines, const AppFrame& frame);
// C: the stored colour.
void AppendColour(ResultLines& lines, const AppFrame& frame);
// F: the FG estimates, made again from the stored OG into fg_stima_a and
// fg_stima_b; or the line that they could not be made.
void AppendFGEstimates(ResultLines& lines, AppFrame& frame);
// I: the stored bitterness.
void AppendIBU(ResultLines& lines, const AppFrame& frame);
// K: the carbonation block of the recipe's method. A datum that leaves no
// quantity gets the carbonation command's refusal in place of the quantity
// lines, never an infinity or "nan".
void AppendCarbonation(ResultLines& lines, const AppFrame& frame);
// A, first part: the FG (approximated when this run estimated it), the
// correction factor and the corrected FG.
void AppendFG(ResultLines& lines, const AppFrame& frame, bool fg_stimata);
// A, last five lines: alcohol by weight and volume, calories, OG and FG in
// degrees Plato.
void AppendAlcohol(ResultLines& lines, const AppFrame& frame, const AlcoholResults& alcohol);

// The refusal of the carbonation command, also the carbonation block's.
extern const wchar_t kMissingCarbonationData[];

#endif
