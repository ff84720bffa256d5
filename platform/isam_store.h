/*
** One record file as an SQLite database (internal to the record manager).
**
** A isam_store is one SQLite connection to one record file, with the file's
** definition and the prepared statements of that connection. It knows nothing
** of handles, walks or the calling convention of the entries: isam.c does.
** Every function returns 0 or a result code of the binding's table; no
** statement is left running when a function returns, except the one whose row
** isam_store_fetch hands out, which isam_store_release resets.
*/
#ifndef TAVROLIX_PLATFORM_ISAM_STORE_H
#define TAVROLIX_PLATFORM_ISAM_STORE_H

#include <sqlite3.h>
#include <sys/types.h>

#include "isam.h"
#include "isam_def.h"

/* The row queries. Those of a key return the key's value with the record. */
enum isam_query {
    ISAM_Q_FIRST,   /* first in key order (and those after it) */
    ISAM_Q_LAST,    /* last in key order */
    ISAM_Q_NEXT,    /* first after (value, number) in key order (and after it) */
    ISAM_Q_PREV,    /* last before (value, number) */
    ISAM_Q_EQ,      /* first whose key equals value */
    ISAM_Q_GE,      /* first whose key is value or greater */
    ISAM_Q_GT,      /* first whose key is greater than value */
    ISAM_Q_LT,      /* last whose key is less than value */
    ISAM_Q_AT,      /* the record that number records precede in key order */
    ISAM_Q_ROWID,   /* the record at address number, with its key */
    ISAM_Q_KEYED_COUNT,
    /* physical (address) order; the key argument is ignored */
    ISAM_Q_P_FIRST = ISAM_Q_KEYED_COUNT,
    ISAM_Q_P_LAST,
    ISAM_Q_P_NEXT,  /* first with an address above number */
    ISAM_Q_P_PREV,  /* last with an address below number */
    ISAM_Q_P_GET,   /* the record at address number */
    ISAM_Q_COUNT
};

/* A key value: an integer or bytes. */
typedef struct isam_value {
    int is_int;
    sqlite3_int64 i;
    const void* bytes;
    int length;
} isam_value;

/* One record as a query returns it; valid until isam_store_release. */
typedef struct isam_row {
    sqlite3_int64 address;     /* the record's rowid, never reused in a file */
    const unsigned char* data;
    int length;
    isam_value key;             /* the key's value (keyed queries only) */
} isam_row;

/* A file as the system knows it (device and inode); none when inode is 0. */
typedef struct isam_file_id {
    dev_t device;
    ino_t inode;
} isam_file_id;

/* The lock that this process holds on a record file while it has the file
   open (isam_store.c says what it guards). */
typedef struct isam_guard isam_guard;

typedef struct isam_store {
    sqlite3* db;
    isam_def def;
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
    int read_only;             /* the connection cannot write (file or folder read-only) */
    int timeout_ms;            /* how long a writer waits for the file's write lock */
    sqlite3_int64 highest_insert; /* the highest address an insert of the open
                                     transaction took; 0 when none did */
    isam_guard* guard;         /* held from before the connection until after it */
} isam_store;

/*
** Tell whether the file at path is one of our record files, from its first
** bytes and its size, without SQLite. Return 0 (ours, head sound), 1 (not
** ours: not an SQLite file of ours, empty, a directory, not a regular file),
** 7 (ours but damaged or truncated), or 2, 32, 46 when it cannot be read.
*/
int isam_store_identify(const char* path);

/*
** A path as the library works with it: absolute, every symbolic link on the
** way followed as the system's own open follows it, a closing '/' kept
** (malloc'd; NULL when memory runs out). The files that SQLite keeps beside
** a record file are named after this path, whatever path reached the file.
** A path that cannot be resolved so (too long, the root) comes back as it
** was, a relative one with "./" before it.
*/
char* isam_store_full_path(const char* path);

/*
** Open a record file; 0 and *store filled, or a code (store left closed).
** exclusive keeps every other connection, of this process or another, from
** reading or writing the file until the store is closed: those wait up to
** their time-out and give 99.
*/
int isam_store_open(const char* path, int timeout_ms, int exclusive, isam_store* store);

/* Close; a closed or never opened store is accepted. */
void isam_store_close(isam_store* store);

/*
** Create an empty record file with the definition. An existing record file of
** ours is emptied and given the new definition in one transaction; any other
** existing file is replaced by a file made complete under a temporary name,
** as isam_store_put_in_place puts one in place, and *replaced then tells
** which file was taken from the path (inode 0: none). replace 0 refuses an
** existing path with 31.
*/
int isam_store_create(const char* path, const isam_def* def, int replace, int timeout_ms,
                      isam_file_id* replaced);

