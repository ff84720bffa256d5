// Tests of the brewing arithmetic. Expected values were worked out by hand
// computation apart from this code (double precision with the same float
// roundings); they are compared to about one part in a million.
#include "BrewFormulas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{

constexpr double kRelative = 1e-6;

// Relative tolerance, with a small absolute floor so that an expected 0 must be 0
// up to rounding noise.
double tolerance(double expected)
{
    return std::max(std::fabs(expected) * kRelative, 1e-9);
}

struct ValueCase
{
    std::string name;
    std::function<double()> compute;
    double expected;
};

void check_values(const std::vector<ValueCase>& cases)
{
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.compute(), c.expected, tolerance(c.expected));
    }
}

// ---------------------------------------------------------------------------

TEST(Hydrometer, CorrectionPlatoAndCorrectedReading)
{
    using namespace brew;
    check_values({
        {"corr(0)", [] { return hydrometer_correction(0.0f); }, -1.635388},
        {"corr(15)", [] { return hydrometer_correction(15.0f); }, -0.9106930},
        {"corr(20)", [] { return hydrometer_correction(20.0f); }, -0.03092949},
        {"corr(25)", [] { return hydrometer_correction(25.0f); }, 1.107519},
        {"corr(30)", [] { return hydrometer_correction(30.0f); }, 2.480590},
        // The stored temperature is used as it is, not truncated.
        {"corr(20.7)", [] { return hydrometer_correction(20.7f); }, 0.1134951},
        {"1012 read at 20", [] { return corrected_gravity(1012.0f, 20.0f); }, 1011.96906},
        {"Plato(1000)", [] { return gravity_to_plato(1000.0f); }, 0.0},
        {"Plato(1010)", [] { return gravity_to_plato(1010.0f); }, 2.585115},
        {"Plato(1050)", [] { return gravity_to_plato(1050.0f); }, 12.43317},
        {"Plato(1080)", [] { return gravity_to_plato(1080.0f); }, 19.34049},
    });
}

TEST(Hydrometer, CorrectionChangesSignAboveTwentyDegrees)
{
    EXPECT_LT(brew::hydrometer_correction(20.0f), 0.0f);
    EXPECT_GT(brew::hydrometer_correction(21.0f), 0.0f);
}

// ---------------------------------------------------------------------------

TEST(ResidualCo2, StartingValuesAreExact)
{
    EXPECT_EQ(brew::residual_co2_volumes(0), 1.7);
    EXPECT_EQ(brew::residual_co2_volumes(1), 1.65);
    EXPECT_EQ(brew::residual_co2_volumes(2), 1.6);
}

TEST(ResidualCo2, RecurrenceValues)
{
    struct Case
    {
        int temp_c;
        double volumes;
    };
    const Case cases[] = {
        {3, 1.549445},   {4, 1.498450},   {10, 1.215203},  {15, 1.027966},
        {20, 0.8677084}, {25, 0.7322887}, {30, 0.6183830},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temp_c);
        EXPECT_NEAR(brew::residual_co2_volumes(c.temp_c), c.volumes, tolerance(c.volumes));
    }
}

TEST(ResidualCo2, BelowZeroTakesTheValueAtZero)
{
    for (int temp_c : {-1, -2, -3, -40, INT_MIN}) {
        SCOPED_TRACE(temp_c);
        EXPECT_EQ(brew::residual_co2_volumes(temp_c), 1.7);
    }
}

TEST(ResidualCo2, HugeTemperatureEndsAtTheRecurrenceLimit)
{
    // The recurrence settles on a tiny positive value and stays there; the largest
    // temperature must reach it without overflowing a step counter. How long it
    // takes (at once, rather than after billions of steps) is a figure of the
    // recipe commands' benchmark.
    const double limit = brew::residual_co2_volumes(100000);
    EXPECT_GT(limit, 0.0);
    EXPECT_LT(limit, 1e-300);
    EXPECT_EQ(brew::residual_co2_volumes(INT_MAX), limit);
}

// ---------------------------------------------------------------------------

