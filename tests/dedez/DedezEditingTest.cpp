// The commands of Dedez on style files: create, open, close, the listings,
// adding and removing rows, and saving with its checks, each with the
// console lines it writes.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "DedezFixture.h"
#include "FailingEntries.h"
#include "FileDefinitions.h"
#include "StyleCells.h"
#include "RecordFiles.h"

using namespace dedez_test;

namespace
{
// Builds the console line for a record-manager status: the label, the code in brackets, the
// manager's text for that code, then a line feed. For example, StatusLine("Stato Inserimento : ",
// 0) gives "Stato Inserimento : [0] " followed by GetResult(0) and "\n".
wxString StatusLine(const char* label, int code)
{
    return wxString::Format("%s[%d] %s\n", label, code, CIsam::GetResult(code));
}

// The lines that a successful record count and a successful insert write. The save tests build
// their expected console text from these: the count line first, then one insert line for each row
// written.
const wxString kCountOk = StatusLine("Lettura Numero di Record : ", 0);
const wxString kInsertOk = StatusLine("Stato Inserimento : ", 0);

// Joins `times` copies of line. Zero or a negative count gives an empty string, so
// Repeat(kInsertOk, 11) stands for eleven successful inserts and Repeat(kInsertOk, 0) for none.
wxString Repeat(const wxString& line, int times)
{
    wxString text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

// IDs 1 to 12, all of family "Lager", named "Stile 01" to "Stile 12". The zero padding makes the
// byte order of the names match the order of the IDs. Many tests rely on these twelve records and
// on ReadIds giving 1 to 12.
std::vector<StyleRecord> TwelveStyles()
{
    std::vector<StyleRecord> records;
    for (int id = 1; id <= 12; ++id)
        records.push_back(MakeStyle(id, "Lager", wxString::Format("Stile %02d", id).utf8_str()));
    return records;
}

// The cells that a record shows as.
std::vector<wxString> CellsOf(const std::string& record)
{
    // Decodes the record bytes with the same cell conversion the grid uses, then copies the fixed
    // cell array into a vector so it compares directly with Row().
    const dedez::StyleCells cells = dedez::CellsFromRecord(record.data(), record.size());
    return std::vector<wxString>(std::begin(cells.cell), std::end(cells.cell));
}

// Opens the code and text of a status line written with label.
bool ParseStatus(const wxString& line, const wxString& label, long* code, wxString* text)
{
    // The line must start with the label and "[" and end in a line feed. Otherwise nothing is
    // parsed and false is returned.
    if (!line.StartsWith(label + "[") || !line.EndsWith("\n"))
        return false;
    // rest starts just after "[". For "Stato creazione: [46] Access to file denied\n", rest is
    // "46] Access to file denied\n" and close is 2. The code becomes 46, and text takes from close
    // + 2 for length - close - 3 characters, which is "Access to file denied" without the line
    // feed.
    const wxString rest = line.Mid(label.length() + 1);
    const int close = rest.Find(']');
    if (close == wxNOT_FOUND || !rest.Left(close).ToLong(code))
        return false;
    *text = rest.Mid(close + 2, rest.length() - close - 3);
    // code and text are already written at this point, but the line only counts as a status line
    // if the bracket is followed by exactly one blank.
    return rest.Mid(close, 2) == "] ";
}

// Fixture for the editing commands. It adds a way to write a style file into the test's folder, a
// shorthand for the two listing commands, and the grid's selected rows in order.
class DedezEditing : public DedezFrameTest
{
protected:
    // The path is returned even when writing fails; the failure is recorded by EXPECT_TRUE, and
    // the test goes on against whatever is on disk.
    wxString MakeFile(const wxString& name, const std::vector<StyleRecord>& records)
    {
        const wxString path = dir.File(name);
        EXPECT_TRUE(WriteStyleFile(path, records));
        return path;
    }
    // Without an argument this is the listing by ID. ID_VISUALIZZA_ORD lists by name instead, as
    // ListingsFillFourteenColumnsInKeyOrder shows.
    void List(int id = AppFrame::ID_VISUALIZZA) { Choose(id); }
    std::vector<int> SelectedRows() const
    {
        // Sorted so that tests can compare against an ascending vector whatever order the grid
        // reports its selection in.
        const wxArrayInt rows = frame->grid->GetSelectedRows();
        std::vector<int> sorted(rows.begin(), rows.end());
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
};
} // namespace

TEST_F(DedezEditing, CreateMakesAnEmptyStyleFileAndLeavesEverythingElse)
{
    const wxString path = dir.File("Nuovo.dat");
    {
        gui::FileDialogScript files({path});
        Choose(AppFrame::ID_CREA);
        ASSERT_EQ(files.Dialogs().size(), 1u);
        const gui::FileDialogScript::Seen& seen = files.Dialogs()[0];
        EXPECT_EQ(seen.message, "Salva come");
        EXPECT_EQ(seen.defaultDir, "");
        EXPECT_EQ(seen.defaultFile, "Dedez");
        EXPECT_EQ(seen.wildcard, "File dati (*.dat)|*.dat|Tutti i files (*.*)|*.*");
        EXPECT_TRUE(seen.style & wxFD_SAVE);
        EXPECT_TRUE(seen.style & wxFD_OVERWRITE_PROMPT);
    }
    // A create writes its status but does not open the file. db_stili stays 0 and only the
    // commands for the closed state are enabled.
    EXPECT_EQ(NewConsole(), "Stato creazione: [0] Successful\n");
    EXPECT_EQ(frame->db_stili, 0);
    EXPECT_EQ(Enabled(), (std::set<int>{AppFrame::ID_CREA, AppFrame::ID_APRI, AppFrame::ID_ESCI, AppFrame::ID_CONSOLE, AppFrame::ID_ABOUT}));
    // The new file holds no records. The three inserts that follow check that it was built with
    // both style keys.
    EXPECT_EQ(CountRecords(path), 0);

    // The file has the style keys: 1 by ID, 3 by name.
    ASSERT_TRUE(InsertRawRecords(path, {RawRecord(MakeStyle(3, "A", "Bock")),
                                        RawRecord(MakeStyle(1, "A", "Weizen")),
                                        RawRecord(MakeStyle(2, "A", "Alt"))}));
    // Key 1 walks by ID (1, 2, 3). Key 3 walks by name: Alt (2), Bock (3), Weizen (1).
    EXPECT_EQ(ReadIds(path, 1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ReadIds(path, 3), (std::vector<int>{2, 3, 1}));
}

TEST_F(DedezEditing, CreateReportsAFailureAndACancelLogsNothing)
{
    {
        // An empty answer is a cancelled dialog. Create then writes nothing at all.
        gui::FileDialogScript files({wxString()});
        Choose(AppFrame::ID_CREA);
    }
    EXPECT_EQ(NewConsole(), "");
    {
        // A file in a folder that does not exist cannot be created. The status line carries a
        // non-zero code and the manager's own text for that code.
        gui::FileDialogScript files({dir.File("manca/Nuovo.dat")});
        Choose(AppFrame::ID_CREA);
    }
    long code = 0;
    wxString text;
    const wxString line = NewConsole();
    ASSERT_TRUE(ParseStatus(line, "Stato creazione: ", &code, &text)) << line;
    EXPECT_NE(code, 0);
    EXPECT_EQ(text, CIsam::GetResult(static_cast<int>(code)));
}

TEST_F(DedezEditing, OpenWritesTheNameWithoutFolderThenTheStatus)
{
    const wxString path = MakeFile("Stili.dat", TwelveStyles());
    {
        gui::FileDialogScript files({path});
        Choose(AppFrame::ID_APRI);
        ASSERT_EQ(files.Dialogs().size(), 1u);
        const gui::FileDialogScript::Seen& seen = files.Dialogs()[0];
        EXPECT_EQ(seen.message, "Apri file");
        EXPECT_EQ(seen.defaultDir, "");
        EXPECT_EQ(seen.defaultFile, "");
        EXPECT_EQ(seen.wildcard, "File dati (*.dat)|*.dat|Tutti i files (*.*)|*.*");
        EXPECT_TRUE(seen.style & wxFD_OPEN);
    }
    // Only the file name is written, without its folder, followed by the open status.
    EXPECT_EQ(NewConsole(), "Stili.dat\nStato Apertura file : [0] Successful\n");
    EXPECT_GT(frame->db_stili, 0);
    // The grid is not touched by an open.
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);
    EXPECT_EQ(frame->grid->GetNumberCols(), 1);
}

TEST_F(DedezEditing, AFailedOpenLogsMinusTheReturnedValueAndChangesNothing)
{
    const wxString textFile = dir.File("ricetta.qzk");
    {
        wxFile file(textFile, wxFile::write);
        file.Write("Non sono un file di record\n");
    }
    for (const wxString& path : {dir.File("manca.dat"), textFile}) {
        // What the record manager returns for this path.
        int expected = 0;
        // Opening the path directly with the same mode gives the negative value the frame also
        // gets. The console shows it negated: a return of -46 is logged as "[46]".
        expected = OpenRecordFile(Isam, std::string(path.utf8_str()), 1);
        ASSERT_LT(expected, 0);
        OpenFile(path);
        EXPECT_EQ(NewConsole(), wxFileName(path).GetFullName() + "\n" +
                                    StatusLine("Stato Apertura file : ", -expected));
        // A failed open leaves no handle and keeps the closed-state commands, for the missing file
        // and for the text file alike.
        EXPECT_EQ(frame->db_stili, 0);
        EXPECT_EQ(Enabled(), (std::set<int>{AppFrame::ID_CREA, AppFrame::ID_APRI, AppFrame::ID_ESCI, AppFrame::ID_CONSOLE, AppFrame::ID_ABOUT}));
    }
    // A cancelled open logs nothing.
    {
        gui::FileDialogScript files({wxString()});
        Choose(AppFrame::ID_APRI);
    }
    EXPECT_EQ(NewConsole(), "");
}

TEST_F(DedezEditing, EnableStatesFollowOpenListingAndClose)
{
    // The open state drops Create and Open and adds the listings, Close and Save. Listing then
    // adds Add and Remove.
    const std::set<int> closed{AppFrame::ID_CREA, AppFrame::ID_APRI, AppFrame::ID_ESCI, AppFrame::ID_CONSOLE, AppFrame::ID_ABOUT};
    const std::set<int> open{AppFrame::ID_VISUALIZZA, AppFrame::ID_VISUALIZZA_ORD, AppFrame::ID_CHIUDI, AppFrame::ID_SALVA,
                             AppFrame::ID_ESCI, AppFrame::ID_CONSOLE, AppFrame::ID_ABOUT};
    std::set<int> listed = open;
    listed.insert({AppFrame::ID_AGGIUNGI, AppFrame::ID_RIMUOVI});

    const wxString path = MakeFile("Stili.dat", TwelveStyles());
    EXPECT_EQ(Enabled(), closed);
    // A failed open changes no enable state.
    OpenFile(dir.File("manca.dat"));
    EXPECT_EQ(Enabled(), closed);
    OpenFile(path);
    EXPECT_EQ(Enabled(), open);
    List(AppFrame::ID_VISUALIZZA_ORD);
    EXPECT_EQ(Enabled(), listed);
    List(AppFrame::ID_VISUALIZZA);
    EXPECT_EQ(Enabled(), listed);
    // Answering No to the close question keeps the file open, so the listed state stays unchanged.
    dialogs.Answer(wxID_NO);
    Choose(AppFrame::ID_CHIUDI);
    EXPECT_EQ(Enabled(), listed);
    CloseFile();
    EXPECT_EQ(Enabled(), closed);
    // Add and Remove wait for the first listing after the next open.
    OpenFile(path);
    EXPECT_EQ(Enabled(), open);
    // Save without a listing does not enable Add and Remove.
    Choose(AppFrame::ID_SALVA);
    EXPECT_EQ(Enabled(), open);
}

TEST_F(DedezEditing, CloseAsksFirstThenLogsAndKeepsTheGrid)
{
    const wxString path = MakeFile("Stili.dat", TwelveStyles());
    OpenFile(path);
    List();
    NewConsole();
    const int handle = frame->db_stili;

    // With No the question is the only effect: the handle stays the same and the console gets
    // nothing.
    dialogs.Answer(wxID_NO);
    Choose(AppFrame::ID_CHIUDI);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].title, "Attenzione");
    EXPECT_EQ(dialogs.Shown()[0].message,
              "Chiudendo il file tutte le modifiche non salvate saranno perse.\n"
              "Si vuole chiudere il file?");
    EXPECT_TRUE(dialogs.Shown()[0].style & wxYES_NO);
    EXPECT_TRUE(dialogs.Shown()[0].style & wxICON_EXCLAMATION);
    EXPECT_EQ(frame->db_stili, handle);
    EXPECT_EQ(NewConsole(), "");

