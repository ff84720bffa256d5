// Tests of what a user sees who cannot write a folder (a program installed
// read-only, read-only media). File permissions do not bind the superuser:
// a test that runs as the superuser (as CI does) runs itself again, in a
// child process, as the user nobody, from copies that nobody can read of
// the test program and of the program folder, with the X display's
// authority. Any other user runs the checks itself.
//
// In the test body, first:
//     CHECK_AS_UNPRIVILEGED_USER(programFolder);
// then the checks, with ProgramFolderForChecks(programFolder) as the folder.
#ifndef TAVROLIX_TESTS_SUPPORT_UNPRIVILEGEDRUN_H
#define TAVROLIX_TESTS_SUPPORT_UNPRIVILEGEDRUN_H

#include <string>

#include <gtest/gtest.h>

namespace testsupport
{

struct UnprivilegedRun
{
    enum Outcome
    {
        RunHere,    // this process is bound by file permissions: check here
        RanInChild, // the test ran again as nobody; status is its exit status
        CannotDrop, // the superuser could not take the user nobody
    };
    Outcome outcome = RunHere;
    int status = 0;
};

// Runs the current test again as the user nobody when this process is the
// superuser, with a copy of programFolder (which holds libisam.so).
UnprivilegedRun RunAsUnprivilegedUser(const std::string& programFolder);

// The program folder the checks read: the copy made for the child process,
// or builtFolder itself.
std::string ProgramFolderForChecks(const std::string& builtFolder);

} // namespace testsupport

#define CHECK_AS_UNPRIVILEGED_USER(programFolder)                                                  \
    do {                                                                                           \
        const testsupport::UnprivilegedRun run_ = testsupport::RunAsUnprivilegedUser(programFolder); \
        if (run_.outcome == testsupport::UnprivilegedRun::CannotDrop) {                            \
            GTEST_SKIP() << "the superuser cannot take the user nobody to check file permissions"; \
        }                                                                                          \
        if (run_.outcome == testsupport::UnprivilegedRun::RanInChild) {                            \
            EXPECT_EQ(run_.status, 0) << "the checks as the user nobody (output above)";          \
            return;                                                                                \
        }                                                                                          \
    } while (0)

#endif
