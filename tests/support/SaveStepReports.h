// In a child process of the save kill tests (SaveKillPoints.h): the steps of
// a save, reported through stand-ins for a binding's entries as 4-byte
// counts on a file descriptor: 1 once the transaction has begun, one per
// deletion and per insert, one before the commit and one after it. The
// process stands still at the chosen step until it is killed.
#ifndef TAVROLIX_TESTS_SUPPORT_SAVESTEPREPORTS_H
#define TAVROLIX_TESTS_SUPPORT_SAVESTEPREPORTS_H

#include <cstdint>
#include <utility>

#include <unistd.h>

#include "Isam.h"

namespace testsupport
{

namespace reports
{
struct State
{
    int fd = -1;
    int step = 0;
    int stop = 0;
    int (*insert)(int*, BSTR*) = nullptr;
    int (*remove)(int*) = nullptr;
    int (*request)(isam_request*) = nullptr;
};

inline State& Current()
{
    static State state;
    return state;
}
} // namespace reports

// Makes standard output the channel of the reports alone: what else would be
// printed there goes to standard error. Returns the reports' descriptor.
inline int TakeStandardOutputForReports()
{
    const int reports = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    return reports;
}

// Reports the next step; one that cannot be reported ends the process.
inline void ReportSaveStep()
{
    reports::State& state = reports::Current();
    const int32_t step = ++state.step;
    if (write(state.fd, &step, sizeof step) != static_cast<ssize_t>(sizeof step))
        _exit(5);
    while (state.step == state.stop)
        pause();
}

namespace reports
{
inline int Insert(int* handle, BSTR* record)
{
    const int result = Current().insert(handle, record);
    ReportSaveStep();
    return result;
}

inline int Delete(int* handle)
{
    const int result = Current().remove(handle);
    ReportSaveStep();
    return result;
}

inline int Request(isam_request* request)
{
    const int operation = request->OpCode;
    if (operation == ISAM_OP_COMMIT)
        ReportSaveStep();
    const int result = Current().request(request);
    if ((operation == ISAM_OP_BEGIN && result == ISAM_OK) || operation == ISAM_OP_COMMIT)
        ReportSaveStep();
    return result;
}
} // namespace reports

// From now on, the binding's inserts, deletions and transactions report
// their steps on fd; the process stands still at step stop (never when 0).
inline void ReportSaveSteps(CIsam& binding, int fd, int stop)
{
    reports::State& state = reports::Current();
    state.fd = fd;
    state.stop = stop;
    state.insert = std::exchange(binding.isam_Insert, reports::Insert);
    state.remove = std::exchange(binding.isam_Delete, reports::Delete);
    state.request = reinterpret_cast<int (*)(isam_request*)>(
        std::exchange(binding.isam_udt, reinterpret_cast<void*>(reports::Request)));
}

} // namespace testsupport

#endif
