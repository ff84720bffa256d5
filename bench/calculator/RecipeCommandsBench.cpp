// Tavrolix's calculate-all command, a save and an open, the two reports, the
// print preview and the help window, of a recipe with 30 rows in each
// ingredient list, over the shipped reference files of the build's program
// folder; and the residual CO2 of the largest temperature that the
// carbonation commands may be given. Run by hand under an X server:
//   xvfb-run -a bench/calculator/recipe_commands_bench
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/toplevel.h>
#include <wx/menu.h>
#include <wx/print.h>

#include "BrewFormulas.h"
#include "GuiHarness.h"
#include "HtmlPage.h"
#include "RecipeWindow.h"
#include "RecordFiles.h"
#include "ReferenceRecords.h"

namespace
{
constexpr int kRows = 30;
constexpr int kRuns = 25;

struct Figures
{
    double min_ms, median_ms, max_ms;
};

template <class Step>
Figures Measure(Step step, int runs = kRuns)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        step();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2], times.back()};
}

// The IDs of the first records of a reference file, in ID order.
std::vector<int32_t> FirstIds(int handle, size_t count)
{
    std::vector<int32_t> ids;
    if (count == 0)
        return ids;
    WalkRecords(Isam, handle, kReferenceKeyID, [&](const ByteString& record) {
        ids.push_back(record.Int(0));
        return ids.size() == count;
    });
    return ids;
}

void Print(const char* what, const Figures& figures)
{
    std::printf("%-34s min %6.2f ms  median %6.2f ms  max %6.2f ms\n", what,
                figures.min_ms, figures.median_ms, figures.max_ms);
}

// Fills the recipe with kRows rows in each list from the open reference files,
// a yeast and priming sugar; false when a file holds no record.
bool FillThirtyRows(AppFrame* frame)
{
    const std::vector<int32_t> hops = FirstIds(frame->db_luppoli, kRows);
    const std::vector<int32_t> malts = FirstIds(frame->db_malti, kRows);
    const std::vector<int32_t> sugars = FirstIds(frame->db_zuccheri, kRows);
    const std::vector<int32_t> yeasts = FirstIds(frame->db_lieviti, 1);
    if (hops.empty() || malts.empty() || sugars.empty() || yeasts.empty())
        return false;

    // The files may hold fewer records than rows: IDs come round again.
    for (int i = 0; i < kRows; ++i) {
        frame->luppolo_id[i] = hops[i % hops.size()];
        frame->luppolo_grammi[i] = 1.0 + i * 0.5;
        frame->luppolo_alfa[i] = 4.5;
        frame->luppolo_minuti[i] = 60 - 2 * i;
        frame->malto_id[i] = malts[i % malts.size()];
        frame->malto_kg[i] = 0.2;
        frame->malto_efficienza[i] = 75.0;
        frame->zucchero_id[i] = sugars[i % sugars.size()];
        frame->zucchero_kg[i] = 0.02;
    }
    frame->n_luppoli = frame->n_malti = frame->n_zuccheri = kRows;
    frame->lievito_id = yeasts[0];
    frame->co2_volumi = 2.4f;
    frame->zucchero_fermentabile = 95.0f;
    return true;
}

// A main window over a copy of the build's program folder, its reference files
// open and the recipe filled with kRows rows in each list.
class RecipeCommandsBench : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Isam.APIReady());
        program = dir.File("program");
        ASSERT_TRUE(gui::CopyTree(gui::DistDir(), program)) << "build the program folder first";
        cwd.reset(new gui::ScopedCwd(program));
        // The layouts of the build's own folder, which outlives every test: the
        // toolkit reads a loaded layout file again when it looks a dialog up.
        calc::LoadLayoutsOnce(gui::DistDir());
        RegisterPictureReaders(); // as the start-up does, for the help's pictures
        frame = new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340));
        files.reset(new calc::OpenReferenceFiles(*frame));
        ASSERT_TRUE(files->AllOpen());
        ASSERT_TRUE(FillThirtyRows(frame));
    }

    void TearDown() override
    {
        files.reset();
        if (frame)
            frame->Destroy();
        gui::Flush();
    }

    gui::TempDir dir;
    wxString program;
    std::unique_ptr<gui::ScopedCwd> cwd;
    AppFrame* frame = nullptr;
    std::unique_ptr<calc::OpenReferenceFiles> files;
};
} // namespace