    CloseFile();
    EXPECT_EQ(NewConsole(), "Stato Chiusura file : [0] Successful\n");
    EXPECT_EQ(frame->db_stili, 0);
    // Closing leaves the listed rows and all 14 columns in the grid.
    EXPECT_EQ(frame->grid->GetNumberRows(), 12);
    EXPECT_EQ(frame->grid->GetNumberCols(), 14);
    // The handle is really closed.
    int stale = handle;
    // Counting through the old handle value fails once the handle is closed.
    EXPECT_LT(Isam.isam_Count(&stale), 0);
}

TEST_F(DedezEditing, ListingsFillFourteenColumnsInKeyOrder)
{
    StyleRecord marzen = MakeStyle(30, "Lager", wxString::FromUTF8("Märzen").utf8_str(), "Pieno");
    // 1.045 is shown as "1.045000": every number cell uses the "%f" form, and the other numbers
    // are MakeStyle's defaults.
    marzen.OG_min = 1.045f;
    marzen.COL_max = 1000.0f;
    const wxString path = MakeFile("Stili.dat", {marzen, MakeStyle(10, "Ale", "Weizen"),
                                                 MakeStyle(20, "Ale", "Alt")});
    // Five stray rows added before the open do not survive a listing that has records. Only the
    // three records are listed.
    frame->grid->AppendRows(5);
    OpenFile(path);
    NewConsole();

    List(AppFrame::ID_VISUALIZZA);
    EXPECT_EQ(NewConsole(), "Inizio Visualizzazione\nFine Dei Dati\n");
    // The listing by ID puts 30 last, although it was written first.
    EXPECT_EQ(GridIds(), (std::vector<int>{10, 20, 30}));
    const std::vector<wxString> labels{
        "ID",          "Stile",     "Nome",
        "OG minimo",   "OG massimo", "FG minimo",
        "FG massimo",  "Alcool minimo (%vol)", "Alcool massimo (%vol)",
        "IBU minimo",  "IBU massimo", wxString::FromUTF8("Colore minimo (°Lovibond)"),
        wxString::FromUTF8("Colore massimo (°Lovibond)"), "Corpo"};
    EXPECT_EQ(ColumnLabels(), labels);
    EXPECT_EQ(Row(2), (std::vector<wxString>{
                          "30", "Lager", wxString::FromUTF8("Märzen"), "1.045000", "1080.000000",
                          "1008.000000", "1012.500000", "4.250000", "5.500000", "50.000000",
                          "60.000000", "2.000000", "1000.000000", "Pieno"}));

    List(AppFrame::ID_VISUALIZZA_ORD);
    EXPECT_EQ(NewConsole(), "Inizio Visualizzazione\nFine Dei Dati\n");
    EXPECT_EQ(GridIds(), (std::vector<int>{20, 30, 10})); // Alt, Märzen, Weizen
    EXPECT_EQ(ColumnLabels(), labels);
}

