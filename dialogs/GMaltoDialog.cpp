// The malt list editor: the shared steps of the list editors over the malt
// rows.
#include "GMaltoDialog.h"

#include <wx/spinctrl.h>
#include <wx/xrc/xmlres.h>

#include "DialogSupport.h"
#include "IngredientEditor.h"

namespace
{
// The efficiency goes to the spin control as a whole number, cut toward zero:
// a row of 72.9 shows 72, and OK stores 72.
void FillMaltEntry(wxDialog& entry, const AppFrame& frame, int row)
{
    XRCCTRL(entry, "malto_eff", wxSpinCtrl)->SetValue(TruncateToInt(frame.malto_efficienza[row]));
    ShowSingle(entry, "quanto_malto", frame.malto_kg[row]);
    wxString nome;
    RowName(frame, kMalts, row, nome);
    SelectEntry(entry, "malto_scegli", nome);
}

const IngredientEditor kMaltEditor = {
    kMalts,
    "gest_malto",
    "gest_malto_scegli",
    "gest_malto_modifica",
    "gest_malto_elimina",
    L"Nessun malto selezionato",
    L"Selezionare il malto da modificare prima!!!",
    L"Selezionare il malto da eliminare prima!!!",
    L"Eliminazione di malto",
    FillMaltEntry,
};
} // namespace

wxBEGIN_EVENT_TABLE(GMaltoDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, GMaltoDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, GMaltoDialog::OnAnnulla)
    EVT_BUTTON(XRCID("gest_malto_refresh"), GMaltoDialog::OnRefresh)
    EVT_BUTTON(XRCID("gest_malto_modifica"), GMaltoDialog::OnModifica)
    EVT_BUTTON(XRCID("gest_malto_elimina"), GMaltoDialog::OnElimina)
wxEND_EVENT_TABLE()

GMaltoDialog::GMaltoDialog(wxWindow* parent)
{
    kMaltEditor.Build(*this, parent);
}

GMaltoDialog::~GMaltoDialog() = default;

void GMaltoDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void GMaltoDialog::OnRefresh(wxCommandEvent&)
{
    kMaltEditor.Refresh(*this);
}

void GMaltoDialog::OnModifica(wxCommandEvent&)
{
    kMaltEditor.Modify(*this);
}

void GMaltoDialog::OnElimina(wxCommandEvent&)
{
    kMaltEditor.Delete(*this);
}
