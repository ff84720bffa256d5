// The icon resource "A" of each program, as the programs compile it in. Both
// icons declare the same name, so each lives in a source file of its own.
#ifndef TAVROLIX_TESTS_DATA_ICONS_H
#define TAVROLIX_TESTS_DATA_ICONS_H

const char* const* TavrolixIcon();
const char* const* DedezIcon();

#endif