TEST_F(DedezEditing, ListingSizesColumnsAndRowsToTheirContentsAsTheToolkitDoes)
{
    std::vector<StyleRecord> records;
    // 37 and 1000 share no factor, so id * 37 % 1000 gives 40 different IDs, in an order unlike
    // the order of insertion.
    for (int id = 1; id <= 40; ++id)
        records.push_back(MakeStyle(id * 37 % 1000, "Ale", wxString::Format("Stile %d", id * id).utf8_str()));
    // Record 3 becomes ID 5, with a long name and a three-line body. Record 7 gets INT32_MIN and a
    // two-line family. Record 9 gets a very long colour text. These make columns and rows of
    // different sizes.
    records[3] = MakeStyle(5, "Lager", wxString::FromUTF8("Märzen e Oktoberfest, Bière de Garde").utf8_str(),
                           "Pieno\nmaltato\ne rotondo");
    records[7] = MakeStyle(-2147483647 - 1, "Wheat\nbeer", "WWWWWWWWWWWWWWWW", "AVAVAVAVA Tw Te Yo");
    records[9].COL_max = -123456789.0f;
    const wxString path = MakeFile("Stili.dat", records);
    OpenFile(path);
    List();
    wxGrid* grid = frame->grid;
    std::vector<int> widths, heights;
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        widths.push_back(grid->GetColSize(col));
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        heights.push_back(grid->GetRowSize(row));

    // Sizing the columns and rows again with the toolkit's own calls must give the sizes the
    // listing already set. Widths may differ by 2 pixels; heights must match exactly.
    grid->AutoSizeColumns(false);
    grid->AutoSizeRows(false);
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        EXPECT_NEAR(widths[col], grid->GetColSize(col), 2) << "column " << col;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        EXPECT_EQ(heights[row], grid->GetRowSize(row)) << "row " << row;
    // In ID order: the two-line family first, then the three-line body, then one-line rows.
    ASSERT_EQ(GridIds()[1], 5);
    EXPECT_GT(heights[0], heights[2]);
    EXPECT_GT(heights[1], heights[0]);
}