/*
** Remove the record file at path and the files the library keeps beside it:
** SQLite's log, shared-memory file and journal, and what creates of the path
** left that died on the way. Those that are not there are no failure; a
** file that cannot be removed gives the code of the failure (the record file
** first: when it stays, so do the files beside it). 1 when path holds a file
** that is not a record file, or a folder; 99 while another process keeps the
** file open past the time-out. *removed tells which file was removed.
*/
int isam_store_remove(const char* path, int timeout_ms, isam_file_id* removed);

/*
** A new record file for path built beside it, under a hidden name of the
** same folder that carries the id of this process: ".NAME.PID.salva" for
** "FOLDER/NAME" and the first build, ".NAME.PID-N.salva" for the Nth that
** stands at the same time (malloc'd; NULL when memory runs out). One rename
** on one file system puts it in place.
*/
char* isam_store_building_path(const char* path, int n);

/*
** Create the empty record file of a build at built (isam_store_building_path),
** over whatever an earlier build of this process left there.
*/
int isam_store_create_build(const char* built, const isam_def* def);

/* Remove what a build at built leaves: the file and every file beside it. */
void isam_store_remove_build(const char* built);

/*
** Put the record file of the build held by store (opened exclusive) in place
** of whatever stands at path, with one rename, the store still holding it:
** path holds its old contents or the whole new file, whatever happens
** meanwhile, also to the process. An old record file there first takes its
** log in, with no other process having it open (the guard; 99 when one keeps
** it open past the time-out); the files beside the old file move aside, and
** come back when the rename fails. Return 0; 2 when the new file cannot
** take its own log in, or path names a folder; the code of what failed (2,
** 46, 99); *replaced tells which file was taken from the path (inode 0:
** none). Nothing at path changes on failure, and the build stays.
*/
int isam_store_put_in_place(isam_store* store, const char* path, int timeout_ms,
                            isam_file_id* replaced);

/*
** Remove what the builds for path left behind when their process died
** before it put the file in place or removed it: the files named as
** isam_store_building_path names them for a process that no longer runs,
** and the files beside them. The builds of running processes, this one
** included, and every other file stay. A folder that cannot be read is no
** failure.
*/
void isam_store_remove_abandoned_builds(const char* path);

/*
** Look whether the file was replaced since the definition was loaded; if so,
** load the new definition (epoch moves on). *changed tells which.
*/
int isam_store_refresh(isam_store* store, int* changed);

/*
** Run a row query and describe its first row in *row (valid until the next
** call on the store). ISAM_Q_FIRST and ISAM_Q_NEXT return up to limit rows,
** the others one; isam_store_more steps to the next row of the same query.
** Return 0, 9 when no (more) rows come, or a code. isam_store_release resets
** the query; every other function of the store does so too.
*/
int isam_store_fetch(isam_store* store, enum isam_query query, int key, const isam_value* value,
                    sqlite3_int64 number, int limit, isam_row* row);
int isam_store_more(isam_store* store, enum isam_query query, int key, isam_row* row);
void isam_store_release(isam_store* store);

/* The number of records before (value, address) in key order, plus one;
   key 0 counts in address order. */
int isam_store_rank(isam_store* store, int key, const isam_value* value, sqlite3_int64 address,
                   sqlite3_int64* rank);

int isam_store_insert(isam_store* store, const unsigned char* record, size_t length);
/* 22 when no record is at the address any more. */
int isam_store_update(isam_store* store, sqlite3_int64 address, const unsigned char* record,
                     size_t length);
int isam_store_delete(isam_store* store, sqlite3_int64 address);
int isam_store_count(isam_store* store, sqlite3_int64* count);
int isam_store_size(isam_store* store, sqlite3_int64* bytes);
int isam_store_flush(isam_store* store);
int isam_store_integrity(isam_store* store);
int isam_store_rebuild(isam_store* store);
int isam_store_checkpoint(isam_store* store);

/*
** Transactions. Begin takes the file's write lock (waiting up to the
** time-out for other writers: 99) and holds it until commit or rollback; 46
** on a connection that cannot write. Commit, on success, folds the log into
** the file (isam_store_fold); a commit that fails rolls back and returns its
** code. Rollback undoes the changes but not the addresses that the undone
** inserts took: the file records them as given, so that no insert takes one
** again. Rollback with no transaction open does nothing else and returns 0.
** isam_store_in_transaction tells whether one is open (SQLite may end one
** itself after a failed change, for example a full disk).
*/
int isam_store_begin(isam_store* store);
int isam_store_commit(isam_store* store);
int isam_store_rollback(isam_store* store);
int isam_store_in_transaction(const isam_store* store);

/*
** Copy what the log holds into the main file, as far as no reader of another
** connection still needs it, without waiting; nothing on a connection that
** cannot write or inside a transaction.
*/
void isam_store_fold(isam_store* store);
void isam_store_set_timeout(isam_store* store, int timeout_ms);

#endif
