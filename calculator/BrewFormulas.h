// The brewing arithmetic of Tavrolix: plain functions over plain values, with no
// toolkit, no recipe state and no record look-ups. The main window gathers the
// recipe's values, looks the ingredients up, shows its own messages and calls these.
//
// Gravities are thousandths (1050 stands for SG 1.050); gravity points are the
// gravity minus 1000. Arithmetic runs in double precision; every value returned as
// a float is rounded to single precision exactly where the program stores it, and a
// running sum held as a float is rounded after every addition, so the last digits
// of the results are part of the contract.
#ifndef TAVROLIX_CALCULATOR_BREWFORMULAS_H
#define TAVROLIX_CALCULATOR_BREWFORMULAS_H

#include <cstddef>
#include <vector>

namespace brew
{

// ---------------------------------------------------------------------------
// Hydrometer and extract

// Gravity points to add to a hydrometer reading taken at temp_c degrees Celsius
// (negative below 21 degrees; -0.0309295 at 20). Checks nothing.
float hydrometer_correction(float temp_c);

// A reading corrected to temp_c: gravity + hydrometer_correction(temp_c), rounded to
// a float. This is the corrected final gravity of the alcohol computation.
float corrected_gravity(float gravity, float temp_c);

// Degrees Plato of a gravity in thousandths: (g - 1000) / (g * 0.00383). Checks
// nothing (a gravity of 0 gives an infinity).
float gravity_to_plato(float gravity);

// ---------------------------------------------------------------------------
// Carbonation

// Volumes of CO2 left in a fermented beer at a whole temperature: 1.7, 1.65 and 1.6
// at 0, 1 and 2 degrees, then a third-order recurrence carried in double precision,
// computed afresh on each call. A temperature below 0 gives the value at 0.
double residual_co2_volumes(int temp_c);

// Grams of priming sugar per litre of beer to reach volumes_co2 at temp_c, for a
// sugar that is fermentable_pct percent fermentable. A percent of 0 divides by zero
// and yields what IEEE arithmetic gives; test priming_sugar_computable first.
float priming_sugar_grams_per_litre(int temp_c, float volumes_co2, float fermentable_pct);

// True when priming_sugar_grams_per_litre gives a finite number for these inputs;
// false for a fermentable percent of 0 (or any input that leaves no finite amount).
bool priming_sugar_computable(int temp_c, float volumes_co2, float fermentable_pct);

// Litres of krausen wort (gyle) of gyle_gravity per litre of beer to reach
// volumes_co2 at temp_c. A gyle gravity below 1000 gives a negative quantity; a gyle
// gravity of exactly 1000 divides by zero: test krausen_computable first. The weight
// of a volume of gyle is litres * gyle_gravity / 1000 kg.
float krausen_litres_per_litre(int temp_c, float volumes_co2, float gyle_gravity);

// True when the gyle has sugar to give and krausen_litres_per_litre gives a finite
// number for these inputs: false for a gyle gravity of 1000 or less (a gyle no
// denser than water, whose quantity would be infinite or negative), for a NaN
// gravity, and for any input that leaves no finite amount.
bool krausen_computable(int temp_c, float volumes_co2, float gyle_gravity);

enum class CarbonationMethod
{
    PrimingSugar,
    Krausening,
};

// The amounts of one carbonation: what the recipe's listings and reports and both
// carbonation calculators print, computed here once from plain values.
struct CarbonationAmounts
{
    // False when the method's datum leaves no amount (a sugar 0 % fermentable, a
    // gyle of gravity 1000 or less, 0 included, or NaN) or when any amount below
    // is not finite or below zero (the beer already holds more CO2 than wanted);
    // the amounts are then all 0 and must not be shown.
    bool computable;
    double per_litre;    // grams of sugar, or litres of gyle, per litre of beer
    double total;        // per_litre * litres
    double per_litre_kg; // krausening only: the weight of the gyle per litre of beer
    double total_kg;     // krausening only: the weight of all the gyle
};

// The amounts of carbonating litres of beer at temp_c to volumes_co2 by the method:
// the per-litre quantity of priming_sugar_grams_per_litre (with fermentable_pct) or
// of krausen_litres_per_litre (with gyle_gravity), times the litres, and for the
// gyle its weight, litres * gyle_gravity / 1000 kg. The datum of the other method is
// not read. Every caller passes the very floats that it shows or stores, so that
// the check and the arithmetic see one number.
CarbonationAmounts carbonation_amounts(CarbonationMethod method, int temp_c, float volumes_co2,
                                       float fermentable_pct, float gyle_gravity, double litres);

// ---------------------------------------------------------------------------
// Grain bill: gravity points and colour

enum class FermentableKind
{
    Malt,  // extract scaled by the row's efficiency
    Sugar, // all of its extract reaches the wort
};

// One row of the grain bill whose reference record was found, with the record's
// Potenziale (1000 + points per pound per US gallon) and Colore (degrees Lovibond).
struct FermentableRow
{
    FermentableKind kind;
    double kg;
    double efficiency_pct; // read for malts only
    float potenziale;
    float colore_lovibond;
};

FermentableRow malt_row(double kg, double efficiency_pct, float potenziale, float colore_lovibond);
FermentableRow sugar_row(double kg, float potenziale, float colore_lovibond);

struct GrainBill
{
    float points;     // gravity points; the caller adds 1000 to non-zero points for the OG
    float colour_mcu; // malt colour units: sum of kg * degrees Lovibond * 8.338 / litres
    float colour_srm; // the colour the program stores and shows (Morey's SRM of colour_mcu)
};

// Points and colour of the rows found, in the order the recipe lists them (malts
// first, then sugars); the caller passes over rows whose record is missing. Only a
// row whose Potenziale is at least 1000 adds gravity; every row adds colour. A volume
// of 0 litres or less yields all zeros.
GrainBill grain_bill(const std::vector<FermentableRow>& found_rows, int litres);

// Morey's SRM of a colour in malt colour units: 1.4922 * mcu^0.6859, rounded to a
// float; 0 when mcu is 0 or less (no colour to speak of, and the power is undefined
// below 0).
float morey_srm(float colour_mcu);

// ---------------------------------------------------------------------------
// Bitterness

// Formula types as the calculation menu numbers them; any other number is taken as
// Tinseth's.
enum BitternessFormula
{
    kRager = 1,
    kGaretz = 2,
    kTinseth = 3,
    kMeanOfThree = 4,
};

struct HopRow
{
    double grams;
    double alpha_pct;
    int minutes; // boil time
};

// The three sums over the hop rows, each a float rounded after every addition.
struct BitternessSums
{
    float rager;
    float garetz;
    float tinseth;
};

// True when no bitterness can be computed: no litres, no OG (og in thousandths) or
// no hop rows. The caller shows its message; bitterness_sums then gives zeros.
bool bitterness_refused(double litres, float og, std::size_t hop_rows);

// The gravity factor of the Rager and Garetz formulas: 1 + (og/1000 - 1.05) / 0.2
// above 1050, else 1; rounded to a float.
float bitterness_gravity_factor(float og);

// IBU sums of the hop rows boiled in litres of wort of gravity og (thousandths):
//   Rager:   W*A*(18.11 + 13.86*tanh((t - 31.32)/18.27)) / (10*L*F)
//   Garetz:  W*A*max(0, 8.5 + 12*tanh((t - 24)/18.27)) / (10*L*F)
//   Tinseth: (W*A*10/L) * 1.65 * 0.000125^(og/1000 - 1) * (1 - e^(-0.04 t)) / 4.15
// with W grams, A alpha acid percent, t minutes and F the gravity factor above.
// All zeros when bitterness_refused holds.
BitternessSums bitterness_sums(const std::vector<HopRow>& hops, double litres, float og);

// The bitterness of one formula type: 1 Rager, 2 Garetz, 3 Tinseth, 4 the mean of
// the three, any other type Tinseth.
float bitterness_ibu(const BitternessSums& sums, int formula_type);

// ---------------------------------------------------------------------------
// Final gravity estimate

// Result codes of the final-gravity estimate. The formula itself gives 0 or 1; the
// caller reports 3 when the recipe has no yeast and 2 when its record is missing,
// after it has tested the points (so out-of-range points win over a missing yeast).
enum FgEstimateResult
{
    kFgEstimated = 0,
    kFgPointsOutOfRange = 1,
    kFgYeastNotFound = 2,
    kFgNoYeast = 3,
};

// True for gravity points above 0 and up to 1000 (1000 included).
bool fg_points_in_range(float points);

// The two estimates from the yeast's attenuation range (percent):
//   fg_a = points * (1 - att_min_pct/100) + 1000, the higher final gravity
//   fg_b = points * (1 - att_max_pct/100) + 1000, the lower one
// each rounded to a float. Returns kFgEstimated and writes both, or
// kFgPointsOutOfRange and writes neither.
int fg_estimates(float points, float att_min_pct, float att_max_pct, float& fg_a, float& fg_b);

// ---------------------------------------------------------------------------
// Alcohol

// True when alcohol cannot be computed: no final gravity or no original gravity.
bool alcohol_refused(float fg, float og);

struct Alcohol
{
    float fg_corrected;   // fg corrected to the fermentation temperature
    float og_plato;       // OG in degrees Plato
    float fg_plato;       // corrected FG in degrees Plato
    float abw_pct;        // alcohol percent by weight
    float abv_pct;        // alcohol percent by volume
    float calories_x1000; // a thousand times the kcal per litre of beer
};

// Alcohol, extract and calories of a beer of gravities fg and og (thousandths)
// whose final gravity was read at temp_c (as stored, not truncated). The calories
// use the uncorrected fg. All zeros when alcohol_refused holds; the caller then
// writes none of its outputs.
Alcohol alcohol(float fg, float og, float temp_c);

// ---------------------------------------------------------------------------
// Grist shared out by percentage

// One row of a grist: its share of the grist in percent, its extraction efficiency
// in percent and the extract of its malt in gravity points of 1 kg in 1 litre
// (0 or less when the extract is not known).
struct GristShare
{
    int share_pct;
    double efficiency_pct;
    double points_per_kg_litre;
};

// The kilograms of grist that give a wort of gravity og (thousandths) in litres:
//   total = (og - 1000) * litres / sum(share/S * efficiency/100 * points)
// with S the sum of the shares, so that the shares count as parts of the grist
// whatever they add up to (40 and 10 share it as 80 and 20 do). Rows with a share
// of 0 or less take no part. Returns false, writing nothing, when no row has a
// share, when a row with a share has no known extract or an efficiency of 0 or
// less, or for a negative volume or a gravity below 1000.
bool grist_total_kg(const std::vector<GristShare>& rows, int litres, int og, double& total_kg);

} // namespace brew

#endif
