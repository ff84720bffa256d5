/*
** The record manager library libisam.so: handles, walks and the 40 entries.
**
** Design notes
** ------------
** File layout. A record file is one SQLite database (isam_store.c):
**   - the header's application id is "ISM1" (0x49534D31), so that a file is
**     known as ours from its first 100 bytes, before SQLite opens it;
**   - table isam_meta(name, value): "format" = "ISAM record file", "version" =
**     0x10000 (format 1.0), "definition" = the definition's bytes as given to
**     isam_Create, "generation" = a number that grows whenever create replaces
**     the file's contents;
**   - table records(id INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB, k1 .. kN):
**     data is the record byte for byte, kN the value of key N, and one index
**     per key, records_kN ON records(kN), created when the key is first
**     walked. Column names are made from numbers.
**
** Indexes. Each index costs every insert, update and delete (WAL frames and
** writes), and the programs walk only a few keys of a file, so a file is
** made without them. The first query of a connection that needs a key's
** order (a get of that key, a key position, set-key-path) runs CREATE INDEX
** IF NOT EXISTS for it, once; from then on writes maintain it. Another
** connection or process may make it first: IF NOT EXISTS, and SQLite
** prepares the statements of the others again when the schema changes.
** Making it takes the file's write lock without waiting: while another
** connection holds the lock (a transaction), a later query tries again, so
** that no reader waits for a writer. When it cannot be made (a read-only
** file, the lock held) the query answers the same from a scan and sort,
** only slower.
** Files made with every index keep them. Create over one of our files drops
** the records table, and with it the old definition's indexes.
**
** Key order. A key of one segment with flags 0x0F is a signed 32-bit
** little-endian integer, stored as an SQLite integer: numeric order. Any
** other one-segment key is its bytes as a blob: memcmp order. A key of several
** segments is its segments' bytes joined, in segment order, as one blob; an
** integer segment inside it is written big-endian with the sign bit flipped,
** so that it too sorts numerically. Every key admits duplicates; equal values
** come in insertion order, because SQLite orders index entries by rowid after
** the key and rowids only grow (AUTOINCREMENT, carried over a replace and
** kept by a rollback: see Transactions).
**
** Walks. A handle holds its current order (a key, or address order for the
** step entries), its position as (key value, address) of the last record a
** get returned, and whether that record is still current. A get runs one
** cached prepared statement that searches from the position through the
** index, and resets it before the entry returns. A delete removes the current
** record and keeps the position, so the next get-next yields the follower. A
** get that finds nothing (end of file, key not found) leaves position and
** current record as they were. Insert leaves them alone too.
** The current record can go while the handle holds it as current: another
** handle deletes it, a rollback undoes it, create replaces the file. The
** position still stands for the place, so get-next goes on from it; the
** entries that need the record itself (delete, update, set-key-path, the key
** position) look for it at its address, which no later record is given, and
** give 22 when it is not there. A create over the file ends the walk
** instead: order and position belong to the definition they were taken in
** (the epoch), and position_state gives 22 once the handle has the new one.
** Only isam_GetPosition answers from the handle alone: the address.
**
** Read-ahead. Every statement is a read transaction of its own, and opening
** one costs file-lock system calls that dwarf reading a record. So
** isam_GetFirst and isam_GetNext step their statement past the record they
** return, keeping up to a batch of the following records (8 at first, each
** batch twice the last up to 256, at most 256 KB) in the handle; later
** get-next calls hand those out. A write through any handle of this process
** to the same file (counted per file: device and inode) makes the others
** drop their read-ahead; a delete of the current record keeps the deleting
** handle's own, since the records after it are unchanged. What other
** processes write meanwhile reaches a walk when its read-ahead runs out, and
** always reaches the next walk (isam_GetFirst reads afresh).
**
** Modes of isam_Open. 0 (recipe files) and 1 (style files): reading and
** writing. 2 (ingredient files): reading only; insert, update, delete and
** begin give 30. Any other mode gives 30. A file that the system lets us read
** but not write opens in every mode; its writes give 46. Modes of
** isam_Create: 1 replaces an existing file, 0 refuses it with 31, any other
** gives 30.
**
** Read-only folders. SQLite reads a file in WAL mode through a
** shared-memory file (-shm) beside it, and makes one when it is missing: in
** a folder we cannot write (installed read-only, read-only media) it cannot.
** So an open that fails there for want of it looks at the log: with no -wal
** beside the file, or an empty one, the file alone holds every committed
** record and is opened as an immutable database (no lock, no log, no -shm).
** A -wal with content and its -shm (left by a crash before the folder became
** read-only) are read by SQLite itself, read-only, as usual. A -wal with
** content but no -shm that we can read gives 46: reading the file alone
** would give records that are out of date. Writes through such a handle,
** and begin, give 46. The limit: an immutable handle does not follow
** changes that another process (one allowed to write the folder) makes to
** the file later; those are not supported and may read wrongly or give 7.
**
** Durability. Files are in WAL mode with synchronous=NORMAL and every insert,
** update and delete outside a transaction is a transaction of its own: once
** it returned 0, its change is in the log and survives the end of the
** process, a killed one too (a power failure may lose the last changes;
** isam_Flush syncs them).
**
** Transactions. Begin (isam_udt 60) opens a transaction on the handle's
** connection and takes the file's write lock at once, as BEGIN IMMEDIATE
** would; the lock is held until commit (61) or rollback (62), so the
** transaction never meets a change made by another connection after it
** began, and its reads and writes are those of one snapshot. Inside it the
** handle's changes are those of the connection: its own walks see them at
** once, every other connection (handle or process) reads the file as
** committed before the begin, and all of them at once after the commit; a
** process killed inside one leaves frames in the log that no commit frame
** closes, which SQLite never reads. Other writers wait for the lock up to
** the time-out and give 99. Other handles of this
** process cannot wait for it (the library serves one call at a time, so
** the holder cannot end it while they wait): their changes, begins, creates
** over the file, rebuilds and recovers give 99 at once. No reader waits for
** it, in this process or another: a query that wants an index not yet made
** scans and sorts meanwhile, and the index comes with a later query (see
** Indexes). Begin looks at the generation once, under the lock,
** so the whole transaction works with the definition the file has. Commit
** and rollback move the file's change count on, so every handle of this
** process drops its read-ahead: after a commit it shows old records, after
** a rollback the holder's own may show undone ones. SQLite may undo a whole
** transaction itself when a change fails (a full disk, an I/O error): the
** handle then remembers that change's code and gives it for every later
** change and for the commit, so that nothing is written outside the
** transaction and the file keeps what it had before the begin. Closing the
** handle rolls back a transaction still open.
** A rollback undoes the changes, not the addresses that the undone inserts
** took: the holder may stand on one of them, and a delete or update there
** must find no record rather than a later one given the same address. So
** begin opens the transaction as a savepoint; rollback returns to it, which
** undoes every change and keeps the lock, raises the address counter
** (sqlite_sequence) past those addresses and commits that alone. When
** SQLite had already undone the transaction itself, the counter is raised
** in a transaction of its own, as far as the file can be written.
**
** Folding the log. A committed change sits first in the -wal file; SQLite
** copies it into the main file at a checkpoint (automatic when the log
** passes 1000 pages, and when the last connection to the file closes). After
** a commit (61), after create replaced a file's contents, and when a handle
** closes, the library runs a passive checkpoint: it copies every frame that
** no reader of another connection still needs, and never waits. Since no
** handle holds a read open between calls, handles that sit open (the main
** program's reference files) need none, so after a commit the main file
** alone, copied while the programs run, holds every committed record. A
** single insert, update or delete is not followed by one: a checkpoint
** syncs the log and the file, at many times the cost of the change itself;
** SQLite's automatic checkpoint folds those.
**
** Concurrency. Every handle is its own SQLite connection, so walks on
** different handles are independent, and several processes may have one file
** open. No statement and no transaction outlives the call that made it
** (except a transaction opened by begin), so a handle that sits open blocks
** nobody and the next walk sees what others
** wrote. A walk start, and a continuation that finds the file changed,
** check its generation, so that a handle notices when create replaced it.
** The library opens one descriptor of its own per record file and process,
** the guard's (isam_store.c), and closes it only once no connection of the
** process to the file is left; it reads a file's head through SQLite's file
** layer. Closing any descriptor of a file drops this process's locks on it,
** and another process would then take the file for unused and remove its
** log under our connections. A connection to a file that no longer stands
** at its path (put in place over, removed) closes without removing the
** files beside the path, which are another file's by then.
** Writers wait for each other up to the time-out (5 s, isam_TimeOut); then
** the code is 99. Each connection may cache up to 16 MB of pages. The
** library itself serves one thread at a time (both programs are
** single-threaded).
**
** Create over an existing file. One of our record files is emptied and given
** the new definition in one transaction, so that other handles and processes
** that have it open see either the old file or the new one; their next walk
** or write notices the new generation and takes the new definition. Any other
** file (a text file, a foreign database, a damaged record file) is replaced:
** the new file is built complete under a temporary name beside it and put in
** place as a build is (below).
**
** Paths. Every path is made absolute when the entry is called, with SQLite's
** own resolution (symbolic links followed), so that a record file reached by
** any path has one set of files beside it, and a build knows where to go
** whatever the current folder is when it is put in place.
**
** New files built beside their path (isam_udt 63 to 65). A program that
** writes a whole new file where it must never leave half of one builds it
** under a hidden name of its own beside the path (".NAME.PID.salva", with
** "-2" and on after the id for more builds of the path at one time), and
** then has it put in place. The build's connection holds its file alone
** (SQLite's exclusive locking mode), so that nobody else can write into it
** or read it, by any name, while it is made. Putting it in place folds its
** log into the file, then with one rename, the connection still holding
** the file, puts it at the path. Before the rename, an old record file at
** the path is made to hold every record without its log, with no other
** process having it open (the guard, isam_store.c): a process that died
** with the file open may have left committed records in the log. The old
** file's -wal, -shm and -journal, which would be played into the new file,
** move aside under the build's name and come back if the rename fails; a
** process that dies meanwhile leaves them there, for 65. The handles of
** this process on the old file are told that it left the path (gone, 22).
** A build handle closed otherwise is given up and its file removed. The
** process id in the name tells the builds of dead processes (a killed save)
** from those under way, so that a later build's caller can clear them (65)
** without touching a build that another process is still writing.
**
** Handles are numbers from 1 up; a closed handle's number is not given out
** again until the numbers wrap around past 2^31 - 1. At most ISAM_MAX_FILES
** (256) files are open at once in a process; one more gives 33.
**
** Result codes, by cause:
**   0  success
**   1  not one of our record files: missing marker (text, empty, random or
**      foreign SQLite file), a directory, a FIFO or device, a newer format;
**      so also for removal (isam_udt 66)
**   2  the file or its folder cannot be found or read; a null or empty path
**      or one holding a NUL byte; create over a directory, a build of one;
**      other I/O failures
**   3  a null handle pointer, a handle never opened or already closed
**   4  get-equal and its relatives found no such key value
**   6  a null key pointer, a key number the file does not have
**   7  the file is ours but damaged: truncated, header or tables unsound,
**      SQLite reports corruption, integrity check failed
**   8  get-next/prev, delete, update without a current record or position
**   9  end of file: no record after (or before) the position, empty file
**  11  definition with 0 or more than 128 key segments
**  12  null definition, length not 3 + 30 x n, head bytes not 1 and 1
**  13  a key segment at position 0
**  14  a key segment of length 0, an integer segment not 4 bytes long; a key
**      value whose length is not the key's length (get-equal and relatives)
**  15  key numbers not 1, 2, 3 ... with each key's segments side by side
**  20  a null record, or one shorter than its key segments require
**  21  an address or key position that names no record
**  22  the current record was deleted by another handle or undone by a
**      rollback, or the file was replaced under the walk; any request but
**      close on a handle whose file left its path (isam_udt 64, 66, a
**      create that replaced a damaged file)
**  30  a write or begin through a mode-2 handle; an unknown mode; a null mode
**      pointer; a request that isam_udt does not carry, or a null request;
**      begin with a transaction open on the handle, commit or rollback with
**      none, flush inside one; a build of an unknown mode; put in place of a
**      handle that is no build, or of one inside a transaction
**  31  create with mode 0 over an existing file
**  32  the process has no file descriptors left
**  33  ISAM_MAX_FILES files are open already
**  40  isam_Accelerate: SQLite sizes its own page cache
**  41  isam_Accelerate with a null size pointer
**  46  the system denies access to the file or its folder; the file cannot
**      be written (also begin); a log with content in a read-only folder
**      without its shared-memory file
**  99  another connection kept the file locked past the time-out, or, at
**      once, another handle of this process holds a transaction on it; a
**      file that a build handle holds; another process keeps open past the
**      time-out a file that a put in place or a removal needs alone; a null
**      or negative time-out
*/
#define _GNU_SOURCE
#include "isam.h"

