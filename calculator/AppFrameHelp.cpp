// The help menu's commands, the about box, the help and the tutorial, and
// the start of the style manager Dedez from the utilities menu.
#include "AppFrame.h"
#include "HelpBooks.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

void CloseHelpBook(wxHtmlHelpController*& controller)
{
    if (controller == nullptr)
        return;
    // The help window calls back into its controller while it is destroyed,
    // which happens later, when pending windows are deleted: the controller
    // is deleted after it. Only the help window itself tells whether it still
    // exists (the controller's frame pointer outlives a frame destroyed by
    // others).
    if (wxWindow* window = controller->GetHelpWindow())
        wxGetTopLevelParent(window)->Destroy();
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(controller);
    else
        delete controller;
    controller = nullptr;
}

namespace
{
// Shows the contents of the help book at base (a path without extension: the
// controller finds the .zip, .htb or .hhp book of that name) in a new help
// window, read afresh; the window of an earlier call closes. A missing book is
// said so, rather than shown as an empty window.
void ShowBook(AppFrame& frame, wxHtmlHelpController*& controller, const wxString& base)
{
    CloseHelpBook(controller);
    controller = new wxHtmlHelpController;
    if (controller->Initialize(base))
        controller->DisplayContents();
    else
        wxMessageBox(wxString(L"Impossibile trovare la guida:\n") + base +
                         wxString(L".hhp\nnon esiste o non \u00e8 leggibile."),
                     "Errore", wxOK | wxICON_ERROR, &frame);
}
} // namespace

void AppFrame::OnAbout(wxCommandEvent&)
{
    dlg_about = new wxDialog;
    if (wxXmlResource::Get()->LoadDialog(dlg_about, this, "about")) {
        dlg_about->ShowModal();
        dlg_about->Destroy();
    } else {
        // The toolkit has said which layout is missing; there is nothing to show.
        delete dlg_about;
    }
    dlg_about = nullptr;
}

void AppFrame::OnHelp(wxCommandEvent&)
{
    ShowBook(*this, help_aiuto, app_dir + "/help/TAVROHELP");
}

void AppFrame::OnTutorial(wxCommandEvent&)
{
    ShowBook(*this, help_tutorial, app_dir + "/help/TUTORIAL");
}

void AppFrame::OnUtilDb(wxCommandEvent&)
{
    // A start that fails on this platform says nothing of its own, so the
    // program is looked for first.
    const wxString program = app_dir + "/tools/Dedez";
    const wxString missing = wxString(L"Impossibile avviare l'editor degli stili:\n") + program +
                             wxString(L"\nnon esiste o non \u00e8 un programma eseguibile.");
    if (!wxFileName::FileExists(program) || !wxFileName::IsFileExecutable(program)) {
        wxMessageBox(missing, "Errore", wxOK | wxICON_ERROR, this);
        return;
    }

    // The path is one argument, whatever blanks the folder's name holds; the
    // style manager runs in the program folder, as the program itself does.
    const wxWCharBuffer unit(program.wc_str());
    const wchar_t* const argv[] = {unit.data(), nullptr};
    wxExecuteEnv env;
    env.cwd = app_dir;
    wxGetEnvMap(&env.env);
    if (wxExecute(argv, wxEXEC_ASYNC, nullptr, &env) == 0)
        wxMessageBox(wxString(L"Impossibile avviare l'editor degli stili:\n") + program, "Errore",
                     wxOK | wxICON_ERROR, this);
}