TEST_F(DedezEditing, ListingBringsAnyGridToFourteenColumns)
{
    const wxString path = MakeFile("Stili.dat", {MakeStyle(1, "Ale", "Mild")});
    OpenFile(path);
    for (int columns : {1, 2, 14, 20}) {
        wxGrid* grid = frame->grid;
        // Rebuilds the grid to the wanted column count, keeping column 0, and puts a placeholder
        // label on every other column so that the listing must replace the labels.
        if (grid->GetNumberCols() > 1)
            grid->DeleteCols(1, grid->GetNumberCols() - 1);
        if (columns > 1)
            grid->AppendCols(columns - 1);
        for (int col = 1; col < columns; ++col)
            grid->SetColLabelValue(col, "vecchia");
        List();
        EXPECT_EQ(grid->GetNumberCols(), 14) << columns;
        EXPECT_EQ(grid->GetColLabelValue(0), "ID") << columns;
        EXPECT_EQ(grid->GetColLabelValue(13), "Corpo") << columns;
        EXPECT_EQ(Row(0)[13], "Medio") << columns;
    }
}

TEST_F(DedezEditing, ListingAnEmptyFileKeepsTheRowsAndStillPreparesTheGrid)
{
    const wxString full = MakeFile("Pieno.dat", TwelveStyles());
    const wxString empty = MakeFile("Vuoto.dat", {});
    // From the initial grid.
    OpenFile(empty);
    NewConsole();
    List(AppFrame::ID_VISUALIZZA_ORD);
    // An empty file writes "Nessun Dato presente" after the header. The grid still gets its 14
    // columns, and Add and Remove are enabled.
    EXPECT_EQ(NewConsole(), "Inizio Visualizzazione\nNessun Dato presente\n");
    EXPECT_EQ(frame->grid->GetNumberCols(), 14);
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(AppFrame::ID_AGGIUNGI));
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(AppFrame::ID_RIMUOVI));
    CloseFile();

    // Rows listed from another file stay.
    OpenFile(full);
    List();
    CloseFile();
    OpenFile(empty);
    NewConsole();
    List();
    EXPECT_EQ(NewConsole(), "Inizio Visualizzazione\nNessun Dato presente\n");
    // Listing an empty file does not clear the grid. The twelve rows listed from the other file
    // remain, ID 1 first.
    EXPECT_EQ(frame->grid->GetNumberRows(), 12);
    EXPECT_EQ(GridIds().front(), 1);
}

TEST_F(DedezEditing, RecordsOfAnotherLengthShowOnlyTheirOwnBytes)
{
    // A record file of another kind: one integer key, records of any length.
    const KeySegmentRow kIdOnly[] = {{"ID", 1, 1, 4, kIntegerKeyFlags}};
    const wxString path = dir.File("Altro.dat");
    // A record file with a single key, so it accepts records of any length, shorter or longer than
    // a style record.
    ASSERT_TRUE(CreateRecordFile(path, MakeFileDefinition(kIdOnly)));
    const StyleRecord full = MakeStyle(2, "Ale", "Stout", "Pieno");
    const std::string bytes(reinterpret_cast<const char*>(&full), sizeof full);
    // The longer record has 56 extra bytes beyond a full style record. The shorter one is cut to
    // 88 bytes.
    std::string longer = bytes + std::string(56, 'z');
    std::string shorter = bytes.substr(0, 88);
    shorter[0] = 1; // ID 1
    longer[0] = 3;  // ID 3
    ASSERT_TRUE(InsertRawRecords(path, {shorter, longer}));

    OpenFile(path);
    List();
    ASSERT_EQ(frame->grid->GetNumberRows(), 2);
    std::vector<wxString> first = Row(0);
    EXPECT_EQ(first[0], "1");
    EXPECT_EQ(first[1], "Ale");
    // From the 88-byte record only the ID and the family show; the cells whose bytes lie beyond
    // its end stay empty.
    for (int col = 2; col < 14; ++col)
        EXPECT_TRUE(first[col].empty()) << col;
    std::vector<wxString> third = Row(1);
    EXPECT_EQ(third[0], "3");
    // The longer record shows its style fields; the extra bytes at its end show up in no checked
    // cell.
    EXPECT_EQ(third[2], "Stout");
    EXPECT_EQ(third[13], "Pieno");
}

TEST_F(DedezEditing, AddAppendsAnEmptyRow)
{
    const wxString path = MakeFile("Stili.dat", TwelveStyles());
    OpenFile(path);
    List();
    Choose(AppFrame::ID_AGGIUNGI);
    // Add appends one empty row at the end. The listed rows keep their order and the file keeps
    // its 12 records.
    ASSERT_EQ(frame->grid->GetNumberRows(), 13);
    for (const wxString& cell : Row(12))
        EXPECT_TRUE(cell.empty());
    EXPECT_EQ(GridIds().front(), 1);
    EXPECT_EQ(CountRecords(path), 12);
}

