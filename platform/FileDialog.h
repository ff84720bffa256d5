// Every file dialog of the two programs runs through ShowFileDialog, so that
// a test can answer it with a path (on GTK a path cannot be put into a native
// file dialog from outside).
#ifndef TAVROLIX_PLATFORM_FILEDIALOG_H
#define TAVROLIX_PLATFORM_FILEDIALOG_H

#include <functional>

#include <wx/filedlg.h>
#include <wx/string.h>

// Shows the dialog modally. Returns wxID_OK with the chosen path in path, or
// wxID_CANCEL with path left empty.
int ShowFileDialog(wxFileDialog& dialog, wxString& path);

// The file name that a save dialog proposes for a text such as a recipe
// name: each character that a file name cannot hold (the folder separator "/",
// which the dialog would take for a folder, or a control character) becomes
// "_", and so does each dot of "." and "..", which name folders.
wxString ProposedFileName(const wxString& text);

// Tests only: answers every following file dialog without showing it. The
// responder sees the dialog as the program made it, fills path and returns
// the dialog's result. An empty function restores the real dialogs.
using FileDialogResponder = std::function<int(wxFileDialog& dialog, wxString& path)>;
void SetFileDialogResponder(FileDialogResponder responder);

#endif
