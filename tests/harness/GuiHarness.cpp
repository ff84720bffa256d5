// The GUI test harness: modal dialogs and file dialogs answered from scripts,
// temporary folders, and small helpers that act on dialogs.
#include "GuiHarness.h"

#include <cstdlib>
#include <dlfcn.h>

#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include "FileDialog.h"

#ifndef GUI_HARNESS_DIST_DIR
#error "GUI_HARNESS_DIST_DIR must name the program folder of the build"
#endif

namespace gui
{

namespace
{
// The labels of a dialog's static texts, joined by line breaks: the message of
// a text-entry dialog, which offers no accessor for it.
wxString StaticTexts(wxWindow& window)
{
    // Walks the children depth first: each static text's label comes before the texts found inside
    // that child. A line break goes in only between two non-empty parts, so the result never
    // starts or ends with one.
    wxString text;
    for (wxWindow* child : window.GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child)) {
            if (!text.empty())
                text += "\n";
            text += label->GetLabel();
        }
        const wxString inner = StaticTexts(*child);
        if (!inner.empty()) {
            if (!text.empty())
                text += "\n";
            text += inner;
        }
    }
    return text;
}
} // namespace

DialogScript::DialogScript()
{
    Register();
}

DialogScript::~DialogScript()
{
    Unregister();
}

DialogScript& DialogScript::Answer(int id)
{
    Step step;
    step.answer = id;
    m_steps.push_back(std::move(step));
    return *this;
}

DialogScript& DialogScript::Run(std::function<void(wxDialog&)> act)
{
    Step step;
    step.act = std::move(act);
    m_steps.push_back(std::move(step));
    return *this;
}

// m_alive is kept, but m_open is emptied, so an action queued before Clear finds its dialog no
// longer open and does nothing.
void DialogScript::Clear()
{
    m_steps.clear();
    m_next = 0;
    m_shown.clear();
    m_open.clear();
}

int DialogScript::Enter(wxDialog* dialog)
{
    ShownDialog shown;
    shown.title = dialog->GetTitle();
    shown.name = dialog->GetName();
    // A message dialog is checked first; its extended message follows the main one after a blank
    // line. Any other dialog that is not a text entry stays Other, with no message.
    if (auto* message = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        shown.kind = ShownDialog::Message;
        shown.message = message->GetMessage();
        if (!message->GetExtendedMessage().empty())
            shown.message += "\n\n" + message->GetExtendedMessage();
        shown.style = message->GetMessageDialogStyle();
    } else if (dynamic_cast<wxTextEntryDialog*>(dialog) != nullptr) {
        shown.kind = ShownDialog::TextEntry;
        shown.message = StaticTexts(*dialog);
    }

    // The record is reached by index, not by reference: dialogs opened inside a Run() action are
    // recorded while it runs, and the vector may move its elements as it grows.
    const size_t index = m_shown.size();
    m_shown.push_back(shown);

    if (m_next >= m_steps.size()) {
        // Unscripted: never block the test; the record shows it appeared.
        m_shown[index].result = shown.kind == ShownDialog::Message ? wxID_OK : wxID_CANCEL;
        return m_shown[index].result;
    }

    Step& step = m_steps[m_next++];
    // A step with no action is an Answer() step. Returning anything but wxID_NONE from Enter keeps
    // the dialog from being shown, and ShowModal returns this value.
    if (!step.act) {
        m_shown[index].result = step.answer;
        return step.answer;
    }

    // Let the dialog be shown; the action runs inside its modal loop.
    m_open.emplace_back(dialog, index);
    // The action and the record index are copied into the callback, so it does not depend on
    // m_steps, which Clear may empty before the callback runs.
    auto act = step.act;
    // The weak pointer expires when the script is destroyed, so a callback still queued then never
    // touches this.
    const std::weak_ptr<int> alive = m_alive;
    wxTheApp->CallAfter([this, alive, dialog, act, index]() {
        // A native dialog can end before the action's turn comes (a test
        // answered it on the native dialog itself); so can the script.
        if (alive.expired() || !IsOpen(dialog))
            return;
        act(*dialog);
        // Ending the dialog here lets its modal loop return, so an action that did not close the
        // dialog cannot leave the test waiting.
        if (dialog->IsModal()) {
            m_shown[index].leftOpen = true;
            dialog->EndModal(wxID_CANCEL);
        }
    });
    // wxID_NONE lets the toolkit show the dialog normally; the queued action runs once its modal
    // loop processes events.
    return wxID_NONE;
}

bool DialogScript::IsOpen(const wxDialog* dialog) const
{
    for (const auto& open : m_open)
        if (open.first == dialog)
            return true;
    return false;
}

// Only dialogs shown for a Run() step are in m_open; answered dialogs got their result in Enter
// and are skipped here.
void DialogScript::Exit(wxDialog* dialog)
{
    for (auto it = m_open.begin(); it != m_open.end(); ++it) {
        if (it->first == dialog) {
            m_shown[it->second].result = dialog->GetReturnCode();
            m_open.erase(it);
            break;
        }
    }
}

