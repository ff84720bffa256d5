// The reading of the dialogs' number fields: a whole text, the C way.
#include <cmath>

#include <gtest/gtest.h>

#include "DialogSupport.h"
#include "CNumbers.h"

namespace
{
struct NumberCase
{
    const char* text;
    bool number;    // ParseNumberText accepts it
    double value;   // what it reads
    bool nonZero;   // ParseNonZeroNumber accepts it
};

const NumberCase kCases[] = {
    {"30", true, 30.0, true},
    {"5.25", true, 5.25, true},
    {"   12.5", true, 12.5, true},
    {"\t7", true, 7.0, true},
    {"-10", true, -10.0, true},
    {"+3", true, 3.0, true},
    {"1e3", true, 1000.0, true},
    {".5", true, 0.5, true},
    {"0", true, 0.0, false},
    {"0.0", true, 0.0, false},
    {"-0", true, 0.0, false},
    {"", false, 0, false},
    {"   ", false, 0, false},
    {"12g", false, 0, false},
    {"12 ", false, 0, false},
    {"2 kg", false, 0, false},
    {"1,5", false, 0, false},
    {"abc", false, 0, false},
    {"0x10", false, 0, false},
    {"inf", false, 0, false},
    {"nan", false, 0, false},
    {"1e999", false, 0, false},
    {"-", false, 0, false},
    {".", false, 0, false},
};

TEST(NumberText, ParsesWholeTextsTheCWay)
{
    for (const NumberCase& c : kCases) {
        double value = -77.0;
        EXPECT_EQ(ParseNumberText(c.text, value), c.number) << '"' << c.text << '"';
        if (c.number) {
            EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(value, -77.0) << '"' << c.text << "\" must leave the value alone";
        }

        double nonZero = -77.0;
        EXPECT_EQ(ParseNonZeroNumber(c.text, nonZero), c.nonZero) << '"' << c.text << '"';
    }
}

TEST(NumberText, TruncatesTowardZeroWithinTheIntRange)
{
    EXPECT_EQ(TruncateToInt(18.7), 18);
    EXPECT_EQ(TruncateToInt(-2.5), -2);
    EXPECT_EQ(TruncateToInt(-0.9), 0);
    EXPECT_EQ(TruncateToInt(1e12), 2147483647);
    EXPECT_EQ(TruncateToInt(-1e12), -2147483647 - 1);
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
}
} // namespace
