// The steps of the malt and sugar entry dialogs.
#include "FermentableEntry.h"

#include <string>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "ReferenceRecords.h"

namespace
{
// Each control is found by the name in the entry's table, so one set of steps serves both the malt
// and the sugar layouts.
wxChoice* Names(wxWindow& dialog, const FermentableEntry& entry)
{
    return XRCCTRL(dialog, entry.choice, wxChoice);
}

wxTextCtrl* Kilograms(wxWindow& dialog, const FermentableEntry& entry)
{
    return XRCCTRL(dialog, entry.kilograms, wxTextCtrl);
}

wxSpinCtrl* Efficiency(wxWindow& dialog, const FermentableEntry& entry)
{
    return XRCCTRL(dialog, entry.efficiency, wxSpinCtrl);
}
} // namespace

void FermentableEntry::Build(wxDialog& dialog, wxWindow* parent) const
{
    // Without the layout there are no controls to fill, so Build stops and leaves the dialog
    // uncreated.
    if (!wxXmlResource::Get()->LoadDialog(&dialog, parent, layout))
        return;
    const AppFrame& frame = MainWindowOf(dialog);
    // rows.handle is a member pointer that picks the frame's record handle for this list, and the
    // choice is filled from that handle.
    frame.init_malti(Names(dialog, *this), frame.*rows.handle);
    if (efficiency != nullptr)
        KeepSpinsAsTypedOnClick(dialog, wxID_OK);
}

void FermentableEntry::OK(wxDialog& dialog, int32_t riga) const
{
    AppFrame& frame = MainWindowOf(dialog);
    wxChoice* names = Names(dialog, *this);

    double quanto_kg = 0.0;
    int efficienza_pct = 0;
    // The kilograms must parse to a nonzero number, the efficiency spin must read when the layout
    // has one, and a name must be chosen; any failure keeps the dialog open.
    if (!ParseNonZeroNumber(Kilograms(dialog, *this)->GetValue(), quanto_kg) ||
        (efficiency != nullptr && !ReadSpin(*Efficiency(dialog, *this), efficienza_pct)) ||
        names->GetSelection() == wxNOT_FOUND) {
        ShowInvalidInput(&dialog);
        return;
    }
    // The main window refuses an append to a full list; a row outside the
    // arrays is never written.
    if (!RowFits(riga)) {
        ShowListFull(&dialog, rows);
        FinishDialog(dialog, wxID_CANCEL);
        return;
    }

    // The record is found by the chosen name, and the look-up writes its ID straight into slot
    // riga of the list's ID array.
    const std::string key = RecordKey(names->GetStringSelection());
    rows.lookUp(frame, key.c_str(), kReferenceKeyNome, rows.idSelector, &(frame.*rows.ids)[riga],
                nullptr);
    (frame.*rows.quantity)[riga] = quanto_kg;
    if (efficienza != nullptr)
        (frame.*efficienza)[riga] = static_cast<double>(efficienza_pct);
    // The row is committed only after its ID, kilograms and efficiency have been written.
    CommitRow(frame, rows, riga);
    FinishDialog(dialog, wxID_OK);
}

void FermentableEntry::Info(wxDialog& dialog) const
{
    wxChoice* names = Names(dialog, *this);
    if (names->GetSelection() == wxNOT_FOUND) {
        wxMessageBox(wxString(chooseFirst), "Attenzione", wxOK | wxICON_EXCLAMATION, &dialog);
        return;
    }
    const AppFrame& frame = MainWindowOf(dialog);
    const std::string key = RecordKey(names->GetStringSelection());
    wxString nome, caratteristiche, stili_adatti;
    float colore = 0.0f, potenziale = 0.0f;
    // The name is read first, then the colour and potential, all by the same key.
    frame.malti_data(key.c_str(), kReferenceKeyNome, kMaltNome, frame.*rows.handle, &nome, nullptr);
    frame.malti_data(key.c_str(), kReferenceKeyNome, kMaltColorePotenziale, frame.*rows.handle,
                     &colore, &potenziale);
    // A record below 1000 would give negative points; with the flag set it shows 0 instead.
    if (potentialAtLeast1000 && potenziale < 1000.0f)
        potenziale = 1000.0f;

    // The potential is in thousandths, so the points are its excess over 1000: a potential of 1037
    // gives 37 PPG and 37 / 1.198257084, about 30.88, OGp.
    const double points = static_cast<double>(potenziale) - 1000.0;
    wxString text = FormatText("Nome: %s\n\nColore: %f lov.\n\nOGp: %f\n\nPPG: %f\n",
                               nome.utf8_str().data(), colore, points / 1.198257084, points);
    frame.malti_data(key.c_str(), kReferenceKeyNome, kMaltCaratteristicheStili, frame.*rows.handle,
                     &caratteristiche, &stili_adatti);
    text << "\nCaratteristiche: " << caratteristiche << "\n\nStili: " << stili_adatti;
    wxMessageBox(text, wxString(infoTitle), wxOK | wxICON_INFORMATION, &dialog);
}

void FermentableEntry::Reset(wxDialog& dialog) const
{
    // Reset clears only the fields: no choice, 0.0 kilograms and, where the spin exists, 100
    // efficiency; the recipe is untouched.
    Names(dialog, *this)->SetSelection(wxNOT_FOUND);
    Kilograms(dialog, *this)->SetValue("0.0");
    if (efficiency != nullptr)
        Efficiency(dialog, *this)->SetValue(100);
}
