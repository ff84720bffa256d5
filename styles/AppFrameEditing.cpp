// The commands of Dedez on style files: create, open, close, the two
// listings, adding and removing grid rows, and saving the grid into the file.
#include "AppFrame.h"

#include <vector>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "FileDialog.h"
#include "GridSizing.h"
#include "NumberText.h"
#include "RecordFiles.h"
#include "RecordText.h"
#include "StyleCells.h"
#include "StyleRecord.h"

using dedez::StyleCells;

namespace
{
const char kFileTypes[] = "File dati (*.dat)|*.dat|Tutti i files (*.*)|*.*";
// The line of a save that wrote nothing: its transaction could not begin, or
// could not be committed.
const char kSaveLabel[] = "Stato Salvataggio : ";

wxString StatusLine(const char* label, int code)
{
    return FormatText("%s[%d] %s\n", label, code, CIsam::GetResult(code));
}

// What a write that failed means to the user, by its result code.
wxString WriteFailureReason(int code)
{
    switch (code) {
    case ISAM_TIMEOUT:
        return L"Il file \u00e8 in uso: un altro programma (per esempio un altro Dedez) lo sta "
               L"modificando. Riprovare pi\u00f9 tardi.";
    case ISAM_FILE_ACCESS_DENIED:
    case ISAM_ACCESS_DENIED:
        return L"Il file non si pu\u00f2 scrivere: \u00e8 di sola lettura, o lo \u00e8 la sua cartella.";
    case ISAM_IO_ERROR:
        return L"Errore di scrittura sul disco: il disco potrebbe essere pieno.";
    case ISAM_CORRUPT:
        return L"Il file \u00e8 danneggiato.";
    default:
        return L"Il gestore di archivi ha rifiutato la scrittura.";
    }
}

// The box after a save whose write failed, in addition to the console line:
// what became of the file, the reason, and the record manager's code and text.
void ShowWriteFailure(wxWindow* parent, const wxString& outcome, int code)
{
    wxMessageBox(outcome + "\n" + WriteFailureReason(code) + "\n" +
                     FormatText("[%d] %s", code, CIsam::GetResult(code)),
                 "Errore", wxICON_ERROR | wxOK | wxCENTRE, parent);
}

const wchar_t kNothingWritten[] = L"Salvataggio non riuscito: il file non \u00e8 stato modificato.";

// The texts of one grid row; columns the grid lacks read as empty.
StyleCells RowCells(wxGrid* grid, int row)
{
    StyleCells cells;
    const int columns = grid->GetNumberCols() < dedez::kStyleColumns ? grid->GetNumberCols()
                                                                      : dedez::kStyleColumns;
    for (int col = 0; col < columns; ++col)
        cells.cell[col] = grid->GetCellValue(row, col);
    return cells;
}
} // namespace

