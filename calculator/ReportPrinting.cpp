// The preview window of the printing object.
#include "ReportPrinting.h"

#include <wx/intl.h>
#include <wx/print.h>

ReportPrinting::ReportPrinting(const wxString& name)
    : wxHtmlEasyPrinting(name, nullptr)
{
}

// As the toolkit's own preview, but not modal: the toolkit's would disable
// every other window of the program until it is closed.
bool ReportPrinting::DoPreview(wxHtmlPrintout* shown, wxHtmlPrintout* printed)
{
    wxPrintDialogData data(*GetPrintData());
    wxPrintPreview* preview = new wxPrintPreview(shown, printed, &data);
    if (!preview->IsOk()) {
        delete preview;
        return false;
    }
    wxPreviewFrame* frame = new wxPreviewFrame(preview, GetParentWindow(),
                                               GetName() + _(" Preview"), wxPoint(100, 100),
                                               wxSize(650, 500));
    frame->Centre(wxBOTH);
    frame->InitializeWithModality(wxPreviewFrame_NonModal);
    frame->Show(true);
    return true;
}
