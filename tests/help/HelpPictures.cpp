// Takes the pictures of the help books: the tutorial's dialogs filled as the
// tutorial fills them, on the screen, cut out of it with ImageMagick's import.
// A developer's tool, run by resources/tools/make_help_pictures.sh; it is no
// test of the suite and writes only when TAVROLIX_HELP_PICTURES names a folder.
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include <wx/textctrl.h>
#include <wx/utils.h>

#include "TutorialRecipe.h"

namespace
{
// Lets the toolkit paint the window, then cuts its rectangle out of the screen.
void Capture(wxWindow& window, const wxString& path)
{
    window.Raise();
    for (int round = 0; round < 25; ++round) {
        gui::Flush();
        window.Update();
        wxMilliSleep(20);
    }
    const wxRect r = window.GetScreenRect();
    const wxString geometry = wxString::Format("%dx%d+%d+%d", r.width, r.height, r.x, r.y);
    const wxString command = "import -window root -crop " + geometry + " +repage " + path;
    EXPECT_EQ(wxExecute(command, wxEXEC_SYNC), 0) << command.utf8_str();
}

TEST(HelpPictures, OfTheTutorialsDialogs)
{
    const char* folder = std::getenv("TAVROLIX_HELP_PICTURES");
    if (folder == nullptr || *folder == '\0')
        GTEST_SKIP() << "TAVROLIX_HELP_PICTURES names no folder";
    const wxString out = wxString::FromUTF8(folder) + "/";

    tutorial::ShippedProgram program;
    ASSERT_TRUE(program.Ready());
    // The first dialog of each kind: the Maris Otter, the Challenger, the style.
    std::set<wxString> taken;
    const std::set<wxString> wanted = {"malto", "luppolo", "stile"};
    tutorial::BuildRecipe(program.Frame(), [&](wxDialog& dialog, const wxString& name) {
        if (wanted.count(name) && taken.insert(name).second)
            Capture(dialog, out + name + ".png");
    });

    gui::DialogScript script;
    script.Run([&](wxDialog& dialog) {
        // Its listing from the first line, as a reader starts it.
        wxWindow* listing = wxWindow::FindWindowByName("risultati_vedi", &dialog);
        if (auto* text = dynamic_cast<wxTextCtrl*>(listing))
            text->ShowPosition(0);
        Capture(dialog, out + "risultati.png");
        dialog.EndModal(wxID_OK);
    });
    calc::SendCommand(program.Frame(), AppFrame::ID_CALCOLA);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(taken, wanted);
}
} // namespace