#include <limits.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "isam_store.h"
#include "version_block.h"

/* The library's version: isam_Version, isam_udt 26 and the file's version block. */
#define ISAM_VERSION_MAJOR 1
#define ISAM_VERSION_MINOR 0
#define ISAM_VERSION_PATCH 0
#define ISAM_VERSION_BUILD 1

__attribute__((used)) static const VersionBlock isam_version_block = {
    VERSION_BLOCK_MARKER,
    {ISAM_VERSION_MAJOR, ISAM_VERSION_MINOR, ISAM_VERSION_PATCH, ISAM_VERSION_BUILD},
};

/* The request record as isam.h states it: pointer-sized address fields. */
_Static_assert(offsetof(isam_request, Word2) == 4 && offsetof(isam_request, Word3) == 8
                   && offsetof(isam_request, Word4) == 8 + sizeof(void*)
                   && offsetof(isam_request, Word7) == sizeof(isam_request) - 4,
               "isam_request layout");

#define ISAM_MAX_FILES 256
#define ISAM_DEFAULT_TIMEOUT_MS 5000

/* Read-ahead of a walk: the first batch, the largest, and a bound on the
   bytes one batch may hold. */
#define AHEAD_FIRST 8
#define AHEAD_MAX 256
#define AHEAD_BYTES (256 * 1024)

enum { ORDER_NONE = 0, ORDER_PHYSICAL = -1 };

/* One file as this process sees it, whatever the number of its handles:
   changes counts the writes made through any of them. */
typedef struct isam_shared {
    dev_t device;
    ino_t inode;
    int users;
    unsigned long changes;
    int writer; /* the handle with a transaction open on the file, or 0 */
    int gone;   /* a new file took its path, or it was removed (isam_udt 64, 66,
                   a create that replaced it): its handles give 22 */
} isam_shared;

