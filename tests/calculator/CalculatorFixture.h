// Shared setup of the calculator's GUI tests: a program folder made the
// working directory, a start-up window that remembers its steps, and the way
// to the main window that a start-up made.
#ifndef TAVROLIX_TESTS_CALCULATOR_CALCULATORFIXTURE_H
#define TAVROLIX_TESTS_CALCULATOR_CALCULATORFIXTURE_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/gauge.h>
#include <wx/stattext.h>

#include "AppFrame.h"
#include "GuiHarness.h"

namespace calc
{

// Loads the layout files of folder (LoadLayouts, DialogLayouts.h) once per test
// program, as the program loads them once at start; true when every file
// loaded.
bool LoadLayoutsOnce(const wxString& folder);

// A program folder in a temporary directory, made the working directory for
// its lifetime: the five layout files and, when asked, the fixture data folder.
class ProgramFolder
{
public:
    enum Contents { Empty, WithData };
    explicit ProgramFolder(Contents contents = WithData);

    const wxString& Path() const { return m_dir.Path(); }
    // The path of a file of the data folder, as the record manager takes it.
    std::string Data(const char* name) const;
    void RemoveData(const char* name) const;
    void WriteData(const char* name, const std::string& bytes) const;

    // The bytes of "run.err"; false when it does not exist.
    bool ReadLog(std::string& bytes) const;
    void WriteLog(const std::string& bytes) const;

private:
    gui::TempDir m_dir;
    std::unique_ptr<gui::ScopedCwd> m_cwd;
};

class RecordingGauge : public wxGauge
{
public:
    using wxGauge::wxGauge;
    void SetValue(int value) override
    {
        values.push_back(value);
        wxGauge::SetValue(value);
    }
    std::vector<int> values;
};

class RecordingText : public wxStaticText
{
public:
    using wxStaticText::wxStaticText;
    void SetLabel(const wxString& label) override
    {
        labels.push_back(label);
        wxStaticText::SetLabel(label);
    }
    std::vector<wxString> labels;
};

// Gives a main window a start-up window whose gauge and status text remember
// every value they were given, as the start-up's own window would show them.
class StartupRecorder
{
public:
    explicit StartupRecorder(AppFrame& frame);
    ~StartupRecorder();

    const std::vector<int>& GaugeValues() const { return m_gauge->values; }
    const std::vector<wxString>& Texts() const { return m_text->labels; }
    bool GaugeShowed(int value) const;

private:
    AppFrame& m_frame;
    wxDialog* m_dialog;
    RecordingGauge* m_gauge;
    RecordingText* m_text;
};

// The main window that the last start-up created, or null.
AppFrame* LastMainWindow();
// Destroys every main window and start-up window left, and runs pending events.
void DestroyWindows();

// The entries of a start-up log: the text after each "[time stamp]\n" up to
// its line end.
std::vector<std::string> LogEntries(const std::string& log);

} // namespace calc

#endif
