// The krausen calculator: the shared carbonation steps with a gyle gravity
// above 1000 (a gyle of 1000 would carry no sugar) up to 2000, the
// temperature and the litres of the batch.
#include "UtKrausenDialog.h"

#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "CarbonationForm.h"
#include "DialogSupport.h"

namespace
{
// Krausen form: layout "util_krausening" with kKrausenInfo. The gyle gravity is read from
// "og_per_carb" within 1000 to 2000, and there is no fermentable percent field.
const CarbonationForm kKrausen = {"util_krausening", kKrausenInfo, "og_per_carb",
                                  {1000.0f, false, 2000.0f}, nullptr, true};
} // namespace

// The same wiring as the priming calculator: Clear empties the results and a new style choice
// shows that style's row.
wxBEGIN_EVENT_TABLE(UtKrausenDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, UtKrausenDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, UtKrausenDialog::OnAnnulla)
    EVT_CHOICE(XRCID("scegli_carbonazione"), UtKrausenDialog::OnChoice)
    EVT_BUTTON(wxID_OK, UtKrausenDialog::OnOK)
    EVT_BUTTON(wxID_CLEAR, UtKrausenDialog::OnResetta)
wxEND_EVENT_TABLE()

UtKrausenDialog::UtKrausenDialog(wxWindow* parent)
{
    kKrausen.Build(*this, parent);
}

UtKrausenDialog::~UtKrausenDialog() = default;

void UtKrausenDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void UtKrausenDialog::OnChoice(wxCommandEvent&)
{
    kKrausen.ShowRow(*this);
}

void UtKrausenDialog::OnOK(wxCommandEvent&)
{
    // Both structures start value-initialised. Compute runs only after Check has filled the entry,
    // and nothing is appended if either one fails.
    CarbonationForm::Entry entry{};
    brew::CarbonationAmounts gyle{};
    if (!kKrausen.Check(*this, entry) || !kKrausen.Compute(*this, entry, gyle))
        return;
    // Each label appears twice because each amount is given both in litres and in kilograms, per
    // litre and for the whole batch.
    CarbonationForm::AppendResults(
        *this, {{"Gyle per litro", QuantitiesText("%f litri.", {gyle.per_litre})},
                {"Gyle per litro", QuantitiesText("%f kg.", {gyle.per_litre_kg})},
                {"Gyle totale", QuantitiesText("%f litri.", {gyle.total})},
                {"Gyle totale", QuantitiesText("%f kg.", {gyle.total_kg})}});
}

void UtKrausenDialog::OnResetta(wxCommandEvent&)
{
    // Only the result lines are emptied; the gyle, temperature and litres stay as typed.
    CarbonationForm::ClearResults(*this);
}