/* A record read ahead: where its parts lie in the read-ahead's bytes. */
typedef struct ahead_row {
    sqlite3_int64 address;
    sqlite3_int64 key_int;
    size_t key_at;
    int key_length;
    size_t data_at;
    int length;
} ahead_row;

/* The records that follow the position of a walk, read in the call that
   read the record at the position. They stand for the file while nothing
   in this process wrote to it since; other processes' changes reach the
   walk when the read-ahead runs out, and always reach the next walk. */
typedef struct read_ahead {
    ahead_row* rows;       /* AHEAD_MAX rows */
    int count;
    int next;
    unsigned char* bytes;
    size_t used;
    size_t capacity;
    int order;
    unsigned int epoch;
    unsigned long stamp;   /* the shared change count when it was read */
    int batch;             /* the size of the next batch */
} read_ahead;

typedef struct isam_file {
    int number;          /* the handle the caller holds */
    int mode;
    isam_store store;
    isam_shared* shared;
    int order;           /* ORDER_NONE, ORDER_PHYSICAL or a key number */
    unsigned int epoch;  /* the store's definition epoch the order and position belong to */
    int has_position;
    int has_current;     /* the record at the position is still there */
    sqlite3_int64 address;
    isam_value key;       /* the position's key value; bytes live in key_bytes */
    unsigned char* key_bytes;
    size_t key_capacity;
    read_ahead ahead;
    int aborted;         /* the code of the failure that ended its open transaction */
    char* built;         /* a new file built beside target (isam_udt 63): its */
    char* target;        /* own path and the path it goes to; else both NULL */
} isam_file;

/* A handle number n lives in slot n % ISAM_MAX_FILES. */
static isam_file* files[ISAM_MAX_FILES];
static isam_shared shared_files[ISAM_MAX_FILES];
static int last_number;
static int last_result;
static int timeout_ms = ISAM_DEFAULT_TIMEOUT_MS;

/* ---- Results ----------------------------------------------------------- */

static int result(int code)
{
    last_result = code;
    return code;
}

static int negative_result(int code)
{
    last_result = code;
    return -code;
}

static BSTR no_record(int code)
{
    last_result = code;
    return NULL;
}

/* ---- Handles ----------------------------------------------------------- */

/* The open handle *handle, whatever became of its file. */
static int lookup(const int* handle, isam_file** out)
{
    *out = NULL;
    if (handle == NULL || *handle <= 0)
        return ISAM_NOT_OPEN;
    isam_file* file = files[*handle % ISAM_MAX_FILES];
    if (file == NULL || file->number != *handle)
        return ISAM_NOT_OPEN;
    *out = file;
    return ISAM_OK;
}

/* The open handle *handle, for any request but close: 22 when its file no
   longer stands at its path, since nothing done through it would be read. */
static int find(const int* handle, isam_file** out)
{
    int code = lookup(handle, out);
    if (code == ISAM_OK && (*out)->shared->gone)
        return ISAM_LOST_POSITION;
    return code;
}

/* The next handle number whose slot is free, or 0 when none is. */
static int next_number(void)
{
    for (int tries = 0; tries < ISAM_MAX_FILES; tries++) {
        last_number = last_number == INT_MAX ? 1 : last_number + 1;
        if (files[last_number % ISAM_MAX_FILES] == NULL)
            return last_number;
    }
    return 0;
}

/* The shared entry of a file, made when the first handle opens it. */
static isam_shared* share(dev_t device, ino_t inode)
{
    isam_shared* free_entry = NULL;
    for (int i = 0; i < ISAM_MAX_FILES; i++) {
        isam_shared* s = &shared_files[i];
        if (s->users > 0 && s->device == device && s->inode == inode)
            return s;
        if (s->users == 0 && free_entry == NULL)
            free_entry = s;
    }
    /* There is always a free entry: there are as many as handles. */
    free_entry->device = device;
    free_entry->inode = inode;
    free_entry->changes = 0;
    free_entry->writer = 0;
    free_entry->gone = 0;
    return free_entry;
}

/* The shared entry of the file at path, when a handle has it open. */
static isam_shared* shared_of(const char* path)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return NULL;
    for (int i = 0; i < ISAM_MAX_FILES; i++)
        if (shared_files[i].users > 0 && shared_files[i].device == st.st_dev
            && shared_files[i].inode == st.st_ino)
            return &shared_files[i];
    return NULL;
}

/* Tell the other handles of a file that it changed. */
static void note_change(const char* path)
{
    isam_shared* shared = shared_of(path);
    if (shared != NULL)
        shared->changes++;
}

/* 99 when a handle of this process holds a transaction on the file at path. */
static int no_writer(const char* path)
{
    isam_shared* shared = shared_of(path);
    return shared != NULL && shared->writer != 0 ? ISAM_TIMEOUT : ISAM_OK;
}

/* 99 when the file at path is a build (isam_udt 63) of this process: its
   build handle holds it alone, and would keep this call waiting for
   nothing. */
static int no_build(const char* path)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return ISAM_OK;
    for (int i = 0; i < ISAM_MAX_FILES; i++)
        if (files[i] != NULL && files[i]->built != NULL && files[i]->store.device == st.st_dev
            && files[i]->store.inode == st.st_ino)
            return ISAM_TIMEOUT;
    return ISAM_OK;
}

/* The handles of this process on a file that left its path: from now on
   they give 22. */
static void note_gone(const isam_file_id* id)
{
    for (int i = 0; i < ISAM_MAX_FILES; i++)
        if (id->inode != 0 && shared_files[i].users > 0 && shared_files[i].device == id->device
            && shared_files[i].inode == id->inode)
            shared_files[i].gone = 1;
}

static int end(isam_file* file, int commit);

static void close_file(isam_file* file)
{
    if (file->shared->writer == file->number)
        end(file, 0);
    /* Fold the log into the file, so that the file alone holds what was
       written, as far as nobody is reading. */
    isam_store_fold(&file->store);
    files[file->number % ISAM_MAX_FILES] = NULL;
    file->shared->users--;
    isam_store_close(&file->store);
    /* A new file closed before it was put in place is given up; one put in
       place leaves only the files beside its old name. */
    if (file->built != NULL)
        isam_store_remove_build(file->built);
    free(file->built);
    free(file->target);
    free(file->key_bytes);
    free(file->ahead.rows);
    free(file->ahead.bytes);
    free(file);
}

static void close_all(void)
{
    for (int i = 0; i < ISAM_MAX_FILES; i++)
        if (files[i] != NULL)
            close_file(files[i]);
}

/* A path byte string as the C string the library works with: absolute,
   resolved from the current folder and through symbolic links now, as
   isam_store_full_path says. */
static int path_of(BSTR* path, char** out)
{
    *out = NULL;
    if (path == NULL || *path == NULL)
        return ISAM_IO_ERROR;
    unsigned int length = SysStringByteLen(*path);
    if (length == 0 || memchr(*path, '\0', length) != NULL)
        return ISAM_IO_ERROR;
    char* given = strndup(*path, length);
    *out = given != NULL ? isam_store_full_path(given) : NULL;
    free(given);
    return *out != NULL ? ISAM_OK : ISAM_IO_ERROR;
}

/* ---- Positions --------------------------------------------------------- */

