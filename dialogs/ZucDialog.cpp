// The sugar entry dialog: the shared steps of the fermentable entries over the
// sugar file and the recipe's sugar rows.
#include "ZucDialog.h"

#include <wx/xrc/xmlres.h>

#include "DialogSupport.h"
#include "FermentableEntry.h"

namespace
{
// One description drives every handler below, so building, OK, info and reset all work on the same
// sugar controls and the same two texts.
const FermentableEntry kSugar = {
    kSugars,
    "zucchero",
    "zuc_scegli",
    "quanto_zuc",
    nullptr,
    nullptr,
    true,
    L"Informazioni su zuccheri ed aggiunte",
    L"Scegliere almeno uno degli Zuccheri o Aggiunte per avere maggiori informazioni.",
};
} // namespace

// Closing the window and pressing Cancel both reach OnAnnulla, so either way out ends the dialog
// with wxID_CANCEL.
wxBEGIN_EVENT_TABLE(ZucDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, ZucDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, ZucDialog::OnAnnulla)
    EVT_BUTTON(wxID_OK, ZucDialog::OnOK)
    EVT_BUTTON(wxID_MORE, ZucDialog::OnInfo)
    EVT_BUTTON(wxID_RESET, ZucDialog::OnResetta)
wxEND_EVENT_TABLE()

ZucDialog::ZucDialog(wxWindow* parent, int32_t riga) : riga(riga)
{
    // riga is already set by the initializer list when the shared build loads the controls.
    kSugar.Build(*this, parent);
}

ZucDialog::~ZucDialog() = default;

void ZucDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void ZucDialog::OnOK(wxCommandEvent&)
{
    // This handler does not close the dialog; any closing is left to the shared OK step.
    kSugar.OK(*this, riga);
}

void ZucDialog::OnInfo(wxCommandEvent&)
{
    kSugar.Info(*this);
}

void ZucDialog::OnResetta(wxCommandEvent&)
{
    kSugar.Reset(*this);
}
