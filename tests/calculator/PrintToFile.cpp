// Printing the report to a PDF file through the print command.
#include "PrintToFile.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/utils.h>

#include "NativeDialogs.h"
#include "RecipeWindow.h"

namespace calc
{

wxString PrintToPdf(AppFrame& frame, gui::DialogScript& script)
{
    // GTK's file printer, the only one the test runs have.
    frame.stampa->GetPrintData()->SetPrinterName("Print to File");
    native::Answer answer("GtkPrintUnixDialog", native::kResponseOk);
    script.Run([](wxDialog&) {});
    SendCommand(frame, AppFrame::ID_STAMPA);
    EXPECT_EQ(answer.Count(), 1) << "the print dialog was shown once";
    return frame.app_dir + "/output.pdf";
}

std::string PdfText(const wxString& pdf)
{
    wxArrayString output, errors;
    const wxString pdftotext = "/usr/bin/pdftotext";
    EXPECT_TRUE(wxFileName::IsFileExecutable(pdftotext)) << "poppler-utils is not installed";
    wxExecute(pdftotext + " \"" + pdf + "\" -", output, errors, wxEXEC_SYNC);
    std::string text;
    for (const wxString& line : output)
        text += std::string(line.utf8_str()) + "\n";
    return text;
}

} // namespace calc
