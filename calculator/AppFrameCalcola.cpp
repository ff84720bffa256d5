// The calculation commands of the main window: each computes from the recipe,
// stores the results back into it and lists them in the results window; and
// the bitterness-formula items, which keep exactly one formula checked.
#include "AppFrame.h"

#include <climits>
#include <cmath>

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "BrewFormulas.h"
#include "NumberText.h"

namespace
{
// --- Result lines ---------------------------------------------------------------

// Every line is formatted the C way (FormatText): a decimal point whatever the
// user's locale. The few formats with a degree sign are u8 literals.
const wchar_t kNoHopsNoFermentables[] =
    L"Non \u00e8 possibile effettuare tutti i calcoli, sono necessari luppoli e fermentabili";
const wchar_t kNoFermentables[] =
    L"Non \u00e8 possibile effettuare tutti i calcoli, sono necessari dei fermentabili";
const wchar_t kNoHopsOrOg[] = L"Non \u00e8 possibile effettuare tutti i calcoli, sono necessari dei "
                              L"luppoli e che l'OG sia stata calcolata";
const wchar_t kNoFgOrOg[] = L"Non \u00e8 possibile effettuare tutti i calcoli, \u00e8 necessario "
                            L"introdurre la FG e che l'OG sia stata calcolata";
const wchar_t kMissingCarbonationData[] =
    L"Non \u00e8 possibile effettuare tutti i calcoli, sono necessari alcuni dati.";

// --- The results window -------------------------------------------------------------

// The results dialog of one command: made from the layout "risultati" with the
// main window as parent, held in dlg_risultati while the command runs, shown
// modally once its lines are in, and destroyed.
class ResultsWindow
{
public:
    explicit ResultsWindow(AppFrame& frame) : m_frame(frame)
    {
        wxDialog* dialog = new wxDialog;
        if (wxXmlResource::Get()->LoadDialog(dialog, &frame, "risultati")) {
            m_dialog = dialog;
            m_text = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("risultati_vedi", dialog));
        } else {
            // Without its layout there is no window to list in; the command
            // still computes and stores its values.
            delete dialog;
        }
        m_frame.dlg_risultati = m_dialog;
    }

    ~ResultsWindow()
    {
        if (m_dialog)
            m_dialog->Destroy();
        m_frame.dlg_risultati = nullptr;
    }

    ResultsWindow(const ResultsWindow&) = delete;
    ResultsWindow& operator=(const ResultsWindow&) = delete;

    void Append(const wxString& text)
    {
        if (m_text)
            m_text->AppendText(text);
    }

    void Show()
    {
        if (m_dialog)
            m_dialog->ShowModal();
    }

private:
    AppFrame& m_frame;
    wxDialog* m_dialog = nullptr;
    wxTextCtrl* m_text = nullptr;
};

// --- Line groups -------------------------------------------------------------------

// The fermentation temperature as the lines and the carbonation formulas take it.
int WholeTemperature(const AppFrame& frame)
{
    return TruncateToInt(frame.temp_fermentazione);
}

void GroupT(ResultsWindow& out, const AppFrame& frame)
{
    out.Append(FormatText(u8"Temperatura di fermentazione: %d \u00b0C\n", WholeTemperature(frame)));
}

void GroupL(ResultsWindow& out, const AppFrame& frame)
{
    out.Append(FormatText("Litri di mosto: %d\n", static_cast<int>(frame.litri)));
}

void GroupO(ResultsWindow& out, const AppFrame& frame)
{
    out.Append(FormatText("OG calcolato: %f\n", frame.og));
}

void GroupC(ResultsWindow& out, const AppFrame& frame)
{
    out.Append(FormatText("Colore SRM calcolato: %f\n", frame.colore));
}

// The estimates are made again from the stored OG for this line.
void GroupF(ResultsWindow& out, AppFrame& frame)
{
    if (frame.CalcFG(frame.og - 1000.0f, frame.fg_stima_a, frame.fg_stima_b) == 0)
        out.Append(FormatText("FG calcolato: %f/%f\n", frame.fg_stima_a, frame.fg_stima_b));
    else
        out.Append(FormatText("FG non calcolata\n"));
}

void GroupI(ResultsWindow& out, const AppFrame& frame)
{
    out.Append(FormatText("IBU calcolato: %f\n", frame.ibu));
}

