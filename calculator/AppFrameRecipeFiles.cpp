// Recipe files: the save and open commands and the record-file operations
// they use. What the records hold is in RecipeRecords, the text recipes of the
// previous edition in TextRecipe.
#include "AppFrame.h"

#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "FileDialog.h"
#include "IngredientLists.h"
#include "RecipeRecords.h"
#include "RecordFiles.h"
#include "RecordText.h"
#include "SaveRecord.h"
#include "TextRecipe.h"

namespace
{
const wchar_t kFilter[] = L"File WxWindows Tavrolix (*.qzx)|*.qzx|File FLTK Tavrolix (*.qzk)|*.qzk|"
                          L"Tutti i files (*.*)|*.*";
// Where the newest data tables are published.
const wchar_t kTablesSite[] = L"www.tavrolix.example.org";

// --- Texts -----------------------------------------------------------------------

void ShowNewerTablesBox()
{
    wxMessageBox(wxString(L"Non \u00e8 possibile aprire questo file perch\u00e8 prodotto con una "
                          L"versione\npi\u00f9 recente delle tabelle, perci\u00f2 non sar\u00e0 "
                          L"aperto!\nPer aprirlo scaricare la versione pi\u00f9 recente delle "
                          L"tabelle\ndal sito ") +
                     kTablesSite + "!",
                 wxString(L"Questo file \u00e8 di una versione pi\u00f9 recente"), wxOK | wxICON_ERROR,
                 nullptr);
}

void ShowDamagedFileBox()
{
    wxMessageBox(wxString(L"Non \u00e8 possibile aprire questo file!\nQuesto file potrebbe essere "
                          L"rovinato\no potrebbe non essere un file generato da Tavrolix!!"),
                 wxString(L"Questo file non pu\u00f2 essere aperto!"), wxOK | wxICON_ERROR, nullptr);
}

// Replaces the records of the open recipe file by those of the recipe, in one
// transaction: the file holds its old records or all the new ones, also when
// the program dies on the way. Returns ISAM_OK when everything was written
// and committed, else the code of the step that failed; the first insert
// that fails gives the save up.
int WriteRecipe(AppFrame& frame, int handle)
{
    return ReplaceRecords(Isam, handle, kSaveKeyID, RecipeRecords(frame),
                          [](int inserted) { return inserted == ISAM_OK; });
}

// Every file dialog ends by going back to the start directory.
void RestoreWorkingDirectory(const AppFrame& frame)
{
    wxSetWorkingDirectory(frame.app_dir);
}
} // namespace

int AppFrame::crea_savefile(wxString path)
{
    return CreateRecordFile(Isam, RecordPath(path), RecipeFileDefinition(), 1);
}

int AppFrame::apri_savefile(wxString path)
{
    // A record file of another kind (a style or an ingredient file) is refused
    // with minus ISAM_BAD_DEFINITION before anything of it is read.
    return OpenRecordFile(Isam, RecordPath(path), 0, RecipeFileDefinition());
}

int AppFrame::insert_savedato(int handle, SaveRecord record)
{
    return InsertRecord(Isam, handle, &record, sizeof record);
}

int AppFrame::chiudi_savefile(int handle)
{
    return CloseRecordFile(Isam, handle);
}

int AppFrame::apri_file(int handle)
{
    // The lists take the file's rows from their first row on: a file without
    // rows, or one whose header is refused, leaves them empty.
    for (const IngredientTable* list : kIngredientLists)
        this->*list->count = 0;
    int result = 0;

    // The header comes first; after a refused one nothing more is read.
    bool header = true;
    const int walked = WalkRecords(Isam, handle, kSaveKeyID, [&](const ByteString& bytes) {
        const SaveRecord record = bytes.As<SaveRecord>();
        if (header) {
            header = false;
            if (!ReadableHeader(*this, record)) {
                result = 1;
                return true;
            }
            return false;
        }
        bool full = false;
        if (!StoreRecord(*this, record, full))
            result = -1;
        // A list longer than its rows: nothing more is read.
        return full;
    });
    // A file whose records could not be read to the end (a damaged one) is
    // refused as one holding records of no known kind.
    if (walked != ISAM_OK && walked != ISAM_END_OF_FILE)
        result = -1;
    return result;
}

