// The GUI test harness: the toolkit started once per test program, every modal
// dialog recorded and answered from the test's script, file dialogs answered
// with paths, and program folders made in temporary directories.
//
// A GUI test program links the "guiharness" library, which provides main().
#ifndef TAVROLIX_TESTS_GUIHARNESS_H
#define TAVROLIX_TESTS_GUIHARNESS_H

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/spinctrl.h>
#include <wx/string.h>
#include <wx/xrc/xmlres.h>

#include "TempFolder.h"

namespace gui
{

// What one modal dialog showed.
struct ShownDialog
{
    enum Kind { Message, TextEntry, Other };
    Kind kind = Other;
    wxString title;
    wxString message;  // message boxes and text-entry dialogs
    long style = 0;    // a message box's style: buttons and icon (wxYES_NO, wxICON_ERROR, ...)
    wxString name;     // the window name; an XRC dialog's is its resource name
    bool leftOpen = false; // a Run() action returned with the dialog still modal
    int result = 0;    // the value its ShowModal returned
};

// Records and answers every modal dialog while it exists; make one per test and
// never two at a time (both would answer the same dialog).
// Dialogs are answered in the order the script was given. A dialog with no
// script left is not shown: a message box gets wxID_OK, any other dialog
// wxID_CANCEL; it is still recorded, so a test sees it in Shown().
class DialogScript : public wxModalDialogHook
{
public:
    DialogScript();
    ~DialogScript() override;

    // The next dialog is not shown; its ShowModal returns id.
    DialogScript& Answer(int id);
    // The next dialog is shown and act runs inside its modal loop. When act
    // returns with the dialog still modal, the dialog is ended with
    // wxID_CANCEL and recorded as left open.
    DialogScript& Run(std::function<void(wxDialog&)> act);

    const std::vector<ShownDialog>& Shown() const { return m_shown; }
    // True when every scripted step was used.
    bool Done() const { return m_next >= m_steps.size(); }
    void Clear();

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    struct Step
    {
        int answer = wxID_NONE;
        std::function<void(wxDialog&)> act;
    };
    std::vector<Step> m_steps;
    size_t m_next = 0;
    std::vector<ShownDialog> m_shown;
    std::vector<std::pair<wxDialog*, size_t>> m_open; // dialogs being shown, with their records
    std::shared_ptr<int> m_alive = std::make_shared<int>(0); // expires with the script
    bool IsOpen(const wxDialog* dialog) const;
};

// Answers every file dialog with the next path of the list (an empty path
// cancels); records the dialogs' messages, wildcards and styles. Restores the
// real file dialogs when destroyed.
class FileDialogScript
{
public:
    struct Seen
    {
        wxString message, wildcard, defaultFile, defaultDir;
        long style = 0;
    };
    explicit FileDialogScript(std::vector<wxString> paths);
    ~FileDialogScript();
    const std::vector<Seen>& Dialogs() const { return m_seen; }

private:
    std::vector<wxString> m_paths;
    size_t m_next = 0;
    std::vector<Seen> m_seen;
};

// Finds a control of an XRC dialog by its resource name; null when missing.
template <class T>
T* Find(wxWindow& parent, const char* resourceName)
{
    return dynamic_cast<T*>(parent.FindWindow(wxXmlResource::GetXRCID(resourceName)));
}

// Sends a button click for the button of that identifier to the dialog.
void Click(wxWindow& dialog, int buttonId);
// Types text into the spin control's field one character at a time, as keys
// would: the field keeps what the control takes from keys (a numeric field
// drops a decimal point or a letter), unread and unrounded (the control's own
// text setter reads a number and puts it within the range).
void TypeInSpin(wxSpinCtrl& spin, const wxString& text);
// Selects the entry with that text in the choice and sends its selection event.
// Returns false when the choice or the entry is missing.
bool Choose(wxWindow& dialog, const char* choiceResourceName, const wxString& entry);
// Runs the pending events and idle handlers.
void Flush();
// Sends the menu command of that identifier to the window, as its menu item
// does when chosen; checked is the event's integer, which for a check item is
// its state after the click.
void SendCommand(wxWindow& window, int id, int checked = 0);

// A text as UTF-8, to compare with narrow literals and to print in failure
// messages.
std::string Utf8(const wxString& text);

// A temporary folder (testsupport::TempFolder) with its paths as texts,
// removed with everything in it when destroyed.
class TempDir
{
public:
    TempDir();
    const wxString& Path() const { return m_path; }
    wxString File(const wxString& name) const { return m_path + "/" + name; }

private:
    testsupport::TempFolder m_folder;
    wxString m_path;
};

// Makes dir the working directory; restores the previous one when destroyed.
class ScopedCwd
{
public:
    explicit ScopedCwd(const wxString& dir);
    ~ScopedCwd();

private:
    wxString m_previous;
};

// The program folder of the build (build/dist).
wxString DistDir();
// Copies a folder tree; returns false on a failure.
bool CopyTree(const wxString& from, const wxString& to);

// Tests only: set before main() runs (a static object in the test program)
// to make the harness create this application object instead of a plain one.
// Its OnInit is not called: tests call what they need of it.
struct AppFactory
{
    explicit AppFactory(std::function<wxApp*()> make);
};

} // namespace gui

#endif
