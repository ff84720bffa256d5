// The keys of the choice of the carbonation method, pressed on the keyboard of
// the display through its test extension, as a user presses them: the toolkit
// then does with them all that it does with a real key, the focused button's
// own handling of Enter and Space included.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/uiaction.h>
#include <wx/utils.h>

#include "DialogFixture.h"

namespace
{
class CarbonationKeyTest : public dlg::DialogTest
{
};

// Runs the events until done() holds; false when 5 seconds passed first.
bool WaitFor(const std::function<bool()>& done)
{
    const wxLongLong until = wxGetLocalTimeMillis() + 5000;
    while (!done()) {
        if (wxGetLocalTimeMillis() > until)
            return false;
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    return true;
}

// The display has no window manager and gives the keyboard to the window
// under the pointer: the pointer goes over the dialog, away from its buttons.
void PressKey(wxDialog& dialog, int key)
{
    ASSERT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));
    const wxRect rect = dialog.GetScreenRect();
    wxUIActionSimulator keyboard;
    keyboard.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + 4);
    keyboard.Char(key);
    EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); })) << "the key ended the dialog";
}

struct KeyCase
{
    const char* name;
    int command;
    int key;
    int focused;           // the button given the focus first; 0 for the one it opens with
    int result;            // what the choice dialog ended with
    const char* following; // the dialog that follows
};

const KeyCase kKeyCases[] = {
    {"Enter", AppFrame::ID_CARBONAZIONE, WXK_RETURN, 0, wxID_YES, "krausening"},
    // The focus on the first button, as Tab leaves it: Enter still takes the default.
    {"Enter, priming focused", AppFrame::ID_CARBONAZIONE, WXK_RETURN, wxID_NO, wxID_YES,
     "krausening"},
    {"keypad Enter, priming focused", AppFrame::ID_CARBONAZIONE, WXK_NUMPAD_ENTER, wxID_NO,
     wxID_YES, "krausening"},
    {"Escape", AppFrame::ID_CARBONAZIONE, WXK_ESCAPE, 0, wxID_CANCEL, "krausening"},
    // Space presses the focused button: priming stays a key away.
    {"Space, priming focused", AppFrame::ID_CARBONAZIONE, WXK_SPACE, wxID_NO, wxID_NO,
     "carbonazione"},
    {"Enter, calculators", AppFrame::ID_UTIL_CARB, WXK_RETURN, wxID_NO, wxID_YES,
     "util_krausening"},
};

// Enter chooses what Escape and the close box choose: the layout's default,
// krausening, which has the focus when the choice opens.
TEST_F(CarbonationKeyTest, EnterOnTheChoiceOfTheMethodPressesTheDefaultButton)
{
    for (const KeyCase& c : kKeyCases) {
        frame->init();
        frame->tipo_carbonazione = 5;
        gui::DialogScript script;
        script.Run([&](wxDialog& choice) {
            ASSERT_TRUE(WaitFor([&] { return choice.IsShownOnScreen(); })) << c.name;
            wxWindow* focus = wxWindow::FindFocus();
            EXPECT_EQ(focus ? focus->GetId() : wxID_NONE, wxID_YES) << c.name;
            if (c.focused != 0)
                choice.FindWindow(c.focused)->SetFocus();
            PressKey(choice, c.key);
        });
        script.Run([](wxDialog& settings) { gui::Click(settings, wxID_CANCEL); });
        Command(c.command);

        const std::vector<gui::ShownDialog>& shown = script.Shown();
        ASSERT_EQ(shown.size(), 2u) << c.name;
        EXPECT_EQ(shown[0].name, "tipo_carb") << c.name;
        EXPECT_FALSE(shown[0].leftOpen) << c.name;
        EXPECT_EQ(shown[0].result, c.result) << c.name;
        EXPECT_EQ(shown[1].name, c.following) << c.name;
        if (c.command == AppFrame::ID_CARBONAZIONE) {
            EXPECT_EQ(frame->tipo_carbonazione, c.result == wxID_NO ? 0 : 1) << c.name;
        } else {
            EXPECT_EQ(frame->tipo_carbonazione, 5) << c.name << ": the calculators store nothing";
        }
    }
}
} // namespace