void AppFrame::OnLuppoli(wxCommandEvent&)
{
    wxFileDialog dialog(this, "Salva come", "", "Dedez", kFileTypes,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    wxString path;
    if (ShowFileDialog(dialog, path) != wxID_OK)
        return;

    const int result = CreateRecordFile(Isam, RecordPath(path), StyleFileDefinition(), kStyleFileMode);
    scrivi_console(StatusLine("Stato creazione: ", result));
}

void AppFrame::OnApri(wxCommandEvent&)
{
    wxFileDialog dialog(this, "Apri file", "", "", kFileTypes, wxFD_OPEN);
    wxString path;
    if (ShowFileDialog(dialog, path) != wxID_OK)
        return;

    const int result = OpenRecordFile(Isam, RecordPath(path), kStyleFileMode);
    int status = 0;
    if (result >= 0) {
        db_stili = result;
        abilita_voce(ID_VISUALIZZA, true);
        abilita_voce(ID_VISUALIZZA_ORD, true);
        abilita_voce(ID_CHIUDI, true);
        abilita_voce(ID_SALVA, true);
        abilita_voce(ID_APRI, false);
        abilita_voce(ID_CREA, false);
    } else {
        status = -result;
    }
    scrivi_console(wxFileName(path).GetFullName());
    scrivi_console("\n" + StatusLine("Stato Apertura file : ", status));
}

void AppFrame::OnChiudi(wxCommandEvent&)
{
    const int answer = wxMessageBox(
        "Chiudendo il file tutte le modifiche non salvate saranno perse.\n"
        "Si vuole chiudere il file?",
        "Attenzione", wxICON_EXCLAMATION | wxYES_NO | wxCENTRE, this);
    if (answer != wxYES)
        return;

    const int result = CloseRecordFile(Isam, db_stili);
    scrivi_console(StatusLine("Stato Chiusura file : ", result));
    db_stili = 0;
    abilita_voce(ID_APRI, true);
    abilita_voce(ID_CREA, true);
    abilita_voce(ID_AGGIUNGI, false);
    abilita_voce(ID_VISUALIZZA, false);
    abilita_voce(ID_VISUALIZZA_ORD, false);
    abilita_voce(ID_RIMUOVI, false);
    abilita_voce(ID_CHIUDI, false);
    abilita_voce(ID_SALVA, false);
}

void AppFrame::OnList(wxCommandEvent&)
{
    elenca(kStyleKeyID);
}

void AppFrame::OnListo(wxCommandEvent&)
{
    elenca(kStyleKeyNome);
}

void AppFrame::elenca(int key)
{
    abilita_voce(ID_AGGIUNGI, true);
    abilita_voce(ID_RIMUOVI, true);

    // No redraw while the grid changes: a file of thousands of records would
    // otherwise be drawn once per row.
    wxGridUpdateLocker noRedraw(grid);
    const int columns = grid->GetNumberCols();
    if (columns < dedez::kStyleColumns)
        grid->AppendCols(dedez::kStyleColumns - columns);
    else if (columns > dedez::kStyleColumns)
        grid->DeleteCols(dedez::kStyleColumns, columns - dedez::kStyleColumns);
    for (int col = 1; col < dedez::kStyleColumns; ++col)
        grid->SetColLabelValue(col, dedez::kColumnLabels[col]);

    scrivi_console("Inizio Visualizzazione\n");
    std::vector<StyleCells> rows;
    WalkRecords(Isam, db_stili, key, [&](const ByteString& record) {
        // The record is read only within the bytes received: a record of
        // another length shows what it has.
        rows.push_back(dedez::CellsFromRecord(record.Data(), record.Length()));
        return false;
    });
    if (rows.empty()) {
        scrivi_console("Nessun Dato presente\n");
        return;
    }

    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    grid->AppendRows(static_cast<int>(rows.size()));
    for (size_t row = 0; row < rows.size(); ++row) {
        for (int col = 0; col < dedez::kStyleColumns; ++col)
            grid->SetCellValue(static_cast<int>(row), col, rows[row].cell[col]);
    }

    scrivi_console("Fine Dei Dati\n");
    dedez::SizeGridToContents(grid);
}

void AppFrame::OnAdd(wxCommandEvent&)
{
    grid->AppendRows(1);
}

void AppFrame::OnRemove(wxCommandEvent&)
{
    if (!grid->IsSelection())
        return;
    const int answer = wxMessageBox(
        "Attenzione, tutti i record selezionati\nsaranno eliminati.\nVolete continuare?",
        "Selezione", wxICON_EXCLAMATION | wxYES_NO | wxCENTRE, this);
    if (answer != wxYES)
        return;

    wxGridUpdateLocker noRedraw(grid);
    for (int row = grid->GetNumberRows() - 1; row >= 0; --row) {
        if (grid->IsInSelection(row, 0))
            grid->DeleteRows(row, 1);
    }
}

void AppFrame::OnSalva(wxCommandEvent&)
{
    // A cell still being edited counts with the text the user typed.
    if (grid->IsCellEditControlEnabled())
        grid->DisableCellEditControl();

    std::vector<StyleRecord> records;
    int badRows = 0;
    int firstBadRow = -1;
    {
        wxGridUpdateLocker noRedraw(grid);
        // Drop the rows whose cells are all empty, from the last to the
        // first, each run of them with one deletion.
        for (int row = grid->GetNumberRows() - 1; row >= 0;) {
            int first = row;
            while (first >= 0 && dedez::IsEmptyRow(RowCells(grid, first)))
                --first;
            if (first < row)
                grid->DeleteRows(first + 1, row - first);
            row = first - 1;
        }

        const int rowCount = grid->GetNumberRows();
        records.resize(static_cast<size_t>(rowCount));
        for (int row = 0; row < rowCount; ++row) {
            if (!dedez::RecordFromCells(RowCells(grid, row), &records[static_cast<size_t>(row)])) {
                grid->SelectRow(row, true);
                if (badRows++ == 0)
                    firstBadRow = row;
            }
        }
    }
    if (badRows > 0) {
        // The first bad row in view behind the box, however far down it lies.
        grid->MakeCellVisible(firstBadRow, 0);
        wxMessageBox(FormatText("Alcuni campi dei %d record selezionati sono errati.\n"
                                "Modificarli e riprovare.",
                                badRows),
                     "Errore", wxICON_ERROR | wxOK | wxCENTRE, this);
        return;
    }

    int handle = db_stili;
    const int count = Isam.isam_Count(&handle);
    if (count < 0) {
        scrivi_console(StatusLine("Lettura Numero di Record : ", -count));
        return;
    }
    wxMessageBox(FormatText("Tutto Corretto.\nIl file attualmente ha %d record.\n"
                            "La tabella visualizza invece %d record",
                            count, static_cast<int>(records.size())),
                 "Info", wxICON_INFORMATION | wxOK | wxCENTRE, this);
    scrivi_console(StatusLine("Lettura Numero di Record : ", 0));

    // The old records go and the rows come in one transaction: a save that
    // fails, or a program that dies, before the commit leaves the file with
    // its old records, never with a part of them. Every record of the file
    // goes (the count above may be out of date by now); a deletion that
    // fails would leave old records among the new ones, so the save stops
    // there. A failed insert shows in its line and the others go on. The
    // lines reach the console together: one append for thousands of rows
    // rather than one each.
    wxString lines;
    int failedInserts = 0;
    int firstFailure = ISAM_OK;
    const int replaced = ReplaceRecords(Isam, handle, kStyleKeyID, records, [&](int inserted) {
        lines += StatusLine("Stato Inserimento : ", inserted);
        if (inserted != ISAM_OK && failedInserts++ == 0)
            firstFailure = inserted;
        return true;
    });
    scrivi_console(lines);

    // The rows whose inserts succeeded become the file's records; a begin, a
    // deletion or a commit that fails leaves the old ones, and says so.
    if (replaced != ISAM_OK) {
        scrivi_console(StatusLine(kSaveLabel, replaced));
        ShowWriteFailure(this, kNothingWritten, replaced);
    } else if (failedInserts > 0) {
        ShowWriteFailure(this,
                         FormatText("Salvataggio incompleto: %d dei %d record della tabella non sono "
                                    "stati scritti nel file.",
                                    failedInserts, static_cast<int>(records.size())),
                         firstFailure);
    }
}
