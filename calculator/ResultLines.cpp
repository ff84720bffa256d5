// The lines of the calculation listings.
#include "ResultLines.h"

#include "AppFrame.h"
#include "BrewFormulas.h"
#include "NumberText.h"

const wchar_t kMissingCarbonationData[] =
    L"Non \u00e8 possibile effettuare tutti i calcoli, sono necessari alcuni dati.";

namespace
{
void Add(ResultLines& lines, const wxString& label, const wxString& value = wxString())
{
    lines.push_back(ResultLine{label, value});
}
} // namespace

wxString ResultLine::Text() const
{
    return value.empty() ? label + "\n" : label + ": " + value + "\n";
}

int WholeTemperature(const AppFrame& frame)
{
    return TruncateToInt(frame.temp_fermentazione);
}

AlcoholResults StoreAlcohol(AppFrame& frame)
{
    AlcoholResults alcohol;
    frame.abv = frame.get_ALC(alcohol.alcool_peso, alcohol.calorie, alcohol.og_plato,
                              alcohol.fg_plato, frame.fg_corretta, frame.fg, frame.og);
    return alcohol;
}

bool EstimateFG(AppFrame& frame, float points)
{
    if (frame.CalcFG(points, frame.fg_stima_a, frame.fg_stima_b) != 0 || frame.fg != 0.0f)
        return false;
    frame.fg = static_cast<float>((static_cast<double>(frame.fg_stima_a) + frame.fg_stima_b) * 0.5);
    return true;
}

CarbonationQuantities ComputeCarbonation(const AppFrame& frame)
{
    CarbonationQuantities quantities;
    const int temp_c = WholeTemperature(frame);
    const double litres = frame.litri;
    if (frame.tipo_carbonazione == 0) {
        quantities.computable =
            frame.zucchero_fermentabile != 0.0f &&
            brew::priming_sugar_computable(temp_c, frame.co2_volumi, frame.zucchero_fermentabile);
        if (!quantities.computable)
            return quantities;
        quantities.per_litre =
            frame.Carbonazione(temp_c, frame.co2_volumi, frame.zucchero_fermentabile);
        quantities.total = quantities.per_litre * litres;
    } else {
        quantities.computable = frame.og_krausen != 0.0f &&
                                brew::krausen_computable(temp_c, frame.co2_volumi, frame.og_krausen);
        if (!quantities.computable)
            return quantities;
        const double gyle_gravity = frame.og_krausen;
        quantities.per_litre = frame.Krausening(temp_c, frame.co2_volumi, frame.og_krausen);
        quantities.total = quantities.per_litre * litres;
        quantities.per_litre_kg = quantities.per_litre * gyle_gravity / 1000.0;
        quantities.total_kg = quantities.per_litre * litres * gyle_gravity / 1000.0;
    }
    return quantities;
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
    Add(lines, "OG calcolato", FixedText(frame.og));
}

void AppendColour(ResultLines& lines, const AppFrame& frame)
{
    Add(lines, "Colore SRM calcolato", FixedText(frame.colore));
}

void AppendFGEstimates(ResultLines& lines, AppFrame& frame)
{
    if (frame.CalcFG(frame.og - 1000.0f, frame.fg_stima_a, frame.fg_stima_b) == 0)
        Add(lines, "FG calcolato", FormatText("%f/%f", frame.fg_stima_a, frame.fg_stima_b));
    else
        Add(lines, "FG non calcolata");
}

void AppendIBU(ResultLines& lines, const AppFrame& frame)
{
    Add(lines, "IBU calcolato", FixedText(frame.ibu));
}

void AppendCarbonation(ResultLines& lines, const AppFrame& frame)
{
    const CarbonationQuantities quantities = ComputeCarbonation(frame);
    if (frame.tipo_carbonazione == 0) {
        Add(lines, "Tipo di Carbonazione", "normale.");
        Add(lines, "Carbonazione desiderata", FormatText("%f vol.", frame.co2_volumi));
        Add(lines, "Percentuale fermentabile zucchero",
            FormatText("%d%c", TruncateToInt(frame.zucchero_fermentabile), '%'));
        if (!quantities.computable) {
            Add(lines, kMissingCarbonationData);
            return;
        }
        Add(lines, "Zucchero per litro", FormatText("%f gr.", quantities.per_litre));
        Add(lines, "Totale zucchero", FormatText("%f gr.", quantities.total));
    } else {
        Add(lines, "Tipo di Carbonazione", "krausening.");
        Add(lines, "Carbonazione desiderata", FormatText("%f vol.", frame.co2_volumi));
        Add(lines, "OG del mosto da utilizzare", FixedText(frame.og_krausen));
        if (!quantities.computable) {
            Add(lines, kMissingCarbonationData);
            return;
        }
        Add(lines, "Gyle per litro",
            FormatText("%f litri pari a %f kg.", quantities.per_litre, quantities.per_litre_kg));
        Add(lines, "Gyle totale",
            FormatText("%f litri pari a %f kg.", quantities.total, quantities.total_kg));
    }
}

void AppendFG(ResultLines& lines, const AppFrame& frame, bool fg_stimata)
{
    if (fg_stimata) {
        Add(lines, "FG non misurato (Final Gravity).");
        Add(lines, "FG approssimato (Final Gravity)", FixedText(frame.fg));
    } else {
        Add(lines, "FG misurato (Final Gravity)", FixedText(frame.fg));
    }
    Add(lines, FormatText(u8"Fattore correttivo a %d\u00b0C", WholeTemperature(frame)),
        FixedText(frame.corr(frame.temp_fermentazione)));
    Add(lines, "FG corretto (Final Gravity)", FixedText(frame.fg_corretta));
}

void AppendAlcohol(ResultLines& lines, const AppFrame& frame, const AlcoholResults& alcohol)
{
    Add(lines, "Alcool in % peso", FixedText(alcohol.alcool_peso));
    Add(lines, "Alcool in % volume", FixedText(frame.abv));
    Add(lines, "Calorie per litro di birra",
        FormatText("%f kcal", static_cast<double>(alcohol.calorie) / 1000.0));
    Add(lines, wxString::FromUTF8(u8"OG in \u00b0Plato"), FixedText(alcohol.og_plato));
    Add(lines, wxString::FromUTF8(u8"FG in \u00b0Plato"), FixedText(alcohol.fg_plato));
}
