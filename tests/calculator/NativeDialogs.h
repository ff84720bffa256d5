// The toolkit's print and page-setup dialogs are GTK's own on this platform:
// a test answers them as a user would, on the native dialog itself, reached
// through GTK (already loaded by the toolkit) by name at run time.
#ifndef TAVROLIX_TESTS_CALCULATOR_NATIVEDIALOGS_H
#define TAVROLIX_TESTS_CALCULATOR_NATIVEDIALOGS_H

#include <functional>
#include <string>

namespace native
{

// GTK's dialog responses.
constexpr int kResponseOk = -5;
constexpr int kResponseCancel = -6;

// While it exists, answers the native dialogs of a GTK type (such as
// "GtkPrintUnixDialog") with a response, once each is shown and, for a print
// dialog to be printed, once it has chosen its printer; prepare runs on the
// dialog first.
// It polls from a GLib timer, which also runs inside the native dialogs'
// own modal loops.
class Answer
{
public:
    Answer(const char* type, int response, std::function<void(void* dialog)> prepare = {});
    ~Answer();
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;

    int Count() const { return m_count; }

private:
    static int Tick(void* self);
    std::string m_type;
    int m_response;
    std::function<void(void*)> m_prepare;
    unsigned m_source = 0;
    int m_count = 0;
};

// A page-setup dialog: its orientation, and changing it.
bool IsLandscape(void* pageSetupDialog);
void SetLandscape(void* pageSetupDialog, bool landscape);

} // namespace native

#endif
