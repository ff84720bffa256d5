// The hop list editor: the shared steps of the list editors over the hop rows.
#include "GLuppoloDialog.h"

#include <wx/spinctrl.h>
#include <wx/xrc/xmlres.h>

#include "DialogSupport.h"
#include "IngredientEditor.h"
#include "ReferenceRecords.h"

namespace
{
// The row's own alpha acid goes into the entry, not the middle of the hop's
// range: selecting the hop here does not run the entry's choice handler.
void FillHopEntry(wxDialog& entry, const AppFrame& frame, int row)
{
    wxString nome;
    float alfa_min = 0.0f, alfa_max = 0.0f;
    RowName(frame, kHops, row, nome);
    frame.lup_data(&frame.luppolo_id[row], kReferenceKeyID, kHopAlfa, &alfa_min, &alfa_max);

    SelectEntry(entry, "scegli_luppolo", nome);
    ShowSingle(entry, "alfa_acido", frame.luppolo_alfa[row]);
    XRCCTRL(entry, "luppolo_min_inf", wxSpinCtrl)->SetValue(frame.luppolo_minuti[row]);
    ShowSingle(entry, "quanto_luppolo", frame.luppolo_grammi[row]);
    ShowSingle(entry, "min_lup", alfa_min);
    ShowSingle(entry, "max_lup", alfa_max);
}

const IngredientEditor kHopEditor = {
    kHops,
    "gest_luppolo",
    "gest_lupp_scegli",
    "gest_lupp_modifica",
    "gest_lupp_elimina",
    L"Nessun luppolo selezionato",
    L"Selezionare il luppolo da modificare prima!!!",
    L"Selezionare il luppolo da eliminare prima!!!",
    L"Eliminazione di luppolo",
    FillHopEntry,
};
} // namespace

wxBEGIN_EVENT_TABLE(GLuppoloDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, GLuppoloDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, GLuppoloDialog::OnAnnulla)
    EVT_BUTTON(XRCID("gest_lupp_refresh"), GLuppoloDialog::OnRefresh)
    EVT_BUTTON(XRCID("gest_lupp_modifica"), GLuppoloDialog::OnModifica)
    EVT_BUTTON(XRCID("gest_lupp_elimina"), GLuppoloDialog::OnElimina)
wxEND_EVENT_TABLE()

GLuppoloDialog::GLuppoloDialog(wxWindow* parent)
{
    kHopEditor.Build(*this, parent);
}

GLuppoloDialog::~GLuppoloDialog() = default;

void GLuppoloDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void GLuppoloDialog::OnRefresh(wxCommandEvent&)
{
    kHopEditor.Refresh(*this);
}

void GLuppoloDialog::OnModifica(wxCommandEvent&)
{
    kHopEditor.Modify(*this);
}

void GLuppoloDialog::OnElimina(wxCommandEvent&)
{
    kHopEditor.Delete(*this);
}
