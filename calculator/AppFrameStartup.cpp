// The start-up work of the main window: opening the reference record files,
// reading the text tables of the data folder, and the start-up log "run.err".
#include "AppFrame.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <wx/datetime.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/longlong.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/time.h>
#include <wx/utils.h>

#include "FileDefinitions.h"
#include "NumberText.h"
#include "RecordFiles.h"
#include "ReferenceRecords.h"
#include "StyleCategories.h"
#include "StyleRecord.h"
#include "TokenFile.h"

namespace
{
// --- The start-up log --------------------------------------------------------------

// The log keeps every entry that any start-up wrote. New entries are appended,
// so the old bytes stay exactly as they were whatever their encoding; the
// entries are UTF-8 with the platform's line end. A log that cannot be created
// or written is given up silently: the start-up goes on without it.
class StartupLog
{
public:
    explicit StartupLog(const wxString& appDir) : m_path(appDir + "/run.err")
    {
        wxLogNull quiet;
        wxFFile create(m_path, "ab"); // creates it empty when missing, changes nothing else
    }

    // Adds an entry: the bracketed time stamp (the machine's local time, summer
    // time included), a line feed, the text, the line end.
    void Add(const wxString& text)
    {
        const wxString stamp = wxDateTime::Now().Format("%c", wxDateTime::Local);
        m_entries += "[" + stamp + "]\n" + text + "\n";
    }

    void Write()
    {
        if (m_entries.empty())
            return;
        wxLogNull quiet;
        wxFFile file(m_path, "ab");
        if (file.IsOpened()) {
            const wxScopedCharBuffer bytes = m_entries.utf8_str();
            file.Write(bytes.data(), bytes.length());
            file.Close();
        }
        m_entries.clear();
    }

private:
    wxString m_path;
    wxString m_entries;
};

// --- Start-up window ---------------------------------------------------------------

// Lets the start-up window paint itself. Only paint and layout events are
// handled, so no command can reach the program before its start-up ends. Before
// the main loop runs there is no active loop: a temporary one does the work.
void ShowPendingPaints()
{
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        return;
    }
    wxEventLoop temporary;
    wxEventLoopActivator active(&temporary);
    temporary.YieldFor(wxEVT_CATEGORY_UI);
}

// The steps come much faster than a screen can show them: paint at most once
// per frame time, so that the window follows the start-up without slowing it.
void ShowStep()
{
    static wxLongLong last_ms = 0;
    const wxLongLong now_ms = wxGetLocalTimeMillis();
    if (now_ms - last_ms < 16)
        return;
    ShowPendingPaints();
    last_ms = wxGetLocalTimeMillis();
}

// --- The reference record files --------------------------------------------------

struct ReferenceFile
{
    const char* path;
    int mode;
    // What a file of this place was created with: one of another kind there
    // (a recipe file named Lieviti.dat) fails to open as a damaged one does.
    CIsam::FileDefinition (*definition)();
    int32_t AppFrame::*handle;
    std::string name; // in the status text and the log; ASCII
    int gauge_first;
    int gauge_second; // -1: none
    int gauge_third;
};

// The eight files in the order they are opened: the ingredients, then the
// style file of each category.
std::vector<ReferenceFile> ReferenceFiles()
{
    std::vector<ReferenceFile> files = {
        {"data//Luppoli.dat", kReferenceFileMode, ReferenceFileDefinition, &AppFrame::db_luppoli,
         "Luppoli", 15, 20, 25},
        {"data//Lieviti.dat", kReferenceFileMode, ReferenceFileDefinition, &AppFrame::db_lieviti,
         "Lieviti", 25, -1, 25},
        {"data//Malti.dat", kReferenceFileMode, ReferenceFileDefinition, &AppFrame::db_malti, "Malti",
         25, 30, 35},
        {"data//Zuccheri.dat", kReferenceFileMode, ReferenceFileDefinition, &AppFrame::db_zuccheri,
         "Zuccheri e Aggiunte", 35, 40, 45},
    };
    // The gauge steps back to 65 for the last file.
    const int styleGauges[kStyleCategoryCount][3] = {{45, 50, 55}, {55, 60, 65}, {65, 70, 75},
                                                     {65, 70, 75}};
    for (int category = 0; category < kStyleCategoryCount; ++category) {
        const StyleCategory& style = kStyleCategories[category];
        const int* gauge = styleGauges[category];
        files.push_back({style.path, kStyleFileMode, StyleFileDefinition, style.handle,
                         std::string("Dedez ") + style.label, gauge[0], gauge[1], gauge[2]});
    }
    return files;
}

