// The hop entry dialog.
#include "LuppoloDialog.h"

#include <string>

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "DialogSupport.h"
#include "IngredientLists.h"
#include "ReferenceRecords.h"

namespace
{
// Looks up the hop choice by its layout name on each call instead of caching it; the constructor's
// init_lup fills it, and the handlers below read its selection.
wxChoice* Hops(wxWindow& dialog)
{
    return XRCCTRL(dialog, "scegli_luppolo", wxChoice);
}

// Looks up any text control by its layout name: the info text, the three alpha fields and the
// grams field.
wxTextCtrl* Text(wxWindow& dialog, const char* name)
{
    return XRCCTRL(dialog, name, wxTextCtrl);
}

wxSpinCtrl* Minutes(wxWindow& dialog)
{
    return XRCCTRL(dialog, "luppolo_min_inf", wxSpinCtrl);
}
} // namespace

// The close box and Cancel both reach OnAnnulla through EVT_CUSTOM, so one handler taking a plain
// wxEvent serves both. A new hop choice refreshes the alpha fields, wxID_MORE shows the hop's
// record and wxID_RESET clears the form.
wxBEGIN_EVENT_TABLE(LuppoloDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, LuppoloDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, LuppoloDialog::OnAnnulla)
    EVT_CHOICE(XRCID("scegli_luppolo"), LuppoloDialog::OnChoice)
    EVT_BUTTON(wxID_OK, LuppoloDialog::OnOK)
    EVT_BUTTON(wxID_MORE, LuppoloDialog::OnInfo)
    EVT_BUTTON(wxID_RESET, LuppoloDialog::OnResetta)
wxEND_EVENT_TABLE()

LuppoloDialog::LuppoloDialog(wxWindow* parent, int32_t riga) : riga(riga)
{
    // If the layout fails to load, the constructor stops here and none of the named controls
    // exist.
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "luppolo"))
        return;
    Text(*this, "info_luppolo")
        ->SetValue(wxString(
            L"Il luppolo \u00e8 una pianta rampicante che cresce nelle zone temperate. Viene "
            L"utilizzata per la birrificazione la sua infiorescenza che giunge a maturazione "
            L"attorno alla fine di agosto. Conferisce alla birra, oltre che aromi, anche l'amaro "
            L"ed \u00e8 un conservante naturale."));
    // The main window fills the choice from the hop file; the labels it puts there are turned back
    // into lookup keys by RecordKey in the handlers.
    MainWindowOf(*this).init_lup(Hops(*this));
    // Runs only after the layout has loaded, since it is given this dialog and the OK button's ID.
    KeepSpinsAsTypedOnClick(*this, wxID_OK);
}

LuppoloDialog::~LuppoloDialog() = default;

// Closes without writing anything into the recipe.
void LuppoloDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void LuppoloDialog::OnChoice(wxCommandEvent&)
{
    wxChoice* hops = Hops(*this);
    // With no hop selected, the three alpha fields are emptied so no range from an earlier hop
    // stays on show.
    if (hops->GetSelection() == wxNOT_FOUND) {
        Text(*this, "alfa_acido")->SetValue("");
        Text(*this, "max_lup")->SetValue("");
        Text(*this, "min_lup")->SetValue("");
        return;
    }
    const std::string key = RecordKey(hops->GetStringSelection());
    float alfa_min = 0.0f, alfa_max = 0.0f;
    // Only a result of 1 counts as found; any other result leaves the fields as they were.
    if (MainWindowOf(*this).lup_data(key.c_str(), kReferenceKeyNome, kHopAlfa, &alfa_min, &alfa_max) !=
        1)
        return;
    Text(*this, "min_lup")->SetValue(FixedText(alfa_min));
    Text(*this, "max_lup")->SetValue(FixedText(alfa_max));
    // The suggested alpha is the middle of the range, worked in double: a range of 3.0 to 5.0
    // gives 4.0.
    const double middle = (static_cast<double>(alfa_min) + static_cast<double>(alfa_max)) * 0.5;
    Text(*this, "alfa_acido")->SetValue(FixedText(middle));
}

