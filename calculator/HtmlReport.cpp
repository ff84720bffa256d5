// The lines of the recipe reports and their writer.
#include "HtmlReport.h"

#include "CNumbers.h"
#include "QuantityText.h"

namespace
{
// The two letters of the reports that are not ASCII, as the report files
// carry them: Windows-1252 bytes.
#define A_GRAVE "\xE0"
// Both letters join the literals next to them, so "Quantit" A_GRAVE becomes one literal ending in
// that byte; they are undefined right after the table, so no other code sees them.
#define DEGREE "\xB0"

// One row per ReportLine: the line, its text for the print report, then its text for the web
// report. A null text means that kind writes nothing for the line; only the web report has table
// heads, a closing table line and the footer. The web OG, IBU and yeast lines begin or end with
// </table></center>, closing the table that the matching table head opened. In every text %f, %d
// and %s each take the next value, while %c takes none and writes a percent sign.
constexpr ReportLineTexts kLines[] = {
    {kHead,
     "<html>\n<head>\n<center><title>Risultati - %s</title></center></head>\n<body>\n<center>\n"
     "<h1>%s</h1></center>\n<br><br>",
     "<html>\n<head>\n<center><title>File Generato da Tavrolix - %s</title></center></head>\n"
     "<body>\n<center>\n<h1>%s</h1></center>\n<br><br>"},
    {kFermentablesHeading,
     "<center><h2>Malti,Zuccheri e Aggiunte</h2></center>\n",
     "<center><h2>Malti,Zuccheri ed Aggiunte</h2></center>\n"},
    {kFermentablesTableHead,
     nullptr,
     "<center><table border=\"1\" cellpadding=\"3\" cellspacing=\"3\">"
     "<tr><th>Quantit" A_GRAVE "</th><th>Ingredienti</th><th>Efficienza</th><th>Annotazioni</th>"
     "</tr>\n"},
    {kFermentableLine,
     "<B>%f Kg di %s con efficienza del %f%c</B><BR>\n",
     "<tr><td>%f Kg</td><td>%s</td><td>%f%c</td><td></td></tr>\n"},
    {kOgBoth,
     "<br><center><b>OG CALCOLATO=%f</b><br><b>OG MISURATO=%f</b>"
     "<br><b>OG MISURATO CORRETTO=%f</b>",
     "</table></center><br><center><b>OG CALCOLATO=%f</b><br><b>OG MISURATO=%f</b>"
     "<br><b>OG MISURATO CORRETTO=%f</b>"},
    {kOgComputedOnly,
     "<br><center><b>OG CALCOLATO=%f</b><br><b>OG MISURATO=___________</b>",
     "</table></center><br><center><b>OG CALCOLATO=%f</b><br><b>OG MISURATO=___________</b>"},
    {kOgMeasuredOnly,
     "<br><center><b>OG NON CALCOLATO</b><br><b>OG MISURATO=%f</b>"
     "<br><b>OG MISURATO CORRETTO=%f</b>",
     "</table></center><br><center><b>OG NON CALCOLATO</b><br><b>OG MISURATO=%f</b>"
     "<br><b>OG MISURATO CORRETTO=%f</b>"},
    {kOgNone,
     "<br><center><b>OG NON CALCOLATO</b><br><b>OG MISURATO=___________</b>",
     "</table></center><br><center><b>OG NON CALCOLATO</b><br><b>OG MISURATO=___________</b>"},
    {kColour,
     "<br><b>Colore SRM= %f</b><br></center>\n",
     "<br><b>Colore SRM= %f</b><br></center>\n"},
    {kColourMissing,
     "<br><b>Colore SRM NON CALCOLATO</b><br></center>\n",
     "<br><b>Colore SRM NON CALCOLATO</b><br></center>\n"},
    {kHopsHeading,
     "<center><h2>Luppolo</h2></center>\n",
     "<center><h2>Luppolo</h2></center>\n"},
    {kHopsTableHead,
     nullptr,
     "<center><table border=\"1\" cellpadding=\"3\" cellspacing=\"3\">"
     "<tr><th>Quantit" A_GRAVE "</th><th>Ingredienti</th><th>Alfa Acido</th>"
     "<th>Tempo di infusione</th><th>Annotazioni</th></tr>\n"},
    {kHopLine,
     "<B>%f g di %s con alfa acido %f%c in infusione per %d minuti</B><BR>\n",
     "<tr><td>%f g</td><td>%s</td><td>%f %c</td><td>%d minuti</td><td></td></tr>\n"},
    {kIbu,
     "<br><center><b>IBU CALCOLATO=%f</b><br></center>\n",
     "</table></center><br><center><b>IBU CALCOLATO=%f</b><br></center>\n"},
    {kIbuMissing,
     "<br><center><b>IBU NON CALCOLATO</b><br></center>\n",
     "</table></center><br><center><b>IBU NON CALCOLATO</b><br></center>\n"},
    {kYeastHeading,
     "<center><h2>Lievito</h2></center>\n",
     "<center><h2>Lievito</h2></center>\n"},
    {kYeastTableHead,
     nullptr,
     "<center><table border=\"1\" cellpadding=\"3\" cellspacing=\"3\">"
     "<tr><th>Quantit" A_GRAVE "</th><th>Tipo Lievito</th><th>Nome</th><th>Annotazioni</th></tr>"
     "\n"},
    {kYeastLiquidLarge,
     "<B>%f conf. da 125 ml di lievito liquido %s</B><BR>\n",
     "<tr><td>%f conf. da 125 ml</td><td>Lievito Liquido</td><td>%s</td><td></td></tr>"
     "</table></center><br>\n"},
    {kYeastLiquidSmall,
     "<B>%f conf. da 50 ml di lievito liquido %s</B><BR>\n",
     "<tr><td>%f conf. da 50 ml</td><td>Lievito Liquido</td><td>%s</td><td></td></tr>"
     "</table></center><br>\n"},
    {kYeastDryGrams,
     "<B>%f gr. di lievito secco %s</B><BR>\n",
     "<tr><td>%f gr.</td><td>Lievito Secco</td><td>%s</td><td></td></tr></table></center><br>\n"},
    {kYeastDryPacks,
     "<B>%f Conf. di lievito secco %s</B><BR>\n",
     "<tr><td>%f Conf.</td><td>Lievito Secco</td><td>%s</td><td></td></tr>"
     "</table></center><br>\n"},
    {kParametersHeading,
     "<center><h2>Parametri Globali</h2></center>\n",
     "<center><h2>Parametri Globali</h2></center>\n"},
    {kLitres,
     "<b>Litri di mosto: %d </b><BR>\n",
     "<center><table border=\"1\" cellpadding=\"3\" cellspacing=\"3\">"
     "<tr><th>Litri di mosto: </th><td>%d</td></tr>\n"},
    {kTemperature,
     "<b>Temperatura di fermentazione: %f " DEGREE "C</b><BR>\n",
     "<tr><th>Temperatura di fermentazione: </th><td>%f " DEGREE "C</td></tr>\n"},
    {kStyle,
     "<tr><th>Stile: %s.</b><BR>\n",
     "<tr><th>Stile: </th><td>%s</td></tr>\n"},
    {kStyleMissing,
     "<tr><th>Stile: Non specificato.</b><BR>\n",
     "<tr><th>Stile: </th><td>Non specificato</td></tr>\n"},
    {kFgEstimates,
     "<b>Densit" A_GRAVE " finale calcolata: %f/%f</b><BR>\n",
     "<tr><th>Densit" A_GRAVE " finale calcolata: </th><td>%f/%f</td></tr>\n\n"},
    {kFgApproximated,
     "<b>Densit" A_GRAVE " finale approssimata (FG): %f</b><BR>\n",
     "<tr><th>Densit" A_GRAVE " finale approssimata (FG): </th><td>%f</td></tr>\n"},
    {kFgMeasured,
     "<b>Densit" A_GRAVE " finale misurata (FG): %f</b><BR>\n",
     "<tr><th>Densit" A_GRAVE " finale misurata (FG): </th><td>%f</td></tr>\n"},
    {kFgMeasuredBlank,
     "<b>Densit" A_GRAVE " finale misurata (FG):_____________</b><BR>\n",
     "<tr><th>Densit" A_GRAVE " finale misurata (FG): </th><td></td></tr>\n"},
    {kCorrectionFactor,
     "<b>Fattore correttivo per la densit" A_GRAVE " a %f " DEGREE "C:  %f</b><BR>\n",
     "<tr><th>Fattore correttivo per la densit" A_GRAVE " a %f " DEGREE "C: </th><td>%f</td>"
     "</tr>\n"},
    {kFgCorrected,
     "<b>Densit" A_GRAVE " finale corretta (FG): %f</b><BR>\n",
     "<tr><th>Densit" A_GRAVE " finale corretta (FG): </th><td>%f</td></tr>\n"},
    {kFgCorrectedBlank,
     "<b>Densit" A_GRAVE " finale corretta (FG):_____________</b><BR>\n",
     "<tr><th>Densit" A_GRAVE " finale corretta (FG): </th><td></td></tr>\n"},
    {kPlatoOg,
     "<b>Densit" A_GRAVE " iniziale " DEGREE "Plato: %f</b><BR>\n",
     "<tr><th>Densit" A_GRAVE " iniziale " DEGREE "Plato: </th><td>%f</td></tr>\n"},
    {kPlatoFg,
     "<b>Densit" A_GRAVE " finale " DEGREE "Plato: %f</b><BR>\n",
     "<tr><th>Densit" A_GRAVE " finale " DEGREE "Plato: </th><td>%f</td></tr>\n"},
    {kAbv,
     "<b>Alcool in %c volume: %f %c</b><BR>\n",
     "<tr><th>Alcool in %c volume: </th><td>%f %c</td></tr>\n"},
    {kAbw,
     "<b>Alcool in %c peso: %f %c</b><BR>\n",
     "<tr><th>Alcool in %c peso: </th><td>%f %c</td></tr>\n"},
    {kCalories,
     "<b>Calorie per litro di birra: %f kcal</b><BR>\n",
     "<tr><th>Calorie per litro di birra: </th><td>%f kcal</td></tr>\n"},
    {kAlcoholMissing,
     "<b>Alcool non calcolato</b><BR>\n",
     "<tr><th>Alcool </th><td>non calcolato</td></tr>\n"},
    {kCarbonationMissing,
     "<b>Carbonazione: non calcolata</b><BR>\n",
     "<tr><th>Carbonazione: </th><td>non calcolata</td></tr>\n"},
    {kPrimingType,
     "<b>Tipo di Carbonazione : normale.</b><BR>\n",
     "<tr><th>Tipo di carbonazione: </th><td>Normale</td></tr>\n"},
    {kCo2Target,
     "<b>Carbonazione desiderata: %f vol.</b><BR>\n",
     "<tr><th>Carbonazione desiderata: </th><td>%f vol.</td></tr>\n"},
    {kSugarPercent,
     "<b>Percentuale fermentabile dello zucchero per carb.: %d%c</b><BR>\n",
     "<tr><th>Percentuale fermentabile dello zucchero per carb.: </th><td>%d%c</td></tr>\n"},
    {kSugarPerLitre,
     "<b>Zucchero per litro per carb.: %f gr.</b><BR>\n",
     "<tr><th>Zucchero per litro per carb.: </th><td>%f gr.</td></tr>\n"},
    {kSugarTotal,
     "<b>Totale zucchero per carb.: %f gr.</b><BR>\n",
     "<tr><th>Totale zucchero per carb.: </th><td>%f gr.</td></tr>\n"},
    {kKrauseningType,
     "<b>Tipo di Carbonazione : krausening.</b><BR>\n",
     "<tr><th>Tipo di carbonazione: </th><td>Krausening</td></tr>\n"},
    {kGyleOg,
     "<b>OG del mosto per carbonazione: %f.</b><BR>\n",
     "<tr><th>OG del mosto utilizzato per carb.: </th><td>%f</td></tr>\n"},
    {kGylePerLitre,
     "<b>Gyle per litro per carbonazione: %f litri - %f kg.</b><BR>\n",
     "<tr><th>Gyle per litro per carb.: </th><td>%f litri - %f kg.</td></tr>\n"},
    {kGyleTotal,
     "<b>Gyle totale per carbonazione: %f litri - %f kg.</b><BR>\n",
     "<tr><th>Gyle totale per carb.: </th><td>%f litri - %f kg.</td></tr>\n"},
    {kTableEnd,
     nullptr,
     "</table></center><br><br><br><br>"},
    {kFooter,
     nullptr,
     "<h6>File HTML generato da Tavrolix versione 1.2.0beta WxWindows scritto da "
     "tavrolix@example.org</h6>"},
    {kTail,
     "\n</body>\n</html>\n",
     "\n</body>\n</html>\n"},
};

#undef A_GRAVE
#undef DEGREE

// ReportLineText and AddValues index kLines by the ReportLine value, so row i must describe line
// i; a row moved or left out would give a line another line's text.
constexpr bool InTableOrder()
{
    for (int i = 0; i < kReportLineCount; ++i)
        if (kLines[i].line != i)
            return false;
    return true;
}

// True when the conversions of text (none when it is null) take exactly these
// values, "%c" taking none.
constexpr bool TakesValues(const char* text, const char* values)
{
    // A null text is a line that this kind does not write, so it takes any values.
    if (text == nullptr)
        return true;
    for (const char* at = text; *at != '\0'; ++at) {
        // A percent sign that ends the text is plain text, as AddValues copies it.
        if (*at != '%' || at[1] == '\0')
            continue;
        // Each other conversion letter must match the next letter of values in turn; the print
        // text of kHopLine has the conversions f, s, f, c, d, which match the letters "fsfd".
        const char conversion = *++at;
        if (conversion == 'c')
            continue;
        if (*values != conversion)
            return false;
        ++values;
    }
    // Letters left over mean the text takes fewer values than listed, which fails as a missing
    // letter does.
    return *values == '\0';
}

// Both kinds are checked against the same letters, so one Add call suits either report.
constexpr bool EveryLineTakesItsValues()
{
    for (int i = 0; i < kReportLineCount; ++i)
        if (!TakesValues(kLines[i].print, kReportLineValues[i]) ||
            !TakesValues(kLines[i].web, kReportLineValues[i]))
            return false;
    return true;
}

// Together with InTableOrder, this makes every ReportLine value a valid index into kLines, with
// its own row.
static_assert(sizeof kLines / sizeof kLines[0] == kReportLineCount, "one row per line");
static_assert(InTableOrder(), "the rows in the order of ReportLine");
// HtmlReport::Add checks each call against kReportLineValues when it compiles;
// this ties those letters to the texts themselves.
static_assert(EveryLineTakesItsValues(),
              "both texts of a line take the values of kReportLineValues");
} // namespace

