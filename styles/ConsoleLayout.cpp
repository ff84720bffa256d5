// The console layout as data: a dialog with a framed, read-only, multi-line
// text control, positioned and sized in dialog units.
#include "ConsoleLayout.h"

#include <memory>

#include <wx/dialog.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xh_dlg.h>
#include <wx/xrc/xh_stbox.h>
#include <wx/xrc/xh_text.h>
#include <wx/xrc/xmlres.h>

namespace dedez
{

// Every element carries its own font and the dialog its own colour, so the
// window does not take the system's defaults.
const char kConsoleLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxDialog" name="Console">
    <title>Console</title>
    <style>wxRAISED_BORDER|wxCAPTION|wxSYSTEM_MENU</style>
    <pos>10,10d</pos>
    <size>228,150d</size>
    <bg>#D8D0C8</bg>
    <font>
      <size>8</size>
      <family>swiss</family>
      <style>normal</style>
      <weight>normal</weight>
      <underlined>0</underlined>
      <face>MS Sans Serif</face>
    </font>
    <object class="wxStaticBox" name="staticbox2">
      <label>Console output</label>
      <pos>16,5d</pos>
      <size>197,137d</size>
      <font>
        <size>8</size>
        <family>swiss</family>
        <style>normal</style>
        <weight>normal</weight>
        <underlined>0</underlined>
        <face>MS Sans Serif</face>
      </font>
    </object>
    <object class="wxTextCtrl" name="console">
      <style>wxTE_READONLY|wxTE_MULTILINE</style>
      <pos>24,15d</pos>
      <size>180,121d</size>
      <value></value>
      <font>
        <size>8</size>
        <family>swiss</family>
        <style>normal</style>
        <weight>normal</weight>
        <underlined>0</underlined>
        <face>MS Sans Serif</face>
      </font>
    </object>
  </object>
</resource>
)";

namespace
{
// The resource names and the identifiers the layout gives them.
struct LayoutId
{
    const char* name;
    int id;
};
const LayoutId kLayoutIds[] = {
    {"Console", 100},
    {"staticbox2", 101},
    {"console", 102},
};

const char kDocumentName[] = "Console";
} // namespace

bool RegisterConsoleLayout()
{
    // A resource name takes the identifier it is first looked up with.
    for (const LayoutId& entry : kLayoutIds)
        wxXmlResource::GetXRCID(entry.name, entry.id);

    wxXmlResource* resources = wxXmlResource::Get();
    static bool handlersAdded = false;
    if (!handlersAdded) {
        resources->AddHandler(new wxDialogXmlHandler);
        resources->AddHandler(new wxStaticBoxXmlHandler);
        resources->AddHandler(new wxTextCtrlXmlHandler);
        handlersAdded = true;
    }

    wxStringInputStream input(wxString::FromUTF8(kConsoleLayout));
    std::unique_ptr<wxXmlDocument> document(new wxXmlDocument);
    if (!document->Load(input) || !document->IsOk())
        return false;
    resources->Unload(kDocumentName);
    return resources->LoadDocument(document.release(), kDocumentName);
}

wxDialog* LoadConsole(wxWindow* parent)
{
    wxXmlResource* resources = wxXmlResource::Get();
    wxDialog* dialog = resources->LoadDialog(parent, "Console");
    if (!dialog)
        return nullptr;
    // The toolkit converts a dialog's own size before it applies the
    // layout's font, so with the default font's units; the controls inside
    // get the units of the layout's font. Size the dialog in those too.
    const wxXmlNode* node = resources->GetResourceNode("Console");
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child;
         child = child->GetNext()) {
        if (child->GetName() != "size")
            continue;
        wxString text = child->GetNodeContent();
        long width = 0, height = 0;
        if (text.EndsWith("d", &text) && text.BeforeFirst(',').ToLong(&width) &&
            text.AfterFirst(',').ToLong(&height))
            dialog->SetClientSize(dialog->ConvertDialogToPixels(wxSize(width, height)));
    }
    return dialog;
}

} // namespace dedez
