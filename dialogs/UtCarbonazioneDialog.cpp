// The priming-sugar calculator: the shared carbonation steps with the
// fermentable percent, the temperature and the litres of the batch.
#include "UtCarbonazioneDialog.h"

#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "CarbonationForm.h"
#include "DialogSupport.h"

namespace
{
// Priming form: layout "util_carb" with kCarbonationInfo. It has no gravity field, so the gravity
// range is left at zeros, and it reads the fermentable percent from "util_perc_ferm".
const CarbonationForm kPriming = {"util_carb", kCarbonationInfo, nullptr, {0.0f, false, 0.0f},
                                  "util_perc_ferm", true};
} // namespace

// Clear (wxID_CLEAR) empties the results, and a new carbonation style choice shows that style's
// row.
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
    // Both structures start value-initialised. Check fills the entry from the controls, and
    // Compute runs only if Check succeeded. Results are appended only when both succeed, so a
    // failed check adds no lines.
    CarbonationForm::Entry entry{};
    brew::CarbonationAmounts sugar{};
    if (!kPriming.Check(*this, entry) || !kPriming.Compute(*this, entry, sugar))
        return;
    // Both amounts are in grams: sugar for one litre and for the whole batch.
    CarbonationForm::AppendResults(
        *this, {{"Zucchero per litro", QuantitiesText("%f gr.", {sugar.per_litre})},
                {"Totale zucchero", QuantitiesText("%f gr.", {sugar.total})}});
}

void UtCarbonazioneDialog::OnResetta(wxCommandEvent&)
{
    // Only the results are emptied; the inputs keep their values for the next computation.
    CarbonationForm::ClearResults(*this);
}
