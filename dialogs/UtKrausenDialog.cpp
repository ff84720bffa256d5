// The krausen calculator: the shared carbonation steps with a gyle gravity
// above 1000 (a gyle of 1000 would carry no sugar) up to 2000, the
// temperature and the litres of the batch.
#include "UtKrausenDialog.h"

#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "CarbonationForm.h"
#include "DialogSupport.h"
#include "NumberText.h"

namespace
{
const CarbonationForm kKrausen = {"util_krausening", kKrausenInfo, "og_per_carb",
                                  {1000.0, false, 2000.0}};
} // namespace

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
    CarbonationForm::Entry entry{};
    if (!kKrausen.Check(*this, entry))
        return;
    const double gyle_l = MainWindowOf(*this).Krausening(CarbonationForm::Temperature(*this),
                                                         static_cast<float>(entry.volumes),
                                                         static_cast<float>(entry.gyle));
    const double litres = CarbonationForm::Litres(*this);
    // A litre of gyle weighs its gravity in thousandths of a kilogram.
    const double gravity = entry.gyle;
    CarbonationForm::AppendResults(
        *this, {{"Gyle per litro", FormatText("%f litri.", gyle_l)},
                {"Gyle per litro", FormatText("%f kg.", gyle_l * gravity / 1000.0)},
                {"Gyle totale", FormatText("%f litri.", gyle_l * litres)},
                {"Gyle totale", FormatText("%f kg.", gyle_l * litres * gravity / 1000.0)}});
}

void UtKrausenDialog::OnResetta(wxCommandEvent&)
{
    CarbonationForm::ClearResults(*this);
}
