// The start-up of Tavrolix on real windows: the record files opened, the
// start-up log, the final boxes, whether the main window is shown, how a
// start-up that failed ends, and the end of the program on a signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include "CalculatorFixture.h"
#include "FixtureData.h"
#include "MainApp.h"
#include "RecordFiles.h"
#include "SaveRecord.h"
#include "TempFolder.h"

namespace
{
// The harness makes the application a MainApp; its start-up hook is run by the tests.
gui::AppFactory g_factory([] { return new MainApp; });

const wchar_t kIsamMissingBox[] =
    L"Non \u00e8 stato possibile inizializzare i database!!!\nlibisam.so non trovato nel sistema!!\n"
    L"L'applicazione sar\u00e0 terminata";
const wchar_t kDamagedBox[] =
    L"Non \u00e8 stato possibile inizializzare i database!!!\n"
    L"Alcuni file di database potrebbero essere rovinati!!\nL'applicazione sar\u00e0 terminata";

// Leaves the binding not ready for one test, as a missing or incomplete
// library would; the library itself stays loaded for the fixture's files.
class BindingNotReady
{
public:
    BindingNotReady() : m_ready(Isam.Ready) { Isam.Ready = false; }
    ~BindingNotReady() { Isam.Ready = m_ready; }

private:
    bool m_ready;
};

// The result code of opening a path that does not open.
int OpenFailureCode(const std::string& path, int mode)
{
    const int handle = OpenRecordFile(Isam, path, mode);
    if (handle > 0)
        CloseRecordFile(Isam, handle);
    return -handle;
}

using gui::Utf8;

class StartupTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Isam.APIReady()) << "libisam.so must be loaded"; }
    void TearDown() override { calc::DestroyWindows(); }

    MainApp& App() { return static_cast<MainApp&>(*wxTheApp); }

    // Runs the start-up hook and returns the main window it made.
    AppFrame* Start()
    {
        EXPECT_TRUE(App().OnInit());
        return calc::LastMainWindow();
    }

    bool Closed(AppFrame* frame) { return wxTheApp->IsScheduledForDestruction(frame); }
};

TEST_F(StartupTest, EveryFilePresentShowsTheMainWindowAndKeepsTheLog)
{
    calc::ProgramFolder folder;
    // Old entries in any encoding stay byte for byte.
    const std::string old = "[Mon Jan  1 10:00:00 2024]\nvecchia voce \xE8 \r\nsenza fine";
    folder.WriteLog(old);

    gui::DialogScript boxes;
    AppFrame* frame = Start();
    ASSERT_NE(frame, nullptr);

    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(Closed(frame));
    EXPECT_EQ(frame->GetTitle(), "Tavrolix - Nuova Ricetta");
    EXPECT_EQ(frame->dlg_inizia, nullptr) << "the start-up window is gone";
    for (int32_t handle : {frame->db_luppoli, frame->db_lieviti, frame->db_malti, frame->db_zuccheri,
                           frame->db_lagers, frame->db_ales, frame->db_ibridi, frame->db_usdefsti})
        EXPECT_GT(handle, 0);
    EXPECT_STREQ(frame->nome, "Nuova Ricetta");
    EXPECT_EQ(frame->n_stili_carbonazione, 2);
    EXPECT_EQ(frame->app_dir, folder.Path());

    std::string log;
    ASSERT_TRUE(folder.ReadLog(log));
    EXPECT_EQ(log, old);

    // The toolkit's own labels are Italian; numbers keep the decimal point.
    EXPECT_EQ(wxGetTranslation("Cancel"), "Annulla");
    EXPECT_EQ(wxString::Format("%f", 1.5), "1.500000");
}

TEST_F(StartupTest, AMissingLogIsCreatedEmpty)
{
    calc::ProgramFolder folder;
    gui::DialogScript boxes;
    AppFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    std::string log = "not read";
    ASSERT_TRUE(folder.ReadLog(log));
    EXPECT_EQ(log, "");
}

