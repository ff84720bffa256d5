// The calculation commands of the main window: each computes from the recipe,
// stores the results back into it and lists them in the results window; and
// the bitterness-formula items, which keep exactly one formula checked.
#include "AppFrame.h"

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "BrewFormulas.h"
#include "ResultLines.h"

namespace
{
// --- Refusals -------------------------------------------------------------------------

// Each shown alone in the results window, without a line break.
const wchar_t kNoHopsNoFermentables[] =
    L"Non \u00e8 possibile effettuare tutti i calcoli, sono necessari luppoli e fermentabili";
const wchar_t kNoFermentables[] =
    L"Non \u00e8 possibile effettuare tutti i calcoli, sono necessari dei fermentabili";
const wchar_t kNoHopsOrOg[] = L"Non \u00e8 possibile effettuare tutti i calcoli, sono necessari dei "
                              L"luppoli e che l'OG sia stata calcolata";
const wchar_t kNoFgOrOg[] = L"Non \u00e8 possibile effettuare tutti i calcoli, \u00e8 necessario "
                            L"introdurre la FG e che l'OG sia stata calcolata";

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

    void Append(const ResultLines& lines)
    {
        for (const ResultLine& line : lines)
            Append(line.Text());
    }

    // Opens at the first line: the appends leave the view at the end of the
    // last line.
    void Show()
    {
        if (!m_dialog)
            return;
        if (m_text) {
            m_text->SetInsertionPoint(0);
            m_text->ShowPosition(0);
        }
        m_dialog->ShowModal();
    }

private:
    AppFrame& m_frame;
    wxDialog* m_dialog = nullptr;
    wxTextCtrl* m_text = nullptr;
};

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

    const bool fg_stimata = EstimateFG(*this, og - 1000.0f);

    ResultLines lines;
    if (ibu != 0.0f && og != 0.0f && fg != 0.0f && co2_volumi != 0.0f) {
        const AlcoholResults alcohol = StoreAlcohol(*this);
        AppendTemperature(lines, *this);
        AppendLitres(lines, *this);
        AppendOG(lines, *this);
        AppendColour(lines, *this);
        AppendFGEstimates(lines, *this);
        AppendIBU(lines, *this);
        AppendFG(lines, *this, fg_stimata);
        AppendAlcohol(lines, *this, alcohol);
        AppendCarbonation(lines, *this);
        EnableConfronta(*this, true);
    } else {
        EnableConfronta(*this, false);
        const bool has_og = og != 0.0f;
        const bool has_ibu = ibu != 0.0f;
        const bool has_co2 = co2_volumi != 0.0f;
        if (!has_og && !has_ibu && !has_co2)
            results.Append(kNoHopsNoFermentables);
        if (has_co2) {
            AppendTemperature(lines, *this);
            AppendLitres(lines, *this);
        }
        if (has_og) {
            AppendOG(lines, *this);
            AppendColour(lines, *this);
            AppendFGEstimates(lines, *this);
        }
        if (has_ibu)
            AppendIBU(lines, *this);
        if (has_co2)
            AppendCarbonation(lines, *this);
    }
    results.Append(lines);

    results.Show();
}

void AppFrame::OnCalcolaOG(wxCommandEvent&)
{
    ResultsWindow results(*this);

    og = OG_US(colore);
    if (og == 0.0f) {
        results.Append(kNoFermentables);
    } else {
        EstimateFG(*this, og);
        og = og + 1000.0f;
        ResultLines lines;
        AppendTemperature(lines, *this);
        AppendLitres(lines, *this);
        AppendOG(lines, *this);
        AppendColour(lines, *this);
        AppendFGEstimates(lines, *this);
        results.Append(lines);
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
        ResultLines lines;
        AppendTemperature(lines, *this);
        AppendLitres(lines, *this);
        AppendIBU(lines, *this);
        results.Append(lines);
    }

    results.Show();
}

void AppFrame::OnCalcolaALC(wxCommandEvent&)
{
    ResultsWindow results(*this);

    const AlcoholResults alcohol = StoreAlcohol(*this);
    if (og == 0.0f || fg == 0.0f || abv == 0.0f) {
        results.Append(kNoFgOrOg);
    } else {
        ResultLines lines;
        AppendTemperature(lines, *this);
        AppendLitres(lines, *this);
        AppendAlcohol(lines, *this, alcohol);
        results.Append(lines);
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
        ResultLines lines;
        AppendTemperature(lines, *this);
        AppendLitres(lines, *this);
        AppendCarbonation(lines, *this);
        results.Append(lines);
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