static void drop_ahead(isam_file* file)
{
    file->ahead.count = 0;
    file->ahead.next = 0;
    file->ahead.used = 0;
}

static void forget_position(isam_file* file)
{
    file->has_position = 0;
    file->has_current = 0;
    drop_ahead(file);
}

/* Make the key the handle's order, with no place in it yet. The order is
   one of the definition the handle has now: get-direct and the walks after
   it keep to it. */
static void set_order(isam_file* file, int key)
{
    forget_position(file);
    file->order = key;
    file->epoch = file->store.epoch;
}

/* ISAM_OK when the handle has a position, else 8 (none) or 22 (the file was
   replaced since). */
static int position_state(isam_file* file)
{
    if (!file->has_position)
        return ISAM_NO_POSITION;
    if (file->epoch != file->store.epoch) {
        forget_position(file);
        file->order = ORDER_NONE;
        return ISAM_LOST_POSITION;
    }
    return ISAM_OK;
}

static int keep_key(isam_file* file, const isam_value* key)
{
    file->key.is_int = key->is_int;
    file->key.i = key->i;
    file->key.length = key->length;
    file->key.bytes = NULL;
    if (key->is_int)
        return ISAM_OK;
    if ((size_t)key->length > file->key_capacity) {
        unsigned char* bytes = realloc(file->key_bytes, (size_t)key->length);
        if (bytes == NULL)
            return ISAM_IO_ERROR;
        file->key_bytes = bytes;
        file->key_capacity = (size_t)key->length;
    }
    if (key->length > 0)
        memcpy(file->key_bytes, key->bytes, (size_t)key->length);
    file->key.bytes = file->key_bytes;
    return ISAM_OK;
}

/* Make the row the current record of the order (the read-ahead is the
   caller's business). */
static int take_position(isam_file* file, int order, const isam_row* row)
{
    if (order > 0) {
        int code = keep_key(file, &row->key);
        if (code != ISAM_OK) {
            forget_position(file);
            return code;
        }
    }
    file->order = order;
    file->epoch = file->store.epoch;
    file->address = row->address;
    file->has_position = 1;
    file->has_current = 1;
    return ISAM_OK;
}

/* Look whether the file was replaced; walks start from its new definition. */
static int refresh(isam_file* file)
{
    int changed;
    int code = isam_store_refresh(&file->store, &changed);
    if (changed) {
        forget_position(file);
        file->order = ORDER_NONE;
    }
    return code;
}

/* The same for the entries that only tell about the file: the walk stays,
   and one that began before a replace notices it at its next step (22). */
static int look_at_definition(isam_file* file)
{
    int changed;
    return isam_store_refresh(&file->store, &changed);
}

/* ISAM_OK when the file holds a record at the handle's address, 22 when it
   holds none (the handle's current record is gone), or the code of the
   query. The handle's place stays as it was. */
static int still_there(isam_file* file)
{
    isam_row row;
    int code = isam_store_fetch(&file->store, ISAM_Q_P_GET, 0, NULL, file->address, 1, &row);
    isam_store_release(&file->store);
    return code == ISAM_END_OF_FILE ? ISAM_LOST_POSITION : code;
}

static void read_ahead_rest(isam_file* file, enum isam_query query, int order, int rows);

/* Run a row query, and on a row make it the current record of the order and
   return a copy; none_code is the code when no row comes. A batch above 1
   keeps the query's further rows, up to batch - 1, as the read-ahead. */
static BSTR get_batch(isam_file* file, enum isam_query query, int order, const isam_value* value,
                      sqlite3_int64 number, int none_code, int batch)
{
    isam_row row;
    int key = order > 0 ? order : 0;
    int code = isam_store_fetch(&file->store, query, key, value, number, batch, &row);
    if (code == ISAM_END_OF_FILE)
        return no_record(none_code);
    if (code == ISAM_CORRUPT) {
        /* A statement that no longer fits the file: was it replaced? */
        int changed = 0;
        int refresh_code = isam_store_refresh(&file->store, &changed);
        if (refresh_code == ISAM_OK && changed) {
            forget_position(file);
            file->order = ORDER_NONE;
            return no_record(ISAM_LOST_POSITION);
        }
    }
    if (code != ISAM_OK)
        return no_record(code);
    BSTR record = SysAllocStringByteLen((const char*)row.data, (unsigned int)row.length);
    if (record != NULL)
        code = take_position(file, order, &row);
    else
        code = ISAM_IO_ERROR;
    drop_ahead(file);
    if (code == ISAM_OK && batch > 1)
        read_ahead_rest(file, query, order, batch - 1);
    isam_store_release(&file->store);
    if (code != ISAM_OK) {
        SysFreeString(record);
        return no_record(code);
    }
    last_result = ISAM_OK;
    return record;
}

static BSTR get(isam_file* file, enum isam_query query, int order, const isam_value* value,
                sqlite3_int64 number, int none_code)
{
    return get_batch(file, query, order, value, number, none_code, 1);
}

/* The next record of the read-ahead, made the current one; NULL when the
   read-ahead cannot stand for the file. */
static BSTR take_ahead(isam_file* file)
{
    read_ahead* a = &file->ahead;
    if (a->next >= a->count || a->order <= 0 || a->order != file->order
        || a->epoch != file->store.epoch
        || a->stamp != file->shared->changes)
        return NULL;
    const ahead_row* r = &a->rows[a->next];
    BSTR record = SysAllocStringByteLen((const char*)a->bytes + r->data_at, (unsigned int)r->length);
    if (record == NULL)
        return NULL;
    isam_row row = {.address = r->address, .data = a->bytes + r->data_at, .length = r->length};
    row.key.is_int = file->store.def.keys[a->order - 1].kind == ISAM_KEY_INT;
    row.key.i = r->key_int;
    row.key.bytes = a->bytes + r->key_at;
    row.key.length = r->key_length;
    if (take_position(file, a->order, &row) != ISAM_OK) {
        SysFreeString(record);
        return NULL;
    }
    a->next++;
    last_result = ISAM_OK;
    return record;
}

/* Keep up to rows further rows of the running query as the read-ahead. A
   failure only ends it early: the next query will meet it again. */
static void read_ahead_rest(isam_file* file, enum isam_query query, int order, int rows)
{
    read_ahead* a = &file->ahead;
    if (a->rows == NULL) {
        a->rows = malloc(AHEAD_MAX * sizeof *a->rows);
        if (a->rows == NULL)
            return;
    }
    if (rows > AHEAD_MAX)
        rows = AHEAD_MAX;
    isam_row row;
    while (a->count < rows && a->used < AHEAD_BYTES
           && isam_store_more(&file->store, query, order, &row) == ISAM_OK) {
        size_t key_length = row.key.is_int ? 0 : (size_t)row.key.length;
        size_t need = a->used + key_length + (size_t)row.length;
        if (need > a->capacity) {
            size_t capacity = a->capacity == 0 ? 16384 : a->capacity;
            while (capacity < need)
                capacity *= 2;
            unsigned char* bytes = realloc(a->bytes, capacity);
            if (bytes == NULL)
                break;
            a->bytes = bytes;
            a->capacity = capacity;
        }
        ahead_row* r = &a->rows[a->count++];
        r->address = row.address;
        r->key_int = row.key.i;
        r->key_at = a->used;
        r->key_length = (int)key_length;
        if (key_length > 0)
            memcpy(a->bytes + a->used, row.key.bytes, key_length);
        a->used += key_length;
        r->data_at = a->used;
        r->length = row.length;
        memcpy(a->bytes + a->used, row.data, (size_t)row.length);
        a->used += (size_t)row.length;
    }
    a->order = order;
    a->epoch = file->store.epoch;
    a->stamp = file->shared->changes;
}

