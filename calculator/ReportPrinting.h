// The main window's printing object: the toolkit's HTML printing, whose
// preview window leaves the program's other windows usable, so that the main
// window can be closed while a preview stays open, and whose printouts print
// every page of the report.
#ifndef TAVROLIX_CALCULATOR_REPORTPRINTING_H
#define TAVROLIX_CALCULATOR_REPORTPRINTING_H

#include <wx/html/htmprint.h>

class ReportPrinting : public wxHtmlEasyPrinting
{
public:
    explicit ReportPrinting(const wxString& name);

protected:
    wxHtmlPrintout* CreatePrintout() override;
    bool DoPreview(wxHtmlPrintout* shown, wxHtmlPrintout* printed) override;
};

#endif
