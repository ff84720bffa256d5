// A child process of a test (such as the record manager's isam_test_writer),
// with the read end of the pipe on which it reports its progress as 4-byte
// integers.
#ifndef TAVROLIX_TESTS_SUPPORT_CHILDPROCESS_H
#define TAVROLIX_TESTS_SUPPORT_CHILDPROCESS_H

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

class Child
{
public:
    // Starts the program args[0] with the arguments that follow it.
    explicit Child(const std::vector<std::string>& args)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        fd_ = fds[0];
    }
    ~Child()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0)
            close(fd_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0 && fd_ >= 0; }
    // The child's process id while it has not been waited for; -1 after.
    pid_t pid() const { return pid_; }

    // Read reports until one reaches at_least, the pipe ends, or the time is up.
    // Returns the last report read.
    int ReadUntil(int at_least, std::chrono::seconds limit = std::chrono::seconds(60))
    {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (last_ < at_least && !ended_) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd p = {fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            ReadSome();
        }
        return last_;
    }

    // Everything still in the pipe after the child ended.
    int Drain()
    {
        while (!ended_)
            ReadSome();
        return last_;
    }

    void Kill() { kill(pid_, SIGKILL); }

    // The child's wait status.
    int Wait()
    {
        int status = -1;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    void ReadSome()
    {
        char buffer[4096];
        ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            return;
        if (n <= 0) {
            ended_ = true;
            return;
        }
        pending_.append(buffer, static_cast<size_t>(n));
        while (pending_.size() >= 4) {
            std::memcpy(&last_, pending_.data(), 4);
            pending_.erase(0, 4);
        }
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    int32_t last_ = 0;
    bool ended_ = false;
    std::string pending_;
};

// The id of a process that ran, ended and was waited for, so that no process
// runs under it (until the system gives the id again); -1 when none started.
inline pid_t EndedProcessId()
{
    Child ended({"/bin/true"});
    if (!ended.started())
        return -1;
    const pid_t id = ended.pid();
    ended.Wait();
    return id;
}

} // namespace testsupport

#endif
