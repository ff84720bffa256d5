// The malt entry dialog: the shared steps of the fermentable entries over the
// malt file and the recipe's malt rows.
#include "MaltoDialog.h"

#include <wx/xrc/xmlres.h>

#include "DialogSupport.h"
#include "FermentableEntry.h"

namespace
{
// Describes the malt form for the shared fermentable code: the malt list, the layout name, the
// names of the choice, kilograms and efficiency controls, the main window's malto_efficienza
// member, a flag, and the info box title and prompt.
const FermentableEntry kMalt = {
    kMalts,
    "malto",
    "malto_scegli",
    "quanto_malto",
    "malto_eff",
    &AppFrame::malto_efficienza,
    false,
    L"Informazioni sui malti",
    L"Scegliere almeno uno dei malti per avere maggiori informazioni.",
};
} // namespace

// There is no choice handler here, unlike the hop dialog: picking a malt fills in no fields.
wxBEGIN_EVENT_TABLE(MaltoDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, MaltoDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, MaltoDialog::OnAnnulla)
    EVT_BUTTON(wxID_MORE, MaltoDialog::OnInfo)
    EVT_BUTTON(wxID_OK, MaltoDialog::OnOK)
    EVT_BUTTON(wxID_RESET, MaltoDialog::OnResetta)
wxEND_EVENT_TABLE()

MaltoDialog::MaltoDialog(wxWindow* parent, int32_t riga) : riga(riga)
{
    // riga is already set by the initializer list when the shared Build runs.
    kMalt.Build(*this, parent);
}

MaltoDialog::~MaltoDialog() = default;

void MaltoDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void MaltoDialog::OnInfo(wxCommandEvent&)
{
    kMalt.Info(*this);
}

void MaltoDialog::OnOK(wxCommandEvent&)
{
    // Passes the row fixed at construction, so the shared code writes that row of the malt arrays.
    kMalt.OK(*this, riga);
}

void MaltoDialog::OnResetta(wxCommandEvent&)
{
    kMalt.Reset(*this);
}
