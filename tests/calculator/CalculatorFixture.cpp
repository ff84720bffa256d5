// Shared setup of the calculator's GUI tests.
#include "CalculatorFixture.h"

#include <cstdio>
#include <map>

#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/toplevel.h>

#include "DialogLayouts.h"
#include "FixtureData.h"
#include "TempFolder.h"

#ifndef TAVROLIX_XRC_DIR
#error "TAVROLIX_XRC_DIR must name the folder of the layout files"
#endif

namespace calc
{
// Results are cached per folder string in a function-local map, so a second call with the same
// folder returns the first result without calling LoadLayouts again, even when that first load
// failed; a differently spelled folder string is loaded anew.
bool LoadLayoutsOnce(const wxString& folder)
{
    static std::map<wxString, bool> loaded;
    auto done = loaded.find(folder);
    if (done == loaded.end())
        done = loaded.emplace(folder, LoadLayouts(folder)).first;
    return done->second;
}

// The gauge and text are children of m_dialog, so destroying the dialog also destroys them.
ProgramFolder::ProgramFolder(Contents contents)
{
    // Each layout file is copied from TAVROLIX_XRC_DIR into the temporary directory under the same
    // name.
    for (const char* layout : kLayoutFiles)
        wxCopyFile(wxString(TAVROLIX_XRC_DIR) + "/" + layout, m_dir.File(layout));
    // Empty still creates "data", so Data() paths point into an existing folder either way.
    if (contents == WithData)
        fixture::WriteDataFolder(std::string(m_dir.Path().utf8_str()));
    else
        wxMkdir(m_dir.File("data"));
    m_cwd.reset(new gui::ScopedCwd(m_dir.Path()));
}

// For example, a Path of "/tmp/x" and name "Malti.dat" give "/tmp/x/data/Malti.dat"; the path is
// absolute, so it does not depend on the working directory.
std::string ProgramFolder::Data(const char* name) const
{
    return std::string(m_dir.Path().utf8_str()) + "/data/" + name;
}

void ProgramFolder::RemoveData(const char* name) const
{
    std::remove(Data(name).c_str());
}

void ProgramFolder::WriteData(const char* name, const std::string& bytes) const
{
    testsupport::WriteFileBytes(Data(name), bytes);
}

// "run.err" lies in the program folder itself, beside "data" rather than inside it.
bool ProgramFolder::ReadLog(std::string& bytes) const
{
    return testsupport::ReadFileBytes(std::string(m_dir.File("run.err").utf8_str()), bytes);
}

void ProgramFolder::WriteLog(const std::string& bytes) const
{
    testsupport::WriteFileBytes(std::string(m_dir.File("run.err").utf8_str()), bytes);
}

StartupRecorder::StartupRecorder(AppFrame& frame) : m_frame(frame)
{
    // The dialog has no parent, and the gauge has a range of 100.
    m_dialog = new wxDialog(nullptr, wxID_ANY, "Inizializzazioni di Tavrolix");
    m_gauge = new RecordingGauge(m_dialog, wxID_ANY, 100);
    m_text = new RecordingText(m_dialog, wxID_ANY, "");
    // The start-up code of the frame then draws into the recording controls instead of its own.
    frame.dlg_inizia = m_dialog;
    frame.gauge_inizia = m_gauge;
    frame.testo_inizia = m_text;
}

StartupRecorder::~StartupRecorder()
{
    // The three frame members are cleared only while the frame is not already scheduled for
    // destruction, so the frame keeps no pointers to the destroyed dialog.
    if (!wxTheApp->IsScheduledForDestruction(&m_frame)) {
        m_frame.dlg_inizia = nullptr;
        m_frame.gauge_inizia = nullptr;
        m_frame.testo_inizia = nullptr;
    }
    m_dialog->Destroy();
}

// This is a linear search of every value recorded, repeats included.
bool StartupRecorder::GaugeShowed(int value) const
{
    for (int shown : m_gauge->values)
        if (shown == value)
            return true;
    return false;
}

// When several main windows exist, the one latest in the top-level list wins.
AppFrame* LastMainWindow()
{
    AppFrame* last = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<AppFrame*>(window))
            last = frame;
    return last;
}

void DestroyWindows()
{
    for (wxWindow* window : wxTopLevelWindows)
        window->Destroy();
    gui::Flush();
}

// For example, "[1]\nabc\n[2]\nxy\n" gives "abc" and "xy": the first text runs from index 4 up to
// the "\n[" at 7. A '[' with no "]\n" after it ends the parsing, and text holding "\n[" is split
// there.
std::vector<std::string> LogEntries(const std::string& log)
{
    // An entry is "[stamp]\n" then its text, which ends at the next entry.
    std::vector<std::string> entries;
    size_t pos = 0;
    while ((pos = log.find('[', pos)) != std::string::npos) {
        const size_t close = log.find("]\n", pos);
        if (close == std::string::npos)
            break;
        const size_t start = close + 2;
        size_t next = log.find("\n[", start);
        // The end lies one past the newline, so that newline belongs to this text and the next
        // search starts at the '['.
        const size_t end = next == std::string::npos ? log.size() : next + 1;
        std::string text = log.substr(start, end - start);
        // Only one trailing newline is dropped, so inner line ends of a multi-line entry stay.
        if (!text.empty() && text.back() == '\n')
            text.pop_back(); // the line end
        entries.push_back(text);
        pos = end;
    }
    return entries;
}

} // namespace calc