// Checks run in order: the grams and alpha must parse as nonzero, the minutes must read, and a hop
// must be chosen; then the alpha must lie in the hop's range; then the row must fit. The recipe
// arrays are written only after every check passes, so a refused entry leaves the row untouched.
void LuppoloDialog::OnOK(wxCommandEvent&)
{
    AppFrame& frame = MainWindowOf(*this);
    wxChoice* hops = Hops(*this);

    double grammi = 0.0, alfa = 0.0;
    int minuti = 0;
    if (!ParseNonZeroNumber(Text(*this, "quanto_luppolo")->GetValue(), grammi) ||
        !ParseNonZeroNumber(Text(*this, "alfa_acido")->GetValue(), alfa) ||
        !ReadSpin(*Minutes(*this), minuti) || hops->GetSelection() == wxNOT_FOUND) {
        // The dialog stays open so the entry can be corrected.
        ShowInvalidInput(this);
        return;
    }
    const std::string key = RecordKey(hops->GetStringSelection());
    float alfa_min = 0.0f, alfa_max = 0.0f;
    // The bounds are compared as the record stores them, in single precision:
    // 3.2 stored so lies just above 3.2, and a typed 3.2 is outside the range.
    if (frame.lup_data(key.c_str(), kReferenceKeyNome, kHopAlfa, &alfa_min, &alfa_max) != 1 ||
        !(static_cast<double>(alfa_min) <= alfa && alfa <= static_cast<double>(alfa_max))) {
        ShowInvalidInput(this);
        return;
    }
    // The main window refuses an append to a full list; a row outside the
    // arrays is never written.
    if (!RowFits(riga)) {
        ShowListFull(this, kHops);
        FinishDialog(*this, wxID_CANCEL);
        return;
    }

    // The lookup writes the hop's ID straight into luppolo_id[riga], after RowFits has passed.
    frame.lup_data(key.c_str(), kReferenceKeyNome, kHopID, &frame.luppolo_id[riga], nullptr);
    frame.luppolo_alfa[riga] = alfa;
    frame.luppolo_grammi[riga] = grammi;
    frame.luppolo_minuti[riga] = minuti;
    // Called only once all four arrays hold the row's new values.
    CommitRow(frame, kHops, riga);
    FinishDialog(*this, wxID_OK);
}

void LuppoloDialog::OnInfo(wxCommandEvent&)
{
    wxChoice* hops = Hops(*this);
    if (hops->GetSelection() == wxNOT_FOUND) {
        wxMessageBox("Scegliere almeno uno dei luppoli per avere maggiori informazioni.",
                     "Attenzione", wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    const AppFrame& frame = MainWindowOf(*this);
    const std::string key = RecordKey(hops->GetStringSelection());
    float alfa_min = 0.0f, alfa_max = 0.0f;
    wxString nome, utilizzo, origine, sostituti;
    // The results of these four lookups are not checked; the box shows whatever the output
    // variables hold afterwards.
    frame.lup_data(key.c_str(), kReferenceKeyNome, kHopAlfa, &alfa_min, &alfa_max);
    frame.lup_data(key.c_str(), kReferenceKeyNome, kHopNome, &nome, nullptr);
    frame.lup_data(key.c_str(), kReferenceKeyNome, kHopUtilizzo, &utilizzo, nullptr);
    frame.lup_data(key.c_str(), kReferenceKeyNome, kHopOrigineSostituti, &origine, &sostituti);

    // Each percent sign is passed as a %c argument rather than written into the format. The names
    // are passed as UTF-8 bytes for %s.
    const wxString text = FormatText(
        "Nome: %s\n\nLuogo di origine: %s\n\nAlfa Acidi %c (min-max): %f%c - %f%c\n\n"
        "Utilizzo: %s\n\nSostituibile con: %s",
        nome.utf8_str().data(), origine.utf8_str().data(), '%', alfa_min, '%', alfa_max, '%',
        utilizzo.utf8_str().data(), sostituti.utf8_str().data());
    wxMessageBox(text, "Informazioni sui luppoli", wxOK | wxICON_INFORMATION, this);
}

// Puts the form back to its starting state: no hop, grams "0.0", 1 minute and empty alpha fields;
// nothing in the recipe changes.
void LuppoloDialog::OnResetta(wxCommandEvent&)
{
    Hops(*this)->SetSelection(wxNOT_FOUND);
    Text(*this, "quanto_luppolo")->SetValue("0.0");
    Minutes(*this)->SetValue(1);
    Text(*this, "alfa_acido")->SetValue("");
    Text(*this, "max_lup")->SetValue("");
    Text(*this, "min_lup")->SetValue("");
}