TEST_F(StartupTest, RecordManagerMissingEndsTheProgramWithTheIsamBox)
{
    calc::ProgramFolder folder;
    BindingNotReady notReady;
    gui::DialogScript boxes;
    AppFrame* frame = Start();
    ASSERT_NE(frame, nullptr);

    ASSERT_EQ(boxes.Shown().size(), 1u);
    const gui::ShownDialog& box = boxes.Shown()[0];
    EXPECT_EQ(box.kind, gui::ShownDialog::Message);
    EXPECT_EQ(box.title, "Errore");
    EXPECT_EQ(box.message, wxString(kIsamMissingBox));
    EXPECT_TRUE(box.style & wxICON_ERROR);
    EXPECT_TRUE(box.style & wxOK);
    EXPECT_TRUE(Closed(frame));
    EXPECT_FALSE(frame->IsShown());
    EXPECT_EQ(frame->db_luppoli, 0) << "no file is opened";
    // The text tables were still read.
    EXPECT_EQ(frame->n_stili_carbonazione, 2);

    std::string log;
    ASSERT_TRUE(folder.ReadLog(log));
    const std::vector<std::string> entries = calc::LogEntries(log);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], Utf8(wxString(L"libisam.so non trovato...L'applicazione sar\u00e0 terminata.\n")));
}

TEST_F(StartupTest, InitDbWithoutTheRecordManagerStopsAt75AndReturns10)
{
    calc::ProgramFolder folder;
    BindingNotReady notReady;
    AppFrame* frame = new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340));
    int result;
    {
        calc::StartupRecorder startup(*frame);
        result = frame->init_db();
        ASSERT_FALSE(startup.GaugeValues().empty());
        EXPECT_EQ(startup.GaugeValues().back(), 75);
        EXPECT_EQ(startup.Texts().back(),
                  wxString(L"libisam.so non trovato...L'applicazione sar\u00e0 terminata."));
        EXPECT_FALSE(startup.GaugeShowed(15));
    }
    EXPECT_EQ(result, 10);
    frame->Destroy();
}

TEST_F(StartupTest, OneStyleFileMissingIsLoggedAndTheOthersStillOpen)
{
    calc::ProgramFolder folder;
    folder.RemoveData("Ales.dat");
    const int code = OpenFailureCode(folder.Data("Ales.dat"), 1);
    ASSERT_GT(code, 0);

    gui::DialogScript boxes;
    AppFrame* frame = Start();
    ASSERT_NE(frame, nullptr);

    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, "Errore");
    EXPECT_EQ(boxes.Shown()[0].message, wxString(kDamagedBox));
    EXPECT_TRUE(Closed(frame));
    EXPECT_EQ(frame->db_ales, 0);
    for (int32_t handle : {frame->db_luppoli, frame->db_lieviti, frame->db_malti, frame->db_zuccheri,
                           frame->db_lagers, frame->db_ibridi, frame->db_usdefsti})
        EXPECT_GT(handle, 0);

    std::string log;
    ASSERT_TRUE(folder.ReadLog(log));
    const std::vector<std::string> entries = calc::LogEntries(log);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], "Inizializzazione Database Dedez Ales Fallita.\nErrore " +
                              std::to_string(code) + ":" + CIsam::GetResult(code));
    // The file is not made by the failed open.
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(folder.Data("Ales.dat").c_str())));
}

TEST_F(StartupTest, TwoFailedOpensAddTheirCodesAndLogInFileOrder)
{
    calc::ProgramFolder folder;
    folder.RemoveData("UsDefSti.dat");
    folder.WriteData("Lagers.dat", "non sono un file di record\n");
    const int missing = OpenFailureCode(folder.Data("UsDefSti.dat"), 1);
    const int foreign = OpenFailureCode(folder.Data("Lagers.dat"), 1);
    ASSERT_GT(missing, 0);
    ASSERT_EQ(foreign, 1) << "a text file is not a record file";

    AppFrame* frame = new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340));
    int result;
    {
        calc::StartupRecorder startup(*frame);
        result = frame->init_db();
        EXPECT_TRUE(startup.GaugeShowed(15));
        EXPECT_EQ(startup.GaugeValues().back(), 75);
        EXPECT_EQ(startup.Texts().back(),
                  "Inizializzazione Database Dedez Definiti dall'utente...Fallita!!!");
        const std::vector<wxString>& texts = startup.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                            "Inizializzazione Database Dedez Lagers...Fallita!!!"),
                  texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                            "Inizializzazione Database Luppoli...Completata!!!"),
                  texts.end());
    }
    EXPECT_EQ(result, missing + foreign);
    EXPECT_EQ(frame->db_lagers, 0);
    EXPECT_EQ(frame->db_usdefsti, 0);
    EXPECT_GT(frame->db_ales, 0);

    std::string log;
    ASSERT_TRUE(folder.ReadLog(log));
    const std::vector<std::string> entries = calc::LogEntries(log);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], "Inizializzazione Database Dedez Lagers Fallita.\nErrore 1:Not an ISAM file");
    EXPECT_EQ(entries[1], "Inizializzazione Database Dedez Definiti dall'utente Fallita.\nErrore " +
                              std::to_string(missing) + ":" + CIsam::GetResult(missing));
    frame->Destroy();
}

