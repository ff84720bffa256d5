/* The event record shared by the test libraries and the test programs. */
#include "recorder.h"

#include <string.h>

/* Fixed room for events. The record is a plain static array that no call ever grows. */
#define REC_CAPACITY 256

static RecEvent events[REC_CAPACITY];
static int count;
static int dropped;

void rec_add(int kind, const char* library, const isam_request* request)
{
    /* When full, the event is lost and only counted, so a test can check that rec_dropped() is 0. */
    if (count == REC_CAPACITY) {
        ++dropped;
        return;
    }
    RecEvent* event = &events[count++];
    /* Zeroing first leaves the library name NUL-terminated after strncpy's size-1 copy, and leaves
       a zero request for NULL. */
    memset(event, 0, sizeof *event);
    event->kind = kind;
    if (library != NULL)
        strncpy(event->library, library, sizeof event->library - 1);
    if (request != NULL)
        event->request = *request;
}

int rec_count(void)
{
    return count;
}

int rec_dropped(void)
{
    return dropped;
}

const RecEvent* rec_event(int index)
{
    return index >= 0 && index < count ? &events[index] : NULL;
}

void rec_clear(void)
{
    /* Resets the overflow count as well as the events. */
    count = 0;
    dropped = 0;
}
