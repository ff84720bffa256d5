// A second process for the record manager tests: opens a style file and
// inserts style records with IDs from FIRST on, COUNT of them (0: until it is
// killed). After each insert that returned 0 it writes the number of records
// inserted so far to standard output as a 4-byte integer.
//
//   isam_test_writer PATH FIRST COUNT
//
// Exit status: 0 when done, 100 + the code of a failed open or insert.
#include <cerrno>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "IsamTestSupport.h"

using namespace isamtest;

namespace {

bool Report(int32_t done)
{
    const char* bytes = reinterpret_cast<const char*>(&done);
    size_t left = sizeof done;
    while (left > 0) {
        ssize_t n = write(STDOUT_FILENO, bytes, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    int handle = Open(argv[1], 1);
    if (handle < 1)
        return 100 - handle;
    long first = std::atol(argv[2]);
    long count = std::atol(argv[3]);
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
