// Dedez on a style file in a folder that the user cannot write (a program
// installed read-only, read-only media): the file opens and lists, and a
// save reports in the console that it wrote nothing, leaving the file and
// the folder as they were.
#include <filesystem>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "DedezFixture.h"
#include "UnprivilegedRun.h"

using namespace dedez_test;

namespace
{
std::set<std::string> FolderEntries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

wxString StatusLine(const char* label, int code)
{
    return wxString::Format("%s[%d] %s\n", label, code, CIsam::GetResult(code));
}

class DedezReadOnlyFolder : public DedezFrameTest
{
};
} // namespace

TEST_F(DedezReadOnlyFolder, AStyleFileOpensAndListsAndTheSaveReportsItsFailure)
{
    CHECK_AS_UNPRIVILEGED_USER(std::string(gui::DistDir().utf8_str()));

    const std::string folder = std::string(dir.File("programma").utf8_str());
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const wxString path = wxString::FromUTF8((folder + "/Stili.dat").c_str());
    std::vector<StyleRecord> styles;
    for (int id = 1; id <= 12; ++id)
        styles.push_back(MakeStyle(id, "Lager", wxString::Format("Stile %02d", id).utf8_str()));
    ASSERT_TRUE(WriteStyleFile(path, styles));
    const std::set<std::string> entries = FolderEntries(folder);
    ASSERT_EQ(entries, std::set<std::string>{"Stili.dat"});
    chmod(path.utf8_str(), 0444);
    chmod(folder.c_str(), 0555);
    ASSERT_NE(access(folder.c_str(), W_OK), 0) << "the folder must be read-only for this user";

    OpenFile(path);
    EXPECT_EQ(NewConsole(), "Stili.dat\n" + StatusLine("Stato Apertura file : ", 0));
    Choose(AppFrame::ID_VISUALIZZA);
    EXPECT_EQ(NewConsole(), "Inizio Visualizzazione\nFine Dei Dati\n");
    ASSERT_EQ(GridIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    frame->grid->SetCellValue(0, 0, "100");
    Choose(AppFrame::ID_SALVA);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].title, "Info");
    EXPECT_EQ(NewConsole(), StatusLine("Lettura Numero di Record : ", 0) +
                                StatusLine("Stato Salvataggio : ", ISAM_FILE_ACCESS_DENIED));
    EXPECT_EQ(ReadIds(path), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(FolderEntries(folder), entries);

    CloseFile();
    chmod(folder.c_str(), 0755);
}