/* A key number of the file, after looking whether the file was replaced. */
static int check_key(isam_file* file, const int* key)
{
    int code = refresh(file);
    if (code != ISAM_OK)
        return code;
    if (key == NULL || *key < 1 || *key > file->store.def.key_count)
        return ISAM_INVALID_KEY;
    return ISAM_OK;
}

/* ---- Transactions ------------------------------------------------------- */

/* 0 when a change through the handle may be tried now: 99 when another
   handle of this process holds the file's transaction (it cannot end
   while this call waits for it); the code of the failure that ended the
   handle's own transaction, so that no change goes on outside it. */
static int may_change(const isam_file* file)
{
    if (file->shared->writer != 0 && file->shared->writer != file->number)
        return ISAM_TIMEOUT;
    if (file->shared->writer == file->number && file->aborted != ISAM_OK)
        return file->aborted;
    return ISAM_OK;
}

/* After a change that failed inside the handle's transaction: SQLite may
   have rolled the whole transaction back (a full disk, an I/O error). */
static int after_change(isam_file* file, int code)
{
    if (code != ISAM_OK && file->shared->writer == file->number && file->aborted == ISAM_OK
        && !isam_store_in_transaction(&file->store))
        file->aborted = code;
    if (code == ISAM_OK)
        file->shared->changes++;
    return code;
}

static int begin(isam_file* file)
{
    if (file->mode == 2 || file->shared->writer == file->number)
        return ISAM_ACCESS_DENIED;
    if (file->shared->writer != 0)
        return ISAM_TIMEOUT;
    int code = isam_store_begin(&file->store);
    if (code != ISAM_OK)
        return code;
    /* Nobody else can replace the file now: the transaction works with the
       definition it has from here on. */
    code = refresh(file);
    if (code != ISAM_OK) {
        isam_store_rollback(&file->store);
        return code;
    }
    file->shared->writer = file->number;
    file->aborted = ISAM_OK;
    return ISAM_OK;
}

/* Commit (or roll back) the handle's transaction. Either way the other
   handles drop what they read ahead: after a commit it is old, after a
   rollback this handle's own read-ahead may hold what was undone. */
static int end(isam_file* file, int commit)
{
    if (file->shared->writer != file->number)
        return ISAM_ACCESS_DENIED;
    int code;
    if (file->aborted != ISAM_OK) {
        isam_store_rollback(&file->store);
        code = commit ? file->aborted : ISAM_OK;
    } else {
        code = commit ? isam_store_commit(&file->store) : isam_store_rollback(&file->store);
    }
    file->shared->writer = 0;
    file->aborted = ISAM_OK;
    file->shared->changes++;
    return code;
}

/* ---- The entries the programs call -------------------------------------- */

static int build(isam_request* request);
static int put_in_place(isam_request* request);
static int remove_abandoned_builds(isam_request* request);
static int remove_file(isam_request* request);

int isam_Version(void)
{
    last_result = ISAM_OK;
    return ISAM_VERSION_MAJOR << 16 | ISAM_VERSION_MINOR;
}

int isam_udt(isam_request* request)
{
    if (request == NULL)
        return result(ISAM_ACCESS_DENIED);
    switch (request->OpCode) {
    case ISAM_OP_VERSION:
        request->Word7 = isam_Version();
        return result(ISAM_OK);
    case ISAM_OP_CLOSEALL:
        close_all();
        return result(ISAM_OK);
    case ISAM_OP_CLOSE: /* the handle in Word2 */
        return isam_Close(&request->Word2);
    case ISAM_OP_COUNT: { /* the handle in Word2, the count back in Word7 */
        int count = isam_Count(&request->Word2);
        if (count < 0)
            return -count;
        request->Word7 = count;
        return ISAM_OK;
    }
    case ISAM_OP_FLUSH: /* the handle in Word2 */
        return isam_Flush(&request->Word2);
    case ISAM_OP_TIMEOUT: /* the seconds in Word2 */
        return isam_TimeOut(&request->Word2);
    case ISAM_OP_BEGIN: /* the handle in Word2, and for the next two */
    case ISAM_OP_COMMIT:
    case ISAM_OP_ROLLBACK: {
        isam_file* file;
        int code = find(&request->Word2, &file);
        /* The transaction of a handle whose file left its path ends undone:
           what it holds would be read by nobody. */
        if (code == ISAM_LOST_POSITION && request->OpCode != ISAM_OP_BEGIN
            && file->shared->writer == file->number)
            end(file, 0);
        if (code == ISAM_OK)
            code = request->OpCode == ISAM_OP_BEGIN ? begin(file)
                                                    : end(file, request->OpCode == ISAM_OP_COMMIT);
        return result(code);
    }
    case ISAM_OP_BUILD:
        return result(build(request));
    case ISAM_OP_PUT_IN_PLACE:
        return result(put_in_place(request));
    case ISAM_OP_REMOVE_ABANDONED_BUILDS:
        return result(remove_abandoned_builds(request));
    case ISAM_OP_REMOVE:
        return result(remove_file(request));
    default:
        /* The other operations return records or take them: they have their
           own entries. */
        return result(ISAM_ACCESS_DENIED);
    }
}

int isam(isam_request* request)
{
    return isam_udt(request);
}

/* Open the record file at the C path in mode (0 to 2), for this handle
   alone when exclusive (a build): a handle number, or minus the code. */
static int open_file(const char* c_path, int mode, int exclusive)
{
    int number = next_number();
    if (number == 0)
        return -ISAM_MAX_FILES_OPEN;
    int code = no_build(c_path);
    if (code != ISAM_OK)
        return -code;
    isam_file* file = calloc(1, sizeof *file);
    if (file == NULL)
        return -ISAM_IO_ERROR;
    code = isam_store_open(c_path, timeout_ms, exclusive, &file->store);
    if (code != ISAM_OK) {
        free(file);
        return -code;
    }
    file->number = number;
    file->mode = mode;
    file->order = ORDER_NONE;
    file->shared = share(file->store.device, file->store.inode);
    file->shared->users++;
    files[number % ISAM_MAX_FILES] = file;
    return number;
}

int isam_Open(BSTR* path, int* mode)
{
    char* c_path;
    int code = path_of(path, &c_path);
    if (code != ISAM_OK)
        return negative_result(code);
    if (mode == NULL || *mode < 0 || *mode > 2) {
        free(c_path);
        return negative_result(ISAM_ACCESS_DENIED);
    }
    int number = open_file(c_path, *mode, 0);
    free(c_path);
    if (number < 0)
        return negative_result(-number);
    last_result = ISAM_OK;
    return number;
}

/* The file definition *definition as the caller gives it, parsed into a
   malloc'd *def (also on failure, for the caller to free): 0 or its fault. */
static int definition_of(BSTR* definition, isam_def** def)
{
    *def = malloc(sizeof **def);
    if (*def == NULL)
        return ISAM_IO_ERROR;
    if (definition == NULL || *definition == NULL)
        return ISAM_BAD_DEFINITION;
    return isam_def_parse((const unsigned char*)*definition, SysStringByteLen(*definition), *def);
}

