// The checks of a test as the user nobody.
#include "UnprivilegedRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"

namespace testsupport
{
namespace
{
namespace fs = std::filesystem;

// Reruns the current gtest test as the user nobody when this process is the superuser. It stages
// copies of the running executable and of the program folder in a temporary folder and opens them
// for reading. It then forks; the child drops groups, group and user, and execs the copy filtered
// to this one test. The parent waits and turns the child's end into an UnprivilegedRun.
// ProgramFolderForChecks lets the rerun find its copy through an environment variable that only
// the child gets.
const uid_t kNobody = 65534;
// The child exits with this status when it cannot drop its privileges, and the parent reads it as
// CannotDrop, so a rerun test that itself exits with 77 is counted the same way.
const int kCannotDrop = 77;
// Tells the child process where its copy of the program folder is.
const char kFolderVariable[] = "TAVROLIX_TEST_PROGRAM_FOLDER";

// Everything under root readable by all, folders and programs searchable.
void OpenToAll(const fs::path& root)
{
    std::error_code ignored;
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec,
                    ignored);
    // Bits are only added, so no owner permission is taken away; a file counts as a program when
    // its owner may execute it.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root, ignored)) {
        const bool searchable = entry.is_directory(ignored) ||
                                (entry.status(ignored).permissions() & fs::perms::owner_exec) != fs::perms::none;
        fs::permissions(entry.path(),
                        fs::perms::group_read | fs::perms::others_read |
                            (searchable ? fs::perms::group_exec | fs::perms::others_exec : fs::perms::none),
                        fs::perm_options::add, ignored);
    }
}
} // namespace

UnprivilegedRun RunAsUnprivilegedUser(const std::string& programFolder)
{
    UnprivilegedRun run;
    // A process that is not the superuser is already bound by file permissions and runs the checks
    // itself, with outcome RunHere.
    if (geteuid() != 0)
        return run;

    // The stage outlives the child because waitpid comes before the return; its destructor then
    // removes every copy.
    TempFolder stage("unprivileged");
    const fs::path root = stage.Path();
    const std::string program = (root / "test").string();
    const std::string folder = (root / "programma").string();
    const std::string temporary = (root / "tmp").string();
    std::error_code error;
    fs::copy_file("/proc/self/exe", program, error);
    if (!error)
        fs::copy(programFolder, folder, fs::copy_options::recursive, error);
    if (!error)
        fs::create_directory(temporary, error);
    if (error) {
        ADD_FAILURE() << "cannot copy the test for the user nobody: " << error.message();
        run.outcome = UnprivilegedRun::RanInChild;
        run.status = -1;
        return run;
    }
    OpenToAll(root);
    // Sticky and writable by all, so that nobody can create files in the folder it is given as
    // TMPDIR.
    chmod(temporary.c_str(), 01777);
    // The display's authority, in a file only nobody reads.
    std::string authority;
    if (const char* xauthority = std::getenv("XAUTHORITY")) {
        authority = (root / "Xauthority").string();
        fs::copy_file(xauthority, authority, error);
        // If the copy cannot be made nobody's own, the child is not pointed at it and keeps the
        // inherited XAUTHORITY.
        if (chown(authority.c_str(), kNobody, kNobody) != 0 || chmod(authority.c_str(), 0600) != 0)
            authority.clear();
    }

    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    const std::string start = root.string();
    // Flushing before fork keeps buffered output from being written twice, once by each process.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        // setgroups and setgid need the superuser's rights, so they must come before setuid gives
        // those rights up.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(kCannotDrop);
        if (!authority.empty())
            setenv("XAUTHORITY", authority.c_str(), 1);
        setenv("TMPDIR", temporary.c_str(), 1);
        setenv("LD_LIBRARY_PATH", folder.c_str(), 1);
        setenv(kFolderVariable, folder.c_str(), 1);
        // The test's own working directory may be closed to nobody (a build
        // under a private folder): a test that goes back to it would fail.
        if (chdir(start.c_str()) != 0)
            _exit(127);
        execl(program.c_str(), program.c_str(), filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    run.outcome = UnprivilegedRun::RanInChild;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        run.status = -1;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) {
        run.outcome = UnprivilegedRun::CannotDrop;
    } else {
        // A death by signal maps to 128 plus its number, so SIGKILL (9) gives 137 and any abnormal
        // end reads as a nonzero status.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return run;
}

std::string ProgramFolderForChecks(const std::string& builtFolder)
{
    const char* copy = std::getenv(kFolderVariable);
    // Only the rerun child has the variable set; every other run reads builtFolder.
    return copy && *copy ? copy : builtFolder;
}

} // namespace testsupport
