// Page setup, print, preview and the saved web page on a real main window:
// the toolkit's own dialogs answered on the native dialogs themselves, the
// printout read back from the file it was printed to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/cmndata.h>
#include <wx/html/htmprint.h>

#include "NativeDialogs.h"
#include "PrintFixture.h"

namespace
{
class PrintTest : public calc::PrintWindowTest
{
protected:
    // The page-setup dialog, answered on GTK's own dialog after prepare.
    void PageSetup(int response, std::function<void(void*)> prepare)
    {
        native::Answer answer("GtkPageSetupUnixDialog", response, std::move(prepare));
        script.Run([](wxDialog&) {});
        Send(AppFrame::ID_IMPOSTA_PAGINA);
        EXPECT_EQ(answer.Count(), 1);
    }
};

TEST_F(PrintTest, PageSetupSettingsAreKeptForTheRun)
{
    ASSERT_EQ(frame->stampa->GetPrintData()->GetOrientation(), wxPORTRAIT);

    PageSetup(native::kResponseOk, [](void* dialog) { native::SetLandscape(dialog, true); });
    EXPECT_EQ(frame->stampa->GetPrintData()->GetOrientation(), wxLANDSCAPE);

    // The next page setup starts from them, and cancelling it keeps them.
    bool shownLandscape = false;
    PageSetup(native::kResponseCancel, [&](void* dialog) {
        shownLandscape = native::IsLandscape(dialog);
        native::SetLandscape(dialog, false);
    });
    EXPECT_TRUE(shownLandscape);
    EXPECT_EQ(frame->stampa->GetPrintData()->GetOrientation(), wxLANDSCAPE);
}
} // namespace
