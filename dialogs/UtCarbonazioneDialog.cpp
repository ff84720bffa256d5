// The priming-sugar calculator: the shared carbonation steps with the
// fermentable percent, the temperature and the litres of the batch.
#include "UtCarbonazioneDialog.h"

#include <wx/spinctrl.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "CarbonationForm.h"
#include "DialogSupport.h"
#include "NumberText.h"

namespace
{
const CarbonationForm kPriming = {"util_carb", kCarbonationInfo, nullptr, {0.0, false, 0.0}};
} // namespace

wxBEGIN_EVENT_TABLE(UtCarbonazioneDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, UtCarbonazioneDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, UtCarbonazioneDialog::OnAnnulla)
    EVT_CHOICE(XRCID("scegli_carbonazione"), UtCarbonazioneDialog::OnChoice)
    EVT_BUTTON(wxID_OK, UtCarbonazioneDialog::OnOK)
    EVT_BUTTON(wxID_CLEAR, UtCarbonazioneDialog::OnResetta)
wxEND_EVENT_TABLE()

UtCarbonazioneDialog::UtCarbonazioneDialog(wxWindow* parent)
{
    kPriming.Build(*this, parent);
}

UtCarbonazioneDialog::~UtCarbonazioneDialog() = default;

void UtCarbonazioneDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void UtCarbonazioneDialog::OnChoice(wxCommandEvent&)
{
    kPriming.ShowRow(*this);
}

void UtCarbonazioneDialog::OnOK(wxCommandEvent&)
{
    CarbonationForm::Entry entry{};
    if (!kPriming.Check(*this, entry))
        return;
    // The spins' ranges (percent from 1, temperature from 0) keep the formula
    // within its domain.
    const int percent = XRCCTRL(*this, "util_perc_ferm", wxSpinCtrl)->GetValue();
    const double sugar_g = MainWindowOf(*this).Carbonazione(
        CarbonationForm::Temperature(*this), static_cast<float>(entry.volumes),
        static_cast<float>(percent));
    const double litres = CarbonationForm::Litres(*this);
    CarbonationForm::AppendResults(*this,
                                   {{"Zucchero per litro", FormatText("%f gr.", sugar_g)},
                                    {"Totale zucchero", FormatText("%f gr.", sugar_g * litres)}});
}

void UtCarbonazioneDialog::OnResetta(wxCommandEvent&)
{
    CarbonationForm::ClearResults(*this);
}
