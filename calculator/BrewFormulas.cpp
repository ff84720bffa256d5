// The brewing arithmetic of Tavrolix (see BrewFormulas.h for the contracts).
#include "BrewFormulas.h"

#include <algorithm>
#include <cmath>

namespace brew
{

namespace
{

// Rounds to single precision: the program stores its results as floats, and the
// rounding of each running sum changes the last digits of what it shows.
inline float to_float(double value)
{
    return static_cast<float>(value);
}

// Only a gyle denser than water has sugar to give: at 1000 the formula divides
// by zero, below it gives a negative volume. A NaN gravity fails the
// comparison, so it gives none either.
inline bool gyle_has_sugar(float gyle_gravity)
{
    return gyle_gravity > 1000.0f;
}

// One pound per US gallon is 0.1198257084 kg per litre: extracts are given per
// pound per gallon, recipes weigh in kg and measure in litres. The gravity terms
// carry it as this number beside a factor of 10.
constexpr double kLbPerGallonInKgPerLitreX10 = 1.198257084;
// Turns kg * degrees Lovibond / litre into malt colour units (lb * degrees / US gal).
constexpr double kMcuPerKgLovibondPerLitre = 8.338;

double rager_term(const HopRow& hop, double litres, double factor)
{
    const double utilisation_pct = 18.11 + 13.86 * std::tanh((hop.minutes - 31.32) / 18.27);
    return hop.grams * hop.alpha_pct * utilisation_pct / (10.0 * litres * factor);
}

// Garetz's curve falls below zero for the shortest boils; a hop cannot take
// bitterness away, so the utilisation stops at 0.
double garetz_term(const HopRow& hop, double litres, double factor)
{
    const double utilisation_pct =
        std::max(0.0, 8.5 + 12.0 * std::tanh((hop.minutes - 24.0) / 18.27));
    return hop.grams * hop.alpha_pct * utilisation_pct / (10.0 * litres * factor);
}

double tinseth_term(const HopRow& hop, double litres, float og)
{
    const double alpha_mg_per_litre = hop.grams * hop.alpha_pct * 10.0 / litres;
    const double bigness = 1.65 * std::pow(0.000125, og / 1000.0 - 1.0);
    const double boil_time = 1.0 - std::exp(-0.04 * hop.minutes);
    return alpha_mg_per_litre * bigness * boil_time / 4.15;
}

} // namespace

// ---------------------------------------------------------------------------
// Hydrometer and extract

float hydrometer_correction(float temp_c)
{
    const double t = temp_c;
    return to_float((-1.635388 - 0.09563998 * t + 0.007987041 * t * t + 0.000039 * t * t * t) /
                    (1.0 + 0.01687985 * t));
}

float corrected_gravity(float gravity, float temp_c)
{
    return to_float(static_cast<double>(gravity) + hydrometer_correction(temp_c));
}

float gravity_to_plato(float gravity)
{
    const double g = gravity;
    return to_float((g - 1000.0) / (g * 0.00383));
}

// ---------------------------------------------------------------------------
// Carbonation

double residual_co2_volumes(int temp_c)
{
    if (temp_c <= 0)
        return 1.7;
    if (temp_c == 1)
        return 1.65;
    if (temp_c == 2)
        return 1.6;

    double r3 = 1.7;  // r(n-3)
    double r2 = 1.65; // r(n-2)
    double r1 = 1.6;  // r(n-1)
    const int steps = temp_c - 2;
    for (int step = 0; step < steps; ++step) {
        const double next = 2.4416 * r1 - 2.1169 * r2 + 0.6681 * r3;
        // The sequence decays into a denormal that it then reproduces exactly; from
        // there on every step gives the same value, so a huge temperature need not
        // run billions of steps to reach it.
        if (next == r1 && r1 == r2 && r2 == r3)
            break;
        r3 = r2;
        r2 = r1;
        r1 = next;
    }
    return r1;
}

float priming_sugar_grams_per_litre(int temp_c, float volumes_co2, float fermentable_pct)
{
    const float missing_volumes = to_float(volumes_co2 - residual_co2_volumes(temp_c));
    return to_float(missing_volumes * 4.0 * (100.0 / fermentable_pct));
}

bool priming_sugar_computable(int temp_c, float volumes_co2, float fermentable_pct)
{
    return std::isfinite(priming_sugar_grams_per_litre(temp_c, volumes_co2, fermentable_pct));
}

float krausen_litres_per_litre(int temp_c, float volumes_co2, float gyle_gravity)
{
    const double missing_volumes = volumes_co2 - residual_co2_volumes(temp_c);
    return to_float(missing_volumes * 3.34 * 4.0 /
                    ((static_cast<double>(gyle_gravity) - 1000.0) * 7.0));
}

bool krausen_computable(int temp_c, float volumes_co2, float gyle_gravity)
{
    return gyle_has_sugar(gyle_gravity) &&
           std::isfinite(krausen_litres_per_litre(temp_c, volumes_co2, gyle_gravity));
}

CarbonationAmounts carbonation_amounts(CarbonationMethod method, int temp_c, float volumes_co2,
                                       float fermentable_pct, float gyle_gravity, double litres)
{
    const CarbonationAmounts none{false, 0.0, 0.0, 0.0, 0.0};
    CarbonationAmounts amounts{true, 0.0, 0.0, 0.0, 0.0};
    if (method == CarbonationMethod::PrimingSugar) {
        if (fermentable_pct == 0.0f)
            return none;
        amounts.per_litre = priming_sugar_grams_per_litre(temp_c, volumes_co2, fermentable_pct);
        amounts.total = amounts.per_litre * litres;
    } else {
        // None for a gyle no denser than water, and so for a gravity of 0, one
        // never entered.
        if (!gyle_has_sugar(gyle_gravity))
            return none;
        const double gravity = gyle_gravity;
        amounts.per_litre = krausen_litres_per_litre(temp_c, volumes_co2, gyle_gravity);
        amounts.total = amounts.per_litre * litres;
        amounts.per_litre_kg = amounts.per_litre * gravity / 1000.0;
        amounts.total_kg = amounts.per_litre * litres * gravity / 1000.0;
    }
    // Each amount is a quantity to add: one that is not finite, or below zero (a
    // beer that already holds more CO2 than wanted, a volume below zero), is no
    // amount at all.
    const auto quantity = [](double amount) { return std::isfinite(amount) && amount >= 0.0; };
    const bool sound = quantity(amounts.per_litre) && quantity(amounts.total) &&
                       quantity(amounts.per_litre_kg) && quantity(amounts.total_kg);
    return sound ? amounts : none;
}

// ---------------------------------------------------------------------------
// Grain bill

FermentableRow malt_row(double kg, double efficiency_pct, float potenziale, float colore_lovibond)
{
    return FermentableRow{FermentableKind::Malt, kg, efficiency_pct, potenziale, colore_lovibond};
}

FermentableRow sugar_row(double kg, float potenziale, float colore_lovibond)
{
    return FermentableRow{FermentableKind::Sugar, kg, 100.0, potenziale, colore_lovibond};
}

GrainBill grain_bill(const std::vector<FermentableRow>& found_rows, int litres)
{
    GrainBill bill{0.0f, 0.0f, 0.0f};
    // Every term divides by the volume: without one there is no gravity to give.
    if (litres <= 0)
        return bill;

    for (const FermentableRow& row : found_rows) {
        const double extract_points = static_cast<double>(row.potenziale) - 1000.0;
        // A Potenziale below 1000 marks an ingredient that colours but adds no extract.
        if (row.potenziale >= 1000.0f) {
            double points;
            if (row.kind == FermentableKind::Malt)
                points = extract_points * row.efficiency_pct * row.kg /
                         (litres * 10.0 * kLbPerGallonInKgPerLitreX10);
            else
                points = extract_points * (row.kg * 10.0) / (litres * kLbPerGallonInKgPerLitreX10);
            bill.points = to_float(bill.points + points);
        }
        bill.colour_mcu = to_float(bill.colour_mcu + row.kg * row.colore_lovibond *
                                                         kMcuPerKgLovibondPerLitre / litres);
    }
    bill.colour_srm = morey_srm(bill.colour_mcu);
    return bill;
}

float morey_srm(float colour_mcu)
{
    if (!(colour_mcu > 0.0f))
        return 0.0f;
    return to_float(1.4922 * std::pow(static_cast<double>(colour_mcu), 0.6859));
}

// ---------------------------------------------------------------------------
// Bitterness

bool bitterness_refused(double litres, float og, std::size_t hop_rows)
{
    return litres == 0.0 || og == 0.0f || hop_rows == 0;
}

float bitterness_gravity_factor(float og)
{
    if (og > 1050.0f)
        return to_float(1.0 + (og / 1000.0 - 1.05) / 0.2);
    return 1.0f;
}

BitternessSums bitterness_sums(const std::vector<HopRow>& hops, double litres, float og)
{
    BitternessSums sums{0.0f, 0.0f, 0.0f};
    if (bitterness_refused(litres, og, hops.size()))
        return sums;

    const double factor = bitterness_gravity_factor(og);
    for (const HopRow& hop : hops) {
        sums.rager = to_float(sums.rager + rager_term(hop, litres, factor));
        sums.garetz = to_float(sums.garetz + garetz_term(hop, litres, factor));
        sums.tinseth = to_float(sums.tinseth + tinseth_term(hop, litres, og));
    }
    return sums;
}

float bitterness_ibu(const BitternessSums& sums, int formula_type)
{
    switch (formula_type) {
    case kRager:
        return sums.rager;
    case kGaretz:
        return sums.garetz;
    case kMeanOfThree:
        return to_float((static_cast<double>(sums.rager) + sums.garetz + sums.tinseth) / 3.0);
    case kTinseth:
    default:
        return sums.tinseth;
    }
}

// ---------------------------------------------------------------------------
// Final gravity estimate

bool fg_points_in_range(float points)
{
    // Written as an inclusion so that a NaN counts as out of range.
    return points > 0.0f && points <= 1000.0f;
}

int fg_estimates(float points, float att_min_pct, float att_max_pct, float& fg_a, float& fg_b)
{
    if (!fg_points_in_range(points))
        return kFgPointsOutOfRange;
    fg_a = to_float(points * (1.0 - att_min_pct / 100.0) + 1000.0);
    fg_b = to_float(points * (1.0 - att_max_pct / 100.0) + 1000.0);
    return kFgEstimated;
}

// ---------------------------------------------------------------------------
// Alcohol

bool alcohol_refused(float fg, float og)
{
    return fg == 0.0f || og == 0.0f;
}

Alcohol alcohol(float fg, float og, float temp_c)
{
    Alcohol result{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    if (alcohol_refused(fg, og))
        return result;

    result.fg_corrected = corrected_gravity(fg, temp_c);
    result.og_plato = gravity_to_plato(og);
    result.fg_plato = gravity_to_plato(result.fg_corrected);

    const double original_extract = result.og_plato;
    // Balling's real extract, kept in double: only the quantities shown are floats.
    const double real_extract = 0.1808 * original_extract + 0.8192 * result.fg_plato;
    result.abw_pct =
        to_float((original_extract - real_extract) / (2.0665 - 0.010665 * original_extract));
    result.abv_pct = to_float(1.25 * result.abw_pct * og / 1000.0);
    result.calories_x1000 = to_float((4.0 * real_extract + 6.9 * result.abw_pct) * 10.0 * fg);
    return result;
}

// ---------------------------------------------------------------------------
// Grist shared out by percentage

bool grist_total_kg(const std::vector<GristShare>& rows, int litres, int og, double& total_kg)
{
    if (litres < 0 || og < 1000)
        return false;
    double shares = 0.0;
    for (const GristShare& row : rows) {
        if (row.share_pct <= 0)
            continue;
        if (!(row.points_per_kg_litre > 0.0) || !(row.efficiency_pct > 0.0))
            return false;
        shares += row.share_pct;
    }
    if (shares <= 0.0)
        return false;

    // Points that one kilogram of the grist as shared gives in one litre.
    double points_per_kg = 0.0;
    for (const GristShare& row : rows) {
        if (row.share_pct > 0)
            points_per_kg +=
                row.share_pct / shares * row.efficiency_pct / 100.0 * row.points_per_kg_litre;
    }
    const double total = (og - 1000.0) * litres / points_per_kg;
    if (!std::isfinite(total))
        return false;
    total_kg = total;
    return true;
}

} // namespace brew
