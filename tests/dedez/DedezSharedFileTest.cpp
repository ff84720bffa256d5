// Dedez saving a style file that another handle holds open, in this process
// and in a second one standing for the main program: the save neither fails
// nor waits, the holder's next walk sees the new records, and the main file
// alone, copied while the holder has it open, holds them all. A second
// process in the middle of its own save makes the save fail, with its box.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DedezFixture.h"
#include "RecordFiles.h"

// Declared so posix_spawn can hand the holder this process's environment unchanged.
extern char** environ;

using namespace dedez_test;

namespace
{
// The holder program in a child process, spoken to through two pipes.
class Holder
{
public:
    // Spawns the holder with two arguments, the record manager's library path and the file, and
    // links its standard input and output to two pipes. If a pipe cannot be made it returns early
    // with m_pid still -1, so Started() reports false.
    explicit Holder(const wxString& file)
    {
        // With SIGPIPE ignored, writing to a holder that has exited makes write fail instead of
        // ending the whole test process.
        signal(SIGPIPE, SIG_IGN);
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child reads its commands from the read end of toChild on descriptor 0 and writes its
        // replies into fromChild on descriptor 1.
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        // The child must not keep the write end of its own input pipe open. Otherwise it never
        // sees end of input when the parent closes m_in.
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        const std::string program = STYLE_HOLDER_PATH;
        const std::string library = ISAM_LIBRARY_PATH;
        const std::string path = file.utf8_str().data();
        // posix_spawn takes non-const char pointers, hence the casts. The strings stay alive until
        // the call returns.
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(library.c_str()),
                        const_cast<char*>(path.c_str()), nullptr};
        // A failed spawn leaves m_pid unspecified, so it is set to -1 here to keep Started() and
        // the destructor consistent.
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes the ends it handed over. If fromChild[1] stayed open here, read on
        // m_out would never return 0 after the holder exits.
        close(toChild[0]);
        close(fromChild[1]);
        m_in = toChild[1];
        m_out = fromChild[0];
    }
    // Sends "quit" and closes the holder's input, then waits up to 5 s. A holder that has not
    // exited by then is killed and reaped so that no zombie remains. m_out is closed last so the
    // holder can still write while it quits.
    ~Holder()
    {
        if (m_in >= 0) {
            Send("quit");
            close(m_in);
        }
        if (m_pid > 0) {
            int status = 0;
            if (!WaitFor(&status, 5000)) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
            }
        }
        if (m_out >= 0)
            close(m_out);
    }

    bool Started() const { return m_pid > 0; }

    void Send(const std::string& line)
    {
        // A holder that died is seen by the missing reply.
        const std::string text = line + "\n";
        const ssize_t written = write(m_in, text.data(), text.size());
        (void)written;
    }

    // The next line the holder prints; empty after timeoutMs without one.
    std::string ReadLine(int timeoutMs = 10000)
    {
        // Bytes past the first newline stay in m_buffer for the next call. For example, if one
        // read brings "open x\nids 1 2 3\n", the first call returns "open x" and the second
        // returns "ids 1 2 3" without reading again.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (true) {
            const size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            // The time left is recomputed on each pass, so several partial reads together never
            // wait longer than timeoutMs.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return std::string();
            pollfd fd{m_out, POLLIN, 0};
            // A poll timeout or error gives an empty line. A partial line stays in m_buffer.
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0)
                return std::string();
            char chunk[256];
            const ssize_t got = read(m_out, chunk, sizeof chunk);
            // End of file (the holder exited) or a read error also gives an empty line.
            if (got <= 0)
                return std::string();
            m_buffer.append(chunk, static_cast<size_t>(got));
        }
    }

private:
    // Checks the child every 20 ms without blocking. Only the sleeps are counted, so 5000 ms means
    // up to 250 checks, and the real wait can be somewhat longer.
    bool WaitFor(int* status, int timeoutMs)
    {
        for (int waited = 0; waited < timeoutMs; waited += 20) {
            if (waitpid(m_pid, status, WNOHANG) == m_pid)
                return true;
            usleep(20000);
        }
        return false;
    }

    // -1 means not started or not open. The destructor skips every step whose value is still -1.
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_buffer;
};

