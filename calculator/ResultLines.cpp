// The lines of the calculation listings.
#include "ResultLines.h"

#include "AppFrame.h"
#include "NumberText.h"
#include "QuantityText.h"

// The one refusal text for a carbonation datum that leaves no quantity. AppendCarbonation adds it
// as a label with no value, in place of the quantity lines.
const wchar_t kMissingCarbonationData[] =
    L"Non \u00e8 possibile effettuare tutti i calcoli, sono necessari alcuni dati.";

namespace
{
// The value defaults to empty, which makes ResultLine::Text print the label alone, with no colon.
void Add(ResultLines& lines, const wxString& label, const wxString& value = wxString())
{
    lines.push_back(ResultLine{label, value});
}

// A value of one computed number, "%f".
wxString Number(double value)
{
    // A single number goes the same way as any other value, so one that is not finite shows the
    // cannot-compute text rather than "nan".
    return QuantitiesText("%f", {value});
}
} // namespace

wxString QuantitiesText(const char* format, std::initializer_list<double> numbers)
{
    return wxString::FromUTF8(QuantitiesC(format, numbers).c_str());
}

wxString ResultLine::Text() const
{
    // An empty value picks the bare label: {"FG non calcolata", ""} gives "FG non calcolata\n",
    // while {"IBU calcolato", "25"} gives "IBU calcolato: 25\n".
    return value.empty() ? label + "\n" : label + ": " + value + "\n";
}

int WholeTemperature(const AppFrame& frame)
{
    // For example, 18.9 degrees gives 18, and so does 18.1.
    return TruncateToInt(frame.temp_fermentazione);
}

AlcoholResults StoreAlcohol(AppFrame& frame)
{
    AlcoholResults alcohol;
    // The first five arguments receive what get_ALC computes, fg_corretta among them, while fg and
    // og go in as they stand. The return value becomes abv.
    frame.abv = frame.get_ALC(alcohol.alcool_peso, alcohol.calorie, alcohol.og_plato,
                              alcohol.fg_plato, frame.fg_corretta, frame.fg, frame.og);
    return alcohol;
}

bool EstimateFG(AppFrame& frame, float points)
{
    // CalcFG runs first, so the estimates are remade even when an FG was entered. A nonzero CalcFG
    // result (no estimates) or a nonzero fg (one entered) leaves fg as it was.
    if (frame.CalcFG(points, frame.fg_stima_a, frame.fg_stima_b) != 0 || frame.fg != 0.0f)
        return false;
    // The mean is taken in double, then narrowed: estimates of 1010 and 1014 give an fg of 1012.
    frame.fg = static_cast<float>((static_cast<double>(frame.fg_stima_a) + frame.fg_stima_b) * 0.5);
    return true;
}

brew::CarbonationAmounts ComputeCarbonation(const AppFrame& frame)
{
    // Only 0 means priming sugar, so any other stored value, including one read from a file,
    // counts as krausening.
    const brew::CarbonationMethod method = frame.tipo_carbonazione == 0
                                               ? brew::CarbonationMethod::PrimingSugar
                                               : brew::CarbonationMethod::Krausening;
    return brew::carbonation_amounts(method, WholeTemperature(frame), frame.co2_volumi,
                                     frame.zucchero_fermentabile, frame.og_krausen, frame.litri);
}

void AppendTemperature(ResultLines& lines, const AppFrame& frame)
{
    Add(lines, "Temperatura di fermentazione", FormatText(u8"%d \u00b0C", WholeTemperature(frame)));
}

void AppendLitres(ResultLines& lines, const AppFrame& frame)
{
    Add(lines, "Litri di mosto", FormatText("%d", static_cast<int>(frame.litri)));
}

void AppendOG(ResultLines& lines, const AppFrame& frame)
{
    Add(lines, "OG calcolato", Number(frame.og));
}

void AppendColour(ResultLines& lines, const AppFrame& frame)
{
    Add(lines, "Colore SRM calcolato", Number(frame.colore));
}

