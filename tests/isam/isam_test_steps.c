/*
** The file-system steps of isam_test_writer: its own definitions of the calls
** by which the record manager and SQLite change files on disk (rename, link,
** unlink, ftruncate, fsync, fdatasync) take the place of the C library's for
** the whole process (the program exports them). While steps are counted,
** each call is one step; at the chosen step the process reports its number
** on standard output, as a 4-byte integer, and waits there to be killed,
** before the call is made.
*/
#define _GNU_SOURCE
#include "isam_test_steps.h"

#include <dlfcn.h>
#include <errno.h>
#include <stdint.h>
#include <sys/types.h>
#include <unistd.h>

static int counting;
static long stop_at;
static int32_t steps;

void isam_test_count_steps(long stop)
{
    counting = 1;
    stop_at = stop;
}

int isam_test_steps(void)
{
    return steps;
}

int isam_test_report(int32_t value)
{
    const char* bytes = (const char*)&value;
    size_t left = sizeof value;
    while (left > 0) {
        ssize_t n = write(STDOUT_FILENO, bytes, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        bytes += n;
        left -= (size_t)n;
    }
    return 1;
}

static void step(void)
{
    if (!counting)
        return;
    if (++steps == stop_at) {
        isam_test_report(steps);
        for (;;)
            pause();
    }
}

/* The C library's own definition of a call. */
static void* real(const char* name)
{
    return dlsym(RTLD_NEXT, name);
}

int rename(const char* from, const char* to)
{
    step();
    return ((int (*)(const char*, const char*))real("rename"))(from, to);
}

int link(const char* from, const char* to)
{
    step();
    return ((int (*)(const char*, const char*))real("link"))(from, to);
}

int unlink(const char* path)
{
    step();
    return ((int (*)(const char*))real("unlink"))(path);
}

int ftruncate(int fd, off_t length)
{
    step();
    return ((int (*)(int, off_t))real("ftruncate"))(fd, length);
}

int fsync(int fd)
{
    step();
    return ((int (*)(int))real("fsync"))(fd);
}

int fdatasync(int fd)
{
    step();
    return ((int (*)(int))real("fdatasync"))(fd);
}
