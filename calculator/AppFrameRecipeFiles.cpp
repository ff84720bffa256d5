// Recipe files: the save and open commands, the record-file operations they
// use, and the reader of the text recipes of the previous edition, which the
// open command falls back on whenever the record manager does not know a
// file as one of its own.
#include "AppFrame.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "CNumbers.h"
#include "FileDialog.h"
#include "IngredientLists.h"
#include "RecordText.h"
#include "RecordFiles.h"
#include "SaveRecord.h"

namespace
{
const wchar_t kFilter[] = L"File WxWindows Tavrolix (*.qzx)|*.qzx|File FLTK Tavrolix (*.qzk)|*.qzk|"
                          L"Tutti i files (*.*)|*.*";
// Where the newest data tables are published.
const wchar_t kTablesSite[] = L"www.tavrolix.example.org";

// --- Texts -----------------------------------------------------------------------

wxString RecipeName(const AppFrame& frame)
{
    return ReadRecordText(frame.nome, sizeof frame.nome);
}

void SetRecipeTitle(AppFrame& frame)
{
    frame.SetTitle("Tavrolix - " + RecipeName(frame));
}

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

// --- Writing -------------------------------------------------------------------------

// A double as the 32-bit float of a record; a finite value beyond the float range
// becomes the infinity of its sign, as the conversion would give, without relying
// on an undefined conversion.
float Narrow(double value)
{
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return static_cast<float>(std::copysign(HUGE_VAL, value));
    return static_cast<float>(value);
}

// The records of the recipe, in the order they are written, numbered from 1.
std::vector<SaveRecord> RecipeRecords(const AppFrame& frame)
{
    const int hops = RowsInUse(frame, kHops);
    const int malts = RowsInUse(frame, kMalts);
    const int sugars = RowsInUse(frame, kSugars);
    std::vector<SaveRecord> records;
    records.reserve(static_cast<size_t>(19 + hops + malts + sugars));

    // Fields that a kind does not set stay zero bytes.
    const auto add = [&records](int32_t tipo) -> SaveRecord& {
        SaveRecord record;
        std::memset(&record, 0, sizeof record);
        record.ID = static_cast<int32_t>(records.size()) + 1;
        record.Tipo = tipo;
        records.push_back(record);
        return records.back();
    };

    add(kTipoVersione).Campo1 = frame.versione_tabelle;
    {
        // The name as it is stored: at most 59 bytes, always followed by a NUL.
        SaveRecord& record = add(kTipoNome);
        const size_t length = strnlen(frame.nome, sizeof frame.nome);
        std::memcpy(record.Campo0, frame.nome,
                    length < sizeof record.Campo0 - 1 ? length : sizeof record.Campo0 - 1);
    }
    add(kTipoLitri).Campo1 = frame.litri;
    add(kTipoTempFermentazione).Campo2 = frame.temp_fermentazione;
    for (int i = 0; i < hops; ++i) {
        SaveRecord& record = add(kTipoLuppolo);
        record.Campo1 = frame.luppolo_id[i];
        record.Campo2 = Narrow(frame.luppolo_grammi[i]);
        record.Campo3 = Narrow(frame.luppolo_alfa[i]);
        record.Campo5 = frame.luppolo_minuti[i];
    }
    for (int i = 0; i < malts; ++i) {
        SaveRecord& record = add(kTipoMalto);
        record.Campo1 = frame.malto_id[i];
        record.Campo2 = Narrow(frame.malto_kg[i]);
        record.Campo3 = Narrow(frame.malto_efficienza[i]);
    }
    for (int i = 0; i < sugars; ++i) {
        SaveRecord& record = add(kTipoZucchero);
        record.Campo1 = frame.zucchero_id[i];
        record.Campo2 = Narrow(frame.zucchero_kg[i]);
    }
    add(kTipoOg).Campo2 = frame.og;
    add(kTipoOgMisurata).Campo2 = frame.og_misurata;
    add(kTipoFg).Campo2 = frame.fg;
    add(kTipoFgCorretta).Campo2 = frame.fg_corretta;
    add(kTipoColore).Campo2 = frame.colore;
    add(kTipoIbu).Campo2 = frame.ibu;
    add(kTipoAbv).Campo2 = frame.abv;
    add(kTipoStileCarbonazione).Campo1 = frame.stile_carbonazione;
    add(kTipoCo2Volumi).Campo2 = frame.co2_volumi;
    add(kTipoZuccheroFermentabile).Campo2 = frame.zucchero_fermentabile;
    {
        SaveRecord& record = add(kTipoLievito);
        record.Campo1 = frame.lievito_id;
        record.Campo2 = frame.lievito_quantita;
        record.Campo5 = frame.lievito_unita;
    }
    {
        SaveRecord& record = add(kTipoStimeFg);
        record.Campo2 = frame.fg_stima_a;
        record.Campo3 = frame.fg_stima_b;
    }
    {
        SaveRecord& record = add(kTipoStile);
        record.Campo1 = frame.stile_categoria;
        record.Campo5 = frame.stile_id;
    }
    add(kTipoTipoCarbonazione).Campo1 = frame.tipo_carbonazione;
    // The krausen gravity is kept as a whole number (1040.7 becomes 1040).
    add(kTipoOgKrausen).Campo2 = std::trunc(frame.og_krausen);
    return records;
}

// --- Text recipes of the previous edition -----------------------------------------------

// A text recipe: its first line, then whitespace-separated tokens. The file is
// read as the previous edition read it in text mode, where a CR LF pair is one
// line break.
class TextRecipe
{
public:
    explicit TextRecipe(const wxString& path)
    {
        // A folder opens for reading on this system but reads nothing.
        if (!wxDirExists(path))
            m_file = std::fopen(path.fn_str(), "rb");
    }
    ~TextRecipe() { Close(); }
    TextRecipe(const TextRecipe&) = delete;
    TextRecipe& operator=(const TextRecipe&) = delete;

