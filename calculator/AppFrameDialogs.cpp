// The main window's commands that open the recipe dialogs, the new-recipe
// command and the entry of the measured original gravity.
#include "AppFrame.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "DialogSupport.h"
#include "FGDialog.h"
#include "IngredientLists.h"
#include "LievDialog.h"
#include "NomeDialog.h"
#include "RecordText.h"
#include "StileDialog.h"
#include "TempDialog.h"

namespace
{
// Opens the list's entry dialog to append a row, unless the list is full,
// which it says instead.
void AppendWithEntryDialog(AppFrame& frame, const IngredientTable& list)
{
    if (ListFull(frame, list)) {
        ShowListFull(&frame, list);
        return;
    }
    ShowIfLoaded(*list.entry(&frame, frame.*list.count));
}
} // namespace

void AppFrame::OnNuova(wxCommandEvent&)
{
    const int answer = wxMessageBox(
        "Proseguendo tutti i dati non salvati saranno eliminati!!!\nSi vuole continuare?",
        "Attenzione", wxYES_NO | wxICON_EXCLAMATION, this);
    if (answer != wxYES)
        return;

    init();
    if (menu_calcola != nullptr)
        menu_calcola->Enable(ID_CONFRONTA, false);
    SetTitle("Tavrolix - Nuova Ricetta");

    // Each dialog may be cancelled: the reset values then stay, and the style
    // chooser is shown all the same.
    wxCommandEvent event(wxEVT_MENU, ID_MODIFICA_NOME_LITRI);
    OnModificaNomeLitri(event);
    StileDialog stile(this);
    ShowIfLoaded(stile);
}

void AppFrame::OnOG(wxCommandEvent&)
{
    wxTextEntryDialog* dialog = new wxTextEntryDialog(
        this, "Inserisci la OG misurata e premi Ok oppure Cancel per uscire", "OG Misurata",
        FixedText(og_misurata), wxOK | wxCANCEL | wxCENTRE, wxDefaultPosition);
    // The dialog comes back, with the text as typed, until a gravity from 800
    // to 2000 is entered or the entry is cancelled.
    while (dialog->ShowModal() == wxID_OK) {
        double gravity = 0.0;
        if (ParseNonZeroNumber(dialog->GetValue(), gravity) && gravity >= 800.0 &&
            gravity <= 2000.0) {
            og_misurata = static_cast<float>(gravity);
            break;
        }
        wxMessageBox(wxString(L"Attenzione la OG misurata \u00e8 sbagliata"), "Attenzione",
                     wxOK | wxICON_INFORMATION, this);
    }
    dialog->Destroy();
}

void AppFrame::OnModificaNomeLitri(wxCommandEvent&)
{
    NomeDialog dialog(this, litri, ReadRecordText(nome, sizeof nome));
    ShowIfLoaded(dialog);
}

void AppFrame::OnModificaStili(wxCommandEvent&)
{
    StileDialog dialog(this, stile_categoria, stile_id);
    ShowIfLoaded(dialog);
}

void AppFrame::OnLuppolo(wxCommandEvent&)
{
    AppendWithEntryDialog(*this, kHops);
}

void AppFrame::OnMalto(wxCommandEvent&)
{
    AppendWithEntryDialog(*this, kMalts);
}

void AppFrame::OnZuc(wxCommandEvent&)
{
    AppendWithEntryDialog(*this, kSugars);
}

void AppFrame::OnLievito(wxCommandEvent&)
{
    LievDialog dialog(this);
    ShowIfLoaded(dialog);
}

void AppFrame::OnFG(wxCommandEvent&)
{
    FGDialog dialog(this, fg);
    ShowIfLoaded(dialog);
}

void AppFrame::OnTempFerm(wxCommandEvent&)
{
    TempDialog dialog(this, temp_fermentazione);
    ShowIfLoaded(dialog);
}
