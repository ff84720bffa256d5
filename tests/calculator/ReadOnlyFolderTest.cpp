// Tavrolix started from a program folder that the user cannot write (a
// program installed read-only, read-only media): it starts without a box,
// looks ingredients up in its reference files and calculates; the start-up
// log cannot be written there, which is silent, and a recipe saved into the
// folder gets the save-failure box and leaves nothing.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "CalculatorFixture.h"
#include "GuiHarness.h"
#include "MainApp.h"
#include "RecipeWindow.h"
#include "RecordFiles.h"
#include "RecordText.h"
#include "ReferenceRecords.h"
#include "UnprivilegedRun.h"

namespace
{
// The harness makes the application a MainApp; its start-up hook is run by the test.
gui::AppFactory g_factory([] { return new MainApp; });

// Takes every write permission from a folder tree, or gives the owner's back.
void SetWritable(const std::string& root, bool writable)
{
    namespace fs = std::filesystem;
    const fs::perm_options how = writable ? fs::perm_options::add : fs::perm_options::remove;
    const fs::perms write = writable ? fs::perms::owner_write
                                     : fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (writable)
        fs::permissions(root, write, how);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        fs::permissions(entry.path(), write, how);
    if (!writable)
        fs::permissions(root, write, how);
}

// The first record ID of an open reference file.
int32_t FirstId(int handle)
{
    int32_t id = 0;
    WalkRecords(Isam, handle, kReferenceKeyID, [&](const ByteString& record) {
        id = record.Int(0);
        return true;
    });
    return id;
}
} // namespace

TEST(ReadOnlyProgramFolder, TavrolixStartsLooksIngredientsUpAndCalculates)
{
    CHECK_AS_UNPRIVILEGED_USER(std::string(gui::DistDir().utf8_str()));

    gui::TempDir dir;
    const wxString program = dir.File("programma");
    ASSERT_TRUE(gui::CopyTree(wxString::FromUTF8(
                                  testsupport::ProgramFolderForChecks(std::string(gui::DistDir().utf8_str()))),
                              program));
    const std::string folder(program.utf8_str());
    std::remove((folder + "/run.err").c_str());
    SetWritable(folder, false);
    ASSERT_NE(access(folder.c_str(), W_OK), 0) << "the folder must be read-only for this user";
    ASSERT_NE(access((folder + "/data").c_str(), W_OK), 0);
    {
        gui::ScopedCwd cwd(program);
        gui::DialogScript boxes;
        ASSERT_TRUE(static_cast<MainApp&>(*wxTheApp).OnInit());
        AppFrame* frame = calc::LastMainWindow();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(boxes.Shown().empty()) << "first box: " << (boxes.Shown().empty() ? std::string()
                                                                 : calc::Utf8(boxes.Shown()[0].message));
        EXPECT_TRUE(frame->IsShown());
        for (int32_t handle : {frame->db_luppoli, frame->db_lieviti, frame->db_malti, frame->db_zuccheri,
                               frame->db_lagers, frame->db_ales, frame->db_ibridi, frame->db_usdefsti})
            EXPECT_GT(handle, 0);
        EXPECT_FALSE(wxFileName::FileExists(program + "/run.err")) << "the log cannot be made here";

        // Ingredients looked up by number and by name.
        const int32_t hop = FirstId(frame->db_luppoli), malt = FirstId(frame->db_malti),
                      yeast = FirstId(frame->db_lieviti);
        float alpha_min = 0, alpha_max = 0;
        EXPECT_EQ(frame->lup_data(&hop, 1, 0, &alpha_min, &alpha_max), 1);
        EXPECT_GT(alpha_max, 0.0f);
        wxString name;
        ASSERT_EQ(frame->malti_data(&malt, 1, 2, frame->db_malti, &name, nullptr), 1);
        int32_t found = 0;
        EXPECT_EQ(frame->malti_data(std::string(ToCp1252(name)).c_str(), 2, 1, frame->db_malti, &found,
                                    nullptr),
                  1);
        EXPECT_EQ(found, malt);

        // And a recipe of them calculated in full.
        frame->luppolo_id[0] = hop;
        frame->luppolo_grammi[0] = 30.0;
        frame->luppolo_alfa[0] = (alpha_min + alpha_max) / 2;
        frame->luppolo_minuti[0] = 60;
        frame->n_luppoli = 1;
        frame->malto_id[0] = malt;
        frame->malto_kg[0] = 4.5;
        frame->malto_efficienza[0] = 75.0;
        frame->n_malti = 1;
        frame->lievito_id = yeast;
        frame->co2_volumi = 2.4f;
        frame->zucchero_fermentabile = 95.0f;
        {
            calc::ResultsCapture capture(*frame);
            calc::SendCommand(*frame, AppFrame::ID_CALCOLA);
            EXPECT_NE(capture.Last().find("Alcool in % volume"), std::string::npos) << capture.Last();
            EXPECT_EQ(capture.Sequence(), std::vector<std::string>{"risultati"});
        }
        EXPECT_GT(frame->og, 1000.0f);
        EXPECT_GT(frame->abv, 0.0f);

        // A recipe saved into the folder: the failure box, nothing written.
        gui::DialogScript saving;
        {
            gui::FileDialogScript files({program + "/ricetta.qzx"});
            calc::SendCommand(*frame, AppFrame::ID_SALVA);
        }
        ASSERT_EQ(saving.Shown().size(), 1u);
        EXPECT_EQ(saving.Shown()[0].message, "Errore nel Salvataggio");
        EXPECT_FALSE(wxFileName::FileExists(program + "/ricetta.qzx"));
        calc::DestroyWindows();
    }
    SetWritable(folder, true);
}