TEST_F(RecipeCommandsBench, CalculateAllSaveAndOpenThirtyRowsOfEachList)
{
    calc::ResultsCapture capture(*frame);
    const Figures calculate = Measure([&] {
        frame->fg = 0.0f; // every run estimates the FG again
        calc::SendCommand(*frame, AppFrame::ID_CALCOLA);
    });
    ASSERT_EQ(capture.Listings().size(), static_cast<size_t>(kRuns));
    EXPECT_NE(capture.Last().find("Alcool in % volume"), std::string::npos)
        << "a complete listing: " << capture.Last();

    // The commands as a whole, with their file dialog: the toolkit's native
    // dialog is made even when a script answers it.
    const wxString path = dir.File("trenta.qzx");
    const Figures save = Measure([&] {
        gui::FileDialogScript dialog({path});
        calc::SendCommand(*frame, AppFrame::ID_SALVA);
    });
    const std::vector<SaveRecord> records = calc::ReadRecipeFile(std::string(path.utf8_str()));
    EXPECT_EQ(records.size(), static_cast<size_t>(19 + 3 * kRows));

    const Figures open = Measure([&] {
        frame->init();
        gui::FileDialogScript dialog({path});
        calc::SendCommand(*frame, AppFrame::ID_APRI);
    });
    EXPECT_EQ(frame->n_luppoli + frame->n_malti + frame->n_zuccheri, 3 * kRows);
    EXPECT_EQ(capture.Shown().size(), static_cast<size_t>(kRuns)) << "no box but the results";

    // What the save does once the path is chosen: over a recipe file, its
    // records replaced in one transaction; to a new path, a file built
    // beside it and renamed into place.
    const Figures save_over = Measure([&] { EXPECT_TRUE(frame->salva_file(path)); });
    int fresh = 0;
    const Figures save_new = Measure([&] {
        EXPECT_TRUE(frame->salva_file(dir.File(wxString::Format("nuova%d.qzx", fresh++))));
    });
    EXPECT_EQ(calc::ReadRecipeFile(std::string(path.utf8_str())).size(), records.size());

    const Figures open_file = Measure([&] {
        frame->init();
        const int handle = frame->apri_savefile(path);
        EXPECT_EQ(frame->apri_file(handle), 0);
        frame->chiudi_savefile(handle);
    });
    EXPECT_EQ(frame->n_luppoli + frame->n_malti + frame->n_zuccheri, 3 * kRows);
    const Figures dialog_alone = Measure([&] {
        wxFileDialog dialog(frame, "Salva la ricetta su file", "", "trenta", "*.qzx",
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    });

    std::printf("recipe rows: %d hops, %d malts, %d sugars (%zu records); %d runs each\n",
                kRows, kRows, kRows, records.size(), kRuns);
    Print("calculate all (results window)", calculate);
    Print("save: over the recipe file", save_over);
    Print("save: to a new path", save_new);
    Print("open: the recipe file", open_file);
    Print("save: whole command", save);
    Print("open: whole command", open);
    Print("the toolkit's file dialog alone", dialog_alone);
    std::printf("target: calculate all, save and open each under 20 ms; the save's file "
                "work under 5 ms\n");
}

TEST_F(RecipeCommandsBench, ReportsPreviewAndHelpOfThirtyRowsOfEachList)
{
    calc::ResultsCapture capture(*frame);
    calc::SendCommand(*frame, AppFrame::ID_CALCOLA);

    size_t print_bytes = 0;
    const Figures print_report = Measure([&] {
        const wxString path = frame->CreaHtml();
        print_bytes = wxFileName::GetSize(path).GetValue();
        wxRemoveFile(path);
    });
    const wxString page = dir.File("trenta.html");
    const Figures web_page = Measure([&] { EXPECT_TRUE(frame->CreaHtmlPub(page)); });
    const size_t web_bytes = wxFileName::GetSize(page).GetValue();

    // From the command to the preview window shown and painted.
    const auto previews = [] {
        int shown = 0;
        for (wxWindow* window : wxTopLevelWindows)
            if (wxDynamicCast(window, wxPreviewFrame) && window->IsShown() &&
                !window->IsBeingDeleted())
                ++shown;
        return shown;
    };
    const Figures preview = Measure(
        [&] {
            const int before = previews();
            calc::SendCommand(*frame, AppFrame::ID_ANTEPRIMA_STAMPA);
            gui::Flush();
            EXPECT_EQ(previews(), before + 1);
        },
        5);
    for (wxWindow* window : wxTopLevelWindows)
        if (wxDynamicCast(window, wxPreviewFrame))
            window->Destroy();
    gui::Flush();

    // From the command to the help window shown at the book's contents.
    const Figures help = Measure(
        [&] {
            calc::SendCommand(*frame, AppFrame::ID_HELP);
            gui::Flush();
            EXPECT_TRUE(frame->help_aiuto && frame->help_aiuto->GetFrame() &&
                        frame->help_aiuto->GetFrame()->IsShown());
        },
        5);
    EXPECT_EQ(capture.Shown().size(), 1u) << "no box but the results";

    std::printf("recipe rows: %d hops, %d malts, %d sugars; reports %zu and %zu bytes\n",
                kRows, kRows, kRows, print_bytes, web_bytes);
    Print("print report (CreaHtml)", print_report);
    Print("web page (CreaHtmlPub)", web_page);
    Print("preview: command to window shown", preview);
    Print("help: command to window shown", help);
    std::printf("target: each report under 20 ms, the preview within 500 ms, the help "
                "window within 1 s\n");
}

// The residual CO2 is a recurrence over the degrees of the temperature; it
// settles on its limit after some thousands of steps and stops there, so the
// largest temperature (a carbonation field holds any whole number) costs
// those steps and not billions.
TEST(FormulaBench, ResidualCo2AtTheLargestTemperature)
{
    constexpr int kCalls = 1000;
    volatile double sink = 0.0;
    const Figures usual = Measure([&] {
        for (int call = 0; call < kCalls; ++call)
            sink = sink + brew::residual_co2_volumes(20);
    });
    const Figures largest = Measure([&] {
        for (int call = 0; call < kCalls; ++call)
            sink = sink + brew::residual_co2_volumes(INT_MAX);
    });
    std::printf("residual CO2: %d calls a run, %d runs each\n", kCalls, kRuns);
    Print("residual CO2 at 20 C", usual);
    Print("residual CO2 at INT_MAX C", largest);
    std::printf("one call at INT_MAX C: %.2f us, %.0f times one at 20 C (medians)\n",
                largest.median_ms * 1000.0 / kCalls, largest.median_ms / usual.median_ms);
}