/* Create the record file at the C path with the definition, in create mode
   0 or 1 (else 30): 0 or the code. */
static int create_file(const char* c_path, BSTR* definition, const int* mode)
{
    isam_def* def;
    int code = definition_of(definition, &def);
    if (code == ISAM_OK && (mode == NULL || (*mode != 0 && *mode != 1)))
        code = ISAM_ACCESS_DENIED;
    if (code == ISAM_OK && *mode == 1)
        code = no_writer(c_path);
    if (code == ISAM_OK && *mode == 1)
        code = no_build(c_path);
    isam_file_id replaced;
    if (code == ISAM_OK)
        code = isam_store_create(c_path, def, *mode == 1, timeout_ms, &replaced);
    if (code == ISAM_OK) {
        note_gone(&replaced);
        note_change(c_path);
    }
    free(def);
    return code;
}

int isam_Create(BSTR* path, BSTR* definition, int* mode)
{
    char* c_path;
    int code = path_of(path, &c_path);
    if (code != ISAM_OK)
        return result(code);
    code = create_file(c_path, definition, mode);
    free(c_path);
    return result(code);
}

/* ---- New files built beside their path --------------------------------- */

/* The build name for target (isam_store_building_path) of the lowest number
   that no build handle of this process uses; NULL when memory runs out. */
static char* free_building_path(const char* target)
{
    for (int n = 1;; n++) {
        char* built = isam_store_building_path(target, n);
        int taken = 0;
        for (int i = 0; built != NULL && i < ISAM_MAX_FILES && !taken; i++)
            taken = files[i] != NULL && files[i]->built != NULL && strcmp(files[i]->built, built) == 0;
        if (!taken)
            return built;
        free(built);
    }
}

/* 63: a new record file for the path *Word3, built beside it with the
   definition *Word5 and opened in mode Word4; its handle in Word7. */
static int build(isam_request* request)
{
    if (request->Word4 < 0 || request->Word4 > 2)
        return ISAM_ACCESS_DENIED;
    char* target;
    int code = path_of(request->Word3, &target);
    if (code != ISAM_OK)
        return code;
    /* A folder has no place for a file to take. */
    struct stat st;
    if (target[strlen(target) - 1] == '/' || (stat(target, &st) == 0 && S_ISDIR(st.st_mode))) {
        free(target);
        return ISAM_IO_ERROR;
    }
    char* built = free_building_path(target);
    isam_def* def;
    code = definition_of(request->Word5, &def);
    if (code == ISAM_OK && built == NULL)
        code = ISAM_IO_ERROR;
    if (code == ISAM_OK)
        code = isam_store_create_build(built, def);
    free(def);
    /* Its handle holds it alone: nobody else can open it, or write where
       the put in place would not carry it. */
    int number = code == ISAM_OK ? open_file(built, request->Word4, 1) : 0;
    if (number < 0) {
        code = -number;
        isam_store_remove_build(built);
    }
    if (code != ISAM_OK) {
        free(built);
        free(target);
        return code;
    }
    isam_file* file = files[number % ISAM_MAX_FILES];
    file->built = built;
    file->target = target;
    request->Word7 = number;
    return ISAM_OK;
}

/* 64: close the handle in Word2 of a new file and put it at its path. */
static int put_in_place(isam_request* request)
{
    isam_file* file;
    int code = find(&request->Word2, &file);
    if (code != ISAM_OK)
        return code;
    if (file->built == NULL || file->shared->writer == file->number)
        return ISAM_ACCESS_DENIED;
    /* A transaction of this process on the old file cannot end while this
       call waits for it. */
    code = no_writer(file->target);
    isam_file_id replaced = {0, 0};
    if (code == ISAM_OK)
        code = isam_store_put_in_place(&file->store, file->target, timeout_ms, &replaced);
    /* Put in place or not, the build is over: closing it removes what is
       left under its own name. */
    close_file(file);
    note_gone(&replaced);
    return code;
}

/* 65: the builds for the path *Word3 that dead processes left. */
static int remove_abandoned_builds(isam_request* request)
{
    char* c_path;
    int code = path_of(request->Word3, &c_path);
    if (code != ISAM_OK)
        return code;
    isam_store_remove_abandoned_builds(c_path);
    free(c_path);
    return ISAM_OK;
}

/* 66: the record file at the path *Word3 and the files beside it. */
static int remove_file(isam_request* request)
{
    char* c_path;
    int code = path_of(request->Word3, &c_path);
    if (code != ISAM_OK)
        return code;
    code = no_writer(c_path);
    if (code == ISAM_OK)
        code = no_build(c_path);
    isam_file_id removed = {0, 0};
    if (code == ISAM_OK)
        code = isam_store_remove(c_path, timeout_ms, &removed);
    note_gone(&removed);
    free(c_path);
    return code;
}

int isam_Close(int* handle)
{
    isam_file* file;
    int code = lookup(handle, &file);
    if (code == ISAM_OK)
        close_file(file);
    return result(code);
}

int isam_Count(int* handle)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code != ISAM_OK)
        return negative_result(code);
    sqlite3_int64 count = 0;
    code = isam_store_count(&file->store, &count);
    if (code != ISAM_OK)
        return negative_result(code);
    last_result = ISAM_OK;
    return count > INT_MAX ? INT_MAX : (int)count;
}

int isam_Insert(int* handle, BSTR* record)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code != ISAM_OK)
        return result(code);
    if (file->mode == 2)
        return result(ISAM_ACCESS_DENIED);
    if (record == NULL || *record == NULL)
        return result(ISAM_BAD_RECORD_LENGTH);
    code = may_change(file);
    if (code != ISAM_OK)
        return result(code);
    code = isam_store_insert(&file->store, (const unsigned char*)*record,
                            SysStringByteLen(*record));
    return result(after_change(file, code));
}

BSTR isam_GetFirst(int* handle, int* key)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK)
        code = check_key(file, key);
    if (code != ISAM_OK)
        return no_record(code);
    file->ahead.batch = AHEAD_FIRST;
    return get_batch(file, ISAM_Q_FIRST, *key, NULL, 0, ISAM_END_OF_FILE, AHEAD_FIRST);
}

BSTR isam_GetNext(int* handle)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK)
        code = position_state(file);
    if (code != ISAM_OK)
        return no_record(code);
    if (file->order == ORDER_PHYSICAL)
        return get(file, ISAM_Q_P_NEXT, ORDER_PHYSICAL, NULL, file->address, ISAM_END_OF_FILE);
    BSTR record = take_ahead(file);
    if (record != NULL)
        return record;
    /* Each batch of a long walk twice the last, so that short look-ups read
       little and long walks few times. */
    int batch = file->ahead.batch < AHEAD_FIRST ? AHEAD_FIRST : file->ahead.batch;
    file->ahead.batch = batch >= AHEAD_MAX ? AHEAD_MAX : batch * 2;
    return get_batch(file, ISAM_Q_NEXT, file->order, &file->key, file->address, ISAM_END_OF_FILE,
                     batch);
}

