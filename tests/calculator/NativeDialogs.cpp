// Answering GTK's own dialogs from a test.
#include "NativeDialogs.h"

#include <cstring>
#include <dlfcn.h>

namespace native
{
namespace
{
struct GList
{
    void* data;
    GList* next;
    GList* prev;
};

// A GTK or GLib function by name; the toolkit has loaded them already.
template <class F>
F Gtk(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

constexpr int kPageOrientationPortrait = 0;
constexpr int kPageOrientationLandscape = 1;
} // namespace

Answer::Answer(const char* type, int response, std::function<void(void*)> prepare)
    : m_type(type), m_response(response), m_prepare(std::move(prepare))
{
    using TimeoutAdd = unsigned (*)(unsigned, int (*)(void*), void*);
    // The timer fires every 100 ms and hands this object to Tick, so the Answer must stay where it
    // is while the source is live. Copying is deleted for that reason.
    m_source = Gtk<TimeoutAdd>("g_timeout_add")(100, &Answer::Tick, this);
}

Answer::~Answer()
{
    // A zero id means no source was added. Removing the source stops Tick from being called with a
    // destroyed object.
    if (m_source)
        Gtk<int (*)(unsigned)>("g_source_remove")(m_source);
}

int Answer::Tick(void* self)
{
    Answer& answer = *static_cast<Answer*>(self);
    GList* toplevels = Gtk<GList* (*)()>("gtk_window_list_toplevels")();
    const auto typeName = Gtk<const char* (*)(void*)>("g_type_name_from_instance");
    const auto mapped = Gtk<int (*)(void*)>("gtk_widget_get_mapped");
    const auto selectedPrinter = Gtk<void* (*)(void*)>("gtk_print_unix_dialog_get_selected_printer");
    for (GList* item = toplevels; item; item = item->next) {
        void* window = item->data;
        // Only a shown dialog whose GType name is exactly m_type is answered. m_type is a
        // std::string, so == compares text rather than pointers.
        if (answer.m_type != typeName(window) || !mapped(window))
            continue;
        // An OK to a print dialog that has not yet picked a printer is held back. A later tick
        // answers it once a printer is selected. Cancel and other responses are never held.
        if (answer.m_type == "GtkPrintUnixDialog" && answer.m_response == kResponseOk &&
            selectedPrinter(window) == nullptr)
            continue;
        if (answer.m_prepare)
            answer.m_prepare(window);
        // The count goes up once per dialog answered. The break below answers at most one dialog
        // per tick.
        ++answer.m_count;
        Gtk<void (*)(void*, int)>("gtk_dialog_response")(window, answer.m_response);
        break;
    }
    // Only the list nodes are freed; the windows in it are left to GTK.
    Gtk<void (*)(GList*)>("g_list_free")(toplevels);
    // A nonzero return keeps the timer, so later dialogs of the type are answered too, until the
    // destructor removes the source.
    return 1; // keep polling
}

bool IsLandscape(void* pageSetupDialog)
{
    // The page setup the dialog currently shows; its orientation is read straight from it.
    void* setup = Gtk<void* (*)(void*)>("gtk_page_setup_unix_dialog_get_page_setup")(pageSetupDialog);
    return Gtk<int (*)(void*)>("gtk_page_setup_get_orientation")(setup) == kPageOrientationLandscape;
}

void SetLandscape(void* pageSetupDialog, bool landscape)
{
    // The dialog's own setup is copied, the copy is changed and given back to the dialog, then
    // this function drops its reference to the copy.
    void* shown = Gtk<void* (*)(void*)>("gtk_page_setup_unix_dialog_get_page_setup")(pageSetupDialog);
    void* setup = Gtk<void* (*)(void*)>("gtk_page_setup_copy")(shown);
    Gtk<void (*)(void*, int)>("gtk_page_setup_set_orientation")(
        setup, landscape ? kPageOrientationLandscape : kPageOrientationPortrait);
    Gtk<void (*)(void*, void*)>("gtk_page_setup_unix_dialog_set_page_setup")(pageSetupDialog, setup);
    Gtk<void (*)(void*)>("g_object_unref")(setup);
}

} // namespace native
