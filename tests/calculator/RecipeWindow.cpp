// Helpers for tests that drive the main window's commands.
#include "RecipeWindow.h"

#include <cstring>

#include <wx/menu.h>
#include <wx/textctrl.h>

#include "FixtureData.h"
#include "RecordFiles.h"
#include "ReferenceRecords.h"
#include "StyleCategories.h"
#include "StyleRecord.h"

#ifndef TAVROLIX_XRC_DIR
#error "TAVROLIX_XRC_DIR must name the folder of the layout files"
#endif

namespace calc
{
namespace
{
// One reference file to open: its path, its open mode, and a pointer to the AppFrame field that
// receives its handle, so that one loop can fill any of the window's handle fields.
struct ReferenceFile
{
    const char* path;
    int mode;
    int32_t AppFrame::*handle;
};

// The files and modes of the start-up.
std::vector<ReferenceFile> ReferenceFiles()
{
    // The four ingredient files come first, then one entry per style category in kStyleCategories.
    // AllOpen counts the opened handles against eight, so this list and that number must change
    // together.
    std::vector<ReferenceFile> files = {
        {"data//Luppoli.dat", kReferenceFileMode, &AppFrame::db_luppoli},
        {"data//Lieviti.dat", kReferenceFileMode, &AppFrame::db_lieviti},
        {"data//Malti.dat", kReferenceFileMode, &AppFrame::db_malti},
        {"data//Zuccheri.dat", kReferenceFileMode, &AppFrame::db_zuccheri},
    };
    for (const StyleCategory& style : kStyleCategories)
        files.push_back({style.path, kStyleFileMode, style.handle});
    return files;
}
} // namespace

// A failed open (a result of 0 or below) leaves the window's field at 0 and is not remembered. The
// destructor then closes only the files that opened, and AllOpen shows the shortfall.
OpenReferenceFiles::OpenReferenceFiles(AppFrame& frame)
{
    for (const ReferenceFile& file : ReferenceFiles()) {
        const int handle = OpenRecordFile(Isam, file.path, file.mode);
        frame.*file.handle = handle > 0 ? handle : 0;
        if (handle > 0)
            m_handles.push_back(handle);
    }
    // This runs only after every handle field has been set, whether or not its file opened, so the
    // tables are read through the final handles.
    frame.init_tab();
}

OpenReferenceFiles::~OpenReferenceFiles()
{
    // Only the handles collected by the constructor are closed; the window's fields keep their
    // numbers.
    for (int handle : m_handles)
        CloseRecordFile(Isam, handle);
}

std::vector<std::string> ResultsCapture::Sequence() const
{
    std::vector<std::string> sequence;
    // A message box adds its title and any other dialog adds its name, so a results window adds
    // "risultati" to the same list.
    for (const gui::ShownDialog& shown : Shown())
        sequence.push_back(Utf8(shown.kind == gui::ShownDialog::Message ? shown.title : shown.name));
    return sequence;
}

int ResultsCapture::Enter(wxDialog* dialog)
{
    // The text is taken before the base class answers the dialog. A missing text control adds a
    // placeholder, so Listings still has one entry per results window.
    if (dialog->GetName() == "risultati") {
        auto* text = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("risultati_vedi", dialog));
        m_listings.push_back(text ? Utf8(text->GetValue()) : std::string("<no risultati_vedi>"));
        // Once a results window is not the one that dlg_risultati points to, m_held stays false
        // for the rest of the capture.
        if (m_frame.dlg_risultati != dialog)
            m_held = false;
    }
    return gui::DialogScript::Enter(dialog);
}

void ChooseCheckItem(AppFrame& frame, int id)
{
    // The current check state is read and then flipped, and the command carries the new state as 1
    // or 0, so two calls return the item to where it started.
    const bool checked = !frame.menu_ibu->IsChecked(id);
    frame.menu_ibu->Check(id, checked);
    SendCommand(frame, id, checked ? 1 : 0);
}

std::vector<SaveRecord> ReadRecipeFile(const std::string& path)
{
    std::vector<SaveRecord> records;
    const int handle = OpenRecordFile(Isam, path, 0);
    // A file that cannot be opened gives an empty vector, the same result as a file with no
    // records.
    if (handle <= 0)
        return records;
    WalkRecords(Isam, handle, kSaveKeyID, [&](const ByteString& bytes) {
        SaveRecord record;
        // Bytes that the record does not reach keep 0xEE, not zero. A record 4 bytes short keeps
        // 0xEE in its last 4 bytes, and any length mismatch also sets ID to -1, so a byte
        // comparison with the expected records fails.
        std::memset(&record, 0xEE, sizeof record); // a short record would show
        const size_t length = bytes.Length();
        std::memcpy(&record, bytes.Data(), length < sizeof record ? length : sizeof record);
        if (length != sizeof record)
            record.ID = -1;
        records.push_back(record);
        return false;
    });
    CloseRecordFile(Isam, handle);
    return records;
}