// A plain lookup: the assertions above make the row at line's position line's own.
const ReportLineTexts& ReportLineText(ReportLine line)
{
    return kLines[line];
}

// Escapes the four characters that HTML reads as markup in text and double-quoted attributes, and
// copies every other byte as it is, so Windows-1252 letters in a name pass through unchanged; for
// example a&b<c> becomes a&amp;b&lt;c&gt;.
std::string EscapeHtml(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Appends line's text for the report's kind to m_bytes, with each conversion replaced by the next
// value; a line with no text for that kind adds nothing and uses none of its values.
void HtmlReport::AddValues(ReportLine line, std::initializer_list<ReportValue> values)
{
    const char* text = m_kind == ReportKind::Print ? kLines[line].print : kLines[line].web;
    if (text == nullptr)
        return;

    // Add has checked the values against the line's conversions when it
    // compiled, so each conversion here meets a value of its kind.
    const ReportValue* value = values.begin();
    // Bytes other than conversions are copied one by one, so the text's own markup and
    // Windows-1252 bytes reach the report as they are.
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at != '%' || at[1] == '\0') {
            m_bytes += *at;
            continue;
        }
        const char conversion = *++at;
        // %c stands for a percent sign and uses no value: "%f%c" with 12.5 writes 12.5 as
        // QuantityC formats it, then a percent sign.
        if (conversion == 'c') {
            m_bytes += '%';
            continue;
        }
        // Should the values run out, the rest of the text is not written.
        if (value == values.end())
            return;
        // The value's own kind, not the conversion letter, picks the format: numbers through
        // QuantityC, whole numbers as %d, and names escaped so that a name holding < or & shows as
        // written.
        switch (value->kind()) {
        case ReportValue::Number:
            m_bytes += QuantityC(value->number());
            break;
        case ReportValue::Whole:
            m_bytes += FormatC("%d", value->whole());
            break;
        case ReportValue::Name:
            m_bytes += EscapeHtml(value->name());
            break;
        }
        // Only a conversion that wrote a value moves on to the next value.
        ++value;
    }
}