    bool IsOpen() const { return m_file != nullptr; }

    // True when a NUL byte stands anywhere in the file: a text recipe never
    // holds one. Reads the file through, then starts again at its beginning.
    bool HoldsNul()
    {
        char chunk[1 << 16];
        bool found = false;
        size_t got;
        while (!found && (got = std::fread(chunk, 1, sizeof chunk, m_file)) > 0)
            found = std::memchr(chunk, '\0', got) != nullptr;
        std::rewind(m_file);
        return found;
    }

    void Close()
    {
        if (m_file)
            std::fclose(m_file);
        m_file = nullptr;
    }

    // Line 1 as a line reader of at most 99 characters gives it, with its last
    // character (the line break) removed. False when nothing could be read.
    bool FirstLine(char (&name)[AppFrame::kRowBytes])
    {
        char line[kLineChars + 1];
        size_t read = 0;
        while (read < kLineChars) {
            const int c = Get();
            if (c == EOF)
                break;
            line[read++] = static_cast<char>(c);
            if (c == '\n')
                break;
        }
        if (read == 0)
            return false;
        line[read] = '\0';
        const size_t length = std::strlen(line);
        if (length > 0)
            line[length - 1] = '\0';
        std::memset(name, 0, sizeof name);
        std::memcpy(name, line, std::strlen(line));
        return true;
    }

    // The next token; false at the end of the text. The format's tokens are short
    // numbers: what a token holds past kTokenChars characters is skipped.
    bool NextToken(std::string& token)
    {
        return ::NextToken([this] { return Get(); }, token, kTokenChars);
    }

    // An integer token: the longest leading decimal number, held to the int32
    // range; 0 for a token that does not begin with a number or a text that ended.
    int32_t Int()
    {
        std::string token;
        return NextToken(token) ? ToInt32(token) : 0;
    }

