// The yeast dialog.
#include "LievDialog.h"

#include <cstdint>
#include <string>

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "DialogSupport.h"
#include "ReferenceRecords.h"

namespace
{
// The controls are found by their layout names on each call, so nothing is stored in the dialog.
wxChoice* Yeasts(wxWindow& dialog)
{
    return XRCCTRL(dialog, "liev_scegli", wxChoice);
}

wxChoice* Units(wxWindow& dialog)
{
    return XRCCTRL(dialog, "liev_um", wxChoice);
}

wxTextCtrl* Quantity(wxWindow& dialog)
{
    return XRCCTRL(dialog, "quanto_liev", wxTextCtrl);
}

// The two units of a yeast; lievito_unita is the index of one of them.
void AppendUnits(wxChoice* units, bool liquid)
{
    // The order matters because lievito_unita stores an index into this list: for a dry yeast,
    // unit 1 is "gr.", and for a liquid yeast it is "125 ml".
    if (liquid) {
        units->Append("50 ml");
        units->Append("125 ml");
    } else {
        units->Append("Conf.");
        units->Append("gr.");
    }
}
} // namespace

// The close box and Cancel end the dialog as cancelled; Info and Reset use the stock ids wxID_MORE
// and wxID_RESET.
wxBEGIN_EVENT_TABLE(LievDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, LievDialog::OnAnnulla)
    EVT_CHOICE(XRCID("liev_scegli"), LievDialog::OnScegli)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, LievDialog::OnAnnulla)
    EVT_BUTTON(wxID_OK, LievDialog::OnOK)
    EVT_BUTTON(wxID_MORE, LievDialog::OnInfo)
    EVT_BUTTON(wxID_RESET, LievDialog::OnResetta)
wxEND_EVENT_TABLE()

LievDialog::LievDialog(wxWindow* parent)
{
    // Without the layout the constructor returns, leaving the dialog uncreated.
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "lievito"))
        return;
    const AppFrame& frame = MainWindowOf(*this);
    wxChoice* yeasts = Yeasts(*this);
    frame.init_lieviti(yeasts);
    // With lievito_id 0 the dialog opens with no yeast and no unit selected and the quantity field
    // left as the layout defines it.
    if (frame.lievito_id == 0)
        return;

    wxString nome;
    int32_t liquido = 0;
    // A yeast that the file no longer holds selects nothing and offers no
    // units: choosing a yeast fills them.
    if (frame.liev_data(&frame.lievito_id, kReferenceKeyID, kYeastNome, &nome, nullptr) != 1 ||
        frame.liev_data(&frame.lievito_id, kReferenceKeyID, kYeastLiquido, &liquido, nullptr) != 1) {
        Quantity(*this)->SetValue(FixedText(frame.lievito_quantita));
        return;
    }

    // The yeast is selected only when the choice lists its exact name, with case compared.
    const int entry = yeasts->FindString(nome, true);
    if (entry != wxNOT_FOUND)
        yeasts->SetSelection(entry);
    wxChoice* units = Units(*this);
    AppendUnits(units, liquido != 0);
    // A stored unit index outside the two units just appended leaves no unit selected.
    if (frame.lievito_unita >= 0 && frame.lievito_unita < static_cast<int>(units->GetCount()))
        units->SetSelection(frame.lievito_unita);
    Quantity(*this)->SetValue(FixedText(frame.lievito_quantita));
}

LievDialog::~LievDialog() = default;

void LievDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void LievDialog::OnScegli(wxCommandEvent&)
{
    wxChoice* yeasts = Yeasts(*this);
    // With no yeast chosen, for example after Reset, the unit list is left as it is.
    if (yeasts->GetSelection() == wxNOT_FOUND)
        return;
    const std::string key = RecordKey(yeasts->GetStringSelection());
    int32_t liquido = 0;
    // If the record cannot be read, an error box appears and the old units stay.
    if (MainWindowOf(*this).liev_data(key.c_str(), kReferenceKeyNome, kYeastLiquido, &liquido,
                                      nullptr) != 1) {
        wxMessageBox("ERRORE", "ERRORE", wxOK | wxICON_ERROR, this);
        return;
    }
    // A new yeast asks for its unit again: none is selected.
    wxChoice* units = Units(*this);
    units->Clear();
    AppendUnits(units, liquido == 1);
}

void LievDialog::OnOK(wxCommandEvent&)
{
    AppFrame& frame = MainWindowOf(*this);
    wxChoice* yeasts = Yeasts(*this);
    wxChoice* units = Units(*this);
    double quantita = 0.0;
    // The quantity must parse to a nonzero number, and both a yeast and a unit must be chosen;
    // otherwise the dialog stays open.
    if (!ParseNonZeroNumber(Quantity(*this)->GetValue(), quantita) ||
        yeasts->GetSelection() == wxNOT_FOUND || units->GetSelection() == wxNOT_FOUND) {
        ShowInvalidInput(this);
        return;
    }
    const std::string key = RecordKey(yeasts->GetStringSelection());
    // The ID is written straight into the recipe from the record found by the chosen name.
    frame.liev_data(key.c_str(), kReferenceKeyNome, kYeastID, &frame.lievito_id, nullptr);
    frame.lievito_quantita = static_cast<float>(quantita);
    // The unit is stored as its index among the two units offered for the chosen yeast.
    frame.lievito_unita = units->GetSelection();
    FinishDialog(*this, wxID_OK);
}

void LievDialog::OnInfo(wxCommandEvent&)
{
    wxChoice* yeasts = Yeasts(*this);
    if (yeasts->GetSelection() == wxNOT_FOUND) {
        wxMessageBox("Scegliere almeno uno dei lieviti per avere maggiori informazioni.",
                     "Attenzione", wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    const AppFrame& frame = MainWindowOf(*this);
    const std::string key = RecordKey(yeasts->GetStringSelection());
    wxString nome;
    int32_t liquido = 0;
    float temp_min = 0.0f, temp_max = 0.0f, att_min = 0.0f, att_max = 0.0f;
    // Each of the four look-ups is made by name; one that finds nothing leaves its empty name or
    // zero values in the text.
    frame.liev_data(key.c_str(), kReferenceKeyNome, kYeastNome, &nome, nullptr);
    frame.liev_data(key.c_str(), kReferenceKeyNome, kYeastLiquido, &liquido, nullptr);
    frame.liev_data(key.c_str(), kReferenceKeyNome, kYeastTemp, &temp_min, &temp_max);
    frame.liev_data(key.c_str(), kReferenceKeyNome, kYeastAttenuation, &att_min, &att_max);

    // Each percent sign is passed as a %c argument, so the format string needs no escaped percent.
    const wxString text = FormatText(
        u8"Nome: %s\n\nTipo di lievito: %s\n\nTemperatura (min-max): %f \u00b0C - %f \u00b0C\n\n"
        u8"Attenuazione apparente %c (min-max): %f %c - %f %c",
        nome.utf8_str().data(), liquido != 0 ? "Liquido" : "Secco", temp_min, temp_max, '%',
        att_min, '%', att_max, '%');
    wxMessageBox(text, "Informazioni sui lieviti", wxOK | wxICON_INFORMATION, this);
}

void LievDialog::OnResetta(wxCommandEvent&)
{
    // Reset clears both selections but keeps the unit entries; the recipe is untouched until OK.
    Yeasts(*this)->SetSelection(wxNOT_FOUND);
    Units(*this)->SetSelection(wxNOT_FOUND);
    Quantity(*this)->SetValue("0.0");
}
