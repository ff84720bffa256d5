// The grist designer's row editor.
#include "UtMDialog.h"

#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "DialogSupport.h"
#include "RecordText.h"
#include "UtOgDialog.h"

namespace
{
wxChoice* Malts(wxWindow& dialog)
{
    return XRCCTRL(dialog, "tipo_malto", wxChoice);
}

wxSpinCtrl* Spin(wxWindow& dialog, const char* name)
{
    return XRCCTRL(dialog, name, wxSpinCtrl);
}
} // namespace

wxBEGIN_EVENT_TABLE(UtMDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, UtMDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, UtMDialog::OnAnnulla)
    EVT_BUTTON(wxID_OK, UtMDialog::OnOK)
wxEND_EVENT_TABLE()

UtMDialog::UtMDialog(wxWindow* parent, int eff, int perc, int malto, int n_malti, int riga)
    : riga(riga)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "prova1"))
        return;
    // The names are the main window's, the designer's parent, and n_malti its
    // count, which the start-up held within the table.
    const AppFrame& frame = MainWindowOf(*parent);
    wxChoice* malts = Malts(*this);
    for (int i = 0; i < n_malti; ++i)
        malts->Append(ReadRecordText(frame.nomi_vecchi_malti[i], sizeof frame.nomi_vecchi_malti[i]));
    malts->SetSelection(malto >= 0 && malto < n_malti ? malto : wxNOT_FOUND);
    Spin(*this, "perc_malto")->SetValue(perc);
    Spin(*this, "eff_malto")->SetValue(eff);
    KeepSpinsAsTypedOnClick(*this, wxID_OK);
}

UtMDialog::~UtMDialog() = default;

void UtMDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

// The malt may stay unchosen; the two spins must each hold a whole number of
// their range, or the row keeps what it had.
void UtMDialog::OnOK(wxCommandEvent&)
{
    int perc = 0, eff = 0;
    if (!ReadSpin(*Spin(*this, "perc_malto"), perc) || !ReadSpin(*Spin(*this, "eff_malto"), eff)) {
        ShowInvalidInput(this);
        return;
    }
    auto& designer = *static_cast<UtOgDialog*>(GetParent());
    if (riga >= 0 && riga < grist::kRows) {
        designer.tipi_malto[riga] = Malts(*this)->GetSelection();
        designer.perc_malti[riga] = perc;
        designer.eff_malti[riga] = eff;
    }
    FinishDialog(*this, wxID_OK);
}