TEST(Carbonation, PrimingSugarAndKrausen)
{
    using namespace brew;
    check_values({
        {"sugar 20C 2.5 vol 100%", [] { return priming_sugar_grams_per_litre(20, 2.5f, 100.0f); },
         6.529166},
        {"sugar 20C 2.5 vol 90%", [] { return priming_sugar_grams_per_litre(20, 2.5f, 90.0f); },
         7.254629},
        {"gyle 1050", [] { return krausen_litres_per_litre(20, 2.5f, 1050.0f); }, 0.06230690},
        {"gyle 1040", [] { return krausen_litres_per_litre(20, 2.5f, 1040.0f); }, 0.07788362},
        // A gyle lighter than water gives a negative quantity.
        {"gyle 990", [] { return krausen_litres_per_litre(20, 2.5f, 990.0f); }, -0.3115345},
    });
}

TEST(Carbonation, BelowZeroDegreesCountsAsZero)
{
    EXPECT_EQ(brew::priming_sugar_grams_per_litre(-5, 2.5f, 100.0f),
              brew::priming_sugar_grams_per_litre(0, 2.5f, 100.0f));
    EXPECT_EQ(brew::krausen_litres_per_litre(-5, 2.5f, 1050.0f),
              brew::krausen_litres_per_litre(0, 2.5f, 1050.0f));
}

