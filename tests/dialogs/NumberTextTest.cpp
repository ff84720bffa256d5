// The reading of the dialogs' number fields: a whole text, the C way.
#include <cmath>

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/spinctrl.h>

#include "CNumbers.h"
#include "DialogSupport.h"
#include "GuiHarness.h"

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
// A spin field passes only with a whole number within its range in its text,
// whatever value the control itself would make of that text. The keys are
// typed into a real numeric spin, which drops some of them.
TEST(NumberText, ReadsASpinByItsText)
{
    struct SpinCase
    {
        const char* typed;
        const char* shown; // what the field holds after the keys
        bool passes;
        int value;
    };
    const SpinCase cases[] = {
        {"20", "20", true, 20},     {"0", "0", true, 0},         {"50", "50", true, 50},
        {"-5", "-5", true, -5},     {"+8", "+8", true, 8},       {" 7", "7", true, 7},
        {"", "", false, 0},         {"-", "-", false, 0},        {"abc", "", false, 0},
        {"22.7", "227", false, 0},  {"-6", "-6", false, 0},      {"51", "51", false, 0},
        {"99999999999", "99999999999", false, 0},
    };
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "spin");
    auto* spin = new wxSpinCtrl(frame, wxID_ANY, "20", wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, -5, 50, 20);
    frame->Show();
    for (const SpinCase& c : cases) {
        gui::TypeInSpin(*spin, c.typed);
        ASSERT_EQ(spin->GetTextValue(), c.shown) << '"' << c.typed << '"';
        int value = -77;
        EXPECT_EQ(ReadSpin(*spin, value), c.passes) << '"' << c.typed << '"';
        EXPECT_EQ(value, c.passes ? c.value : -77) << '"' << c.typed << '"';
    }
    frame->Destroy();
}
} // namespace