int WriteRecipeFile(const std::string& path, const std::vector<SaveRecord>& records)
{
    // The file is created and then opened as a separate step; a negative handle is returned
    // negated as the result code.
    int rc = CreateRecordFile(Isam, path, RecipeFileDefinition(), 1);
    if (rc != ISAM_OK)
        return rc;
    const int handle = OpenRecordFile(Isam, path, 0);
    if (handle < 0)
        return -handle;
    // Inserting stops at the first failure, but the file is still closed, and rc then holds that
    // failure. With no records, rc stays the creation's ISAM_OK.
    for (const SaveRecord& record : records) {
        rc = InsertRecord(Isam, handle, &record, sizeof record);
        if (rc != ISAM_OK)
            break;
    }
    CloseRecordFile(Isam, handle);
    return rc;
}

SaveRecord MakeRecord(int32_t id, int32_t tipo)
{
    SaveRecord record;
    // All bytes are zeroed, padding included, so records built here compare equal byte for byte
    // with memcmp.
    std::memset(&record, 0, sizeof record);
    record.ID = id;
    record.Tipo = tipo;
    return record;
}

RecipeWindowTest::RecipeWindowTest()
{
    LoadLayoutsOnce(TAVROLIX_XRC_DIR);
    using fixture::Malt;
    using fixture::Yeast;
    // The explicit lengths keep a zero byte inside each string, so the written field holds that
    // terminator; "\0" with length 1 is a single zero byte.
    const Malt pils{kPils, "Pils", 3.0f, 1037.0f, "Malto base", std::string("Lager\0", 6)};
    const Malt carapils{kCarapils, "Carapils", 10.0f, 999.0f, "Corpo", std::string("Tutti\0", 6)};
    const Malt monaco{kMonaco, "Monaco", 9.0f, 1035.0f, "Maltato", std::string("Bock\0", 5)};
    const Malt destrosio{kDestrosio, "Destrosio", 0.0f, 1046.0f, "Zucchero", std::string("\0", 1)};
    const Yeast yeast{kYeast, "Lievito di prova", 0, 15.0f, 24.0f, 70.0f, 80.0f};
    // The fixture files are written before OpenReferenceFiles below opens them, so the window
    // reads these records.
    EXPECT_EQ(fixture::WriteReferenceFile(folder.Data("Malti.dat"),
                                          {pils.Bytes(), carapils.Bytes(), monaco.Bytes()}),
              0);
    EXPECT_EQ(fixture::WriteReferenceFile(folder.Data("Zuccheri.dat"), {destrosio.Bytes()}), 0);
    EXPECT_EQ(fixture::WriteReferenceFile(folder.Data("Lieviti.dat"), {yeast.Bytes()}), 0);

    frame = new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340));
    files.reset(new OpenReferenceFiles(*frame));
    EXPECT_TRUE(files->AllOpen());
    EXPECT_EQ(frame->versione_tabelle, 2);
}

RecipeWindowTest::~RecipeWindowTest()
{
    // The reference files are closed before the window is destroyed, and Flush lets the pending
    // destruction finish before the next test.
    files.reset();
    frame->Destroy();
    gui::Flush();
}

void RecipeWindowTest::AddHop(double grams, double alpha_pct, int minutes)
{
    // A row is appended at the current count, which is then increased. The hop ID is the row plus
    // one, so the first hop names hop 1. Callers must keep the count within the window's arrays.
    const int row = frame->n_luppoli++;
    frame->luppolo_id[row] = row + 1;
    frame->luppolo_grammi[row] = grams;
    frame->luppolo_alfa[row] = alpha_pct;
    frame->luppolo_minuti[row] = minutes;
}

void RecipeWindowTest::AddMalt(int32_t id, double kg, double efficiency_pct)
{
    const int row = frame->n_malti++;
    frame->malto_id[row] = id;
    frame->malto_kg[row] = kg;
    frame->malto_efficienza[row] = efficiency_pct;
}

void RecipeWindowTest::AddSugar(int32_t id, double kg)
{
    const int row = frame->n_zuccheri++;
    frame->zucchero_id[row] = id;
    frame->zucchero_kg[row] = kg;
}

} // namespace calc