// The carbonation block. A datum that leaves the quantity without a value (a
// priming sugar 0 % fermentable, a gyle of gravity 0 or 1000) gets the
// carbonation command's refusal in place of the quantity lines, never an
// infinity or "nan".
void GroupK(ResultsWindow& out, const AppFrame& frame)
{
    const int temp_c = WholeTemperature(frame);
    const double litres = frame.litri;
    if (frame.tipo_carbonazione == 0) {
        out.Append(FormatText("Tipo di Carbonazione: normale.\n"));
        out.Append(FormatText("Carbonazione desiderata: %f vol.\n", frame.co2_volumi));
        out.Append(FormatText("Percentuale fermentabile zucchero: %d%c\n",
                        TruncateToInt(frame.zucchero_fermentabile), '%'));
        if (frame.zucchero_fermentabile == 0.0f ||
            !brew::priming_sugar_computable(temp_c, frame.co2_volumi, frame.zucchero_fermentabile)) {
            out.Append(wxString(kMissingCarbonationData) + "\n");
            return;
        }
        const double sugar_g = frame.Carbonazione(temp_c, frame.co2_volumi,
                                                  frame.zucchero_fermentabile);
        out.Append(FormatText("Zucchero per litro: %f gr.\n", sugar_g));
        out.Append(FormatText("Totale zucchero: %f gr.\n", sugar_g * litres));
    } else {
        out.Append(FormatText("Tipo di Carbonazione: krausening.\n"));
        out.Append(FormatText("Carbonazione desiderata: %f vol.\n", frame.co2_volumi));
        out.Append(FormatText("OG del mosto da utilizzare: %f\n", frame.og_krausen));
        if (frame.og_krausen == 0.0f ||
            !brew::krausen_computable(temp_c, frame.co2_volumi, frame.og_krausen)) {
            out.Append(wxString(kMissingCarbonationData) + "\n");
            return;
        }
        const double gyle_l = frame.Krausening(temp_c, frame.co2_volumi, frame.og_krausen);
        const double gyle_gravity = frame.og_krausen;
        out.Append(FormatText("Gyle per litro: %f litri pari a %f kg.\n", gyle_l,
                        gyle_l * gyle_gravity / 1000.0));
        out.Append(FormatText("Gyle totale: %f litri pari a %f kg.\n", gyle_l * litres,
                        gyle_l * litres * gyle_gravity / 1000.0));
    }
}

// What get_ALC gives besides the alcohol by volume.
struct AlcoholLines
{
    float alcool_peso = 0.0f;
    float calorie = 0.0f;
    float og_plato = 0.0f;
    float fg_plato = 0.0f;
};

// The last five lines of the alcohol group.
void AlcoholValues(ResultsWindow& out, const AppFrame& frame, const AlcoholLines& values)
{
    out.Append(FormatText("Alcool in %c peso: %f\n", '%', values.alcool_peso));
    out.Append(FormatText("Alcool in %c volume: %f\n", '%', frame.abv));
    out.Append(FormatText("Calorie per litro di birra: %f kcal\n",
                    static_cast<double>(values.calorie) / 1000.0));
    out.Append(FormatText(u8"OG in \u00b0Plato: %f\n", values.og_plato));
    out.Append(FormatText(u8"FG in \u00b0Plato: %f\n", values.fg_plato));
}

void GroupA(ResultsWindow& out, const AppFrame& frame, bool fg_stimata, const AlcoholLines& values)
{
    if (fg_stimata) {
        out.Append(FormatText("FG non misurato (Final Gravity).\n"));
        out.Append(FormatText("FG approssimato (Final Gravity): %f\n", frame.fg));
    } else {
        out.Append(FormatText("FG misurato (Final Gravity): %f\n", frame.fg));
    }
    out.Append(FormatText(u8"Fattore correttivo a %d\u00b0C: %f\n", WholeTemperature(frame),
                    frame.corr(frame.temp_fermentazione)));
    out.Append(FormatText("FG corretto (Final Gravity): %f\n", frame.fg_corretta));
    AlcoholValues(out, frame, values);
}

// --- Computations shared by the commands ---------------------------------------

// The bitterness formula types of the items 19 to 22, in the order they are asked.
struct FormulaItem
{
    int id;
    int type;
};
const FormulaItem kFormulaItems[] = {
    {AppFrame::ID_IBU_RAGER, brew::kRager},
    {AppFrame::ID_IBU_GARETZ, brew::kGaretz},
    {AppFrame::ID_IBU_TINSETH, brew::kTinseth},
    {AppFrame::ID_IBU_MEDIA, brew::kMeanOfThree},
};

// Stores ibu by the formula of every checked item; exactly one is checked.
void ComputeCheckedBitterness(AppFrame& frame)
{
    if (!frame.menu_ibu)
        return;
    for (const FormulaItem& item : kFormulaItems)
        if (frame.menu_ibu->IsChecked(item.id))
            frame.ibu = frame.get_IBU(item.type, static_cast<double>(frame.litri), frame.og);
}

void EnableConfronta(AppFrame& frame, bool enable)
{
    if (frame.menu_calcola)
        frame.menu_calcola->Enable(AppFrame::ID_CONFRONTA, enable);
}

// Keeps the chosen formula item checked and unchecks the others in the order given.
void ChooseFormula(AppFrame& frame, const wxCommandEvent& event, int chosen, const int (&others)[3])
{
    if (!frame.menu_ibu)
        return;
    // The toolkit has toggled the item already: unchecked means it was the
    // checked one, chosen again.
    if (!event.IsChecked())
        frame.menu_ibu->Check(chosen, true);
    for (int other : others)
        frame.menu_ibu->Check(other, false);
}
} // namespace

