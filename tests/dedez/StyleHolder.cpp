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

#include "Tsunami.h"

namespace
{
void Walk(CTsunami& trm, int handle)
{
    std::string line = "ids";
    int key = 1;
    for (BSTR record = trm.trm_GetFirst(&handle, &key); record; record = trm.trm_GetNext(&handle)) {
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
    CTsunami trm(argv[1]);
    if (!trm.APIReady()) {
        std::cout << "fail library" << std::endl;
        return 1;
    }
    BSTR path = SysAllocStringByteLen(argv[2], static_cast<unsigned>(std::strlen(argv[2])));
    int mode = 1;
    const int handle = trm.trm_Open(&path, &mode);
    SysFreeString(path);
    if (handle <= 0) {
        std::cout << "fail " << -handle << std::endl;
        return 1;
    }
    std::cout << "open " << handle << std::endl;
    Walk(trm, handle);

    std::string command;
    while (std::getline(std::cin, command)) {
        if (command == "walk") {
            Walk(trm, handle);
        } else if (command == "quit") {
            break;
        }
    }
    int closing = handle;
    trm.trm_Close(&closing);
    return 0;
}
