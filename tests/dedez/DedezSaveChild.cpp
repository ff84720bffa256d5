// A child process of the save kill tests: a Dedez window that opens a style
// file, lists it, replaces the grid's rows by new ones and runs the real save.
//
//   dedez_save_child FILE ROWS STOP
//
// The grid gets ROWS rows (SaveKillRows.h). The save's steps are reported on
// standard output as SaveStepReports.h says, and one more when the save
// command has returned. At step STOP (when above 0) the process stands still
// until it is killed. Exits 0 after the save, another status when it could
// not get that far.
#include <cstdio>
#include <cstdlib>

#include "AppFrame.h"
#include "ChildToolkit.h"
#include "ConsoleLayout.h"
#include "FileDialog.h"
#include "GuiHarness.h"
#include "Isam.h"
#include "SaveKillRows.h"
#include "SaveStepReports.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: dedez_save_child FILE ROWS STOP\n");
        return 2;
    }
    const wxString path = wxString::FromUTF8(argv[1]);
    const int rows = std::atoi(argv[2]);
    const int stop = std::atoi(argv[3]);
    const int reports = testsupport::TakeStandardOutputForReports();

    if (!gui::StartChildToolkit(argv[0]))
        return 3;
    if (!Isam.APIReady() || !dedez::RegisterConsoleLayout())
        return 4;

    AppFrame* frame = new AppFrame("DataBase Dedez", wxPoint(50, 50), wxSize(450, 340));
    frame->Show();
    SetFileDialogResponder([&](wxFileDialog&, wxString& chosen) {
        chosen = path;
        return static_cast<int>(wxID_OK);
    });
    gui::SendCommand(*frame, AppFrame::ID_APRI);
    if (frame->db_stili <= 0)
        return 6;
    gui::SendCommand(*frame, AppFrame::ID_VISUALIZZA);
    wxGrid* grid = frame->grid;
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    grid->AppendRows(rows);
    for (int row = 0; row < rows; ++row) {
        const dedez::StyleCells cells = dedez_test::SaveKillRow(row);
        for (int col = 0; col < dedez::kStyleColumns; ++col)
            grid->SetCellValue(row, col, cells.cell[col]);
    }

    testsupport::ReportSaveSteps(Isam, reports, stop);
    {
        gui::AnswerEveryDialog boxes;
        gui::SendCommand(*frame, AppFrame::ID_SALVA);
    }
    testsupport::ReportSaveStep();

    frame->Destroy();
    wxEntryCleanup();
    return 0;
}