void AppendFGEstimates(ResultLines& lines, AppFrame& frame)
{
    // The gravity points are the OG less 1000: an OG of 1050 gives 50 points.
    if (frame.CalcFG(frame.og - 1000.0f, frame.fg_stima_a, frame.fg_stima_b) == 0)
        Add(lines, "FG calcolato", QuantitiesText("%f/%f", {frame.fg_stima_a, frame.fg_stima_b}));
    else
        Add(lines, "FG non calcolata");
}

void AppendIBU(ResultLines& lines, const AppFrame& frame)
{
    Add(lines, "IBU calcolato", Number(frame.ibu));
}

void AppendCarbonation(ResultLines& lines, const AppFrame& frame)
{
    const brew::CarbonationAmounts amounts = ComputeCarbonation(frame);
    // The branch tests tipo_carbonazione just as ComputeCarbonation does, so the lines always
    // match the amounts computed.
    if (frame.tipo_carbonazione == 0) {
        Add(lines, "Tipo di Carbonazione", "normale.");
        Add(lines, "Carbonazione desiderata", QuantitiesText("%f vol.", {frame.co2_volumi}));
        // The '%' passed through "%c" prints the sign after the truncated percentage: 80.6 gives
        // "80%".
        Add(lines, "Percentuale fermentabile zucchero",
            FormatText("%d%c", TruncateToInt(frame.zucchero_fermentabile), '%'));
        if (!amounts.computable) {
            Add(lines, kMissingCarbonationData);
            return;
        }
        Add(lines, "Zucchero per litro", QuantitiesText("%f gr.", {amounts.per_litre}));
        Add(lines, "Totale zucchero", QuantitiesText("%f gr.", {amounts.total}));
    } else {
        Add(lines, "Tipo di Carbonazione", "krausening.");
        Add(lines, "Carbonazione desiderata", QuantitiesText("%f vol.", {frame.co2_volumi}));
        Add(lines, "OG del mosto da utilizzare", Number(frame.og_krausen));
        // The requested volumes and the krausen OG are already listed, so an incomplete datum
        // still shows what was asked.
        if (!amounts.computable) {
            Add(lines, kMissingCarbonationData);
            return;
        }
        Add(lines, "Gyle per litro",
            QuantitiesText("%f litri pari a %f kg.", {amounts.per_litre, amounts.per_litre_kg}));
        Add(lines, "Gyle totale",
            QuantitiesText("%f litri pari a %f kg.", {amounts.total, amounts.total_kg}));
    }
}

void AppendFG(ResultLines& lines, const AppFrame& frame, bool fg_stimata)
{
    if (fg_stimata) {
        Add(lines, "FG non misurato (Final Gravity).");
        Add(lines, "FG approssimato (Final Gravity)", Number(frame.fg));
    } else {
        Add(lines, "FG misurato (Final Gravity)", Number(frame.fg));
    }
    // The label shows the whole temperature, but corr is given the full one: at 18.9 the line
    // reads 18°C, yet the factor is computed for 18.9.
    Add(lines, FormatText(u8"Fattore correttivo a %d\u00b0C", WholeTemperature(frame)),
        Number(frame.corr(frame.temp_fermentazione)));
    Add(lines, "FG corretto (Final Gravity)", Number(frame.fg_corretta));
}

void AppendAlcohol(ResultLines& lines, const AppFrame& frame, const AlcoholResults& alcohol)
{
    Add(lines, "Alcool in % peso", Number(alcohol.alcool_peso));
    Add(lines, "Alcool in % volume", Number(frame.abv));
    Add(lines, "Calorie per litro di birra",
        QuantitiesText("%f kcal", {static_cast<double>(alcohol.calorie) / 1000.0}));
    Add(lines, wxString::FromUTF8(u8"OG in \u00b0Plato"), Number(alcohol.og_plato));
    Add(lines, wxString::FromUTF8(u8"FG in \u00b0Plato"), Number(alcohol.fg_plato));
}
