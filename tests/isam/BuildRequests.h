// The requests that build a new file beside its path, put it in place and
// remove files (isam_udt 63 to 66), in short forms for the tests.
#ifndef TAVROLIX_TESTS_ISAM_BUILDREQUESTS_H
#define TAVROLIX_TESTS_ISAM_BUILDREQUESTS_H

#include <string>
#include <vector>

#include <unistd.h>

#include "IsamTestSupport.h"

namespace isamtest {

// isam_udt 63: the handle of a new file for target, or minus the code.
inline int Build(const std::string& target, const std::string& definition, int mode = 0)
{
    Bytes t(target), d(definition);
    isam_request request = {ISAM_OP_BUILD, 0, t.get(), mode, d.get(), 0, 0};
    const int code = isam_udt(&request);
    return code == ISAM_OK ? request.Word7 : -code;
}

inline int PutInPlace(int handle)
{
    return Request(ISAM_OP_PUT_IN_PLACE, handle);
}

// isam_udt 65 or 66 on a path.
inline int OnPath(int operation, const std::string& path)
{
    Bytes p(path);
    isam_request request = {operation, 0, p.get(), 0, nullptr, 0, 0};
    return isam_udt(&request);
}

// The name of the file that a process builds for a target of this name.
inline std::string BuildName(const std::string& name, pid_t builder = getpid())
{
    return "." + name + "." + std::to_string(builder) + ".salva";
}

// The IDs of the records of the file at path in key-1 order, read by a
// handle of its own; {-code} when it does not open.
inline std::vector<int32_t> FileIds(const std::string& path)
{
    const int handle = Open(path, 2);
    if (handle < 1)
        return {-handle};
    std::vector<int32_t> ids = Ids(Walk(handle, 1));
    Close(handle);
    return ids;
}

} // namespace isamtest

#endif