// Files of another kind in the places of the reference files.
struct SwappedCase
{
    const char* what;
    void (*arrange)(const calc::ProgramFolder& folder);
    // The files that fail, in the order they are opened: their names in the
    // log and their handles.
    std::vector<std::pair<std::string, int32_t AppFrame::*>> failed;
};

void CopyData(const calc::ProgramFolder& folder, const char* from, const char* to)
{
    std::string bytes;
    ASSERT_TRUE(testsupport::ReadFileBytes(folder.Data(from), bytes));
    folder.WriteData(to, bytes);
}

const SwappedCase kSwapped[] = {
    {"a recipe file named Lieviti.dat",
     [](const calc::ProgramFolder& folder) {
         const std::string path = folder.Data("Lieviti.dat");
         ASSERT_EQ(CreateRecordFile(Isam, path, RecipeFileDefinition(), 1), ISAM_OK);
         const int handle = OpenRecordFile(Isam, path, 0);
         ASSERT_GT(handle, 0);
         SaveRecord header = {};
         header.ID = 1;
         header.Tipo = kTipoVersione;
         header.Campo1 = 2;
         EXPECT_EQ(InsertRecord(Isam, handle, &header, sizeof header), ISAM_OK);
         EXPECT_EQ(CloseRecordFile(Isam, handle), ISAM_OK);
     },
     {{"Lieviti", &AppFrame::db_lieviti}}},
    {"a style file named Luppoli.dat",
     [](const calc::ProgramFolder& folder) { CopyData(folder, "Lagers.dat", "Luppoli.dat"); },
     {{"Luppoli", &AppFrame::db_luppoli}}},
    {"a malt file named UsDefSti.dat",
     [](const calc::ProgramFolder& folder) { CopyData(folder, "Malti.dat", "UsDefSti.dat"); },
     {{"Dedez Definiti dall'utente", &AppFrame::db_usdefsti}}},
    {"the hop and lager files swapped",
     [](const calc::ProgramFolder& folder) {
         ASSERT_EQ(std::rename(folder.Data("Luppoli.dat").c_str(), folder.Data("scambio").c_str()), 0);
         ASSERT_EQ(std::rename(folder.Data("Lagers.dat").c_str(), folder.Data("Luppoli.dat").c_str()), 0);
         ASSERT_EQ(std::rename(folder.Data("scambio").c_str(), folder.Data("Lagers.dat").c_str()), 0);
     },
     {{"Luppoli", &AppFrame::db_luppoli}, {"Dedez Lagers", &AppFrame::db_lagers}}},
};

// The main window's handles of the eight reference files.
const int32_t AppFrame::*const kReferenceHandles[] = {
    &AppFrame::db_luppoli, &AppFrame::db_lieviti, &AppFrame::db_malti, &AppFrame::db_zuccheri,
    &AppFrame::db_lagers,  &AppFrame::db_ales,    &AppFrame::db_ibridi, &AppFrame::db_usdefsti};