TEST_F(DedezEditing, RemoveDeletesTheSelectedRowsAfterAYes)
{
    const wxString path = MakeFile("Stili.dat", TwelveStyles());
    OpenFile(path);
    List();

    // Nothing selected: no question, nothing removed.
    frame->grid->ClearSelection();
    Choose(AppFrame::ID_RIMUOVI);
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_EQ(frame->grid->GetNumberRows(), 12);

    // Rows 1, 2 and 11 hold IDs 2, 3 and 12.
    frame->grid->SelectRow(1);
    frame->grid->SelectRow(2, true);
    frame->grid->SelectRow(11, true);
    dialogs.Answer(wxID_NO);
    Choose(AppFrame::ID_RIMUOVI);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].title, "Selezione");
    EXPECT_EQ(dialogs.Shown()[0].message,
              "Attenzione, tutti i record selezionati\nsaranno eliminati.\nVolete continuare?");
    EXPECT_TRUE(dialogs.Shown()[0].style & wxYES_NO);
    EXPECT_TRUE(dialogs.Shown()[0].style & wxICON_EXCLAMATION);
    EXPECT_EQ(frame->grid->GetNumberRows(), 12);

    dialogs.Answer(wxID_YES);
    Choose(AppFrame::ID_RIMUOVI);
    // After Yes the three rows leave the grid, but the file keeps all 12 records until a save.
    EXPECT_EQ(GridIds(), (std::vector<int>{1, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(CountRecords(path), 12);
}

TEST_F(DedezEditing, SavingAnEmptyGridEmptiesTheFile)
{
    const wxString path = MakeFile("Stili.dat", TwelveStyles());
    OpenFile(path);
    NewConsole();
    // Saving with no listing compares the file's 12 records with the grid's 0 rows. After the Info
    // box the file is emptied. The console shows only the count line, because there is no insert,
    // and the file stays open.
    Choose(AppFrame::ID_SALVA);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    const gui::ShownDialog& box = dialogs.Shown()[0];
    EXPECT_EQ(box.title, "Info");
    EXPECT_EQ(box.message,
              "Tutto Corretto.\nIl file attualmente ha 12 record.\nLa tabella visualizza invece 0 record");
    EXPECT_TRUE(box.style & wxICON_INFORMATION);
    EXPECT_TRUE(box.style & wxOK);
    EXPECT_EQ(NewConsole(), kCountOk);
    EXPECT_EQ(CountRecords(path), 0);
    EXPECT_GT(frame->db_stili, 0);
}

TEST_F(DedezEditing, AGridWhoseRowsWereAllEmptiedEmptiesTheFile)
{
    const wxString path = MakeFile("Stili.dat", TwelveStyles());
    OpenFile(path);
    List();
    wxGrid* grid = frame->grid;
    // Every listed row is blanked and one more empty row is added, so all 13 rows are empty.
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        SetRow(row, std::vector<wxString>(dedez::kStyleColumns));
    Choose(AppFrame::ID_AGGIUNGI);
    NewConsole();
    dialogs.Clear();
    Choose(AppFrame::ID_SALVA);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].title, "Info");
    EXPECT_EQ(dialogs.Shown()[0].message,
              "Tutto Corretto.\nIl file attualmente ha 12 record.\nLa tabella visualizza invece 0 record");
    // All-empty rows are dropped from the grid during the save, leaving 0 rows, so the file is
    // emptied just as for an empty grid.
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(NewConsole(), kCountOk);
    EXPECT_EQ(CountRecords(path), 0);
}

TEST_F(DedezEditing, SaveRewritesTheFileWithExactlyTheGridsRows)
{
    const wxString path = MakeFile("Stili.dat", TwelveStyles());
    OpenFile(path);
    List();
    wxGrid* grid = frame->grid;
    // Change one row, remove two, add one, and leave two all-empty rows.
    SetRow(0, {"100", wxString::FromUTF8("Bière"), wxString::FromUTF8("Bière de Garde"), "1060",
               "1080", "1008", "1016", "6", "8.5", "18", "28", "6", "19", wxString::FromUTF8("Medio-pieno")});
    grid->DeleteRows(5, 2);
    Choose(AppFrame::ID_AGGIUNGI);
    SetRow(10, {"+7", "Ale", "Nuova", "  1040", "1050", "1010", "1014", "4", "5", "20", "30", "3",
                "1e3", "Secco"});
    Choose(AppFrame::ID_AGGIUNGI);
    grid->InsertRows(3, 1);
    NewConsole();
    dialogs.Clear();

    Choose(AppFrame::ID_SALVA);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].message,
              "Tutto Corretto.\nIl file attualmente ha 12 record.\nLa tabella visualizza invece 11 record");
    EXPECT_EQ(grid->GetNumberRows(), 11);
    EXPECT_EQ(NewConsole(), kCountOk + Repeat(kInsertOk, 11));

    // The file holds exactly the rows of the grid.
    const std::vector<std::string> stored = ReadRawRecords(path, 1);
    ASSERT_EQ(stored.size(), 11u);
    std::vector<int> ids;
    for (const std::string& record : stored) {
        ASSERT_EQ(record.size(), sizeof(StyleRecord));
        StyleRecord style;
        std::memcpy(&style, record.data(), sizeof style);
        ids.push_back(style.ID);
    }
    // The file is read by key 1, so ID 7 from "+7" falls between 5 and 8 and ID 100 comes last.
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 100}));

    const StyleRecord* biere = reinterpret_cast<const StyleRecord*>(stored.back().data());
    EXPECT_STREQ(biere->Nome, "Bi\xE8re de Garde"); // Windows-1252
    EXPECT_FLOAT_EQ(biere->ALC_max, 8.5f);
    EXPECT_FLOAT_EQ(biere->IBU_min, 18.0f);
    EXPECT_FLOAT_EQ(biere->COL_max, 19.0f);
    const StyleRecord* nuova = reinterpret_cast<const StyleRecord*>(stored[4].data());
    EXPECT_EQ(nuova->ID, 7);
    // "  1040" with leading blanks is read as 1040, and "1e3" as 1000.
    EXPECT_FLOAT_EQ(nuova->OG_min, 1040.0f);
    EXPECT_FLOAT_EQ(nuova->COL_max, 1000.0f);

    // Listed again, the grid shows what it held (numbers in their "%f" form).
    List();
    std::vector<std::vector<wxString>> relisted;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        relisted.push_back(Row(row));
    std::vector<std::vector<wxString>> expected;
    for (const std::string& record : stored)
        expected.push_back(CellsOf(record));
    EXPECT_EQ(relisted, expected);
    EXPECT_EQ(relisted[10][2], wxString::FromUTF8("Bière de Garde"));
}