class DedezSharedFile : public DedezFrameTest
{
protected:
    // Lists the file, replaces the grid's rows by styles 101 to 104 and
    // saves; returns the seconds the save took.
    double ReplaceAndSave()
    {
        // The file is listed first so that the grid is set up from it. Then all of its rows are
        // dropped, so only the four new rows are saved.
        Choose(AppFrame::ID_VISUALIZZA);
        wxGrid* grid = frame->grid;
        grid->DeleteRows(0, grid->GetNumberRows());
        for (int i = 0; i < 4; ++i) {
            // Each add command appends one empty row, which SetRow then fills with the 14 cells of
            // style 101 + i.
            Choose(AppFrame::ID_AGGIUNGI);
            SetRow(i, {wxString::Format("%d", 101 + i), "Ale", wxString::Format("Nuovo %d", i),
                       "1040", "1050", "1008", "1012", "4", "5", "20", "30", "3", "8", "Medio"});
        }
        // Console text from opening and listing is discarded, so the caller compares only the
        // save's own lines.
        NewConsole();
        // Only the save command is timed. Callers require under 5 s, which shows that the save did
        // not wait for the other handle.
        const auto start = std::chrono::steady_clock::now();
        Choose(AppFrame::ID_SALVA);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // IDs 1 to 3. A holder opening this file reports "ids 1 2 3".
    std::vector<StyleRecord> ThreeStyles()
    {
        return {MakeStyle(1, "Lager", "Pils"), MakeStyle(2, "Lager", "Bock"),
                MakeStyle(3, "Ale", "Stout")};
    }
};

// A successful save of the four rows writes one count line, then one insert line per row: 1 + 4 =
// 5 lines.
const wxString kSavedLines =
    "Lettura Numero di Record : [0] Successful\n" + [] {
        wxString lines;
        for (int i = 0; i < 4; ++i)
            lines += "Stato Inserimento : [0] Successful\n";
        return lines;
    }();
} // namespace

TEST_F(DedezSharedFile, ASecondProcessHoldingTheFileSeesTheSavedRecords)
{
    const wxString path = dir.File("Ales.dat");
    ASSERT_TRUE(WriteStyleFile(path, ThreeStyles()));
    Holder holder(path);
    ASSERT_TRUE(holder.Started());
    const std::string opened = holder.ReadLine();
    // rfind at position 0 tests only the "open " prefix. The rest of the line is not checked.
    ASSERT_EQ(opened.rfind("open ", 0), 0u) << opened;
    EXPECT_EQ(holder.ReadLine(), "ids 1 2 3");

    OpenFile(path);
    const double seconds = ReplaceAndSave();
    EXPECT_EQ(NewConsole(), kSavedLines);
    EXPECT_LT(seconds, 5.0);

    // The holder walks again through the handle it opened before the save.
    holder.Send("walk");
    EXPECT_EQ(holder.ReadLine(), "ids 101 102 103 104");
    EXPECT_EQ(ReadIds(path), (std::vector<int>{101, 102, 103, 104}));
}

TEST_F(DedezSharedFile, AnotherHandleInThisProcessDoesNotBlockTheSave)
{
    const wxString path = dir.File("Ales.dat");
    ASSERT_TRUE(WriteStyleFile(path, ThreeStyles()));
    // A handle that, like the main program's, stays open, here in the middle of a walk.
    int other = OpenRecordFile(Isam, std::string(path.utf8_str()), 1);
    ASSERT_GT(other, 0);
    // The callback returns true, which stops the walk after its first record and leaves this
    // handle in the middle of a walk. The walk at the end of this test returns false and collects
    // all four records.
    WalkRecords(Isam, other, kStyleKeyID, [](const ByteString&) { return true; });

    OpenFile(path);
    const double seconds = ReplaceAndSave();
    EXPECT_EQ(NewConsole(), kSavedLines);
    EXPECT_LT(seconds, 5.0);

    std::vector<int> seen;
    WalkRecords(Isam, other, kStyleKeyID, [&](const ByteString& record) {
        // Records of any other length are skipped instead of being read as a StyleRecord.
        if (record.Length() == sizeof(StyleRecord))
            seen.push_back(record.As<StyleRecord>().ID);
        return false;
    });
    EXPECT_EQ(seen, (std::vector<int>{101, 102, 103, 104}));
    CloseRecordFile(Isam, other);
}

namespace
{
// Makes the record manager of this process wait at most seconds for a file
// that another process is writing, while it lives; then the usual time again.
class ScopedTimeOut
{
public:
    explicit ScopedTimeOut(int seconds) { Set(seconds); }
    ~ScopedTimeOut() { Set(kUsualSeconds); }

private:
    // The destructor restores this fixed value. It does not read back whatever value was set
    // before.
    static constexpr int kUsualSeconds = 5;
    static void Set(int seconds)
    {
        // The exported entry is called as a function that takes its seconds by pointer.
        reinterpret_cast<int (*)(int*)>(Isam.isam_TimeOut)(&seconds);
    }
};
} // namespace

