// A second process that holds a style file open the way the main program
// does: it opens the file at start, keeps the handle, and walks the records
// in ID order whenever it is asked.
//
//   style_holder LIBRARY FILE
//
// Prints "open HANDLE" (or "fail CODE") and then, for every line "walk" read
// on standard input, "ids" followed by the IDs in key-1 order. "begin" begins
// a transaction on the handle and holds it, as a program in the middle of its
// own save does ("begun CODE"); "end" rolls it back ("ended"). "quit" closes
// the file and ends.
#include <iostream>
#include <memory>
#include <string>

#include "RecordFiles.h"
#include "StyleRecord.h"

namespace
{
void Walk(CIsam& isam, int handle)
{
    std::string line = "ids";
    WalkRecords(isam, handle, kStyleKeyID, [&](const ByteString& record) {
        line += " " + std::to_string(record.Int(offsetof(StyleRecord, ID)));
        return false;
    });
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
    const int handle = OpenRecordFile(isam, argv[2], 1);
    if (handle <= 0) {
        std::cout << "fail " << -handle << std::endl;
        return 1;
    }
    std::cout << "open " << handle << std::endl;
    Walk(isam, handle);

    std::string command;
    std::unique_ptr<RecordTransaction> transaction;
    while (std::getline(std::cin, command)) {
        if (command == "walk") {
            Walk(isam, handle);
        } else if (command == "begin") {
            transaction.reset(new RecordTransaction(isam, handle));
            std::cout << "begun " << transaction->Begun() << std::endl;
        } else if (command == "end") {
            transaction.reset();
            std::cout << "ended" << std::endl;
        } else if (command == "quit") {
            break;
        }
    }
    transaction.reset();
    CloseRecordFile(isam, handle);
    return 0;
}