// The amounts of one carbonation, as the listings, the reports and the
// calculators print them: computed from the datum of the method alone, and
// none at all when any of them would not be finite or would be below zero.
TEST(Carbonation, AmountsOfEitherMethodOrNone)
{
    using brew::CarbonationMethod;
    struct Case
    {
        const char* name;
        brew::CarbonationAmounts amounts;
        bool computable;
        const char* printed; // per litre, total, per litre kg, total kg
    };
    // At 20 degrees to 2.5 volumes; each passes the other method's datum at a
    // value that method could not compute with, which must not be read.
    const auto sugar = [](float fermentable_pct, double litres) {
        return brew::carbonation_amounts(CarbonationMethod::PrimingSugar, 20, 2.5f, fermentable_pct,
                                         1000.0f, litres);
    };
    const auto gyle = [](float gyle_gravity, double litres) {
        return brew::carbonation_amounts(CarbonationMethod::Krausening, 20, 2.5f, 0.0f,
                                         gyle_gravity, litres);
    };
    const auto cold = [](CarbonationMethod method, float volumes_co2) {
        return brew::carbonation_amounts(method, 2, volumes_co2, 100.0f, 1050.0f, 23);
    };
    const char* const kNone = "0.000000 0.000000 0.000000 0.000000";
    const Case cases[] = {
        {"sugar", sugar(100.0f, 23), true, "6.529166 150.170823 0.000000 0.000000"},
        {"gyle", gyle(1050.0f, 23), true, "0.062307 1.433059 0.065422 1.504712"},
        {"sugar 0%", sugar(0.0f, 23), false, kNone},
        {"sugar 1e-40%", sugar(1e-40f, 23), false, kNone},
        {"gyle 0", gyle(0.0f, 23), false, kNone},
        // A gyle no denser than water has no sugar to give: none, never a
        // negative amount.
        {"gyle 800", gyle(800.0f, 23), false, kNone},
        {"gyle 900", gyle(900.0f, 23), false, kNone},
        {"gyle 999", gyle(999.0f, 23), false, kNone},
        {"gyle 999.99", gyle(999.99f, 23), false, kNone},
        {"gyle just below 1000", gyle(std::nextafter(1000.0f, 0.0f), 23), false, kNone},
        {"gyle NaN", gyle(std::numeric_limits<float>::quiet_NaN(), 23), false, kNone},
        {"gyle 1000", gyle(1000.0f, 23), false, kNone},
        // The least gravity above 1000 that single precision holds: a large
        // amount, but finite.
        {"gyle just above 1000", gyle(std::nextafter(1000.0f, 2000.0f), 1), true, nullptr},
        {"gyle for 2147483647 litres", gyle(1050.0f, 2147483647.0), true, nullptr},
        // A total beyond the double range.
        {"sugar for 1e308 litres", sugar(100.0f, 1e308), false, kNone},
        {"sugar for -5 litres", sugar(100.0f, -5), false, kNone},
        // At 2 degrees a beer holds 1.6 volumes: to 1.6 (as a float, a hair
        // above) it needs next to nothing, and no amount takes it down to 1.5.
        {"sugar to the CO2 the beer holds", cold(CarbonationMethod::PrimingSugar, 1.6f), true,
         nullptr},
        {"sugar below the CO2 the beer holds", cold(CarbonationMethod::PrimingSugar, 1.5f), false,
         kNone},
        {"gyle below the CO2 the beer holds", cold(CarbonationMethod::Krausening, 1.5f), false,
         kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const brew::CarbonationAmounts& a = c.amounts;
        EXPECT_EQ(a.computable, c.computable);
        for (double amount : {a.per_litre, a.total, a.per_litre_kg, a.total_kg})
            EXPECT_TRUE(std::isfinite(amount)) << amount;
        if (c.printed != nullptr) {
            char printed[128];
            std::snprintf(printed, sizeof printed, "%f %f %f %f", a.per_litre, a.total,
                          a.per_litre_kg, a.total_kg);
            EXPECT_STREQ(printed, c.printed);
        }
    }
}

// A quantity that the formula cannot give (a divisor of zero) or that the
// gyle cannot give (a gravity not above 1000) is reported, not computed; and
// the amounts of a gyle are computable exactly when krausen_computable says so.
TEST(Carbonation, WhatCannotBeGivenIsReportedNotComputed)
{
    struct Case
    {
        const char* name;
        bool computable;
        bool expected;
    };
    const float at_20_degrees = static_cast<float>(brew::residual_co2_volumes(20));
    const Case cases[] = {
        {"sugar 100%", brew::priming_sugar_computable(20, 2.5f, 100.0f), true},
        {"sugar 1%", brew::priming_sugar_computable(20, 2.5f, 1.0f), true},
        {"sugar 0%", brew::priming_sugar_computable(20, 2.5f, 0.0f), false},
        {"sugar -0%", brew::priming_sugar_computable(20, 2.5f, -0.0f), false},
        {"sugar tiny %", brew::priming_sugar_computable(20, 2.5f, 1e-40f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.computable, c.expected);
    }

    struct GyleCase
    {
        const char* name;
        float gravity;
        float volumes;
        bool expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const GyleCase gyles[] = {
        {"gyle 1050", 1050.0f, 2.5f, true},
        {"gyle 2000", 2000.0f, 2.5f, true},
        {"gyle just above 1000", std::nextafter(1000.0f, 2000.0f), 2.5f, true},
        {"gyle 1000", 1000.0f, 2.5f, false},
        {"gyle 1000, target at the residual CO2", 1000.0f, at_20_degrees, false},
        {"gyle just below 1000", std::nextafter(1000.0f, 0.0f), 2.5f, false},
        {"gyle 999.99", 999.99f, 2.5f, false},
        {"gyle 990", 990.0f, 2.5f, false},
        {"gyle 800", 800.0f, 2.5f, false},
        {"gyle 0", 0.0f, 2.5f, false},
        {"gyle NaN", nan, 2.5f, false},
    };
    for (const GyleCase& c : gyles) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(brew::krausen_computable(20, c.volumes, c.gravity), c.expected);
        EXPECT_EQ(brew::carbonation_amounts(brew::CarbonationMethod::Krausening, 20, c.volumes,
                                            100.0f, c.gravity, 23)
                      .computable,
                  c.expected);
    }
}

// ---------------------------------------------------------------------------

struct GrainCase
{
    const char* name;
    std::vector<brew::FermentableRow> rows;
    int litres;
    double points;
    double colour_mcu;
    double colour_srm;
};

TEST(GrainBill, PointsAndColour)
{
    using brew::malt_row;
    using brew::sugar_row;
    const GrainCase cases[] = {
        {"one malt", {malt_row(5.0, 75.0, 1037.0f, 3.0f)}, 23, 50.34486, 5.437826, 4.767111},
        {"one sugar", {sugar_row(0.5, 1046.0f, 0.0f)}, 23, 8.345454, 0.0, 0.0},
        {"malt then sugar",
         {malt_row(5.0, 75.0, 1037.0f, 3.0f), sugar_row(0.5, 1046.0f, 0.0f)},
         23,
         58.69032,
         5.437826,
         4.767111},
        {"Potenziale 999 adds colour only",
         {malt_row(5.0, 75.0, 999.0f, 3.0f)},
         23,
         0.0,
         5.437826,
         4.767111},
        {"several malts and sugars",
         {malt_row(4.2, 72.0, 1036.0f, 2.5f), malt_row(0.35, 70.0, 1034.0f, 60.0f),
          malt_row(0.2, 65.0, 1033.0f, 350.0f), sugar_row(0.3, 1046.0f, 0.0f),
          sugar_row(0.15, 1040.0f, 1.0f)},
         21,
         56.14663,
         40.35989,
         18.85160},
        {"no rows found", {}, 23, 0.0, 0.0, 0.0},
        {"0 litres", {malt_row(5.0, 75.0, 1037.0f, 3.0f)}, 0, 0.0, 0.0, 0.0},
        {"negative litres", {malt_row(5.0, 75.0, 1037.0f, 3.0f)}, -23, 0.0, 0.0, 0.0},
    };
    for (const GrainCase& c : cases) {
        SCOPED_TRACE(c.name);
        const brew::GrainBill bill = brew::grain_bill(c.rows, c.litres);
        EXPECT_NEAR(bill.points, c.points, tolerance(c.points));
        EXPECT_NEAR(bill.colour_mcu, c.colour_mcu, tolerance(c.colour_mcu));
        EXPECT_NEAR(bill.colour_srm, c.colour_srm, tolerance(c.colour_srm));
    }
}

TEST(GrainBill, SugarAddsItsPointsToTheMalt)
{
    const brew::GrainBill malt = brew::grain_bill({brew::malt_row(5.0, 75.0, 1037.0f, 3.0f)}, 23);
    const brew::GrainBill both = brew::grain_bill(
        {brew::malt_row(5.0, 75.0, 1037.0f, 3.0f), brew::sugar_row(0.5, 1046.0f, 0.0f)}, 23);
    EXPECT_NEAR(both.points - malt.points, 8.345455, 1e-5);
}

TEST(GrainBill, SumsAreRoundedToFloatAfterEveryRow)
{
    // Each small row adds less than half a float step of the running sums, so a sum
    // held as a float keeps the value of the big row alone, where a sum carried in
    // double would grow by some float steps.
    std::vector<brew::FermentableRow> rows{brew::malt_row(100.0, 80.0, 1037.0f, 1.2f)};
    const brew::GrainBill big = brew::grain_bill(rows, 1);
    for (int i = 0; i < 100; ++i)
        rows.push_back(brew::malt_row(0.000002, 80.0, 1037.0f, 1.0f));
    const brew::GrainBill with_small = brew::grain_bill(rows, 1);
    EXPECT_EQ(with_small.points, big.points);
    EXPECT_EQ(with_small.colour_mcu, big.colour_mcu);
}

TEST(GrainBill, MoreySrm)
{
    EXPECT_NEAR(brew::morey_srm(5.437826f), 4.767111, tolerance(4.767111));
    EXPECT_EQ(brew::morey_srm(0.0f), 0.0f);
    EXPECT_EQ(brew::morey_srm(-3.0f), 0.0f);
}

// ---------------------------------------------------------------------------

struct IbuCase
{
    const char* name;
    std::vector<brew::HopRow> hops;
    double litres;
    float og;
    int type;
    double ibu;
};

TEST(Bitterness, FormulaTypes)
{
    const std::vector<brew::HopRow> hop60{{30.0, 5.0, 60}};
    const std::vector<brew::HopRow> hop10{{30.0, 5.0, 10}};
    const std::vector<brew::HopRow> hop5{{30.0, 5.0, 5}};
    const std::vector<brew::HopRow> hop0{{30.0, 5.0, 0}};
    const std::vector<brew::HopRow> several{
        {28.5, 12.3, 60}, {14.2, 6.1, 15}, {20.0, 4.4, 5}, {10.0, 3.2, 0}, {35.0, 5.5, 90}};
    const IbuCase cases[] = {
        {"60 min, 1050, Rager", hop60, 23.0, 1050.0f, brew::kRager, 20.09968},
        {"60 min, 1050, Garetz", hop60, 23.0, 1050.0f, brew::kGaretz, 13.07123},
        {"60 min, 1050, Tinseth", hop60, 23.0, 1050.0f, brew::kTinseth, 15.04331},
        {"60 min, 1050, mean", hop60, 23.0, 1050.0f, brew::kMeanOfThree, 16.07140},
        {"60 min, 1050, type 0", hop60, 23.0, 1050.0f, 0, 15.04331},
        {"60 min, 1050, type 5", hop60, 23.0, 1050.0f, 5, 15.04331},
        {"60 min, 1050, type -1", hop60, 23.0, 1050.0f, -1, 15.04331},
        // Above 1050 the gravity factor (1.1 at 1070) lowers Rager and Garetz;
        // Tinseth's own gravity term lowers it too.
        {"60 min, 1070, Rager", hop60, 23.0, 1070.0f, brew::kRager, 18.27243},
        {"60 min, 1070, Garetz", hop60, 23.0, 1070.0f, brew::kGaretz, 11.88293},
        {"60 min, 1070, Tinseth", hop60, 23.0, 1070.0f, brew::kTinseth, 12.56845},
        {"60 min, 1070, mean", hop60, 23.0, 1070.0f, brew::kMeanOfThree, 14.24127},
        {"10 min, Garetz", hop10, 23.0, 1050.0f, brew::kGaretz, 0.4975055},
        {"5 min, Garetz stops at 0", hop5, 23.0, 1050.0f, brew::kGaretz, 0.0},
        {"0 min, Rager", hop0, 23.0, 1050.0f, brew::kRager, 3.339656},
        {"0 min, Garetz stops at 0", hop0, 23.0, 1050.0f, brew::kGaretz, 0.0},
        {"0 min, Tinseth", hop0, 23.0, 1050.0f, brew::kTinseth, 0.0},
        {"0 min, mean", hop0, 23.0, 1050.0f, brew::kMeanOfThree, 1.113219},
        {"several, 1048, Rager", several, 19.0, 1048.0f, brew::kRager, 96.47062},
        {"several, 1048, Garetz", several, 19.0, 1048.0f, brew::kGaretz, 59.10942},
        {"several, 1048, Tinseth", several, 19.0, 1048.0f, brew::kTinseth, 76.26308},
        {"several, 1066, Rager", several, 19.0, 1066.0f, brew::kRager, 89.32464},
        {"several, 1066, Garetz", several, 19.0, 1066.0f, brew::kGaretz, 54.73095},
        {"several, 1066, Tinseth", several, 19.0, 1066.0f, brew::kTinseth, 64.87221},
        {"several, 1066, mean", several, 19.0, 1066.0f, brew::kMeanOfThree, 69.64259},
    };
    for (const IbuCase& c : cases) {
        SCOPED_TRACE(c.name);
        const brew::BitternessSums sums = brew::bitterness_sums(c.hops, c.litres, c.og);
        EXPECT_NEAR(brew::bitterness_ibu(sums, c.type), c.ibu, tolerance(c.ibu));
    }
}

TEST(Bitterness, TinsethAgreesWithAPublishedExample)
{
    // 0.57 oz of 14 % hops boiled 60 minutes in 5 US gallons at 1.05684 gives 25.93
    // IBU by Tinseth's formula for whole hops (the same example is also published
    // as 28.52 with a pellet factor of 1.1, which this program does not apply).
    const brew::BitternessSums sums = brew::bitterness_sums({{16.159, 14.0, 60}}, 18.927, 1056.84f);
    EXPECT_NEAR(sums.tinseth, 25.93, 0.005);
}

TEST(Bitterness, GravityFactor)
{
    EXPECT_EQ(brew::bitterness_gravity_factor(1000.0f), 1.0f);
    EXPECT_EQ(brew::bitterness_gravity_factor(1050.0f), 1.0f);
    EXPECT_EQ(brew::bitterness_gravity_factor(1070.0f), 1.1f);
    EXPECT_EQ(brew::bitterness_gravity_factor(1090.0f), 1.2f);
}

TEST(Bitterness, RefusedWithoutLitresGravityOrHops)
{
    struct Case
    {
        const char* name;
        std::vector<brew::HopRow> hops;
        double litres;
        float og;
        bool refused;
    };
    const Case cases[] = {
        {"complete", {{30.0, 5.0, 60}}, 23.0, 1050.0f, false},
        {"0 litres", {{30.0, 5.0, 60}}, 0.0, 1050.0f, true},
        {"no OG", {{30.0, 5.0, 60}}, 23.0, 0.0f, true},
        {"no hops", {}, 23.0, 1050.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(brew::bitterness_refused(c.litres, c.og, c.hops.size()), c.refused);
        if (c.refused) {
            const brew::BitternessSums sums = brew::bitterness_sums(c.hops, c.litres, c.og);
            EXPECT_EQ(sums.rager, 0.0f);
            EXPECT_EQ(sums.garetz, 0.0f);
            EXPECT_EQ(sums.tinseth, 0.0f);
        }
    }
}

TEST(Bitterness, SumsAreRoundedToFloatAfterEveryHop)
{
    // As for the grain bill: hops too small to move a float sum leave it as it was.
    std::vector<brew::HopRow> hops{{3000.0, 10.0, 60}};
    const brew::BitternessSums big = brew::bitterness_sums(hops, 1.0, 1050.0f);
    for (int i = 0; i < 100; ++i)
        hops.push_back({0.00003, 10.0, 60});
    const brew::BitternessSums with_small = brew::bitterness_sums(hops, 1.0, 1050.0f);
    EXPECT_EQ(with_small.rager, big.rager);
    EXPECT_EQ(with_small.garetz, big.garetz);
    EXPECT_EQ(with_small.tinseth, big.tinseth);
}

// ---------------------------------------------------------------------------

TEST(FinalGravity, EstimatesAndRange)
{
    struct Case
    {
        float points;
        int result;
        float fg_a;
        float fg_b;
    };
    constexpr float kUntouched = -7.0f;
    const Case cases[] = {
        {50.0f, brew::kFgEstimated, 1015.0f, 1010.0f},
        {1000.0f, brew::kFgEstimated, 1300.0f, 1200.0f},
        {0.0f, brew::kFgPointsOutOfRange, kUntouched, kUntouched},
        {-1000.0f, brew::kFgPointsOutOfRange, kUntouched, kUntouched},
        {1000.5f, brew::kFgPointsOutOfRange, kUntouched, kUntouched},
        {std::numeric_limits<float>::quiet_NaN(), brew::kFgPointsOutOfRange, kUntouched,
         kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        float fg_a = kUntouched;
        float fg_b = kUntouched;
        EXPECT_EQ(brew::fg_points_in_range(c.points), c.result == brew::kFgEstimated);
        EXPECT_EQ(brew::fg_estimates(c.points, 70.0f, 80.0f, fg_a, fg_b), c.result);
        EXPECT_NEAR(fg_a, c.fg_a, tolerance(c.fg_a));
        EXPECT_NEAR(fg_b, c.fg_b, tolerance(c.fg_b));
    }
}

// ---------------------------------------------------------------------------

TEST(Alcohol, ExampleBeer)
{
    struct Case
    {
        float temp_c;
        double fg_corrected, og_plato, fg_plato, abw_pct, abv_pct, calories_x1000;
    };
    const Case cases[] = {
        {20.0f, 1009.969, 12.43317, 2.577194, 4.174991, 5.479676, 467065.0},
        // The temperature is used as stored (20.7 corrects differently from 20);
        // the calories keep the uncorrected fg.
        {20.7f, 1010.1135, 12.43317, 2.614169, 4.159329, 5.459119, 467197.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temp_c);
        ASSERT_FALSE(brew::alcohol_refused(1010.0f, 1050.0f));
        const brew::Alcohol a = brew::alcohol(1010.0f, 1050.0f, c.temp_c);
        EXPECT_NEAR(a.fg_corrected, c.fg_corrected, tolerance(c.fg_corrected));
        EXPECT_NEAR(a.og_plato, c.og_plato, tolerance(c.og_plato));
        EXPECT_NEAR(a.fg_plato, c.fg_plato, tolerance(c.fg_plato));
        EXPECT_NEAR(a.abw_pct, c.abw_pct, tolerance(c.abw_pct));
        EXPECT_NEAR(a.abv_pct, c.abv_pct, tolerance(c.abv_pct));
        EXPECT_NEAR(a.calories_x1000, c.calories_x1000, tolerance(c.calories_x1000));
    }
}

TEST(Alcohol, RefusedWithoutEitherGravity)
{
    struct Case
    {
        float fg;
        float og;
    };
    for (const Case& c : {Case{0.0f, 1050.0f}, Case{1010.0f, 0.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.fg) + " / " + std::to_string(c.og));
        EXPECT_TRUE(brew::alcohol_refused(c.fg, c.og));
        const brew::Alcohol a = brew::alcohol(c.fg, c.og, 20.0f);
        for (float output : {a.fg_corrected, a.og_plato, a.fg_plato, a.abw_pct, a.abv_pct,
                             a.calories_x1000})
            EXPECT_EQ(output, 0.0f);
    }
}

} // namespace