// Code of a failed open: the open returns minus it.
int FailureCode(int returned)
{
    return returned == INT_MIN ? INT_MAX : -returned;
}

// --- The text tables -------------------------------------------------------------

// A table token is a short number: what lies past this many characters is
// skipped. A row keeps the characters that its bytes hold before their NUL.
constexpr size_t kTableTokenChars = 1024;
constexpr size_t kTableRowChars = AppFrame::kRowBytes - 1;

TokenFile OpenTable(const char* path)
{
    return TokenFile(path, kTableTokenChars);
}

// A table must hold the rows that its count asks for, or it is damaged. A
// number row is a token that begins with a number of the table's type, read
// the C way, that fits the type (OutOfRange, TokenFile.h): an int table's
// "101-Pils" or "2.5" reads as its leading 101 or 2, as it always has; a token
// without a leading number ("abc"; "nan" and "inf" in an int table), an
// integer beyond int32, or a NaN, an infinity or a number beyond FLT_MAX in a
// float table is damage. A number held to its type's limit would not be the
// number written: a version of INT32_MIN would refuse every recipe as newer,
// an infinite CO2 volume shows as "inf". A row table counts its lines. Each
// reader fills values of its own and tells whether the table was sound; the
// caller stores them only when its whole group is.
bool ReadFloats(TokenFile& file, int count, std::vector<float>& values)
{
    values.resize(count);
    for (float& value : values)
        value = static_cast<float>(file.NextReal(OutOfRange::Refuse));
    return !file.MetNoNumber() && !file.MetOutOfRange();
}

bool ReadInts(TokenFile& file, int count, std::vector<int32_t>& values)
{
    values.resize(count);
    for (int32_t& value : values)
        value = file.NextInt(OutOfRange::Refuse);
    return !file.MetNoNumber() && !file.MetOutOfRange();
}

bool ReadRows(TokenFile& file, int count, std::vector<std::string>& rows)
{
    rows.resize(count);
    for (std::string& row : rows) {
        if (!file.NextRow(row, kTableRowChars))
            return false;
    }
    return true;
}

// Stores rows read into a name table of the main window. Here and below, the
// counts are held within the tables' rows (TableCount): what was read fits.
void StoreRows(const std::vector<std::string>& rows, char (*table)[AppFrame::kRowBytes])
{
    for (size_t i = 0; i < rows.size(); ++i) {
        std::memset(table[i], 0, AppFrame::kRowBytes);
        std::memcpy(table[i], rows[i].data(), rows[i].size());
    }
}

// A table of ranges from its two files, the minima and the maxima, stored
// only when both are sound.
bool ReadRanges(TokenFile& minima, TokenFile& maxima, int count, AppFrame::Range* ranges)
{
    std::vector<float> low, high;
    if (!ReadFloats(minima, count, low) || !ReadFloats(maxima, count, high))
        return false;
    for (int i = 0; i < count; ++i)
        ranges[i] = {low[i], high[i]};
    return true;
}

// A group of tables read together: all of its files, or none of them when one
// is missing or does not hold its rows, which a box and a log entry report.
// The box and the entry are the same either way: the program goes on without
// the group, and what to do is the same, to put the files back.
struct TableGroup
{
    const char* paths[3]; // null past the group's files
    int gauge_before;     // the gauge step before the group; -1: none
    int gauge_read;       // the step once the group was read; -1: none
    // Reads the group's files, open and in the order of paths, and stores them
    // in the tables; false, with every table of the group as it was, when one
    // of them is damaged.
    bool (*read)(AppFrame& frame, std::vector<TokenFile>& files);
    // What the program cannot do without the group, the second line of its box.
    const wchar_t* box_text;
    const char* log_text;
};

