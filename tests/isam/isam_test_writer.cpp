// A second process for the record manager tests. These kinds of work:
//
//   isam_test_writer PATH FIRST COUNT
//     Opens a style file and inserts style records with IDs from FIRST on,
//     COUNT of them (0: until it is killed). After each insert that returned
//     0 it reports the number of records inserted so far.
//
//   isam_test_writer --save PATH COUNT STOP
//     Saves a style file as the style editor does, in one transaction:
//     begin, count, get-first by key 1, then delete and get-next once per
//     record, then inserts COUNT new records (SavedRecord), commit, close.
//     It reports each step as it is done: 1 begun, 1 + d after d deletes,
//     1 + D + i after i inserts (D deletes in all), then 2 + D + COUNT just
//     before the commit, 3 + D + COUNT after it returned 0, 4 + D + COUNT
//     after the close. With STOP above 0 it stops after reporting step STOP
//     and waits to be killed; with STOP below 0 it ends there (exit status
//     0) without closing or committing anything.
//
//   isam_test_writer --hold PATH FIRST COUNT
//     Opens a style file, inserts COUNT style records with IDs from FIRST on
//     (outside any transaction), reports COUNT and waits to be killed, the
//     file still open.
//
//   isam_test_writer --replace PATH COUNT STOP
//     Builds a new style file for PATH (isam_udt 63), inserts COUNT new
//     records (SavedRecord, IDs from 11) and puts it in place (64), counting
//     the file-system steps of it all (isam_test_steps.c). With STOP above 0
//     it stands still before step STOP, after reporting it; otherwise it
//     reports the number of steps taken at the end.
//
//   isam_test_writer --open PATH SECONDS
//     Opens the file at PATH with a time-out of SECONDS and closes it.
//
// Reports are 4-byte integers on standard output. Exit status: 0 when done,
// 100 + the code of a failed call.
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "IsamTestSupport.h"
#include "isam_test_steps.h"

using namespace isamtest;

namespace {

bool Report(int32_t done)
{
    return isam_test_report(done) != 0;
}

int Hold(const char* path, long first, long count)
{
    int handle = Open(path, 1);
    if (handle < 1)
        return 100 - handle;
    for (long i = 0; i < count; i++) {
        int32_t id = static_cast<int32_t>(first + i);
        int rc = Insert(handle, StyleRecord(id, "Famiglia", "Stile " + std::to_string(id)));
        if (rc != 0)
            return 100 + rc;
    }
    Report(static_cast<int32_t>(count));
    for (;;)
        pause();
}

int Replace(const char* path, long count, long stop)
{
    isam_test_count_steps(stop);
    Bytes target(path), definition(StyleDefinition());
    isam_request build = {ISAM_OP_BUILD, 0, target.get(), 1, definition.get(), 0, 0};
    int rc = isam_udt(&build);
    if (rc != 0)
        return 100 + rc;
    for (long i = 1; i <= count; i++) {
        rc = Insert(build.Word7, SavedRecord(static_cast<int32_t>(10 + i)));
        if (rc != 0)
            return 100 + rc;
    }
    rc = Request(ISAM_OP_PUT_IN_PLACE, build.Word7);
    Report(isam_test_steps());
    return rc == 0 ? 0 : 100 + rc;
}

int OpenAndClose(const char* path, int seconds)
{
    isam_TimeOut(&seconds);
    int handle = Open(path, 1);
    if (handle < 1)
        return 100 - handle;
    Close(handle);
    return 0;
}

int InsertRecords(const char* path, long first, long count)
{
    int handle = Open(path, 1);
    if (handle < 1)
        return 100 - handle;
    for (long i = 0; count == 0 || i < count; i++) {
        int32_t id = static_cast<int32_t>(first + i);
        int rc = Insert(handle, StyleRecord(id, "Famiglia", "Stile " + std::to_string(id)));
        if (rc != 0)
            return 100 + rc;
        if (!Report(static_cast<int32_t>(i + 1)))
            return 3;
    }
    Close(handle);
    return 0;
}

// Reports a step, then stops there when it is the chosen one: waits for the
// kill, or ends the process without closing anything.
bool Step(int32_t step, long stop)
{
    if (!Report(step))
        return false;
    if (stop == step)
        for (;;)
            pause();
    if (stop == -step)
        _exit(0);
    return true;
}

int Save(const char* path, long count, long stop)
{
    int handle = Open(path, 1);
    if (handle < 1)
        return 100 - handle;
    int rc = Request(ISAM_OP_BEGIN, handle);
    if (rc != 0)
        return 100 + rc;
    int32_t step = 1;
    if (!Step(step, stop))
        return 3;
    int records = Count(handle);
    int key = 1;
    BSTR record = isam_GetFirst(&handle, &key);
    for (int i = 0; i < records && record != nullptr; i++) {
        SysFreeString(record);
        rc = Delete(handle);
        if (rc != 0)
            return 100 + rc;
        if (!Step(++step, stop))
            return 3;
        record = isam_GetNext(&handle);
    }
    SysFreeString(record);
    for (long i = 1; i <= count; i++) {
        rc = Insert(handle, SavedRecord(static_cast<int32_t>(i)));
        if (rc != 0)
            return 100 + rc;
        if (!Step(++step, stop))
            return 3;
    }
    if (!Step(++step, stop))
        return 3;
    rc = Request(ISAM_OP_COMMIT, handle);
    if (rc != 0)
        return 100 + rc;
    if (!Step(++step, stop))
        return 3;
    rc = Close(handle);
    if (rc != 0)
        return 100 + rc;
    return Step(++step, stop) ? 0 : 3;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string kind = argc > 1 ? argv[1] : "";
    if (argc == 5 && kind == "--save")
        return Save(argv[2], std::atol(argv[3]), std::atol(argv[4]));
    if (argc == 5 && kind == "--hold")
        return Hold(argv[2], std::atol(argv[3]), std::atol(argv[4]));
    if (argc == 5 && kind == "--replace")
        return Replace(argv[2], std::atol(argv[3]), std::atol(argv[4]));
    if (argc == 4 && kind == "--open")
        return OpenAndClose(argv[2], std::atoi(argv[3]));
    if (argc == 4)
        return InsertRecords(argv[1], std::atol(argv[2]), std::atol(argv[3]));
    return 2;
}
