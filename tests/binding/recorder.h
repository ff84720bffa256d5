/*
** What the test libraries saw: their loading and unloading and every request
** their isam_udt received. The recorder is a shared library of its own, linked
** by the test programs and by the test libraries, so its record outlives a
** test library that has been unloaded.
*/
#ifndef TAVROLIX_TESTS_BINDING_RECORDER_H
#define TAVROLIX_TESTS_BINDING_RECORDER_H

#include "isam.h"

#ifdef __cplusplus
extern "C" {
#endif

enum RecKind { REC_LOAD = 1, REC_UNLOAD = 2, REC_REQUEST = 3 };

typedef struct RecEvent {
    int kind;
    char library[32];    /* the test library's variant name */
    isam_request request; /* REC_REQUEST: the request as it arrived */
} RecEvent;

/* Record an event; request may be NULL. Events beyond the capacity are dropped
** and counted in rec_dropped(). */
void rec_add(int kind, const char* library, const isam_request* request);
int rec_count(void);
int rec_dropped(void);
/* The event at index (0 to rec_count() - 1), NULL outside that range. */
const RecEvent* rec_event(int index);
void rec_clear(void);

#ifdef __cplusplus
}
#endif

#endif