// The groups in the order they are read. "data//malti.old" is read twice, as
// numbers and as lines.
const TableGroup kTableGroups[] = {
    {{"data//tabITA.old", "data//tabUS.old", "data//malti.old"}, 80, -1,
     [](AppFrame& frame, std::vector<TokenFile>& files) {
         const int rows = frame.n_vecchi_malti;
         std::vector<float> ita, us;
         std::vector<int32_t> ids;
         if (!ReadFloats(files[0], rows, ita) || !ReadFloats(files[1], rows, us) ||
             !ReadInts(files[2], rows, ids))
             return false;
         std::copy(ita.begin(), ita.end(), frame.tab_ita);
         std::copy(us.begin(), us.end(), frame.tab_us);
         std::copy(ids.begin(), ids.end(), frame.vecchi_malti_id);
         return true;
     },
     L"eseguire i calcoli!", "Tabelle malti versione precedente non trovate.\nErrore."},
    {{"data//luppoli.old", "data//malti.old"}, 85, 90,
     [](AppFrame& frame, std::vector<TokenFile>& files) {
         std::vector<std::string> hops, malts;
         if (!ReadRows(files[0], frame.n_vecchi_luppoli, hops) ||
             !ReadRows(files[1], frame.n_vecchi_malti, malts))
             return false;
         StoreRows(hops, frame.nomi_vecchi_luppoli);
         StoreRows(malts, frame.nomi_vecchi_malti);
         return true;
     },
     L"stampare correttamente", "Tabelle luppoli vecchia versione non trovate.\nErrore."},
    {{"data//carbst.dat"}, -1, -1,
     [](AppFrame& frame, std::vector<TokenFile>& files) {
         std::vector<std::string> styles;
         if (!ReadRows(files[0], frame.n_stili_carbonazione, styles))
             return false;
         StoreRows(styles, frame.nomi_stili_carbonazione);
         return true;
     },
     L"utilizzare carbonazione", "Tabelle stili carbonazione non  trovate.\nErrore."},
    {{"data//alfamin.old", "data//alfamax.old"}, -1, -1,
     [](AppFrame& frame, std::vector<TokenFile>& files) {
         return ReadRanges(files[0], files[1], frame.n_vecchi_luppoli, frame.alfa_vecchi_luppoli);
     },
     L"aggiungere correttamente il luppolo",
     "Tabelle alfa acidi vecchia versione non trovate.\nnErrore."},
    {{"data//carbmin.dat", "data//carbmax.dat"}, -1, -1,
     [](AppFrame& frame, std::vector<TokenFile>& files) {
         return ReadRanges(files[0], files[1], frame.n_stili_carbonazione, frame.co2_stili);
     },
     L"avere informazioni corrette su vol CO2 min e max",
     "Tabelle dati carbonazione non trovate.\nErrore."},
};

// The counts of the version file are not trusted: each is kept within the rows
// of the smallest table it counts, so that no reader of the tables, here or
// later, can run past their ends: the dialogs that list or look up the rows
// index the tables by these counts with no check of their own. The malt count
// also counts the 100-row name table, so it is held to 100 like the others.
int32_t TableCount(int32_t count)
{
    return std::max(0, std::min(count, static_cast<int32_t>(AppFrame::kMaxTableRows)));
}

const wchar_t kContactAddress[] = L"tavrolix@example.org";
const wchar_t kFiltriText[] = L"Caricamento filtri compatibilit\u00e0...";
const wchar_t kTablesTitle[] = L"Errore - Tabelle Non Trovate";
} // namespace

void AppFrame::passo_inizia(int value, const wxString& text)
{
    if (gauge_inizia)
        gauge_inizia->SetValue(value);
    if (testo_inizia)
        testo_inizia->SetLabel(text);
    if (dlg_inizia)
        ShowStep();
}

void AppFrame::attendi_inizia()
{
    // One second in all, the window's painting included.
    const wxLongLong end_ms = wxGetLocalTimeMillis() + 1000;
    for (;;) {
        if (dlg_inizia)
            ShowPendingPaints();
        const wxLongLong left_ms = end_ms - wxGetLocalTimeMillis();
        if (left_ms <= 0)
            break;
        wxMilliSleep(static_cast<unsigned long>(std::min<wxLongLong>(left_ms, 50).GetValue()));
    }
}

