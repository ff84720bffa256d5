// The preview window and the printouts of the printing object.
#include "ReportPrinting.h"

#include <climits>

#include <wx/intl.h>
#include <wx/print.h>

namespace
{
// The toolkit's HTML printout counts its pages only once printing has begun.
// Asked before that, as GTK's printer asks to fill its print dialog, it gives
// a last page to print of -1, which the printer takes for a selection of the
// first page alone: so until the pages are counted, every page is to print.
class ReportPrintout : public wxHtmlPrintout
{
public:
    using wxHtmlPrintout::wxHtmlPrintout;

    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override
    {
        wxHtmlPrintout::GetPageInfo(minPage, maxPage, selPageFrom, selPageTo);
        if (*selPageTo < *selPageFrom)
            *selPageTo = *maxPage;
    }
};
} // namespace

ReportPrinting::ReportPrinting(const wxString& name)
    : wxHtmlEasyPrinting(name, nullptr)
{
}

// As the toolkit's own printout, which sets no fonts, headers or footers of
// its own: the page's margins from the page setup.
wxHtmlPrintout* ReportPrinting::CreatePrintout()
{
    wxHtmlPrintout* printout = new ReportPrintout(GetName());
    printout->SetMargins(*GetPageSetupData());
    return printout;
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