TEST_F(StartupTest, AReferenceFileOfAnotherKindIsReportedAsADamagedOne)
{
    const std::string error = "Errore " + std::to_string(ISAM_BAD_DEFINITION) + ":" +
                              CIsam::GetResult(ISAM_BAD_DEFINITION);
    for (const SwappedCase& c : kSwapped) {
        SCOPED_TRACE(c.what);
        calc::ProgramFolder folder;
        c.arrange(folder);

        gui::DialogScript boxes;
        AppFrame* frame = Start();
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].title, "Errore");
        EXPECT_EQ(boxes.Shown()[0].message, wxString(kDamagedBox));
        EXPECT_TRUE(boxes.Shown()[0].style & wxICON_ERROR);
        EXPECT_TRUE(Closed(frame));
        EXPECT_FALSE(frame->IsShown());
        for (const auto handle : kReferenceHandles) {
            const bool failed = std::any_of(c.failed.begin(), c.failed.end(),
                                            [&](const auto& file) { return file.second == handle; });
            if (failed) {
                EXPECT_EQ(frame->*handle, 0);
            } else {
                EXPECT_GT(frame->*handle, 0);
            }
        }

        std::string log;
        ASSERT_TRUE(folder.ReadLog(log));
        std::vector<std::string> expected;
        for (const auto& file : c.failed)
            expected.push_back("Inizializzazione Database " + file.first + " Fallita.\n" + error);
        EXPECT_EQ(calc::LogEntries(log), expected);
        calc::DestroyWindows();

        // The open's result counts the code of each, and the status says so.
        AppFrame* again = new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340));
        {
            calc::StartupRecorder startup(*again);
            EXPECT_EQ(again->init_db(), ISAM_BAD_DEFINITION * static_cast<int>(c.failed.size()));
            const std::vector<wxString>& texts = startup.Texts();
            for (const auto& file : c.failed)
                EXPECT_NE(std::find(texts.begin(), texts.end(),
                                    "Inizializzazione Database " + file.first + "...Fallita!!!"),
                          texts.end());
        }
        again->Destroy();
        calc::DestroyWindows();
    }
}

TEST_F(StartupTest, MissingVersionFileShowsTwoBoxesAndClosesTheMainWindow)
{
    calc::ProgramFolder folder;
    folder.RemoveData("versione");

    gui::DialogScript boxes;
    AppFrame* frame = Start();
    ASSERT_NE(frame, nullptr);

    ASSERT_EQ(boxes.Shown().size(), 2u) << "no box about the record files";
    EXPECT_EQ(boxes.Shown()[0].title, "Errore - Versione non determinato");
    EXPECT_EQ(boxes.Shown()[0].message,
              wxString(L"File di versione non trovato non sar\u00e0 possibile\n"
                       L"continuare ad eseguire il programma!\n"
                       L"Per informazioni contattare l'autore all'indirizzo e-mail:\n"
                       L"tavrolix@example.org"));
    EXPECT_EQ(boxes.Shown()[1].title, "Errore - Errore Irreversibile");
    EXPECT_EQ(boxes.Shown()[1].message, wxString(L"Il Programma sar\u00e0 terminato"));
    for (const gui::ShownDialog& box : boxes.Shown())
        EXPECT_TRUE(box.style & wxICON_ERROR);
    EXPECT_TRUE(Closed(frame));
    EXPECT_FALSE(frame->IsShown());

    std::string log;
    ASSERT_TRUE(folder.ReadLog(log));
    const std::vector<std::string> entries = calc::LogEntries(log);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], "File di versione non trovato.\nErrore irreversibile.");
}

// Zones spelt as POSIX rules, which need no zone database, each with the
// offset from UTC in force all year round.
struct ZoneCase
{
    const char* tz;
    int offset_s;
};
const ZoneCase kZones[] = {
    {"UTC0", 0},
    {"XYZ-5", 5 * 3600},                            // five hours east of Greenwich
    {"ABC+7", -7 * 3600},                           // seven hours west
    {"STD+4DST+2,J1/0,J365/24", -2 * 3600},         // summer time from the first day to the last
    {"IST-5:30", 5 * 3600 + 30 * 60},               // a zone half an hour off the hour
};

