// The main window's print command onto GTK's file printer, its print dialog
// answered on the native dialog as a user would, and the text of the PDF
// file it prints.
#ifndef TAVROLIX_TESTS_CALCULATOR_PRINTTOFILE_H
#define TAVROLIX_TESTS_CALCULATOR_PRINTTOFILE_H

#include <string>

#include <wx/string.h>

#include "AppFrame.h"
#include "GuiHarness.h"

namespace calc
{

// Sends the print command with the file printer chosen; script lets the print
// dialog show (it is given a step that leaves it to the native answer). The
// file printer writes "output.pdf" in the working directory, the program
// folder: returns that path. Fails the running test unless the print dialog
// was shown once.
wxString PrintToPdf(AppFrame& frame, gui::DialogScript& script);

// The text of a PDF file, as poppler's pdftotext reads it.
std::string PdfText(const wxString& pdf);

} // namespace calc

#endif
