// Dedez on a style file that the user cannot write, in a folder that the
// user cannot write either (a program installed read-only, read-only media)
// or can: the file opens and lists, and a save reports in the console and in
// a box that it wrote nothing, leaving the file and the folder as they were.
#include <filesystem>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "DedezFixture.h"
#include "TempFolder.h"
#include "UnprivilegedRun.h"

using namespace dedez_test;

namespace
{
using testsupport::FolderEntries;

wxString StatusLine(const char* label, int code)
{
    return wxString::Format("%s[%d] %s\n", label, code, CIsam::GetResult(code));
}

class DedezReadOnlyFolder : public DedezFrameTest
{
};

struct ReadOnlyCase
{
    const char* what;
    bool folderReadOnly; // the file is read-only in every case
};

const ReadOnlyCase kReadOnly[] = {
    {"a read-only file in a read-only folder", true},
    {"a read-only file in a folder the user can write", false},
};

const wchar_t kReadOnlyBox[] =
    L"Salvataggio non riuscito: il file non \u00e8 stato modificato.\n"
    L"Il file non si pu\u00f2 scrivere: \u00e8 di sola lettura, o lo \u00e8 la sua cartella.\n"
    L"[46] Access to file denied";
} // namespace

TEST_F(DedezReadOnlyFolder, AStyleFileOpensAndListsAndTheSaveReportsItsFailure)
{
    CHECK_AS_UNPRIVILEGED_USER(std::string(gui::DistDir().utf8_str()));

    for (const ReadOnlyCase& c : kReadOnly) {
        SCOPED_TRACE(c.what);
        const std::string folder = std::string(dir.File(c.folderReadOnly ? "programma" : "mia").utf8_str());
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        const wxString path = wxString::FromUTF8((folder + "/Stili.dat").c_str());
        std::vector<StyleRecord> styles;
        for (int id = 1; id <= 12; ++id)
            styles.push_back(MakeStyle(id, "Lager", wxString::Format("Stile %02d", id).utf8_str()));
        ASSERT_TRUE(WriteStyleFile(path, styles));
        const std::set<std::string> entries = FolderEntries(folder);
        ASSERT_EQ(entries, std::set<std::string>{"Stili.dat"});
        chmod(path.utf8_str(), 0444);
        if (c.folderReadOnly) {
            chmod(folder.c_str(), 0555);
            ASSERT_NE(access(folder.c_str(), W_OK), 0) << "the folder must be read-only for this user";
        }
        ASSERT_NE(access(path.utf8_str(), W_OK), 0) << "the file must be read-only for this user";

        dialogs.Clear();
        NewConsole();
        OpenFile(path);
        EXPECT_EQ(NewConsole(), "Stili.dat\n" + StatusLine("Stato Apertura file : ", 0));
        Choose(AppFrame::ID_VISUALIZZA);
        EXPECT_EQ(NewConsole(), "Inizio Visualizzazione\nFine Dei Dati\n");
        ASSERT_EQ(GridIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

        frame->grid->SetCellValue(0, 0, "100");
        Choose(AppFrame::ID_SALVA);
        EXPECT_EQ(NewConsole(), StatusLine("Lettura Numero di Record : ", 0) +
                                    StatusLine("Stato Salvataggio : ", ISAM_FILE_ACCESS_DENIED));
        // The "Info" box before the write, then the box of the write that failed.
        ASSERT_EQ(dialogs.Shown().size(), 2u);
        EXPECT_EQ(dialogs.Shown()[0].title, "Info");
        EXPECT_EQ(dialogs.Shown()[1].title, "Errore");
        EXPECT_EQ(std::string(dialogs.Shown()[1].message.utf8_str()),
                  std::string(wxString(kReadOnlyBox).utf8_str()));
        EXPECT_EQ(ReadIds(path), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        // Where the user can write, the record manager keeps its log beside
        // the open file; a read-only folder gains nothing.
        if (c.folderReadOnly) {
            EXPECT_EQ(FolderEntries(folder), entries);
        }

        CloseFile();
        chmod(folder.c_str(), 0755);
    }
}