// Makes TZ the process's zone for its lifetime and restores the one before.
class ScopedZone
{
public:
    explicit ScopedZone(const char* tz)
    {
        if (const char* before = std::getenv("TZ")) {
            m_had = true;
            m_before = before;
        }
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedZone()
    {
        if (m_had)
            setenv("TZ", m_before.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_before;
};

// "%c" of the C library for a moment in a zone offset_s seconds from UTC,
// worked out without the zone rules.
std::string StampAt(time_t at, int offset_s)
{
    const time_t shifted = at + offset_s;
    std::tm fields{};
    gmtime_r(&shifted, &fields);
    char text[64];
    std::strftime(text, sizeof text, "%c", &fields);
    return text;
}

TEST_F(StartupTest, LogEntryCarriesTheLocalTimeInBrackets)
{
    for (const ZoneCase& zone : kZones) {
        SCOPED_TRACE(zone.tz);
        ScopedZone inZone(zone.tz);
        calc::ProgramFolder folder;
        folder.RemoveData("carbst.dat");
        gui::DialogScript boxes;
        const time_t before = std::time(nullptr);
        AppFrame* frame = Start();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->IsShown()) << "a missing table does not stop the program";
        const time_t after = std::time(nullptr);

        std::string log;
        ASSERT_TRUE(folder.ReadLog(log));
        // "[<%c in local time>]\n<text>\n", at some second of the start-up.
        const std::string text = "]\nTabelle stili carbonazione non  trovate.\nErrore.\n";
        bool matched = false;
        for (time_t at = before; at <= after; ++at)
            matched = matched || log == "[" + StampAt(at, zone.offset_s) + text;
        EXPECT_TRUE(matched) << log;
        calc::DestroyWindows();
    }
}

// --- Start-ups that fail, with boxes that are really shown ------------------------------

// Does the toolkit's idle work whenever a box opens, as a box that is really
// shown does in its own loop: a window closed before the box is destroyed
// then. Register it after the dialog script, so that it comes first.
class BoxesRunTheLoop : public wxModalDialogHook
{
public:
    BoxesRunTheLoop() { Register(); }
    ~BoxesRunTheLoop() override { Unregister(); }

protected:
    int Enter(wxDialog*) override
    {
        wxTheApp->ProcessIdle();
        return wxID_NONE;
    }
};

const char kVersionBox[] = "Errore - Versione non determinato";
const char kIrreversibleBox[] = "Errore - Errore Irreversibile";
const char kFinalBox[] = "Errore";
const char kTablesBox[] = "Errore - Tabelle Non Trovate";
const char kWholeDataFolder[] = "";

struct StartCase
{
    const char* what;
    bool bindingReady;
    std::vector<const char*> removed; // files of the data folder; kWholeDataFolder: the folder
    std::vector<const char*> boxes;   // the titles, in order
    bool runs;                        // the main window is shown and the program goes on
};

const StartCase kStarts[] = {
    {"no data folder", true, {kWholeDataFolder}, {kVersionBox, kIrreversibleBox, kFinalBox}, false},
    {"no version file", true, {"versione"}, {kVersionBox, kIrreversibleBox}, false},
    {"the record manager missing", false, {}, {kFinalBox}, false},
    {"the record manager missing and no data folder", false, {kWholeDataFolder},
     {kVersionBox, kIrreversibleBox, kFinalBox}, false},
    {"a reference file missing", true, {"Malti.dat"}, {kFinalBox}, false},
    {"a reference file missing and no version file", true, {"Zuccheri.dat", "versione"},
     {kVersionBox, kIrreversibleBox, kFinalBox}, false},
    {"a table missing", true, {"carbst.dat"}, {kTablesBox}, true},
};

TEST_F(StartupTest, EveryFailedStartEndsWithItsBoxesAndTheFailureStatus)
{
    for (const StartCase& c : kStarts) {
        SCOPED_TRACE(c.what);
        calc::ProgramFolder folder;
        for (const char* name : c.removed) {
            if (*name == '\0')
                ASSERT_TRUE(wxFileName::Rmdir(folder.Path() + "/data", wxPATH_RMDIR_RECURSIVE));
            else
                folder.RemoveData(name);
        }
        std::unique_ptr<BindingNotReady> notReady(c.bindingReady ? nullptr : new BindingNotReady);

        gui::DialogScript boxes;
        BoxesRunTheLoop loops;
        EXPECT_TRUE(App().OnInit());

        std::vector<wxString> titles;
        for (const gui::ShownDialog& box : boxes.Shown())
            titles.push_back(box.title);
        EXPECT_EQ(titles, std::vector<wxString>(c.boxes.begin(), c.boxes.end()));

        AppFrame* frame = calc::LastMainWindow();
        if (c.runs) {
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(frame->IsShown());
        } else {
            // The window closed by the start-up may be gone already.
            EXPECT_TRUE(frame == nullptr || (Closed(frame) && !frame->IsShown()));
            // The program ends at once, without a loop, with the failure status.
            EXPECT_EQ(App().OnRun(), MainApp::kStartupFailed);
        }
        notReady.reset();
        calc::DestroyWindows();
    }
}

// --- Text tables that are there but do not hold their rows ------------------------------

// The groups of text tables in the order the start-up reads them, and the
// version file before them.
enum TableGroup
{
    kOldMalts,          // tabITA.old, tabUS.old, malti.old as numbers
    kOldNames,          // luppoli.old, malti.old as lines
    kCarbonationNames,  // carbst.dat
    kOldAlphas,         // alfamin.old, alfamax.old
    kCarbonationRanges, // carbmin.dat, carbmax.dat
    kTableGroups,
    kVersionFile = kTableGroups,
};

// What the start-up says of a group that it could not read, the same for a
// missing file and a damaged one: the second line of its box, its log entry;
// and whether the group's tables hold nothing, as those of a new main window.
struct GroupReport
{
    const wchar_t* box;
    const char* log;
    bool (*holdsNothing)(const AppFrame& frame);
};

const GroupReport kGroupReports[kTableGroups] = {
    {L"eseguire i calcoli!", "Tabelle malti versione precedente non trovate.\nErrore.",
     [](const AppFrame& frame) {
         return frame.tab_ita[0] == 0.0f && frame.tab_us[0] == 0.0f &&
                frame.vecchi_malti_id[0] == 0;
     }},
    {L"stampare correttamente", "Tabelle luppoli vecchia versione non trovate.\nErrore.",
     [](const AppFrame& frame) {
         return frame.nomi_vecchi_luppoli[0][0] == '\0' && frame.nomi_vecchi_malti[0][0] == '\0';
     }},
    {L"utilizzare carbonazione", "Tabelle stili carbonazione non  trovate.\nErrore.",
     [](const AppFrame& frame) { return frame.nomi_stili_carbonazione[0][0] == '\0'; }},
    {L"aggiungere correttamente il luppolo",
     "Tabelle alfa acidi vecchia versione non trovate.\nnErrore.",
     [](const AppFrame& frame) {
         return frame.alfa_vecchi_luppoli[0].min == 0.0f &&
                frame.alfa_vecchi_luppoli[0].max == 0.0f;
     }},
    {L"avere informazioni corrette su vol CO2 min e max",
     "Tabelle dati carbonazione non trovate.\nErrore.",
     [](const AppFrame& frame) {
         return frame.co2_stili[0].min == 0.0f && frame.co2_stili[0].max == 0.0f;
     }},
};

const wchar_t kVersionFileBox[] = L"File di versione non trovato non sar\u00e0 possibile\n"
                                  L"continuare ad eseguire il programma!\n"
                                  L"Per informazioni contattare l'autore all'indirizzo e-mail:\n"
                                  L"tavrolix@example.org";
const char kVersionFileLog[] = "File di versione non trovato.\nErrore irreversibile.";

// One table of the fixture's data folder written with bytes; the fixture's
// version file counts 3 old hops, 3 old malts and 2 carbonation styles. The
// damage stands in the last row, so that a table stored in part shows.
struct DamagedTableCase
{
    const char* what;
    const char* table; // null: the shipped tables in place of the fixture's
    const char* bytes;
    std::vector<TableGroup> refused; // in the order of their boxes
};

const DamagedTableCase kDamagedTables[] = {
    {"the shipped tables", nullptr, "", {}},
    {"an empty version file", "versione", "", {kVersionFile}},
    {"a version file of three numbers", "versione", "2 3 3\n", {kVersionFile}},
    {"a word for a count", "versione", "2 3 tre 2\n", {kVersionFile}},
    {"a version beyond an int", "versione", "99999999999 3 3 2\n", {kVersionFile}},
    {"malti.old empty, read by two groups", "malti.old", "", {kOldMalts, kOldNames}},
    {"tabITA.old one row short", "tabITA.old", "1.5 2.5\n", {kOldMalts}},
    {"tabUS.old ending in NaN", "tabUS.old", "4.25 5.25 nan\n", {kOldMalts}},
    {"tabITA.old ending in an infinity", "tabITA.old", "1.5 2.5 -inf\n", {kOldMalts}},
    {"tabUS.old ending beyond a float", "tabUS.old", "4.25 5.25 1e39\n", {kOldMalts}},
    // Its three lines are still the three names of the other group.
    {"malti.old with a word for an ID", "malti.old", "101\n102\nzucchero\n", {kOldMalts}},
    {"malti.old with an ID beyond an int", "malti.old", "101\n102\n99999999999\n", {kOldMalts}},
    {"luppoli.old empty", "luppoli.old", "", {kOldNames}},
    {"luppoli.old one line short", "luppoli.old", "Cascade\nSaaz\n", {kOldNames}},
    {"carbst.dat empty", "carbst.dat", "", {kCarbonationNames}},
    {"carbst.dat one line short", "carbst.dat", "Ale inglesi\n", {kCarbonationNames}},
    {"alfamin.old empty", "alfamin.old", "", {kOldAlphas}},
    {"alfamax.old one row short", "alfamax.old", "7 4.5\n", {kOldAlphas}},
    {"alfamin.old ending in NaN", "alfamin.old", "4.5 3 NAN\n", {kOldAlphas}},
    {"alfamax.old ending in an infinity", "alfamax.old", "7 4.5 inf\n", {kOldAlphas}},
    {"alfamin.old ending beyond a float", "alfamin.old", "4.5 3 1e39\n", {kOldAlphas}},
    {"carbmin.dat empty", "carbmin.dat", "", {kCarbonationRanges}},
    {"carbmax.dat one row short", "carbmax.dat", "2\n", {kCarbonationRanges}},
    {"carbmin.dat ending in NaN", "carbmin.dat", "1.5 nan\n", {kCarbonationRanges}},
    {"carbmax.dat ending in an infinity", "carbmax.dat", "2 infinity\n", {kCarbonationRanges}},
    {"carbmin.dat ending beyond a float", "carbmin.dat", "1.5 1e39\n", {kCarbonationRanges}},
};

TEST_F(StartupTest, ATableThatDoesNotHoldItsRowsIsReportedAsAMissingOne)
{
    for (const DamagedTableCase& c : kDamagedTables) {
        SCOPED_TRACE(c.what);
        calc::ProgramFolder folder;
        if (c.table) {
            folder.WriteData(c.table, c.bytes);
        } else {
            for (const char* table : fixture::kTextTables) {
                std::string bytes;
                ASSERT_TRUE(testsupport::ReadFileBytes(
                    std::string(gui::DistDir().utf8_str()) + "/data/" + table, bytes));
                folder.WriteData(table, bytes);
            }
        }

        gui::DialogScript boxes;
        EXPECT_TRUE(App().OnInit());
        AppFrame* frame = calc::LastMainWindow();
        ASSERT_NE(frame, nullptr);

        // Each box as its title, a line feed and its message.
        std::vector<std::string> expectedBoxes;
        std::vector<std::string> expectedLog;
        const bool versionRefused = c.refused == std::vector<TableGroup>{kVersionFile};
        if (versionRefused) {
            expectedBoxes = {std::string(kVersionBox) + "\n" + Utf8(kVersionFileBox),
                             std::string(kIrreversibleBox) + "\n" +
                                 Utf8(wxString(L"Il Programma sar\u00e0 terminato"))};
            expectedLog = {kVersionFileLog};
        } else {
            for (const TableGroup group : c.refused) {
                const wxString text = wxString(L"Tabelle non trovate non sar\u00e0 possibile\n") +
                                      kGroupReports[group].box;
                expectedBoxes.push_back(std::string(kTablesBox) + "\n" + Utf8(text));
                expectedLog.push_back(kGroupReports[group].log);
            }
        }
        std::vector<std::string> shownBoxes;
        for (const gui::ShownDialog& box : boxes.Shown()) {
            shownBoxes.push_back(Utf8(box.title + "\n" + box.message));
            EXPECT_TRUE(box.style & wxICON_ERROR);
        }
        EXPECT_EQ(shownBoxes, expectedBoxes);
        std::string log;
        ASSERT_TRUE(folder.ReadLog(log));
        EXPECT_EQ(calc::LogEntries(log), expectedLog);

        if (versionRefused) {
            // As without the version file: the start-up ends, with the failure
            // status (a program that goes on would run its loop here).
            const bool ended = Closed(frame) && !frame->IsShown();
            EXPECT_TRUE(ended);
            if (ended) {
                EXPECT_EQ(App().OnRun(), MainApp::kStartupFailed);
            }
        } else {
            EXPECT_TRUE(frame->IsShown()) << "a table not read does not stop the program";
            // A group refused stores nothing of its files; the others are read.
            for (int group = 0; group < kTableGroups; ++group) {
                const bool refused =
                    std::find(c.refused.begin(), c.refused.end(), group) != c.refused.end();
                EXPECT_EQ(kGroupReports[group].holdsNothing(*frame), refused) << "group " << group;
            }
        }
        // The program keeps its record files open to its end; this process
        // starts it more times than the record manager keeps files open.
        for (const auto handle : kReferenceHandles) {
            if (frame->*handle > 0)
                CloseRecordFile(Isam, frame->*handle);
        }
        calc::DestroyWindows();
    }
}

// --- Ending on a signal -------------------------------------------------------------------

const int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

class SignalTest : public StartupTest
{
protected:
    void TearDown() override
    {
        // The start-up installed the program's handlers in the test process.
        for (const int signal : kEndingSignals)
            std::signal(signal, SIG_DFL);
        StartupTest::TearDown();
    }

    // A plain window of its own, as a page viewer or a print preview is.
    wxFrame* OpenViewer()
    {
        auto* viewer = new wxFrame(nullptr, wxID_ANY, "Tavrolix - Pagina");
        viewer->Show();
        return viewer;
    }

    // A window is gone or about to go.
    template <class T>
    bool Ending(const wxWeakRef<T>& window)
    {
        return !window || wxTheApp->IsScheduledForDestruction(window.get());
    }
};

struct SignalCase
{
    const char* what;
    int signal;
    enum Open { Nothing, Viewer, Dialog, Box } open;
};

const SignalCase kSignals[] = {
    {"SIGTERM", SIGTERM, SignalCase::Nothing},
    {"SIGINT with a page viewer open", SIGINT, SignalCase::Viewer},
    {"SIGHUP with a page viewer open", SIGHUP, SignalCase::Viewer},
    {"SIGTERM while a dialog is shown", SIGTERM, SignalCase::Dialog},
    {"SIGINT while a message box is shown", SIGINT, SignalCase::Box},
};

TEST_F(SignalTest, ASignalEndsTheProgramAsExitDoesOnceNoDialogIsOpen)
{
    for (const SignalCase& c : kSignals) {
        SCOPED_TRACE(c.what);
        calc::ProgramFolder folder;
        // The layouts of this folder only, as a program that starts has them:
        // those of the earlier start-ups' folders, gone now, are not looked at.
        delete wxXmlResource::Set(new wxXmlResource);
        gui::DialogScript boxes;
        wxWeakRef<AppFrame> frame(Start());
        ASSERT_TRUE(frame);
        ASSERT_TRUE(frame->IsShown());
        wxWeakRef<wxFrame> viewer(c.open == SignalCase::Viewer ? OpenViewer() : nullptr);

        if (c.open == SignalCase::Dialog || c.open == SignalCase::Box) {
            // The signal comes while the dialog is shown: the dialog is
            // cancelled, and no window closes under it.
            bool ended = false, frameKept = false;
            boxes.Run([&](wxDialog& dialog) {
                raise(c.signal);
                gui::Flush();
                ended = !dialog.IsModal();
                frameKept = frame && !Closed(frame.get());
            });
            gui::SendCommand(*frame, c.open == SignalCase::Dialog ? AppFrame::ID_MALTO
                                                                  : AppFrame::ID_NUOVA);
            ASSERT_EQ(boxes.Shown().size(), 1u) << "the recipe is not reset after a cancelled question";
            EXPECT_FALSE(boxes.Shown()[0].leftOpen);
            EXPECT_TRUE(ended);
            EXPECT_TRUE(frameKept);
            if (c.open == SignalCase::Dialog) {
                EXPECT_EQ(boxes.Shown()[0].result, wxID_CANCEL);
            }
        } else {
            raise(c.signal);
        }
        gui::Flush();

        EXPECT_TRUE(Ending(frame)) << "the main window is closed";
        if (c.open == SignalCase::Viewer) {
            EXPECT_TRUE(Ending(viewer)) << "a viewer would keep the program running";
        }
        calc::DestroyWindows();
    }
}

TEST_F(SignalTest, ASignalIgnoredAtStartStaysIgnored)
{
    // nohup ignores SIGHUP; a shell ignores SIGINT for a program started in the background.
    for (const int signal : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        std::signal(signal, SIG_IGN);
        calc::ProgramFolder folder;
        gui::DialogScript boxes;
        wxWeakRef<AppFrame> frame(Start());
        ASSERT_TRUE(frame);
        raise(signal);
        gui::Flush();
        EXPECT_TRUE(frame && !Closed(frame.get()) && frame->IsShown());
        std::signal(signal, SIG_DFL);
        calc::DestroyWindows();
    }
}

} // namespace
