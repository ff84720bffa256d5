// How every listing, report and the comparison sheet print a computed number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "CNumbers.h"
#include "QuantityText.h"

namespace
{
// A quantity that is an infinity or NaN is printed as the text that it cannot
// be computed: alone in a listing's value, in its own place in a report.
TEST(QuantityText, ANumberThatIsNotFiniteCannotBeComputed)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    EXPECT_EQ(QuantityC(1.5), "1.500000");
    EXPECT_EQ(QuantityC(-0.5), "-0.500000");
    EXPECT_EQ(QuantityC(1e30), FixedC(1e30));
    for (double value : {inf, -inf, nan, -nan})
        EXPECT_EQ(QuantityC(value), "non calcolabile") << value;

    // What each call printed, beside what it must print.
    const std::pair<std::string, std::string> cases[] = {
        {QuantitiesC("%f litri pari a %f kg.", {0.062307, 0.065422}),
         "0.062307 litri pari a 0.065422 kg."},
        {QuantitiesC("%f litri pari a %f kg.", {0.062307, inf}), "non calcolabile"},
        {QuantitiesC("%f litri pari a %f kg.", {nan, 0.065422}), "non calcolabile"},
        {QuantitiesC("%f%c - %f%c", {4.5, 6.0}), "4.500000% - 6.000000%"},
        {QuantitiesC(u8">%f\u00b0lov", {10.0}), u8">10.000000\u00b0lov"},
        {QuantitiesC("%f kcal", {-inf}), "non calcolabile"},
        // Only "%f" and "%c" are filled; a number missing prints as nothing.
        {QuantitiesC("%d %s", {}), "%d %s"},
        {QuantitiesC("%f/%f", {1.0}), "1.000000/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.first, c.second);
}
} // namespace