void AppFrame::OnCalcola(wxCommandEvent&)
{
    ResultsWindow results(*this);

    og = OG_US(colore);
    if (og != 0.0f)
        og = og + 1000.0f;

    ComputeCheckedBitterness(*this);

    bool fg_stimata = false;
    if (CalcFG(og - 1000.0f, fg_stima_a, fg_stima_b) == 0 && fg == 0.0f) {
        fg = static_cast<float>((static_cast<double>(fg_stima_a) + fg_stima_b) * 0.5);
        fg_stimata = true;
    }

    if (ibu != 0.0f && og != 0.0f && fg != 0.0f && co2_volumi != 0.0f) {
        AlcoholLines values;
        abv = get_ALC(values.alcool_peso, values.calorie, values.og_plato, values.fg_plato,
                      fg_corretta, fg, og);
        GroupT(results, *this);
        GroupL(results, *this);
        GroupO(results, *this);
        GroupC(results, *this);
        GroupF(results, *this);
        GroupI(results, *this);
        GroupA(results, *this, fg_stimata, values);
        GroupK(results, *this);
        EnableConfronta(*this, true);
    } else {
        EnableConfronta(*this, false);
        const bool has_og = og != 0.0f;
        const bool has_ibu = ibu != 0.0f;
        const bool has_co2 = co2_volumi != 0.0f;
        if (!has_og && !has_ibu && !has_co2) {
            results.Append(kNoHopsNoFermentables);
        } else {
            if (has_co2) {
                GroupT(results, *this);
                GroupL(results, *this);
            }
            if (has_og) {
                GroupO(results, *this);
                GroupC(results, *this);
                GroupF(results, *this);
            }
            if (has_ibu)
                GroupI(results, *this);
            if (has_co2)
                GroupK(results, *this);
        }
    }

    results.Show();
}

void AppFrame::OnCalcolaOG(wxCommandEvent&)
{
    ResultsWindow results(*this);

    og = OG_US(colore);
    if (og == 0.0f) {
        results.Append(kNoFermentables);
    } else {
        if (CalcFG(og, fg_stima_a, fg_stima_b) == 0 && fg == 0.0f)
            fg = static_cast<float>((static_cast<double>(fg_stima_a) + fg_stima_b) * 0.5);
        og = og + 1000.0f;
        GroupT(results, *this);
        GroupL(results, *this);
        GroupO(results, *this);
        GroupC(results, *this);
        GroupF(results, *this);
    }

    results.Show();
}

void AppFrame::OnCalcolaIBU(wxCommandEvent&)
{
    ResultsWindow results(*this);

    ComputeCheckedBitterness(*this);
    if (og == 0.0f || ibu == 0.0f) {
        results.Append(kNoHopsOrOg);
    } else {
        GroupT(results, *this);
        GroupL(results, *this);
        GroupI(results, *this);
    }

    results.Show();
}

void AppFrame::OnCalcolaALC(wxCommandEvent&)
{
    ResultsWindow results(*this);

    AlcoholLines values;
    abv = get_ALC(values.alcool_peso, values.calorie, values.og_plato, values.fg_plato, fg_corretta,
                  fg, og);
    if (og == 0.0f || fg == 0.0f || abv == 0.0f) {
        results.Append(kNoFgOrOg);
    } else {
        GroupT(results, *this);
        GroupL(results, *this);
        AlcoholValues(results, *this, values);
    }

    results.Show();
}

void AppFrame::OnCalcolaCAR(wxCommandEvent&)
{
    ResultsWindow results(*this);

    const bool complete =
        co2_volumi != 0.0f && ((tipo_carbonazione == 0 && zucchero_fermentabile != 0.0f) ||
                               (tipo_carbonazione != 0 && og_krausen != 0.0f));
    if (!complete) {
        results.Append(kMissingCarbonationData);
    } else {
        GroupT(results, *this);
        GroupL(results, *this);
        GroupK(results, *this);
    }

    results.Show();
}

void AppFrame::OnImpoIbura(wxCommandEvent& event)
{
    ChooseFormula(*this, event, ID_IBU_RAGER, {ID_IBU_GARETZ, ID_IBU_MEDIA, ID_IBU_TINSETH});
}

void AppFrame::OnImpoIbuga(wxCommandEvent& event)
{
    ChooseFormula(*this, event, ID_IBU_GARETZ, {ID_IBU_RAGER, ID_IBU_MEDIA, ID_IBU_TINSETH});
}

void AppFrame::OnImpoIbuti(wxCommandEvent& event)
{
    ChooseFormula(*this, event, ID_IBU_TINSETH, {ID_IBU_GARETZ, ID_IBU_MEDIA, ID_IBU_RAGER});
}

void AppFrame::OnImpoIbumed(wxCommandEvent& event)
{
    ChooseFormula(*this, event, ID_IBU_MEDIA, {ID_IBU_GARETZ, ID_IBU_RAGER, ID_IBU_TINSETH});
}