    // A real token, likewise. A recipe keeps its numbers in single precision
    // (its file does): a token whose number is not finite there (an infinity,
    // a NaN, 1e308) is no value of a recipe, and marks the text as damaged.
    double Real()
    {
        std::string token;
        if (!NextToken(token))
            return 0.0;
        if (!std::isfinite(ToFloat(token))) {
            m_unholdable = true;
            return 0.0;
        }
        return ToDouble(token);
    }

    float Float() { return static_cast<float>(Real()); }

    // Skips a token that is read and ignored.
    void Skip()
    {
        std::string token;
        NextToken(token);
    }

    // True when a real token held a number that a recipe cannot hold.
    bool HeldUnholdableNumber() const { return m_unholdable; }

private:
    static constexpr size_t kLineChars = 99;
    static constexpr size_t kTokenChars = 63;

    // The next character, a CR LF pair given as one line feed.
    int Get()
    {
        if (!m_file)
            return EOF;
        const int c = std::getc(m_file);
        if (c == '\r') {
            const int next = std::getc(m_file);
            if (next == '\n')
                return '\n';
            if (next != EOF)
                std::ungetc(next, m_file);
        }
        return c;
    }

    std::FILE* m_file = nullptr;
    bool m_unholdable = false;
};

enum class TextRecipeResult
{
    Read,
    NewerTables,
    Damaged,    // counts, an old malt index or a number that the recipe cannot hold
    Unreadable, // not a text: it could not be opened as one, or it holds NUL bytes
};

// Reads a text recipe into the recipe; the values it does not carry keep what
// the recipe held. A count or an index that the lists cannot take stops the
// reading where it is met; a number that the recipe cannot hold is read as 0
// and refuses the text once it was read.
TextRecipeResult ReadTextRecipe(AppFrame& frame, const wxString& path)
{
    TextRecipe text(path);
    if (!text.IsOpen() || text.HoldsNul())
        return TextRecipeResult::Unreadable;

    text.FirstLine(frame.nome);
    frame.litri = text.Int();
    const int32_t hops = text.Int();
    const int32_t fermentables = text.Int();
    // Malts and sugars share the count: together they fill at most both lists.
    if (hops < 0 || hops > AppFrame::kMaxRows || fermentables < 0 ||
        fermentables > 2 * AppFrame::kMaxRows)
        return TextRecipeResult::Damaged;

    frame.n_luppoli = hops;
    for (int i = 0; i < hops; ++i) {
        const int32_t old_index = text.Int();
        frame.luppolo_id[i] = old_index == INT32_MAX ? INT32_MAX : old_index + 1;
        frame.luppolo_grammi[i] = text.Real();
        frame.luppolo_alfa[i] = text.Real();
        frame.luppolo_minuti[i] = text.Int();
    }

    const int32_t old_malts = std::min(frame.n_vecchi_malti, static_cast<int32_t>(AppFrame::kMaxRows));
    int malts = 0, sugars = 0;
    for (int k = 0; k < fermentables; ++k) {
        const int32_t old_index = text.Int();
        if (old_index < 0 || old_index >= old_malts)
            return TextRecipeResult::Damaged;
        const int32_t id = frame.vecchi_malti_id[old_index];
        // The old table names a sugar by an ID above 1000.
        if (id > 1000) {
            if (!RowFits(sugars))
                return TextRecipeResult::Damaged;
            frame.zucchero_id[sugars] = id;
            frame.zucchero_kg[sugars] = text.Real();
            text.Skip(); // a sugar row has no efficiency; its token is ignored
            ++sugars;
        } else {
            if (!RowFits(malts))
                return TextRecipeResult::Damaged;
            frame.malto_id[malts] = id;
            frame.malto_kg[malts] = text.Real();
            frame.malto_efficienza[malts] = text.Real();
            ++malts;
        }
    }
    frame.n_malti = malts;
    frame.n_zuccheri = sugars;

    frame.og = text.Float();
    frame.fg = text.Float();
    frame.ibu = text.Float();
    frame.temp_fermentazione = text.Float();
    frame.abv = text.Float();
    frame.fg_corretta = text.Float();

    // A file of the first version ends before its version.
    std::string token;
    int32_t version = 1;
    if (text.NextToken(token))
        version = ToInt32(token);
    if (version == 2) {
        frame.og_misurata = text.Float();
        frame.co2_volumi = text.Float();
        frame.zucchero_fermentabile = text.Float();
        frame.stile_carbonazione = text.Int();
    }
    text.Close();

    if (text.HeldUnholdableNumber())
        return TextRecipeResult::Damaged;
    return version > frame.versione_tabelle ? TextRecipeResult::NewerTables
                                            : TextRecipeResult::Read;
}

// --- Reading a recipe file --------------------------------------------------------------

// An entered value of a record (a quantity, a temperature, a measured
// gravity) into a member of the recipe. The dialogs take finite numbers only,
// so a save never writes an infinity or a NaN there: false for one, and the
// member is left alone. The results that the calculations store (gravity,
// colour, bitterness, alcohol, estimates) are read as they stand, since a
// result that could not be computed is saved as it is.
template <class Member>
bool Store(Member& member, float value)
{
    if (!std::isfinite(value))
        return false;
    member = value;
    return true;
}

bool Finite(float first, float second)
{
    return std::isfinite(first) && std::isfinite(second);
}

// The fields of one record of a kind that the table knows, into the recipe. The
// per-row kinds fill the next row of their list. False for a kind outside the
// table, for an entered value that is not a finite number (the record is not
// stored then), or for a row that its full list cannot take (full is set then).
bool StoreRecord(AppFrame& frame, const SaveRecord& record, int& hops, int& malts, int& sugars,
                 bool& full)
{
    full = false;
    switch (record.Tipo) {
    case kTipoNome: {
        // Up to the NUL, never past the field.
        const size_t length = strnlen(record.Campo0, sizeof record.Campo0);
        std::memset(frame.nome, 0, sizeof frame.nome);
        std::memcpy(frame.nome, record.Campo0, length);
        SetRecipeTitle(frame);
        return true;
    }
    case kTipoLitri:
        frame.litri = record.Campo1;
        return true;
    case kTipoTempFermentazione:
        return Store(frame.temp_fermentazione, record.Campo2);
    case kTipoLuppolo:
        if (!Finite(record.Campo2, record.Campo3))
            return false;
        if (!RowFits(hops)) {
            full = true;
            return false;
        }
        frame.luppolo_id[hops] = record.Campo1;
        frame.luppolo_grammi[hops] = record.Campo2;
        frame.luppolo_alfa[hops] = record.Campo3;
        frame.luppolo_minuti[hops] = record.Campo5;
        ++hops;
        return true;
    case kTipoMalto:
        if (!Finite(record.Campo2, record.Campo3))
            return false;
        if (!RowFits(malts)) {
            full = true;
            return false;
        }
        frame.malto_id[malts] = record.Campo1;
        frame.malto_kg[malts] = record.Campo2;
        frame.malto_efficienza[malts] = record.Campo3;
        ++malts;
        return true;
    case kTipoZucchero:
        if (!std::isfinite(record.Campo2))
            return false;
        if (!RowFits(sugars)) {
            full = true;
            return false;
        }
        frame.zucchero_id[sugars] = record.Campo1;
        frame.zucchero_kg[sugars] = record.Campo2;
        ++sugars;
        return true;
    case kTipoIbu:
        frame.ibu = record.Campo2;
        return true;
    case kTipoOg:
        frame.og = record.Campo2;
        return true;
    case kTipoOgMisurata:
        return Store(frame.og_misurata, record.Campo2);
    case kTipoFg:
        frame.fg = record.Campo2;
        return true;
    case kTipoFgCorretta:
        frame.fg_corretta = record.Campo2;
        return true;
    case kTipoAbv:
        frame.abv = record.Campo2;
        return true;
    case kTipoCo2Volumi:
        return Store(frame.co2_volumi, record.Campo2);
    case kTipoZuccheroFermentabile:
        return Store(frame.zucchero_fermentabile, record.Campo2);
    case kTipoStileCarbonazione:
        frame.stile_carbonazione = record.Campo1;
        return true;
    case kTipoColore:
        frame.colore = record.Campo2;
        return true;
    case kTipoLievito:
        if (!std::isfinite(record.Campo2))
            return false;
        frame.lievito_id = record.Campo1;
        frame.lievito_quantita = record.Campo2;
        frame.lievito_unita = record.Campo5;
        return true;
    case kTipoStimeFg:
        frame.fg_stima_a = record.Campo2;
        frame.fg_stima_b = record.Campo3;
        return true;
    case kTipoStile:
        frame.stile_categoria = record.Campo1;
        frame.stile_id = record.Campo5;
        return true;
    case kTipoTipoCarbonazione:
        frame.tipo_carbonazione = record.Campo1;
        return true;
    case kTipoOgKrausen:
        return Store(frame.og_krausen, record.Campo2);
    default:
        // A second header, the reserved kind 16, or a kind the table does not have.
        return false;
    }
}

// Replaces the records of the open recipe file by those of the recipe, in one
// transaction: the file holds its old records or all the new ones, also when
// the program dies on the way. Returns ISAM_OK when everything was written
// and committed, else the code of the step that failed.
int WriteRecipe(AppFrame& frame, int handle)
{
    RecordTransaction transaction(Isam, handle);
    if (transaction.Begun() != ISAM_OK)
        return transaction.Begun();
    const int deleted = DeleteRecords(Isam, handle, kSaveKeyID);
    if (deleted != ISAM_OK)
        return deleted;
    for (const SaveRecord& record : RecipeRecords(frame)) {
        const int inserted = frame.insert_savedato(handle, record);
        if (inserted != ISAM_OK)
            return inserted;
    }
    return transaction.Commit();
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
    int hops = 0, malts = 0, sugars = 0;
    int result = 0;

    // The header comes first; after a refused one nothing more is read.
    bool header = true;
    const int walked = WalkRecords(Isam, handle, kSaveKeyID, [&](const ByteString& bytes) {
        const SaveRecord record = bytes.As<SaveRecord>();
        if (header) {
            header = false;
            if (record.Tipo != kTipoVersione || record.Campo1 > versione_tabelle) {
                result = 1;
                return true;
            }
            return false;
        }
        bool full = false;
        if (!StoreRecord(*this, record, hops, malts, sugars, full))
            result = -1;
        // A list longer than its rows: nothing more is read.
        return full;
    });
    // A file whose records could not be read to the end (a damaged one) is
    // refused as one holding records of no known kind.
    if (walked != ISAM_OK && walked != ISAM_END_OF_FILE)
        result = -1;

    n_luppoli = hops;
    n_malti = malts;
    n_zuccheri = sugars;
    return result;
}

bool AppFrame::salva_file(const wxString& path)
{
    const std::string target = RecordPath(path);
    if (target.empty())
        return false;
    // What earlier saves of this path left when they were killed on the way.
    RemoveAbandonedBuilds(target);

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

    // Any other path gets a new recipe file, made complete under a name of
    // its own beside it and then put in place with one rename: a file
    // written only in part never stands at the path.
    const std::string built = BuildingPath(target);
    const wxString building(built.c_str(), *wxConvFileName);
    bool saved = false;
    if (crea_savefile(building) == ISAM_OK) {
        handle = apri_savefile(building);
        if (handle >= 0) {
            saved = WriteRecipe(*this, handle) == ISAM_OK;
            saved = chiudi_savefile(handle) == ISAM_OK && saved;
        }
    }
    saved = saved && PutRecordFileInPlace(built, target) == ISAM_OK;
    if (!saved)
        RemoveRecordFile(built);
    return saved;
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
