// Checks of a record manager test run as a user whom file permissions bind:
// in a child process that takes the user nobody when this one is the
// superuser (as in CI), else as this user.
#ifndef TAVROLIX_TESTS_ISAM_ASUNPRIVILEGEDUSER_H
#define TAVROLIX_TESTS_ISAM_ASUNPRIVILEGEDUSER_H

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace isamtest {

constexpr uid_t kNobody = 65534;
constexpr int kCannotDrop = 77;    // the child could not become an unprivileged user
constexpr int kCannotReach = 78;   // the user cannot reach the test's folder

// Run checks (gtest assertions) in a child process as a user whom file
// permissions bind; return its exit status: 0 when every check passed.
inline int AsUnprivilegedUser(const std::string& folder, const std::function<void()>& checks)
{
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0
            && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(kCannotDrop);
        if (access(folder.c_str(), R_OK | X_OK) != 0)
            _exit(kCannotReach);
        checks();
        std::fflush(stdout);
        // No destructor runs here: nothing of this process's state is undone.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

#define RUN_AS_UNPRIVILEGED_USER(folder, checks)                                            \
    do {                                                                                    \
        int status_ = isamtest::AsUnprivilegedUser(folder, checks);                         \
        if (status_ == isamtest::kCannotDrop) {                                             \
            GTEST_SKIP() << "cannot take the user nobody to check file permissions";        \
        }                                                                                   \
        if (status_ == isamtest::kCannotReach) {                                            \
            GTEST_SKIP() << "the user nobody cannot reach the temporary folder " << folder; \
        }                                                                                   \
        EXPECT_EQ(status_, 0) << "checks as an unprivileged user";                          \
    } while (0)

} // namespace isamtest

#endif
