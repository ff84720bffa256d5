// The name-and-litres dialog.
#include "NomeDialog.h"

#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "DialogSupport.h"
#include "RecordText.h"

namespace
{
wxSpinCtrl* Litres(wxWindow& dialog)
{
    return XRCCTRL(dialog, "nome_litri_litri", wxSpinCtrl);
}

wxTextCtrl* Name(wxWindow& dialog)
{
    return XRCCTRL(dialog, "nome_litri_nome", wxTextCtrl);
}
} // namespace

wxBEGIN_EVENT_TABLE(NomeDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, NomeDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, NomeDialog::OnAnnulla)
    EVT_BUTTON(wxID_OK, NomeDialog::OnOK)
wxEND_EVENT_TABLE()

NomeDialog::NomeDialog(wxWindow* parent, int32_t litri, wxString nome)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "nome_litri"))
        return;
    Litres(*this)->SetValue(litri);
    Name(*this)->SetValue(nome);
}

NomeDialog::~NomeDialog() = default;

void NomeDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void NomeDialog::OnOK(wxCommandEvent&)
{
    AppFrame& frame = MainWindowOf(*this);
    frame.litri = Litres(*this)->GetValue();
    // The name buffer holds 511 bytes and its NUL: a longer name is cut there.
    WriteRecordText(frame.nome, sizeof frame.nome, Name(*this)->GetValue());
    // The name is data: it is appended to the title, never read as a format.
    frame.SetTitle("Tavrolix - " + ReadRecordText(frame.nome, sizeof frame.nome));
    FinishDialog(*this, wxID_OK);
}
