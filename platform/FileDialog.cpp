// The one place where the programs show file dialogs.
#include "FileDialog.h"

namespace
{
// A function-local static exists on first use, whatever the order of static initialisation, and
// lasts for the whole program.
FileDialogResponder& Responder()
{
    static FileDialogResponder responder;
    return responder;
}
} // namespace

int ShowFileDialog(wxFileDialog& dialog, wxString& path)
{
    // Clearing first means a cancelled dialog leaves path empty, even when a responder wrote into
    // it and then returned another result.
    path.clear();
    if (Responder()) {
        const int result = Responder()(dialog, path);
        if (result != wxID_OK)
            path.clear();
        return result;
    }
    const int result = dialog.ShowModal();
    if (result == wxID_OK)
        path = dialog.GetPath();
    return result;
}

wxString ProposedFileName(const wxString& text)
{
    // Only a whole "." or ".." is replaced: ".." gives "__", while "a.b" keeps its dot.
    if (text == "." || text == "..")
        return wxString(text.length(), '_');
    wxString name;
    name.reserve(text.length());
    for (const wxUniChar c : text) {
        const wxUniChar::value_type code = c.GetValue();
        // "IPA/2" becomes "IPA_2".
        name += code == '/' || code < 0x20 || code == 0x7F ? wxUniChar('_') : c;
    }
    return name;
}

void SetFileDialogResponder(FileDialogResponder responder)
{
    Responder() = std::move(responder);
}
