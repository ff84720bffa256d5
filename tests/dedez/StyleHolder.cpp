// A second process that holds a style file open the way the main program
// does: it opens the file at start, keeps the handle, and walks the records
// in ID order whenever it is asked.
//
//   style_holder LIBRARY FILE
//
// Prints "open HANDLE" (or "fail CODE") and then, for every line "walk" read
// on standard input, "ids" followed by the IDs in key-1 order. "quit" closes
// the file and ends.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "Isam.h"

namespace
{
void Walk(CIsam& isam, int handle)
{
    std::string line = "ids";
    int key = 1;
    for (BSTR record = isam.isam_GetFirst(&handle, &key); record; record = isam.isam_GetNext(&handle)) {
        int32_t id = 0;
        if (SysStringByteLen(record) >= sizeof id)
            std::memcpy(&id, record, sizeof id);
        line += " " + std::to_string(id);
        SysFreeString(record);
    }
    std::cout << line << std::endl;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: style_holder LIBRARY FILE\n";
        return 2;
    }
    CIsam isam(argv[1]);
    if (!isam.APIReady()) {
        std::cout << "fail library" << std::endl;
        return 1;
    }
    BSTR path = SysAllocStringByteLen(argv[2], static_cast<unsigned>(std::strlen(argv[2])));
    int mode = 1;
    const int handle = isam.isam_Open(&path, &mode);
    SysFreeString(path);
    if (handle <= 0) {
        std::cout << "fail " << -handle << std::endl;
        return 1;
    }
    std::cout << "open " << handle << std::endl;
    Walk(isam, handle);

    std::string command;
    while (std::getline(std::cin, command)) {
        if (command == "walk") {
            Walk(isam, handle);
        } else if (command == "quit") {
            break;
        }
    }
    int closing = handle;
    isam.isam_Close(&closing);
    return 0;
}
