// The priming-sugar settings of the recipe: the shared carbonation steps with
// the fermentable percent of the sugar.
#include "CarbonazioneDialog.h"

#include <wx/spinctrl.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "CarbonationForm.h"
#include "DialogSupport.h"
#include "CNumbers.h"

namespace
{
// The priming-sugar table: no gyle field, so its range is never read; the percent spin is checked
// on OK, so Build keeps the spins as typed when OK is clicked; no calculator spins.
const CarbonationForm kPriming = {"carbonazione", kCarbonationInfo, nullptr, {0.0f, false, 0.0f},
                                  "perc_ferm_carbonazione", false};

wxSpinCtrl* Percent(wxWindow& dialog)
{
    return XRCCTRL(dialog, "perc_ferm_carbonazione", wxSpinCtrl);
}
} // namespace

wxBEGIN_EVENT_TABLE(CarbonazioneDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, CarbonazioneDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, CarbonazioneDialog::OnAnnulla)
    EVT_CHOICE(XRCID("scegli_carbonazione"), CarbonazioneDialog::OnChoice)
    EVT_BUTTON(wxID_OK, CarbonazioneDialog::OnOK)
    EVT_BUTTON(wxID_RESET, CarbonazioneDialog::OnResetta)
wxEND_EVENT_TABLE()

CarbonazioneDialog::CarbonazioneDialog(wxWindow* parent)
{
    kPriming.Build(*this, parent);
    // Build returns without creating the dialog when the layout is missing; the controls below do
    // not exist then, so the constructor stops here.
    if (!LayoutLoaded(*this))
        return;
    const AppFrame& frame = MainWindowOf(*this);
    // A row of -1, zero volumes or a zero percent means the recipe has no setting, and the dialog
    // then opens with no row and the layout's own percent.
    if (frame.stile_carbonazione != -1 && frame.co2_volumi != 0.0f &&
        frame.zucchero_fermentabile != 0.0f) {
        kPriming.Prefill(*this, frame.stile_carbonazione, frame.co2_volumi);
        // A percent from a recipe file may have decimals: the spin shows whole ones.
        Percent(*this)->SetValue(TruncateToInt(frame.zucchero_fermentabile));
    }
}

CarbonazioneDialog::~CarbonazioneDialog() = default;

void CarbonazioneDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void CarbonazioneDialog::OnChoice(wxCommandEvent&)
{
    kPriming.ShowRow(*this);
}

void CarbonazioneDialog::OnOK(wxCommandEvent&)
{
    CarbonationForm::Entry entry{};
    if (!kPriming.Check(*this, entry))
        return;
    AppFrame& frame = MainWindowOf(*this);
    // Reached only after every check passed, so a refused field leaves the recipe's three values
    // as they were.
    frame.co2_volumi = entry.volumes;
    frame.stile_carbonazione = entry.row;
    frame.zucchero_fermentabile = static_cast<float>(entry.percent);
    FinishDialog(*this, wxID_OK);
}

void CarbonazioneDialog::OnResetta(wxCommandEvent&)
{
    kPriming.ClearRow(*this);
    // Reset selects no row, empties its volume fields and puts the percent back to 100.
    Percent(*this)->SetValue(100);
}
