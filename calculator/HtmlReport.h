// The text of the recipe reports: the print report and the web page are one
// table of lines, each with its text in either report, and one writer that
// fills a line's values in. Windows-1252 bytes throughout, as the report files
// carry them; nothing here uses the toolkit.
#ifndef TAVROLIX_CALCULATOR_HTMLREPORT_H
#define TAVROLIX_CALCULATOR_HTMLREPORT_H

#include <initializer_list>
#include <string>

enum class ReportKind
{
    Print, // "risultati.html", for printing and preview
    Web,   // the page saved under a name of the user's
};

// The lines of the reports, in the order of the table.
enum ReportLine
{
    kHead,
    kFermentablesHeading,
    kFermentablesTableHead,
    kFermentableLine, // a malt or a sugar
    kOgBoth,
    kOgComputedOnly,
    kOgMeasuredOnly,
    kOgNone,
    kColour,
    kColourMissing,
    kHopsHeading,
    kHopsTableHead,
    kHopLine,
    kIbu,
    kIbuMissing,
    kYeastHeading,
    kYeastTableHead,
    kYeastLiquidLarge,
    kYeastLiquidSmall,
    kYeastDryGrams,
    kYeastDryPacks,
    kParametersHeading,
    kLitres,
    kTemperature,
    kStyle,
    kStyleMissing,
    kFgEstimates,
    kFgApproximated,
    kFgMeasured,
    kFgMeasuredBlank,
    kCorrectionFactor,
    kFgCorrected,
    kFgCorrectedBlank,
    kPlatoOg,
    kPlatoFg,
    kAbv,
    kAbw,
    kCalories,
    kAlcoholMissing,
    kCarbonationMissing,
    kPrimingType,
    kCo2Target,
    kSugarPercent,
    kSugarPerLitre,
    kSugarTotal,
    kKrauseningType,
    kGyleOg,
    kGylePerLitre,
    kGyleTotal,
    kTableEnd,
    kFooter,
    kTail,
    kReportLineCount
};

// A line's text in each report, in printf's syntax: "%f" a number with six
// decimals, "%d" a whole number, "%s" a name, "%c" the percent sign. Null
// where that report has no such line. Both texts of a line take the same
// values in the same order.
struct ReportLineTexts
{
    ReportLine line;
    const char* print;
    const char* web;
};
const ReportLineTexts& ReportLineText(ReportLine line);

// One value of a line: a number for "%f", a whole number for "%d", or the
// Windows-1252 bytes of a name for "%s".
class ReportValue
{
public:
    enum Kind { Number, Whole, Name };
    ReportValue(double number) : m_kind(Number), m_number(number) {}
    ReportValue(int whole) : m_kind(Whole), m_whole(whole) {}
    ReportValue(const std::string& name) : m_kind(Name), m_name(name) {}

    Kind kind() const { return m_kind; }
    double number() const { return m_number; }
    int whole() const { return m_whole; }
    const std::string& name() const { return m_name; }

private:
    Kind m_kind;
    double m_number = 0.0;
    int m_whole = 0;
    std::string m_name;
};

// A name as HTML text: "&", "<", ">" and '"' become their entities, so that a
// name can neither break the page nor add markup to it.
std::string EscapeHtml(const std::string& text);

// The bytes of one report, written line by line.
class HtmlReport
{
public:
    explicit HtmlReport(ReportKind kind) : m_kind(kind) {}

    // Appends the line's text of this report (nothing when it has none) with
    // the values in the order of its conversions; names are escaped, and a
    // number that is not finite is written as the text that it cannot be
    // computed (QuantityText.h).
    void Add(ReportLine line, std::initializer_list<ReportValue> values = {});

    const std::string& Bytes() const { return m_bytes; }

private:
    ReportKind m_kind;
    std::string m_bytes;
};

#endif