int AppFrame::init_db()
{
    StartupLog log(app_dir);
    passo_inizia(10, "Inizializzazione Database ISAM...");

    int result = 0;
    if (!Isam.APIReady()) {
        passo_inizia(75, wxString(L"libisam.so non trovato...L'applicazione sar\u00e0 terminata."));
        log.Add(wxString(L"libisam.so non trovato...L'applicazione sar\u00e0 terminata.\n"));
        attendi_inizia();
        result = 10;
    } else {
        passo_inizia(15, "libisam.so trovato e pronto...");
        attendi_inizia();

        for (const ReferenceFile& file : ReferenceFiles()) {
            const wxString text = "Inizializzazione Database " + wxString::FromAscii(file.name.c_str()) + "...";
            passo_inizia(file.gauge_first, text);
            if (file.gauge_second >= 0)
                passo_inizia(file.gauge_second, text);
            const int handle = OpenRecordFile(Isam, file.path, file.mode, file.definition());
            this->*file.handle = handle;
            passo_inizia(file.gauge_third, text);

            if (handle >= 0) {
                passo_inizia(file.gauge_third, text + "Completata!!!");
            } else {
                this->*file.handle = 0;
                passo_inizia(file.gauge_third, text + "Fallita!!!");
                const int code = FailureCode(handle);
                log.Add(FormatText("Inizializzazione Database %s Fallita.\nErrore %d:%s",
                                   file.name.c_str(), code, CIsam::GetResult(code)));
                result += code;
            }
        }
    }

    log.Write();
    return result;
}

void AppFrame::init_tab()
{
    StartupLog log(app_dir);
    const wxString filtri(kFiltriText);
    passo_inizia(75, filtri);

    // Without the version file's four whole numbers the sizes of every table
    // are unknown: a file that holds fewer, or a number of it that is not a
    // whole number of int32 (ReadInts), ends the start-up as a missing file
    // does, with the same boxes and log entry.
    {
        TokenFile version = OpenTable("data//versione");
        std::vector<int32_t> numbers;
        if (!version.IsOpen() || !ReadInts(version, 4, numbers)) {
            wxMessageBox(wxString(L"File di versione non trovato non sar\u00e0 possibile\n"
                                  L"continuare ad eseguire il programma!\n"
                                  L"Per informazioni contattare l'autore all'indirizzo e-mail:\n") +
                             kContactAddress,
                         "Errore - Versione non determinato", wxOK | wxICON_ERROR, this);
            wxMessageBox(wxString(L"Il Programma sar\u00e0 terminato"), "Errore - Errore Irreversibile",
                         wxOK | wxICON_ERROR, this);
            log.Add("File di versione non trovato.\nErrore irreversibile.");
            log.Write();
            Close(true);
            return;
        }
        versione_tabelle = numbers[0];
        n_vecchi_luppoli = TableCount(numbers[1]);
        n_vecchi_malti = TableCount(numbers[2]);
        n_stili_carbonazione = TableCount(numbers[3]);
    }

    for (const TableGroup& group : kTableGroups) {
        if (group.gauge_before >= 0)
            passo_inizia(group.gauge_before, filtri);
        std::vector<TokenFile> files;
        bool found = true;
        for (const char* path : group.paths) {
            if (path) {
                files.push_back(OpenTable(path));
                found = found && files.back().IsOpen();
            }
        }
        if (found && group.read(*this, files)) {
            if (group.gauge_read >= 0)
                passo_inizia(group.gauge_read, filtri);
        } else {
            wxMessageBox(wxString(L"Tabelle non trovate non sar\u00e0 possibile\n") + group.box_text,
                         kTablesTitle, wxOK | wxICON_ERROR, this);
            log.Add(group.log_text);
        }
    }

    passo_inizia(95, "Fine Inizializzazioni...");
    passo_inizia(95, "Lancio Tavrolix...");
    passo_inizia(100, "Lancio Tavrolix...");

    log.Write();
}
