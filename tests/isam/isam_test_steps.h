/* The file-system steps of isam_test_writer (isam_test_steps.c). */
#ifndef TAVROLIX_TESTS_ISAM_TEST_STEPS_H
#define TAVROLIX_TESTS_ISAM_TEST_STEPS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Count the steps from now on, and stand still at step stop (0: never). */
void isam_test_count_steps(long stop);
/* The steps counted so far. */
int isam_test_steps(void);
/* Write a report on standard output, one 4-byte integer: 1 when written. */
int isam_test_report(int32_t value);

#ifdef __cplusplus
}
#endif

#endif
