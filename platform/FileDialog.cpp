// The one place where the programs show file dialogs.
#include "FileDialog.h"

namespace
{
FileDialogResponder& Responder()
{
    static FileDialogResponder responder;
    return responder;
}
} // namespace

int ShowFileDialog(wxFileDialog& dialog, wxString& path)
{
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

void SetFileDialogResponder(FileDialogResponder responder)
{
    Responder() = std::move(responder);
}