TEST_F(DedezSharedFile, ASecondProcessInTheMiddleOfItsOwnSaveMakesTheSaveFailWithABox)
{
    const wxString path = dir.File("Ales.dat");
    ASSERT_TRUE(WriteStyleFile(path, ThreeStyles()));
    Holder holder(path);
    ASSERT_TRUE(holder.Started());
    ASSERT_EQ(holder.ReadLine().rfind("open ", 0), 0u);
    ASSERT_EQ(holder.ReadLine(), "ids 1 2 3");
    // The holder starts its own save and reports "begun 0" once it is in progress.
    holder.Send("begin");
    ASSERT_EQ(holder.ReadLine(), "begun 0");

    // Declared before OpenFile so the short wait covers the save. It is restored when the test
    // ends, after CloseFile.
    ScopedTimeOut shortWait(1);
    OpenFile(path);
    // Cleared after opening, so only the save's two boxes are counted.
    dialogs.Clear();
    ReplaceAndSave();
    // No insert line follows the count line, so no row was written before the time-out.
    EXPECT_EQ(NewConsole(), "Lettura Numero di Record : [0] Successful\n"
                            "Stato Salvataggio : [99] Time-out\n");
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown()[0].title, "Info");
    EXPECT_EQ(dialogs.Shown()[1].title, "Errore");
    EXPECT_EQ(std::string(dialogs.Shown()[1].message.utf8_str()),
              std::string(wxString(L"Salvataggio non riuscito: il file non \u00e8 stato modificato.\n"
                                   L"Il file \u00e8 in uso: un altro programma (per esempio un altro "
                                   L"Dedez) lo sta modificando. Riprovare pi\u00f9 tardi.\n"
                                   L"[99] Time-out")
                              .utf8_str()));
    EXPECT_TRUE(dialogs.Shown()[1].style & wxICON_ERROR);

    // The holder finishes its own save. Its next walk and a fresh read both still show the three
    // old styles.
    holder.Send("end");
    ASSERT_EQ(holder.ReadLine(), "ended");
    holder.Send("walk");
    EXPECT_EQ(holder.ReadLine(), "ids 1 2 3");
    EXPECT_EQ(ReadIds(path), (std::vector<int>{1, 2, 3}));
    CloseFile();
}

namespace
{
// The IDs of a copy of the main file alone, taken now, without the log or
// anything else beside it.
std::vector<int> IdsOfACopyOfTheMainFile(const wxString& path, const wxString& folder)
{
    // The old copy is removed first because copy_file with default options fails when the target
    // exists, and the loop runs three times in the same folder.
    const std::string copy = std::string(folder.utf8_str()) + "/copia.dat";
    std::filesystem::remove(copy);
    std::filesystem::copy_file(std::string(path.utf8_str()), copy);
    return ReadIds(wxString::FromUTF8(copy.c_str()));
}

struct HolderCase
{
    const char* what;
    bool inAnotherProcess;
    // Used only when inAnotherProcess is false. The second-process case leaves it at 0.
    int mode; // of a handle in this process
};

const HolderCase kHolders[] = {
    {"a second process with the file open in mode 1", true, 0},
    {"a style file's handle of this process (mode 1)", false, 1},
    {"a reference file's handle of this process (mode 2)", false, 2},
};
} // namespace

TEST_F(DedezSharedFile, ACopyOfTheMainFileAloneHoldsEverySavedRecord)
{
    // Each case rewrites Ales.dat with the three styles, and CloseFile at the end of each pass
    // lets the next OpenFile start afresh.
    for (const HolderCase& c : kHolders) {
        SCOPED_TRACE(c.what);
        const wxString path = dir.File("Ales.dat");
        ASSERT_TRUE(WriteStyleFile(path, ThreeStyles()));
        std::unique_ptr<Holder> holder;
        int handle = 0;
        if (c.inAnotherProcess) {
            holder.reset(new Holder(path));
            ASSERT_TRUE(holder->Started());
            ASSERT_EQ(holder->ReadLine().rfind("open ", 0), 0u);
            ASSERT_EQ(holder->ReadLine(), "ids 1 2 3");
        } else {
            handle = OpenRecordFile(Isam, std::string(path.utf8_str()), c.mode);
            ASSERT_GT(handle, 0);
            // The callback returns false, so this walk visits every record before the save.
            WalkRecords(Isam, handle, kStyleKeyID, [](const ByteString&) { return false; });
        }

        OpenFile(path);
        ReplaceAndSave();
        EXPECT_EQ(NewConsole(), kSavedLines);
        // The copy is taken while the holder or the handle is still open, before the branch below
        // releases it.
        EXPECT_EQ(IdsOfACopyOfTheMainFile(path, dir.Path()), (std::vector<int>{101, 102, 103, 104}));

        if (holder) {
            holder->Send("walk");
            EXPECT_EQ(holder->ReadLine(), "ids 101 102 103 104");
        } else {
            CloseRecordFile(Isam, handle);
        }
        CloseFile();
    }
}