namespace
{
// One way of spoiling row 4: a description for the trace, the column, and the text put there.
struct BadRowCase
{
    const char* what;
    int column;
    const char* text;
};

// The ID cell must be a whole number inside int32_t: 2147483648 is one past the largest, and
// -2147483649 one below the smallest. A float cell takes a leading blank but not a trailing one.
// Neither a comma, nan, inf, nor a value past the float limit (1e39) is accepted.
const BadRowCase kBadRows[] = {
    {"only cell 13 empty", 13, ""},
    {"cell 1 empty", 1, ""},
    {"cell 2 empty", 2, ""},
    {"cell 0 empty", 0, ""},
    {"a letter behind the digits of cell 0", 0, "12a"},
    {"a decimal point in cell 0", 0, "12.0"},
    {"an ID of 2147483648", 0, "2147483648"},
    {"an ID of -2147483649", 0, "-2147483649"},
    {"a decimal comma", 5, "1,010"},
    {"a trailing blank in a float cell", 12, "5 "},
    {"not a number", 3, "molto"},
    {"nan", 9, "nan"},
    {"inf", 4, "inf"},
    {"beyond a float", 8, "1e39"},
};
} // namespace

TEST_F(DedezEditing, ABadRowIsSelectedCountedAndTheFileLeftAlone)
{
    const wxString path = MakeFile("Stili.dat", TwelveStyles());
    OpenFile(path);
    std::vector<BadRowCase> cases(std::begin(kBadRows), std::end(kBadRows));
    // Texts of 100 characters in each text column.
    const std::string hundred(100, 'x');
    // 100 characters do not fit a text field, while the 99 characters of
    // AcceptedFormsAreStoredAsTyped do.
    cases.push_back({"a 100-character family", 1, hundred.c_str()});
    cases.push_back({"a 100-character name", 2, hundred.c_str()});
    cases.push_back({"a 100-character body", 13, hundred.c_str()});

    for (const BadRowCase& c : cases) {
        // The file never changes, so each listing restores row 4 before the next case spoils it.
        List();
        frame->grid->ClearSelection();
        frame->grid->SetCellValue(4, c.column, wxString::FromUTF8(c.text));
        NewConsole();
        dialogs.Clear();
        Choose(AppFrame::ID_SALVA);
        ASSERT_EQ(dialogs.Shown().size(), 1u) << c.what;
        const gui::ShownDialog& box = dialogs.Shown()[0];
        EXPECT_EQ(box.title, "Errore") << c.what;
        EXPECT_EQ(box.message, "Alcuni campi dei 1 record selezionati sono errati.\n"
                               "Modificarli e riprovare.")
            << c.what;
        EXPECT_TRUE(box.style & wxICON_ERROR) << c.what;
        EXPECT_EQ(SelectedRows(), std::vector<int>{4}) << c.what;
        // A bad row stops the save before the count, so not even the count line is written.
        EXPECT_EQ(NewConsole(), "") << c.what;
        EXPECT_EQ(ReadIds(path), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}))
            << c.what;
    }
}

TEST_F(DedezEditing, BadRowsAreAddedToTheSelectionAndAllEmptyRowsDropped)
{
    const wxString path = MakeFile("Stili.dat", TwelveStyles());
    OpenFile(path);
    List();
    wxGrid* grid = frame->grid;
    // The added row is entirely empty, so it is dropped rather than counted as bad. Row 2 (empty
    // body) and row 9 ("9x" as ID) are the two bad ones.
    Choose(AppFrame::ID_AGGIUNGI); // all empty: dropped, not bad
    grid->SetCellValue(2, 13, "");
    grid->SetCellValue(9, 0, "9x");
    grid->SelectRow(0); // a good row selected before stays selected
    dialogs.Clear();
    Choose(AppFrame::ID_SALVA);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].message,
              "Alcuni campi dei 2 record selezionati sono errati.\nModificarli e riprovare.");
    // 13 rows before the save and 12 after: the empty row is dropped although the save stops.
    EXPECT_EQ(grid->GetNumberRows(), 12);
    // Bad rows are added to the selection; row 0, selected earlier, stays.
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2, 9}));
    EXPECT_EQ(CountRecords(path), 12);
}

namespace
{
struct ScrollCase
{
    const char* what;
    // A bad row is one whose body cell is emptied before the save.
    int shownRow;             // the row scrolled into view before the save
    std::vector<int> badRows; // the first of them must be in view after it
};

const ScrollCase kScrollCases[] = {
    {"a bad row far below the view", 0, {250}},
    {"the first of several below the view", 0, {180, 220, 299}},
    {"a bad row above the view", 299, {3}},
    {"a bad row already in view", 0, {2}},
    {"a bad last row", 0, {299}},
};
} // namespace

TEST_F(DedezEditing, AfterASaveWithBadRowsTheFirstOneIsInView)
{
    std::vector<StyleRecord> records;
    // 300 rows, so the grid cannot show all of them at once.
    for (int id = 1; id <= 300; ++id)
        records.push_back(MakeStyle(id, "Ale", wxString::Format("Stile %03d", id).utf8_str()));
    const wxString path = MakeFile("Stili.dat", records);
    OpenFile(path);
    wxGrid* grid = frame->grid;
    for (const ScrollCase& c : kScrollCases) {
        SCOPED_TRACE(c.what);
        List();
        grid->MakeCellVisible(c.shownRow, 0);
        gui::Flush();
        ASSERT_TRUE(grid->IsVisible(c.shownRow, 0));
        for (int row : c.badRows)
            grid->SetCellValue(row, dedez::kColCorpo, "");
        // Used only in the failure message, to tell a row that never left the view from one
        // scrolled to.
        const bool inViewBefore = grid->IsVisible(c.badRows.front(), 0);
        dialogs.Clear();
        Choose(AppFrame::ID_SALVA);
        gui::Flush();
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_EQ(dialogs.Shown()[0].title, "Errore");
        EXPECT_TRUE(grid->IsVisible(c.badRows.front(), 0))
            << "first visible row " << grid->GetFirstFullyVisibleRow()
            << (inViewBefore ? " (it was in view before)" : "");
        EXPECT_EQ(CountRecords(path), 300);
    }
}

