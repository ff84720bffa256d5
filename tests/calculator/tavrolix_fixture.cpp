// Writes the fixture data folder into a program folder, for the end-to-end
// tests and the start-up benchmark:  tavrolix_fixture <program folder>
#include <cstdio>

#include "FixtureData.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavrolix_fixture <program folder>\n");
        return 2;
    }
    if (!fixture::WriteDataFolder(argv[1])) {
        std::fprintf(stderr, "tavrolix_fixture: could not write %s/data\n", argv[1]);
        return 1;
    }
    return 0;
}
