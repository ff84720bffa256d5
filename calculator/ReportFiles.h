// Where the print report is written: a private folder of the run, never the
// program folder, which may be read-only and may hold a "risultati.html" of
// the user's own.
#ifndef TAVROLIX_CALCULATOR_REPORTFILES_H
#define TAVROLIX_CALCULATOR_REPORTFILES_H

#include <wx/string.h>

// The path of the print report, "risultati.html" in the run's private folder,
// which is made on first use and removed when the program ends; empty when
// the folder cannot be made.
wxString PrintReportPath();

#endif