TEST_F(DedezEditing, AcceptedFormsAreStoredAsTyped)
{
    const wxString path = MakeFile("Stili.dat", {});
    OpenFile(path);
    List();
    Choose(AppFrame::ID_AGGIUNGI);
    Choose(AppFrame::ID_AGGIUNGI);
    Choose(AppFrame::ID_AGGIUNGI);
    const wxString name99(wxUniChar(0xE8), 99);
    // Leading blanks, a plus sign, a tab, a leading or trailing decimal point and exponents in
    // either case are all accepted. The name is 99 è characters; it is stored as 99 bytes of 0xE8,
    // one per character.
    SetRow(0, {"  +5", "Ale", name99, " 1040", "\t1050.5", "-1", "+2", ".5", "5.", "1E1", "2e-1",
               "0", "1000", "Corpo"});
    // Two rows with one ID are both sent to the record manager.
    SetRow(1, {"-2147483648", "Ale", "Doppio", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "a"});
    // Row 2 has the same INT32_MIN ID as row 1; the save writes both, as the three insert lines
    // show.
    SetRow(2, {"-2147483648", "Ale", "Doppio", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "b"});
    NewConsole();
    dialogs.Clear();
    Choose(AppFrame::ID_SALVA);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].title, "Info");
    EXPECT_EQ(NewConsole(), kCountOk + Repeat(kInsertOk, 3));

    const std::vector<std::string> stored = ReadRawRecords(path, 1);
    ASSERT_EQ(stored.size(), 3u);
    StyleRecord doubled1, doubled2, first;
    std::memcpy(&doubled1, stored[0].data(), sizeof doubled1);
    std::memcpy(&doubled2, stored[1].data(), sizeof doubled2);
    std::memcpy(&first, stored[2].data(), sizeof first);
    EXPECT_EQ(doubled1.ID, -2147483647 - 1);
    EXPECT_STREQ(doubled1.Corpo, "a");
    EXPECT_STREQ(doubled2.Corpo, "b");
    EXPECT_EQ(first.ID, 5);
    EXPECT_EQ(std::string(first.Nome), std::string(99, '\xE8'));
    const float numbers[] = {first.OG_min,  first.OG_max,  first.FG_min,  first.FG_max,
                             first.ALC_min, first.ALC_max, first.IBU_min, first.IBU_max,
                             first.COL_min, first.COL_max};
    // "1E1" gives IBU_min 10 and "2e-1" gives IBU_max 0.2, in the order of the numbers array.
    const float expected[] = {1040, 1050.5f, -1, 2, 0.5f, 5, 10, 0.2f, 0, 1000};
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(numbers[i], expected[i]) << i;
}

TEST_F(DedezEditing, SaveTakesTheTextOfACellBeingEdited)
{
    const wxString path = MakeFile("Stili.dat", {MakeStyle(1, "Ale", "Mild")});
    OpenFile(path);
    List();
    wxGrid* grid = frame->grid;
    grid->SetGridCursor(0, 0);
    // The editor is left open with its new text, so Save itself has to take that text.
    grid->EnableCellEditControl();
    ASSERT_TRUE(grid->IsCellEditControlShown());
    wxGridCellEditor* editor = grid->GetCellEditor(0, 0);
    static_cast<wxTextCtrl*>(editor->GetControl())->SetValue("77");
    // Releases the reference that GetCellEditor handed out.
    editor->DecRef();
    Choose(AppFrame::ID_SALVA);
    EXPECT_EQ(ReadIds(path), (std::vector<int>{77}));
}

TEST_F(DedezEditing, AFailedCountStopsTheSave)
{
    const wxString path = MakeFile("Stili.dat", TwelveStyles());
    OpenFile(path);
    // The handle closed behind the window's back: the count fails.
    CloseRecordFile(Isam, frame->db_stili);
    int handle = frame->db_stili;
    const int count = Isam.isam_Count(&handle);
    ASSERT_LT(count, 0);
    NewConsole();
    Choose(AppFrame::ID_SALVA);
    EXPECT_TRUE(dialogs.Shown().empty());
    // A failed count opens no box, writes only its own negated code, and leaves the file's 12
    // records untouched.
    EXPECT_EQ(NewConsole(), StatusLine("Lettura Numero di Record : ", -count));
    EXPECT_EQ(CountRecords(path), 12);
    // The frame no longer holds the handle that was closed above.
    frame->db_stili = 0;
}

TEST_F(DedezEditing, AFailedInsertIsLoggedAndTheOthersGoOn)
{
    // A file whose second key lies beyond a style record: every insert fails.
    const KeySegmentRow kBeyondTheRecord[] = {{"ID", 1, 1, 4, kIntegerKeyFlags},
                                              {"Oltre", 2, 400, 4, 0}};
    const wxString path = dir.File("Lungo.dat");
    ASSERT_TRUE(CreateRecordFile(path, MakeFileDefinition(kBeyondTheRecord)));
    const wxString styles = MakeFile("Stili.dat", {MakeStyle(1, "Ale", "Mild"), MakeStyle(2, "Ale", "Brown")});
    OpenFile(styles);
    List();
    // Closing keeps the two listed rows in the grid, and the save then writes them into the other
    // file.
    CloseFile();
    OpenFile(path);
    NewConsole();
    Choose(AppFrame::ID_SALVA);
    const wxString console = NewConsole();
    ASSERT_TRUE(console.StartsWith(kCountOk)) << console;
    wxArrayString lines = wxSplit(console.Mid(kCountOk.length()), '\n');
    // wxSplit also yields the empty text after the last line feed, so two lines give three items.
    ASSERT_EQ(lines.size(), 3u) << console; // two lines and what follows the last break
    for (int i = 0; i < 2; ++i) {
        long code = 0;
        wxString text;
        ASSERT_TRUE(ParseStatus(lines[i] + "\n", "Stato Inserimento : ", &code, &text)) << lines[i];
        EXPECT_NE(code, 0);
        EXPECT_EQ(text, CIsam::GetResult(static_cast<int>(code)));
    }
    EXPECT_EQ(CountRecords(path), 0);
}

