// The toolkit in a child process of a test: a small program of its own (not
// a test program) that runs real windows under the test's X display.
#ifndef TAVROLIX_TESTS_HARNESS_CHILDTOOLKIT_H
#define TAVROLIX_TESTS_HARNESS_CHILDTOOLKIT_H

#include <wx/app.h>
#include <wx/init.h>
#include <wx/modalhook.h>

namespace gui
{

// Starts the toolkit with a plain application; false when it cannot start.
inline bool StartChildToolkit(char* program)
{
    wxApp::SetInstance(new wxApp);
    int argc = 1;
    char* argv[] = {program, nullptr};
    return wxEntryStart(argc, argv);
}

// Answers every modal dialog with OK at once, as its user would, and counts them.
class AnswerEveryDialog : public wxModalDialogHook
{
public:
    AnswerEveryDialog() { Register(); }
    ~AnswerEveryDialog() override { Unregister(); }
    int shown = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++shown;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace gui

#endif
