// The harness itself: what it records of a dialog and how it answers.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>

#include "FileDialog.h"
#include "GuiHarness.h"

namespace
{
// A small dialog whose OK handler refuses an empty text with a message box.
class CheckedDialog : public wxDialog
{
public:
    // The window name "prova" is what the script records as the dialog's name; the
    // unscripted-dialog test checks it.
    CheckedDialog()
        : wxDialog(nullptr, wxID_ANY, "Prova", wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE, "prova")
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        text = new wxTextCtrl(this, wxID_ANY);
        choice = new wxChoice(this, wxID_ANY);
        choice->Append("uno");
        choice->Append("due");
        sizer->Add(text);
        sizer->Add(choice);
        sizer->Add(new wxButton(this, wxID_OK, "OK"));
        SetSizerAndFit(sizer);
        // OK goes to OnOK instead of closing the dialog at once, so a click with an empty text
        // leaves the dialog open.
        Bind(wxEVT_BUTTON, &CheckedDialog::OnOK, this, wxID_OK);
        // chosen changes only when a wxEVT_CHOICE event arrives, so the Choose test can tell a
        // sent event from a selection made without one.
        choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { chosen = e.GetString(); });
    }
    void OnOK(wxCommandEvent&)
    {
        if (text->GetValue().empty()) {
            // The box is parented to this dialog and opens inside its modal loop; returning
            // without EndModal keeps the dialog open.
            wxMessageBox("Campo vuoto", "Attenzione", wxOK | wxICON_INFORMATION, this);
            return;
        }
        EndModal(wxID_OK);
    }
    wxTextCtrl* text;
    wxChoice* choice;
    wxString chosen;
};
} // namespace

TEST(Harness, MessageBoxIsAnsweredAndRecorded)
{
    // The script records every dialog shown while it lives; Answer queues wxID_NO for the next
    // one, which wxMessageBox reports as wxNO.
    gui::DialogScript script;
    script.Answer(wxID_NO);
    const int answer = wxMessageBox("Si vuole continuare?", "Attenzione",
                                    wxYES_NO | wxICON_EXCLAMATION);
    EXPECT_EQ(answer, wxNO);
    ASSERT_EQ(script.Shown().size(), 1u);
    const gui::ShownDialog& shown = script.Shown()[0];
    EXPECT_EQ(shown.kind, gui::ShownDialog::Message);
    EXPECT_EQ(shown.title, "Attenzione");
    EXPECT_EQ(shown.message, "Si vuole continuare?");
    EXPECT_TRUE(shown.style & wxYES_NO);
    EXPECT_TRUE(shown.style & wxICON_EXCLAMATION);
    // Done holds once every scripted answer has been used.
    EXPECT_TRUE(script.Done());
}

TEST(Harness, UnscriptedDialogsAreRecordedAndNeverBlock)
{
    gui::DialogScript script;
    // With nothing scripted, a message box comes back as wxOK and a modal dialog as wxID_CANCEL,
    // so neither waits for a user.
    EXPECT_EQ(wxMessageBox(wxString::FromUTF8("Già fatto"), "Info"), wxOK);
    CheckedDialog dialog;
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(script.Shown()[0].message, wxString::FromUTF8("Già fatto"));
    EXPECT_EQ(script.Shown()[1].name, "prova");
}