namespace
{
using testsupport::Failing;

struct SaveFailureCase
{
    const char* what;
    // Each Failing names which call fails and with what code. In the insert case {2,
    // ISAM_BAD_RECORD_LENGTH} the second of the four inserts, ID 102, is the one missing
    // afterwards.
    Failing insert, remove, commit;
    bool otherTransaction; // another handle holds a transaction on the file
    // What the console shows after the count's line: the code in place of
    // each line's code, kNoLine for none.
    std::vector<int> insertCodes;
    int saveCode; // the save's own line; kNoLine for none
    std::vector<int> ids;
    // The text of the error box, in wide characters so that the accented letters are written as
    // escapes.
    const wchar_t* box; // the error box after the "Info" box; null for none
};

const int kNoLine = -1;
const std::vector<int> kOldIds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const std::vector<int> kNewIds{101, 102, 103, 104};

// A held transaction, a failed deletion and a failed commit each leave the twelve old IDs. The
// failed commit still logs four successful inserts before its save line. A failed insert loses
// only its own row, adds no save line, and reports "1 dei 4".
const SaveFailureCase kSaveFailures[] = {
    {"another handle holds a transaction", {}, {}, {}, true, {}, ISAM_TIMEOUT, kOldIds,
     L"Salvataggio non riuscito: il file non \u00e8 stato modificato.\n"
     L"Il file \u00e8 in uso: un altro programma (per esempio un altro Dedez) lo sta modificando. "
     L"Riprovare pi\u00f9 tardi.\n[99] Time-out"},
    {"a deletion fails", {}, {5, ISAM_LOST_POSITION}, {}, false, {}, ISAM_LOST_POSITION, kOldIds,
     L"Salvataggio non riuscito: il file non \u00e8 stato modificato.\n"
     L"Il gestore di archivi ha rifiutato la scrittura.\n[22] Lost record position"},
    {"a deletion is refused by the file", {}, {1, ISAM_FILE_ACCESS_DENIED}, {}, false, {},
     ISAM_FILE_ACCESS_DENIED, kOldIds,
     L"Salvataggio non riuscito: il file non \u00e8 stato modificato.\n"
     L"Il file non si pu\u00f2 scrivere: \u00e8 di sola lettura, o lo \u00e8 la sua cartella.\n"
     L"[46] Access to file denied"},
    {"the commit fails (a full disk)", {}, {}, {1, ISAM_IO_ERROR}, false, {0, 0, 0, 0},
     ISAM_IO_ERROR, kOldIds,
     L"Salvataggio non riuscito: il file non \u00e8 stato modificato.\n"
     L"Errore di scrittura sul disco: il disco potrebbe essere pieno.\n[2] I/O error"},
    {"an insert fails", {2, ISAM_BAD_RECORD_LENGTH}, {}, {}, false,
     {0, ISAM_BAD_RECORD_LENGTH, 0, 0}, kNoLine, {101, 103, 104},
     L"Salvataggio incompleto: 1 dei 4 record della tabella non sono stati scritti nel file.\n"
     L"Il gestore di archivi ha rifiutato la scrittura.\n[20] Invalid record length"},
    {"nothing fails", {}, {}, {}, false, {0, 0, 0, 0}, kNoLine, kNewIds, nullptr},
};
} // namespace

TEST_F(DedezEditing, FailuresOfTheSaveShowInTheConsoleAndNeverHalveTheFile)
{
    for (const SaveFailureCase& c : kSaveFailures) {
        SCOPED_TRACE(c.what);
        const wxString path = MakeFile("Stili.dat", TwelveStyles());
        OpenFile(path);
        List();
        wxGrid* grid = frame->grid;
        // The grid is cleared and refilled with four new rows, IDs 101 to 104, so a save that
        // completes replaces every old ID.
        grid->DeleteRows(0, grid->GetNumberRows());
        for (int i = 0; i < 4; ++i) {
            Choose(AppFrame::ID_AGGIUNGI);
            SetRow(i, {wxString::Format("%d", 101 + i), "Ale", "Nuovo", "1040", "1050", "1008",
                       "1012", "4", "5", "20", "30", "3", "8", "Medio"});
        }
        // A second handle on the same file. With otherTransaction it holds a transaction for as
        // long as the save runs.
        const int other = OpenRecordFile(Isam, std::string(path.utf8_str()), 1);
        ASSERT_GT(other, 0);
        {
            std::unique_ptr<RecordTransaction> held;
            if (c.otherTransaction)
                held.reset(new RecordTransaction(Isam, other));
            NewConsole();
            dialogs.Clear();
            // The failures apply only inside this block, which also ends the held transaction
            // before the second handle is closed.
            testsupport::FailingEntries failing(Isam, c.insert, c.remove, c.commit);
            Choose(AppFrame::ID_SALVA);
        }
        CloseRecordFile(Isam, other);

        wxString expected = kCountOk;
        for (int code : c.insertCodes)
            expected += StatusLine("Stato Inserimento : ", code);
        if (c.saveCode != kNoLine)
            expected += StatusLine("Stato Salvataggio : ", c.saveCode);
        // Compared as UTF-8 bytes, so any difference is shown byte by byte.
        EXPECT_EQ(std::string(NewConsole().utf8_str()), std::string(expected.utf8_str()));
        EXPECT_EQ(ReadIds(path), c.ids);

        // The "Info" box comes before the write; a write that failed has its own box.
        ASSERT_EQ(dialogs.Shown().size(), c.box ? 2u : 1u);
        EXPECT_EQ(dialogs.Shown()[0].title, "Info");
        if (c.box) {
            const gui::ShownDialog& box = dialogs.Shown()[1];
            EXPECT_EQ(box.title, "Errore");
            EXPECT_EQ(std::string(box.message.utf8_str()), std::string(wxString(c.box).utf8_str()));
            EXPECT_TRUE(box.style & wxICON_ERROR);
            EXPECT_TRUE(box.style & wxOK);
        }
        CloseFile();
    }
}