int isam_Delete(int* handle)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code != ISAM_OK)
        return result(code);
    if (file->mode == 2)
        return result(ISAM_ACCESS_DENIED);
    code = position_state(file);
    if (code == ISAM_OK && !file->has_current)
        code = ISAM_NO_POSITION;
    if (code == ISAM_OK)
        code = may_change(file);
    if (code != ISAM_OK)
        return result(code);
    /* Removing the current record leaves the records after it as they were:
       this handle's read-ahead still stands, the other handles' do not. */
    int ahead_stood = file->ahead.stamp == file->shared->changes;
    code = after_change(file, isam_store_delete(&file->store, file->address));
    if (code == ISAM_OK || code == ISAM_LOST_POSITION)
        file->has_current = 0;
    if (code == ISAM_OK && ahead_stood)
        file->ahead.stamp = file->shared->changes;
    return result(code);
}

/* ---- The entries that no program calls ---------------------------------- */

int isam_Accelerate(int* handle, int* cache_kb)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code != ISAM_OK)
        return result(code);
    if (cache_kb == NULL)
        return result(ISAM_ACCELERATE_CACHE);
    return result(ISAM_ACCELERATE_DENIED);
}

int isam_CloseAll(void)
{
    close_all();
    return result(ISAM_OK);
}

int isam_CurrKeyPos(int* handle)
{
    isam_file* file;
    int code = find(handle, &file);
    /* A create over the file took the current record with the old contents,
       and the key of the order may be gone with the old definition: the
       new definition makes position_state give 22. */
    if (code == ISAM_OK)
        code = look_at_definition(file);
    if (code == ISAM_OK)
        code = position_state(file);
    if (code == ISAM_OK && !file->has_current)
        code = ISAM_NO_POSITION;
    sqlite3_int64 rank = 0;
    if (code == ISAM_OK)
        code = isam_store_rank(&file->store, file->order > 0 ? file->order : 0, &file->key,
                              file->address, &rank);
    /* A record that another handle deleted, or a rollback undid, would count
       the records before its place. Looked for after the count: an address
       that lost its record never holds one again, so a record there now was
       there when counted. */
    if (code == ISAM_OK)
        code = still_there(file);
    if (code != ISAM_OK)
        return negative_result(code);
    last_result = ISAM_OK;
    return rank > INT_MAX ? INT_MAX : (int)rank;
}

int isam_FileIsOpen(BSTR* path)
{
    char* c_path;
    int code = path_of(path, &c_path);
    if (code != ISAM_OK)
        return negative_result(code);
    struct stat st;
    int open = 0;
    if (stat(c_path, &st) == 0) {
        for (int i = 0; i < ISAM_MAX_FILES && !open; i++)
            open = files[i] != NULL && files[i]->store.device == st.st_dev
                   && files[i]->store.inode == st.st_ino;
    }
    free(c_path);
    last_result = ISAM_OK;
    return open;
}

int isam_FileSize(int* handle)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code != ISAM_OK)
        return negative_result(code);
    sqlite3_int64 bytes = 0;
    code = isam_store_size(&file->store, &bytes);
    if (code != ISAM_OK)
        return negative_result(code);
    last_result = ISAM_OK;
    return bytes > INT_MAX ? INT_MAX : (int)bytes;
}

int isam_Flush(int* handle)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK && file->shared->writer == file->number)
        code = ISAM_ACCESS_DENIED; /* what it holds is not written until the commit */
    if (code == ISAM_OK)
        code = isam_store_flush(&file->store);
    return result(code);
}

BSTR isam_GetByKeyPos(int* handle, int* key, int* position)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK)
        code = check_key(file, key);
    if (code == ISAM_OK && (position == NULL || *position < 1))
        code = ISAM_BAD_ADDRESS;
    if (code != ISAM_OK)
        return no_record(code);
    return get(file, ISAM_Q_AT, *key, NULL, (sqlite3_int64)*position - 1, ISAM_END_OF_FILE);
}

BSTR isam_GetDirect(int* handle, int* address)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK && (address == NULL || *address < 1))
        code = ISAM_BAD_ADDRESS;
    if (code == ISAM_OK)
        code = refresh(file);
    if (code != ISAM_OK)
        return no_record(code);
    if (file->order > 0 && file->epoch == file->store.epoch)
        return get(file, ISAM_Q_ROWID, file->order, NULL, *address, ISAM_BAD_ADDRESS);
    return get(file, ISAM_Q_P_GET, ORDER_PHYSICAL, NULL, *address, ISAM_BAD_ADDRESS);
}

/* The key value a caller gives, in the form the index compares. */
static int key_value_of(isam_file* file, int key, BSTR* key_value, isam_value* value,
                        unsigned char** buffer)
{
    *buffer = NULL;
    const isam_key* k = &file->store.def.keys[key - 1];
    if (key_value == NULL || *key_value == NULL || SysStringByteLen(*key_value) != k->length)
        return ISAM_BAD_SEGMENT_LENGTH;
    const unsigned char* bytes = (const unsigned char*)*key_value;
    memset(value, 0, sizeof *value);
    if (k->kind == ISAM_KEY_INT) {
        value->is_int = 1;
        value->i = isam_read_int32(bytes);
        return ISAM_OK;
    }
    value->length = (int)k->length;
    if (k->kind == ISAM_KEY_BYTES) {
        value->bytes = bytes;
        return ISAM_OK;
    }
    *buffer = malloc(k->length);
    if (*buffer == NULL)
        return ISAM_IO_ERROR;
    isam_key_from_value(&file->store.def, key, bytes, *buffer);
    value->bytes = *buffer;
    return ISAM_OK;
}

/* The get-equal family: the first query, and a second one to try when the
   first finds nothing (ISAM_Q_COUNT for none). */
static BSTR get_by_value(int* handle, int* key, BSTR* key_value, enum isam_query first,
                         enum isam_query second)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK)
        code = check_key(file, key);
    isam_value value;
    unsigned char* buffer = NULL;
    if (code == ISAM_OK)
        code = key_value_of(file, *key, key_value, &value, &buffer);
    if (code != ISAM_OK)
        return no_record(code);
    BSTR record = get(file, first, *key, &value, 0, ISAM_KEY_NOT_FOUND);
    if (record == NULL && last_result == ISAM_KEY_NOT_FOUND && second != ISAM_Q_COUNT)
        record = get(file, second, *key, &value, 0, ISAM_KEY_NOT_FOUND);
    free(buffer);
    return record;
}

BSTR isam_GetEqual(int* handle, int* key, BSTR* key_value)
{
    return get_by_value(handle, key, key_value, ISAM_Q_EQ, ISAM_Q_COUNT);
}

BSTR isam_GetEqualOrGreater(int* handle, int* key, BSTR* key_value)
{
    return get_by_value(handle, key, key_value, ISAM_Q_GE, ISAM_Q_COUNT);
}

BSTR isam_GetEqualOrLess(int* handle, int* key, BSTR* key_value)
{
    /* The first of equal values when there are some, as get-equal gives it;
       otherwise the last smaller one. */
    return get_by_value(handle, key, key_value, ISAM_Q_EQ, ISAM_Q_LT);
}

BSTR isam_GetGreater(int* handle, int* key, BSTR* key_value)
{
    return get_by_value(handle, key, key_value, ISAM_Q_GT, ISAM_Q_COUNT);
}

BSTR isam_GetLess(int* handle, int* key, BSTR* key_value)
{
    return get_by_value(handle, key, key_value, ISAM_Q_LT, ISAM_Q_COUNT);
}