FileDialogScript::FileDialogScript(std::vector<wxString> paths)
    : m_paths(std::move(paths))
{
    // Every file dialog is recorded, even past the end of the list. m_next advances on a cancel
    // too, so an empty path uses up its slot: with {"a", ""} the first dialog gets "a", and the
    // second and any later ones are cancelled.
    SetFileDialogResponder([this](wxFileDialog& dialog, wxString& path) {
        Seen seen;
        seen.message = dialog.GetMessage();
        seen.wildcard = dialog.GetWildcard();
        seen.defaultFile = dialog.GetFilename();
        seen.defaultDir = dialog.GetDirectory();
        seen.style = dialog.GetWindowStyle();
        m_seen.push_back(seen);
        if (m_next >= m_paths.size() || m_paths[m_next].empty()) {
            ++m_next;
            return static_cast<int>(wxID_CANCEL);
        }
        path = m_paths[m_next++];
        return static_cast<int>(wxID_OK);
    });
}

FileDialogScript::~FileDialogScript()
{
    SetFileDialogResponder(FileDialogResponder());
}

void Click(wxWindow& dialog, int buttonId)
{
    // With no window of that identifier, the dialog itself sends and handles the event. The event
    // is processed at once, not queued.
    wxWindow* button = dialog.FindWindow(buttonId);
    wxCommandEvent event(wxEVT_BUTTON, buttonId);
    event.SetEventObject(button ? button : &dialog);
    (button ? button : &dialog)->GetEventHandler()->ProcessEvent(event);
}

void TypeInSpin(wxSpinCtrl& spin, const wxString& text)
{
    // The spin control is a GTK entry: emptied, then given one character at
    // a time, as keys would, so that it drops what it drops from keys.
    using SetText = void (*)(void*, const char*);
    using Insert = void (*)(void*, const char*, int, int*);
    // Both GTK functions are looked up once per process among the loaded libraries. GetHandle is
    // the spin control's native entry.
    static const auto setText = reinterpret_cast<SetText>(dlsym(RTLD_DEFAULT, "gtk_entry_set_text"));
    static const auto insert = reinterpret_cast<Insert>(dlsym(RTLD_DEFAULT, "gtk_editable_insert_text"));
    setText(spin.GetHandle(), "");
    int position = 0;
    // The insert call moves position past what it put in, so each character follows the previous
    // one. Each goes in as its own UTF-8 bytes with their length.
    for (const wxUniChar c : text) {
        const wxString one(c);
        const wxScopedCharBuffer bytes = one.utf8_str();
        insert(spin.GetHandle(), bytes.data(), static_cast<int>(bytes.length()), &position);
    }
}

bool Choose(wxWindow& dialog, const char* choiceResourceName, const wxString& entry)
{
    auto* choice = Find<wxChoice>(dialog, choiceResourceName);
    if (choice == nullptr)
        return false;
    // The match is case-sensitive. SetSelection sends no event, so the selection event is built by
    // hand with the index and text a user's choice would carry.
    const int index = choice->FindString(entry, true);
    if (index == wxNOT_FOUND)
        return false;
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    event.SetString(entry);
    choice->GetEventHandler()->ProcessEvent(event);
    return true;
}

void Flush()
{
    // At most ten rounds, because handlers can queue further events. The loop stops as soon as
    // nothing is pending.
    for (int round = 0; round < 10; ++round) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        if (!wxTheApp->HasPendingEvents())
            break;
    }
}

void SendCommand(wxWindow& window, int id, int checked)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    event.SetInt(checked);
    window.GetEventHandler()->ProcessEvent(event);
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// m_folder is declared before m_path, so the folder exists before its path is read here.
TempDir::TempDir() : m_path(wxString::FromUTF8(m_folder.Path().c_str()))
{
}

// The previous directory is read before the change so that the destructor can restore it.
ScopedCwd::ScopedCwd(const wxString& dir)
    : m_previous(wxGetCwd())
{
    wxSetWorkingDirectory(dir);
}

ScopedCwd::~ScopedCwd()
{
    wxSetWorkingDirectory(m_previous);
}

wxString DistDir()
{
    return wxString::FromUTF8(GUI_HARNESS_DIST_DIR);
}

bool CopyTree(const wxString& from, const wxString& to)
{
    // Missing parent folders are made too. The copy stops at the first failure and leaves whatever
    // was copied so far.
    if (!wxFileName::Mkdir(to, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    wxDir dir(from);
    if (!dir.IsOpened())
        return false;
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name)) {
        const wxString source = from + "/" + name;
        const wxString target = to + "/" + name;
        const bool ok = wxDirExists(source) ? CopyTree(source, target) : wxCopyFile(source, target);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace gui