bool AppFrame::salva_file(const wxString& path)
{
    const std::string target = RecordPath(path);
    if (target.empty())
        return false;
    // What earlier saves of this path left when they were killed on the way.
    RemoveAbandonedBuilds(Isam, target);

    // Over a recipe file the records are replaced in place, in one
    // transaction, so that the file stays the same file to the system.
    int handle = apri_savefile(path);
    if (handle >= 0) {
        const int written = WriteRecipe(*this, handle);
        const int closed = chiudi_savefile(handle);
        // One too damaged to be rewritten is replaced as any other file.
        if (written != ISAM_CORRUPT)
            return written == ISAM_OK && closed == ISAM_OK;
    }

    // Any other path gets a new recipe file, built beside it and put in
    // place once complete: a file written only in part never stands at the
    // path. It is written in the recipe files' open mode, 0.
    handle = BuildRecordFile(Isam, target, RecipeFileDefinition(), 0);
    if (handle < 0)
        return false;
    if (WriteRecipe(*this, handle) != ISAM_OK) {
        // Closed before it is put in place, the new file is given up.
        chiudi_savefile(handle);
        return false;
    }
    return PutRecordFileInPlace(Isam, handle) == ISAM_OK;
}

void AppFrame::OnSalva(wxCommandEvent&)
{
    wxFileDialog dialog(this, "Salva la ricetta su file", wxEmptyString,
                        ProposedFileName(RecipeName(*this)), kFilter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    wxString path;
    if (ShowFileDialog(dialog, path) != wxID_OK) {
        RestoreWorkingDirectory(*this);
        return;
    }

    if (!salva_file(path))
        wxMessageBox("Errore nel Salvataggio", "Errore", wxOK | wxICON_ERROR, this);

    RestoreWorkingDirectory(*this);
}

void AppFrame::OnApri(wxCommandEvent&)
{
    wxFileDialog dialog(this, "Seleziona un file da aprire", wxEmptyString, wxEmptyString, kFilter,
                        wxFD_OPEN);
    wxString path;
    if (ShowFileDialog(dialog, path) != wxID_OK) {
        RestoreWorkingDirectory(*this);
        return;
    }

    if (menu_calcola)
        menu_calcola->Enable(ID_CONFRONTA, false);

    const int handle = apri_savefile(path);
    if (handle >= 0) {
        const int result = apri_file(handle);
        if (result == 0) {
            chiudi_savefile(handle);
        } else {
            if (result == 1)
                ShowNewerTablesBox();
            else
                ShowDamagedFileBox();
            chiudi_savefile(handle);
            init();
            SetRecipeTitle(*this);
        }
    } else if (handle == -ISAM_CORRUPT) {
        // One of the record manager's files, damaged (truncated, for one):
        // refused as a recipe file whose records cannot be read.
        ShowDamagedFileBox();
        init();
        SetRecipeTitle(*this);
    } else if (handle == -ISAM_BAD_DEFINITION) {
        // A record file of another kind (styles, hops, yeasts): none of its
        // records was read, so the recipe stays as it was.
        ShowDamagedFileBox();
    } else {
        switch (ReadTextRecipe(*this, path)) {
        case TextRecipeResult::Read:
            break;
        case TextRecipeResult::NewerTables:
            ShowNewerTablesBox();
            init();
            break;
        case TextRecipeResult::Damaged:
            ShowDamagedFileBox();
            init();
            break;
        case TextRecipeResult::Unreadable:
            // Nothing was read: the recipe stays as it was.
            ShowDamagedFileBox();
            break;
        }
        SetRecipeTitle(*this);
    }

    RestoreWorkingDirectory(*this);
}
