/* The values that the test libraries answer with, shared with the tests. */
#ifndef TAVROLIX_TESTS_BINDING_FAKE_ISAM_H
#define TAVROLIX_TESTS_BINDING_FAKE_ISAM_H

/* Word 7 of a version request that succeeded: version 3.14. */
#define FAKE_MANAGER_VERSION ((3 << 16) | 14)
/* Word 7 that isam_udt writes into any other request. */
#define FAKE_WRITTEN_BACK 4242
/* The first three numbers of a test library's file version. */
#define FAKE_FILE_MAJOR 2
#define FAKE_FILE_MINOR 5
#define FAKE_FILE_PATCH 7

#endif
