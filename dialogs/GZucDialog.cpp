// The editor of sugars and other additions: the shared steps of the list
// editors over the sugar rows.
#include "GZucDialog.h"

#include <wx/xrc/xmlres.h>

#include "DialogSupport.h"
#include "IngredientEditor.h"

namespace
{
// Only the row's kilograms and name go to the entry; the name selects the choice entry with the
// same text, or none when the choice does not list it.
void FillSugarEntry(wxDialog& entry, const AppFrame& frame, int row)
{
    ShowSingle(entry, "quanto_zuc", frame.zucchero_kg[row]);
    wxString nome;
    RowName(frame, kSugars, row, nome);
    SelectEntry(entry, "zuc_scegli", nome);
}

// The fields follow IngredientEditor's order: the sugar list, the layout, the list box, the modify
// and delete buttons, the three notices, the delete title and the fill step.
const IngredientEditor kSugarEditor = {
    kSugars,
    "gest_zuc",
    "gest_zuc_scegli",
    "gest_zuc_modifica",
    "gest_zuc_elimina",
    L"Nessuna aggiunta selezionata",
    L"Selezionare l'aggiunta da modificare prima!!!",
    L"Selezionare l'aggiunta da eliminare prima!!!",
    L"Eliminazione di un'aggiunta",
    FillSugarEntry,
};
} // namespace

wxBEGIN_EVENT_TABLE(GZucDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, GZucDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, GZucDialog::OnAnnulla)
    EVT_BUTTON(XRCID("gest_zuc_refresh"), GZucDialog::OnRefresh)
    EVT_BUTTON(XRCID("gest_zuc_modifica"), GZucDialog::OnModifica)
    EVT_BUTTON(XRCID("gest_zuc_elimina"), GZucDialog::OnElimina)
wxEND_EVENT_TABLE()

GZucDialog::GZucDialog(wxWindow* parent)
{
    // Build lists the rows at once, so any row whose record is missing shows its "ERRORE" box
    // while the dialog is being constructed.
    kSugarEditor.Build(*this, parent);
}

GZucDialog::~GZucDialog() = default;

// Edits and deletions made through Modify or Delete are already in the recipe, so cancelling here
// does not undo them.
void GZucDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void GZucDialog::OnRefresh(wxCommandEvent&)
{
    kSugarEditor.Refresh(*this);
}

void GZucDialog::OnModifica(wxCommandEvent&)
{
    kSugarEditor.Modify(*this);
}

void GZucDialog::OnElimina(wxCommandEvent&)
{
    kSugarEditor.Delete(*this);
}