TEST(Harness, RunActsInsideTheModalLoopWithNestedBoxes)
{
    gui::DialogScript script;
    CheckedDialog dialog;
    script.Run([](wxDialog& d) {
        auto& checked = static_cast<CheckedDialog&>(d);
        // The first click is refused, and its nested box is answered with the default because
        // nothing is scripted for it.
        gui::Click(d, wxID_OK); // refused: empty text, a nested message box
        checked.text->SetValue("pieno");
        gui::Click(d, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    ASSERT_EQ(script.Shown().size(), 2u);
    // The outer dialog is entry 0 although the box opened and closed inside it: entries follow the
    // order in which the dialogs were shown.
    EXPECT_EQ(script.Shown()[0].name, "prova");
    EXPECT_EQ(script.Shown()[0].result, wxID_OK);
    EXPECT_FALSE(script.Shown()[0].leftOpen);
    EXPECT_EQ(script.Shown()[1].message, "Campo vuoto");
}

TEST(Harness, ADialogLeftOpenIsCancelledAndMarked)
{
    gui::DialogScript script;
    CheckedDialog dialog;
    // Run acts on the dialog and Answer is for the nested box; the action never ends the modal
    // loop, so the harness cancels the dialog and marks it leftOpen.
    script.Run([](wxDialog& d) { gui::Click(d, wxID_OK); }).Answer(wxID_OK);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_TRUE(script.Shown()[0].leftOpen);
    EXPECT_EQ(script.Shown()[1].title, "Attenzione");
}

TEST(Harness, ChooseSelectsAndSendsTheChoiceEvent)
{
    CheckedDialog dialog;
    // Choose finds controls by resource name, as XRC gives them their identifiers.
    dialog.choice->SetId(wxXmlResource::GetXRCID("scelta"));
    // "tre" is no item and "altra" names no control; both calls return false and leave the
    // selection at wxNOT_FOUND.
    EXPECT_FALSE(gui::Choose(dialog, "scelta", "tre"));
    EXPECT_FALSE(gui::Choose(dialog, "altra", "due"));
    EXPECT_EQ(dialog.choice->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(gui::Choose(dialog, "scelta", "due"));
    EXPECT_EQ(dialog.choice->GetSelection(), 1);
    EXPECT_EQ(dialog.chosen, "due");
}

TEST(Harness, TextEntryDialogShowsItsMessage)
{
    gui::DialogScript script;
    wxTextEntryDialog entry(nullptr, "Inserisci la OG", "OG Misurata", "0.000000");
    script.Run([](wxDialog& d) {
        static_cast<wxTextEntryDialog&>(d).SetValue("1048");
        gui::Click(d, wxID_OK);
    });
    EXPECT_EQ(entry.ShowModal(), wxID_OK);
    EXPECT_EQ(entry.GetValue(), "1048");
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].kind, gui::ShownDialog::TextEntry);
    EXPECT_EQ(script.Shown()[0].title, "OG Misurata");
    // The recorded message is checked to contain the prompt, not to equal it.
    EXPECT_NE(script.Shown()[0].message.Find("Inserisci la OG"), wxNOT_FOUND);
}

TEST(Harness, FileDialogsAreAnsweredWithPaths)
{
    // Paths answer the file dialogs in order; the empty one answers with wxID_CANCEL and leaves
    // the path empty.
    gui::FileDialogScript files({"/tmp/ricetta.qzx", ""});
    wxFileDialog save(nullptr, "Salva la ricetta su file", "", "Nuova Ricetta",
                      "File (*.qzx)|*.qzx", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    wxString path;
    EXPECT_EQ(ShowFileDialog(save, path), wxID_OK);
    EXPECT_EQ(path, "/tmp/ricetta.qzx");
    EXPECT_EQ(ShowFileDialog(save, path), wxID_CANCEL);
    EXPECT_TRUE(path.empty());
    ASSERT_EQ(files.Dialogs().size(), 2u);
    EXPECT_EQ(files.Dialogs()[0].message, "Salva la ricetta su file");
    EXPECT_EQ(files.Dialogs()[0].wildcard, "File (*.qzx)|*.qzx");
    EXPECT_EQ(files.Dialogs()[0].defaultFile, "Nuova Ricetta");
    EXPECT_TRUE(files.Dialogs()[0].style & wxFD_OVERWRITE_PROMPT);
}

TEST(Harness, TempDirAndCopyTree)
{
    gui::TempDir from;
    ASSERT_FALSE(from.Path().empty());
    ASSERT_TRUE(wxFileName::Mkdir(from.File("data")));
    wxFile(from.File("data/versione"), wxFile::write).Write("2 20 30 8\n");
    gui::TempDir to;
    // The copy goes to "copy", a folder that does not exist yet, and takes the nested
    // data/versione along.
    ASSERT_TRUE(gui::CopyTree(from.Path(), to.File("copy")));
    EXPECT_TRUE(wxFileExists(to.File("copy/data/versione")));
    {
        // ScopedCwd changes the working folder only for its scope and restores it afterwards, as
        // the check after the block shows.
        gui::ScopedCwd cwd(to.Path());
        EXPECT_EQ(wxGetCwd(), to.Path());
    }
    EXPECT_NE(wxGetCwd(), to.Path());
}
