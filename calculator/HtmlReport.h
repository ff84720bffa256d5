// The text of the recipe reports: the print report and the web page are one
// table of lines, each with its text in either report, and one writer that
// fills a line's values in. Windows-1252 bytes throughout, as the report files
// carry them; nothing here uses the toolkit.
#ifndef TAVROLIX_CALCULATOR_HTMLREPORT_H
#define TAVROLIX_CALCULATOR_HTMLREPORT_H

#include <cstddef>
#include <initializer_list>
#include <string>
#include <type_traits>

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
// where that report has no such line.
struct ReportLineTexts
{
    ReportLine line;
    const char* print;
    const char* web;
};
const ReportLineTexts& ReportLineText(ReportLine line);

// The values that each line takes, in the order of its conversions, one letter
// each: 'f' a number, 'd' a whole number, 's' a name ("%c" takes none). Both
// texts of every line take exactly these: HtmlReport.cpp does not compile
// otherwise, nor does a call of HtmlReport::Add with other values.
inline constexpr const char* kReportLineValues[kReportLineCount] = {
    "ss",  // kHead
    "",    // kFermentablesHeading
    "",    // kFermentablesTableHead
    "fsf", // kFermentableLine
    "fff", // kOgBoth
    "f",   // kOgComputedOnly
    "ff",  // kOgMeasuredOnly
    "",    // kOgNone
    "f",   // kColour
    "",    // kColourMissing
    "",    // kHopsHeading
    "",    // kHopsTableHead
    "fsfd", // kHopLine
    "f",   // kIbu
    "",    // kIbuMissing
    "",    // kYeastHeading
    "",    // kYeastTableHead
    "fs",  // kYeastLiquidLarge
    "fs",  // kYeastLiquidSmall
    "fs",  // kYeastDryGrams
    "fs",  // kYeastDryPacks
    "",    // kParametersHeading
    "d",   // kLitres
    "f",   // kTemperature
    "s",   // kStyle
    "",    // kStyleMissing
    "ff",  // kFgEstimates
    "f",   // kFgApproximated
    "f",   // kFgMeasured
    "",    // kFgMeasuredBlank
    "ff",  // kCorrectionFactor
    "f",   // kFgCorrected
    "",    // kFgCorrectedBlank
    "f",   // kPlatoOg
    "f",   // kPlatoFg
    "f",   // kAbv
    "f",   // kAbw
    "f",   // kCalories
    "",    // kAlcoholMissing
    "",    // kCarbonationMissing
    "",    // kPrimingType
    "f",   // kCo2Target
    "d",   // kSugarPercent
    "f",   // kSugarPerLitre
    "f",   // kSugarTotal
    "",    // kKrauseningType
    "f",   // kGyleOg
    "ff",  // kGylePerLitre
    "ff",  // kGyleTotal
    "",    // kTableEnd
    "",    // kFooter
    "",    // kTail
};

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

// The letter of kReportLineValues that a value of type T fills; 0 for a type
// that no conversion takes.
template <class T>
constexpr char ReportValueLetter()
{
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>)
        return 'f';
    else if constexpr (std::is_same_v<T, int>)
        return 'd';
    else if constexpr (std::is_same_v<T, std::string>)
        return 's';
    else
        return 0;
}

// True when values of these types, in this order, are what line takes.
template <ReportLine line, class... Values>
constexpr bool ReportLineTakes()
{
    constexpr char letters[] = {ReportValueLetter<Values>()..., '\0'};
    const char* expected = kReportLineValues[line];
    for (std::size_t i = 0;; ++i) {
        if (letters[i] != expected[i])
            return false;
        if (letters[i] == '\0')
            return true;
    }
}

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
    // computed (QuantityText.h). Values of other kinds or in another order do
    // not compile.
    template <ReportLine line, class... Values>
    void Add(const Values&... values)
    {
        static_assert(ReportLineTakes<line, Values...>(),
                      "the values that the line takes, in the order of its conversions");
        AddValues(line, {ReportValue(values)...});
    }

    const std::string& Bytes() const { return m_bytes; }

private:
    void AddValues(ReportLine line, std::initializer_list<ReportValue> values);

    ReportKind m_kind;
    std::string m_bytes;
};

#endif