BSTR isam_GetFileDef(int* handle)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK)
        code = look_at_definition(file);
    if (code != ISAM_OK)
        return no_record(code);
    BSTR def = SysAllocStringByteLen((const char*)file->store.def.raw,
                                     (unsigned int)file->store.def.raw_length);
    return def != NULL ? (last_result = ISAM_OK, def) : no_record(ISAM_IO_ERROR);
}

int isam_GetFileVer(int* handle)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK)
        code = look_at_definition(file);
    if (code != ISAM_OK)
        return negative_result(code);
    last_result = ISAM_OK;
    return (int)file->store.format_version;
}

BSTR isam_GetLast(int* handle, int* key)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK)
        code = check_key(file, key);
    if (code != ISAM_OK)
        return no_record(code);
    return get(file, ISAM_Q_LAST, *key, NULL, 0, ISAM_END_OF_FILE);
}

int isam_GetPosition(int* handle)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK)
        code = position_state(file);
    if (code == ISAM_OK && !file->has_current)
        code = ISAM_NO_POSITION;
    if (code == ISAM_OK && file->address > INT_MAX)
        code = ISAM_BAD_ADDRESS;
    if (code != ISAM_OK)
        return negative_result(code);
    last_result = ISAM_OK;
    return (int)file->address;
}

BSTR isam_GetPrev(int* handle)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK)
        code = position_state(file);
    if (code != ISAM_OK)
        return no_record(code);
    if (file->order == ORDER_PHYSICAL)
        return get(file, ISAM_Q_P_PREV, ORDER_PHYSICAL, NULL, file->address, ISAM_END_OF_FILE);
    return get(file, ISAM_Q_PREV, file->order, &file->key, file->address, ISAM_END_OF_FILE);
}

/* Open a file for one of the file-level entries, without a handle. */
static int with_file(BSTR* path, int writes, int (*work)(isam_store*))
{
    char* c_path;
    int code = path_of(path, &c_path);
    if (code != ISAM_OK)
        return result(code);
    /* A writer would wait for a transaction of this process that cannot
       end meanwhile, and anyone for a build of this process. */
    code = writes ? no_writer(c_path) : ISAM_OK;
    if (code == ISAM_OK)
        code = no_build(c_path);
    isam_store store;
    if (code == ISAM_OK)
        code = isam_store_open(c_path, timeout_ms, 0, &store);
    free(c_path);
    if (code == ISAM_OK) {
        code = work(&store);
        isam_store_close(&store);
    }
    return result(code);
}

static int recover(isam_store* store)
{
    /* Opening has already played back an interrupted transaction; bring the
       log into the file, then say whether what is left is sound. */
    int code = isam_store_checkpoint(store);
    if (code == ISAM_OK || code == ISAM_TIMEOUT)
        code = isam_store_integrity(store);
    return code;
}

int isam_Integrity(BSTR* path)
{
    return with_file(path, 0, isam_store_integrity);
}

int isam_Rebuild(BSTR* path)
{
    return with_file(path, 1, isam_store_rebuild);
}

int isam_Recover(BSTR* path)
{
    return with_file(path, 1, recover);
}

int isam_Result(void)
{
    return last_result;
}

int isam_SetKeyPath(int* handle, int* key)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code != ISAM_OK)
        return result(code);
    /* The current record, if any, stays current in the new order. One that
       went with a create over the file is gone: position_state forgets it
       when the handle has the new definition already, check_key when it
       takes it now. */
    int had_current = file->has_current;
    position_state(file);
    sqlite3_int64 address = file->address;
    code = check_key(file, key);
    if (code != ISAM_OK)
        return result(code);
    if (!file->has_current) {
        set_order(file, *key);
        return result(had_current ? ISAM_LOST_POSITION : ISAM_OK);
    }
    BSTR record = get(file, ISAM_Q_ROWID, *key, NULL, address, ISAM_LOST_POSITION);
    if (record == NULL) {
        set_order(file, *key);
        return result(last_result);
    }
    SysFreeString(record);
    return result(ISAM_OK);
}

BSTR isam_StepFirst(int* handle)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK)
        code = refresh(file);
    if (code != ISAM_OK)
        return no_record(code);
    return get(file, ISAM_Q_P_FIRST, ORDER_PHYSICAL, NULL, 0, ISAM_END_OF_FILE);
}

BSTR isam_StepLast(int* handle)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK)
        code = refresh(file);
    if (code != ISAM_OK)
        return no_record(code);
    return get(file, ISAM_Q_P_LAST, ORDER_PHYSICAL, NULL, 0, ISAM_END_OF_FILE);
}

BSTR isam_StepNext(int* handle)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK)
        code = position_state(file);
    if (code != ISAM_OK)
        return no_record(code);
    return get(file, ISAM_Q_P_NEXT, ORDER_PHYSICAL, NULL, file->address, ISAM_END_OF_FILE);
}

BSTR isam_StepPrev(int* handle)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code == ISAM_OK)
        code = position_state(file);
    if (code != ISAM_OK)
        return no_record(code);
    return get(file, ISAM_Q_P_PREV, ORDER_PHYSICAL, NULL, file->address, ISAM_END_OF_FILE);
}

int isam_TimeOut(int* seconds)
{
    if (seconds == NULL || *seconds < 0)
        return result(ISAM_TIMEOUT);
    timeout_ms = *seconds > INT_MAX / 1000 ? INT_MAX : *seconds * 1000;
    for (int i = 0; i < ISAM_MAX_FILES; i++)
        if (files[i] != NULL)
            isam_store_set_timeout(&files[i]->store, timeout_ms);
    return result(ISAM_OK);
}

int isam_Update(int* handle, BSTR* record)
{
    isam_file* file;
    int code = find(handle, &file);
    if (code != ISAM_OK)
        return result(code);
    if (file->mode == 2)
        return result(ISAM_ACCESS_DENIED);
    if (record == NULL || *record == NULL)
        return result(ISAM_BAD_RECORD_LENGTH);
    const unsigned char* bytes = (const unsigned char*)*record;
    size_t length = SysStringByteLen(*record);
    /* A record too short for the definition the handle knows may fit one
       that a create over the file gave it since: then the current record
       went with the old contents, and position_state tells so. */
    code = length < file->store.def.min_record ? look_at_definition(file) : ISAM_OK;
    if (code == ISAM_OK)
        code = position_state(file);
    if (code == ISAM_OK && !file->has_current)
        code = ISAM_NO_POSITION;
    if (code == ISAM_OK)
        code = may_change(file);
    if (code != ISAM_OK)
        return result(code);
    code = after_change(file, isam_store_update(&file->store, file->address, bytes, length));
    if (code == ISAM_LOST_POSITION) {
        file->has_current = 0;
    } else if (code == ISAM_OK && file->order > 0) {
        /* The record keeps its place as current, at its new key value. */
        const isam_def* def = &file->store.def;
        const isam_key* key = &def->keys[file->order - 1];
        isam_value value = {.is_int = key->kind == ISAM_KEY_INT, .length = (int)key->length};
        unsigned char* joined = NULL;
        if (key->kind == ISAM_KEY_INT) {
            value.i = isam_key_int(def, file->order, bytes);
        } else {
            joined = malloc(key->length);
            if (joined == NULL)
                return result(ISAM_IO_ERROR);
            isam_key_from_record(def, file->order, bytes, joined);
            value.bytes = joined;
        }
        code = keep_key(file, &value);
        free(joined);
        if (code != ISAM_OK)
            forget_position(file);
    }
    return result(code);
}
