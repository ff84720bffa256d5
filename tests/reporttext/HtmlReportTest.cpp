// The report writer's table of lines: the values each line takes, checked when
// the program compiles, and a number that is not finite written as the text
// that it cannot be computed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "HtmlReport.h"

namespace
{
// A number that is not finite is written as the text that it cannot be
// computed; the line's other numbers and words stay.
TEST(ReportLines, ANumberThatIsNotFiniteIsWrittenAsNotComputable)
{
    HtmlReport report(ReportKind::Print);
    report.Add<kColour>(std::numeric_limits<float>::infinity());
    report.Add<kGylePerLitre>(0.25, std::nan(""));
    report.Add<kHopLine>(30.0, std::string("Saaz"), -std::numeric_limits<double>::infinity(), 60);
    EXPECT_EQ(report.Bytes(),
              "<br><b>Colore SRM= non calcolabile</b><br></center>\n"
              "<b>Gyle per litro per carbonazione: 0.250000 litri - non calcolabile kg.</b><BR>\n"
              "<B>30.000000 g di Saaz con alfa acido non calcolabile% in infusione per 60 "
              "minuti</B><BR>\n");
}

// Each call of HtmlReport::Add is checked against the values its line takes
// when it compiles: of the kind and in the order of the line's conversions.
static_assert(ReportLineTakes<kColour, float>());
static_assert(ReportLineTakes<kColour, double>());
static_assert(!ReportLineTakes<kColour, int>());
static_assert(!ReportLineTakes<kColour>());
static_assert(!ReportLineTakes<kColour, float, float>());
static_assert(ReportLineTakes<kHead, std::string, std::string>());
static_assert(ReportLineTakes<kFermentableLine, double, std::string, double>());
static_assert(!ReportLineTakes<kFermentableLine, std::string, double, double>());
static_assert(ReportLineTakes<kSugarPercent, int>());
static_assert(!ReportLineTakes<kSugarPercent, float>());
static_assert(ReportLineTakes<kTail>());
static_assert(!ReportLineTakes<kTail, int>());
static_assert(!ReportLineTakes<kStyle, const char*>());

// --- The table of lines ------------------------------------------------------------------

// The conversions of a text, in order.
std::string Conversions(const char* text)
{
    std::string conversions;
    for (const char* at = text; *at; ++at)
        if (*at == '%' && at[1] != '\0')
            conversions += *++at;
    return conversions;
}

TEST(ReportLines, BothTextsOfALineTakeTheSameValues)
{
    for (int i = 0; i < kReportLineCount; ++i) {
        const ReportLineTexts& texts = ReportLineText(static_cast<ReportLine>(i));
        EXPECT_TRUE(texts.print || texts.web) << i;
        if (texts.print && texts.web) {
            EXPECT_EQ(Conversions(texts.print), Conversions(texts.web)) << i;
        }
        for (const char* text : {texts.print, texts.web}) {
            if (text) {
                EXPECT_EQ(Conversions(text).find_first_not_of("fdsc"), std::string::npos) << i;
            }
        }
    }
}
} // namespace
