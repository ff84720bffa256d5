/*
** One record file as an SQLite database (internal to the record manager).
**
** A trm_store is one SQLite connection to one record file, with the file's
** definition and the prepared statements of that connection. It knows nothing
** of handles, walks or the calling convention of the entries: trm.c does.
** Every function returns 0 or a result code of the binding's table; no
** statement is left running when a function returns, except the one whose row
** trm_store_fetch hands out, which trm_store_release resets.
*/
#ifndef TAVROLIX_PLATFORM_TRM_STORE_H
#define TAVROLIX_PLATFORM_TRM_STORE_H

#include <sqlite3.h>
#include <sys/types.h>

#include "trm_def.h"

/* Result codes used by the library. */
enum {
    TRM_OK = 0,
    TRM_NOT_OURS = 1,
    TRM_IO_ERROR = 2,
    TRM_NOT_OPEN = 3,
    TRM_KEY_NOT_FOUND = 4,
    TRM_INVALID_KEY = 6,
    TRM_CORRUPT = 7,
    TRM_NO_POSITION = 8,
    TRM_END_OF_FILE = 9,
    TRM_BAD_DEFINITION = 12,
    TRM_BAD_SEGMENT_LENGTH = 14,
    TRM_BAD_RECORD_LENGTH = 20,
    TRM_BAD_ADDRESS = 21,
    TRM_LOST_POSITION = 22,
    TRM_ACCESS_DENIED = 30,
    TRM_FILE_EXISTS = 31,
    TRM_NO_FILE_HANDLES = 32,
    TRM_MAX_FILES_OPEN = 33,
    TRM_ACCELERATE_DENIED = 40,
    TRM_ACCELERATE_CACHE = 41,
    TRM_FILE_ACCESS_DENIED = 46,
    TRM_TIMEOUT = 99
};

/* The row queries. Those of a key return the key's value with the record. */
enum trm_query {
    TRM_Q_FIRST,   /* first in key order (and those after it) */
    TRM_Q_LAST,    /* last in key order */
    TRM_Q_NEXT,    /* first after (value, number) in key order (and after it) */
    TRM_Q_PREV,    /* last before (value, number) */
    TRM_Q_EQ,      /* first whose key equals value */
    TRM_Q_GE,      /* first whose key is value or greater */
    TRM_Q_GT,      /* first whose key is greater than value */
    TRM_Q_LT,      /* last whose key is less than value */
    TRM_Q_AT,      /* the record that number records precede in key order */
    TRM_Q_ROWID,   /* the record at address number, with its key */
    TRM_Q_KEYED_COUNT,
    /* physical (address) order; the key argument is ignored */
    TRM_Q_P_FIRST = TRM_Q_KEYED_COUNT,
    TRM_Q_P_LAST,
    TRM_Q_P_NEXT,  /* first with an address above number */
    TRM_Q_P_PREV,  /* last with an address below number */
    TRM_Q_P_GET,   /* the record at address number */
    TRM_Q_COUNT
};

/* A key value: an integer or bytes. */
typedef struct trm_value {
    int is_int;
    sqlite3_int64 i;
    const void* bytes;
    int length;
} trm_value;

/* One record as a query returns it; valid until trm_store_release. */
typedef struct trm_row {
    sqlite3_int64 address;     /* the record's rowid, never reused in a file */
    const unsigned char* data;
    int length;
    trm_value key;             /* the key's value (keyed queries only) */
} trm_row;

typedef struct trm_store {
    sqlite3* db;
    trm_def def;
    sqlite3_int64 generation;  /* changes whenever create replaces the file */
    sqlite3_int64 format_version;
    unsigned int epoch;        /* counts the definitions this connection loaded */
    unsigned int data_version; /* SQLite's change counter when the generation was read */
    dev_t device;
    ino_t inode;
    sqlite3_stmt** statements; /* keyed queries, then the fixed statements */
    unsigned char* key_buffer; /* the joined key values of one insert or update */
    unsigned char* indexes;    /* [k]: this connection tried to make key k's index */
    sqlite3_stmt* active;      /* the statement whose row is handed out */
} trm_store;

/*
** Tell whether the file at path is one of our record files, from its first
** bytes and its size, without SQLite. Return 0 (ours, head sound), 1 (not
** ours: not an SQLite file of ours, empty, a directory, not a regular file),
** 7 (ours but damaged or truncated), or 2, 32, 46 when it cannot be read.
*/
int trm_store_identify(const char* path);

/* Open a record file; 0 and *store filled, or a code (store left closed). */
int trm_store_open(const char* path, int timeout_ms, trm_store* store);

/* Close; a closed or never opened store is accepted. */
void trm_store_close(trm_store* store);

/*
** Create an empty record file with the definition. An existing record file of
** ours is emptied and given the new definition in one transaction; any other
** existing file is replaced by a file made complete under a temporary name.
** replace 0 refuses an existing path with 31.
*/
int trm_store_create(const char* path, const trm_def* def, int replace, int timeout_ms);

/*
** Look whether the file was replaced since the definition was loaded; if so,
** load the new definition (epoch moves on). *changed tells which.
*/
int trm_store_refresh(trm_store* store, int* changed);

/*
** Run a row query and describe its first row in *row (valid until the next
** call on the store). TRM_Q_FIRST and TRM_Q_NEXT return up to limit rows,
** the others one; trm_store_more steps to the next row of the same query.
** Return 0, 9 when no (more) rows come, or a code. trm_store_release resets
** the query; every other function of the store does so too.
*/
int trm_store_fetch(trm_store* store, enum trm_query query, int key, const trm_value* value,
                    sqlite3_int64 number, int limit, trm_row* row);
int trm_store_more(trm_store* store, enum trm_query query, int key, trm_row* row);
void trm_store_release(trm_store* store);

/* The number of records before (value, address) in key order, plus one;
   key 0 counts in address order. */
int trm_store_rank(trm_store* store, int key, const trm_value* value, sqlite3_int64 address,
                   sqlite3_int64* rank);

int trm_store_insert(trm_store* store, const unsigned char* record, size_t length);
/* 22 when no record is at the address any more. */
int trm_store_update(trm_store* store, sqlite3_int64 address, const unsigned char* record,
                     size_t length);
int trm_store_delete(trm_store* store, sqlite3_int64 address);
int trm_store_count(trm_store* store, sqlite3_int64* count);
int trm_store_size(trm_store* store, sqlite3_int64* bytes);
int trm_store_flush(trm_store* store);
int trm_store_integrity(trm_store* store);
int trm_store_rebuild(trm_store* store);
int trm_store_checkpoint(trm_store* store);
void trm_store_set_timeout(trm_store* store, int timeout_ms);

#endif
