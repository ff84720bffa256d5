/*
** The record manager library, libisam.so.
**
** A record file holds records and one index per key, created when the key
** is first walked (until then, writes maintain none for it). The file definition
** given at creation names the keys: each key is one or more segments of the
** record (a byte position and a length). A segment with flags 0x0F is a
** signed 32-bit little-endian integer and sorts numerically; any other
** segment sorts by its bytes (memcmp). A key of several segments sorts by
** its first segment, then by the second among equal firsts, and so on.
** Every key admits duplicate values; records with equal key values come in
** insertion order. Records come back byte for byte as inserted; a record may
** be longer than its keys.
**
** Every argument is passed by address. Paths, definitions, key values and
** records are counted byte strings (bstr.h): the caller allocates and frees
** those it passes (the library never keeps them past the call), and frees
** every record it receives with SysFreeString. A path is the file name's
** bytes without a terminating NUL; a relative path counts from the folder
** current at the call, and a symbolic link stands for the file it names,
** as the system's own open follows it.
**
** Result codes are those of the binding's table: 0 success, 1 not a record
** file, 2 I/O error, 3 file not open, ... (the list in isam.c says which
** failure gives which code). Operations that return a count, a handle or a
** position return minus a result code on failure; operations that return a
** record return NULL on failure and leave the code for isam_Result. A null
** pointer where an argument is required gives the code of that argument:
** handle 3, key 6, record 20, definition 12, path 2, mode 30, key value 14,
** address or key position 21.
**
** A handle walks one order at a time: the get entries make the record they
** return the current one and remember its place in the order of the key
** they used (or in address order, for the step entries); get-next and
** get-prev go on from that place. A get that finds nothing leaves the place
** as it was. Delete removes the current record and keeps the place, so that
** get-next yields the record that followed it. The current record can also
** go while the handle stands on it: another handle deletes it, a rollback
** undoes it, or create replaces the file. The place stays then (a create
** over the file ends the walk instead: its next step gives 22), and the
** entries that need the record itself give 22 for it.
**
** The library serves one thread at a time.
*/
#ifndef TAVROLIX_PLATFORM_ISAM_H
#define TAVROLIX_PLATFORM_ISAM_H

#include <stdint.h>

#include "bstr.h"

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define ISAM_API __attribute__((visibility("default")))
#else
#define ISAM_API
#endif

/*
** Result codes, as the binding's table names them. The entries return them
** (or minus one of them, where an entry returns a count, a handle or a
** position); the contract of each entry says which it gives.
*/
enum {
    ISAM_OK = 0,                    /* "Successful" */
    ISAM_NOT_OURS = 1,              /* "Not an ISAM file" */
    ISAM_IO_ERROR = 2,              /* "I/O error" */
    ISAM_NOT_OPEN = 3,              /* "File not open" */
    ISAM_KEY_NOT_FOUND = 4,         /* "Key not found" */
    ISAM_DUPLICATE_KEY = 5,         /* "Duplicate key": never given, every key admits duplicates */
    ISAM_INVALID_KEY = 6,           /* "Invalid key" */
    ISAM_CORRUPT = 7,               /* "File corrupt" */
    ISAM_NO_POSITION = 8,           /* "No current position" */
    ISAM_END_OF_FILE = 9,           /* "End of file" */
    ISAM_BAD_PAGE_SIZE = 10,        /* "Invalid page size": never given */
    ISAM_BAD_SEGMENT_COUNT = 11,    /* "Invalid number of key segments" */
    ISAM_BAD_DEFINITION = 12,       /* "Invalid file definition string" */
    ISAM_BAD_SEGMENT_POSITION = 13, /* "Invalid key segment position" */
    ISAM_BAD_SEGMENT_LENGTH = 14,   /* "Invalid key segment length" */
    ISAM_INCONSISTENT_SEGMENTS = 15, /* "Inconsistent key segment definitions" */
    ISAM_BAD_RECORD_LENGTH = 20,    /* "Invalid record length" */
    ISAM_BAD_ADDRESS = 21,          /* "Invalid record address" */
    ISAM_LOST_POSITION = 22,        /* "Lost record position" */
    ISAM_ACCESS_DENIED = 30,        /* "Access denied" */
    ISAM_FILE_EXISTS = 31,          /* "File already exists" */
    ISAM_NO_FILE_HANDLES = 32,      /* "No more file handles" */
    ISAM_MAX_FILES_OPEN = 33,       /* "Max files open" */
    ISAM_ACCELERATE_DENIED = 40,    /* "Accelerated access denied" */
    ISAM_ACCELERATE_CACHE = 41,     /* "Acceleration cache error" */
    ISAM_FILE_ACCESS_DENIED = 46,   /* "Access to file denied" */
    ISAM_BUFFER_TOO_SMALL = 50,     /* "Data buffer too small": never given */
    ISAM_TIMEOUT = 99               /* "Time-out" */
};

/*
** The request record of isam_udt. Seven fields in their order; the two address
** fields are pointer-sized, so on a 64-bit build the record is 40 bytes:
** offsets 0, 4, 8, 16, 24, 32, 36.
*/
typedef struct isam_request {
    int32_t OpCode;
    int32_t Word2;
    void* Word3;
    int32_t Word4;
    void* Word5;
    int32_t Word6;
    int32_t Word7;
} isam_request;

/* Operation codes that isam_udt carries. */
#define ISAM_OP_CLOSE 1
#define ISAM_OP_COUNT 17
#define ISAM_OP_VERSION 26
#define ISAM_OP_CLOSEALL 28
#define ISAM_OP_FLUSH 29
#define ISAM_OP_TIMEOUT 31
#define ISAM_OP_BEGIN 60
#define ISAM_OP_COMMIT 61
#define ISAM_OP_ROLLBACK 62
#define ISAM_OP_BUILD 63
#define ISAM_OP_PUT_IN_PLACE 64
#define ISAM_OP_REMOVE_ABANDONED_BUILDS 65
#define ISAM_OP_REMOVE 66

/* Open modes: the programs open recipe files in 0, style files in 1 and
** ingredient files in 2. Modes 0 and 1 read and write; mode 2 only reads. */

/* --- The entries the programs call ------------------------------------- */

/*
** Carry out the request *request and return its result code.
**   26 (version): write isam_Version() into Word7; return 0.
**   28 (close-all): close every file this process has open, as isam_CloseAll;
**      return 0.
**   1 (close): close the handle in Word2, as isam_Close.
**   17 (count): write the number of records of the handle in Word2 into
**      Word7 and return 0; on failure return the code (positive) and leave
**      Word7 alone.
**   29 (flush), 31 (time-out): as isam_Flush and isam_TimeOut with Word2.
**   60 (begin): open a transaction on the handle in Word2. Until it ends,
**      the inserts, updates and deletes of that handle are one unit: other
**      handles and other processes see the records as they stood before the
**      begin, and all the changes at once after the commit, while the
**      handle's own walks and counts see each change at once. Begin takes
**      the file's write lock and holds it until the transaction ends:
**      writers of other processes (changes, begins, create over the file)
**      wait up to the time-out and then give 99; other handles of this
**      process give 99 at once for the same requests, since the lock cannot
**      be given up while they wait. Nobody's reading waits. When create
**      replaced the file since the handle last looked, the handle takes the
**      new definition and forgets its walk (as isam_GetFirst would).
**      Return 0; 3 handle not open; 30 a mode-2 handle, or a transaction
**      already open on this handle; 46 the file cannot be written; 99
**      another connection holds the write lock past the time-out (another
**      handle of this process: at once); 7 damaged file.
**   61 (commit): make the changes of the handle's transaction part of the
**      file, as durable as a single insert's (they survive the end of the
**      process), and end the transaction; the log is then folded into the
**      main file as far as no other connection is reading it, so that the
**      main file alone holds every committed record. Return 0; 3 handle not
**      open; 30 no transaction open on the handle. A commit that fails ends
**      the transaction too, leaves the file as it was before the begin and
**      returns its code (2, 7, 46). When a change inside the transaction
**      failed in a way that undid the whole transaction (a full disk, an
**      I/O error), every later change gives that change's code and so does
**      the commit: the file holds what it held before the begin.
**   62 (roll back): undo the changes of the handle's transaction and end
**      it. Return 0; 3 handle not open; 30 no transaction open on the
**      handle. The handle's place stays, and get-next and get-prev go on
**      from it as after a delete; a current record that the transaction had
**      inserted is gone (delete and update give 22 and change nothing). The
**      addresses that the undone inserts took are not given again.
**   A handle closed with its transaction open (isam_Close, close-all) rolls
**   it back; a process that ends or is killed with one open leaves the file
**   as it was before the begin.
**   63 (build): begin a new record file for the path *Word3 (a BSTR* in the
**      address field, as isam_Open takes it), to take the place of whatever
**      stands there only once it is complete. The path is the one it names
**      at this call: 64 puts the file there whatever the current folder is
**      then, and through a symbolic link the file takes the place of the
**      file the link names, the link staying. Create it with the definition
**      *Word5 (a BSTR*, as isam_Create takes it) beside that file, in the
**      same folder, under the hidden name ".NAME.PID.salva" for the path
**      "FOLDER/NAME" (PID the id of this process; a build of the same path
**      while this one stands is a file of its own, ".NAME.PID-2.salva", then
**      "-3" and so on; what an earlier build of this process left under the
**      name is replaced), open it in the mode Word4 as isam_Open does, and
**      write its handle into Word7. The handle holds the file alone: any
**      other open of it, by any name (isam_Open, isam_Integrity,
**      isam_Rebuild, isam_Recover, a create over it, 66), gives 99, at once
**      in this process and after the time-out in another, so that nothing
**      is written to it that the put in place would not carry. The file at
**      the path is not touched. Return 0; 2 when the path names a folder (it
**      ends with '/', or a folder or a link to one stands there) or one that
**      does not exist; 30 for a mode other than 0, 1, 2; the codes of
**      isam_Create and isam_Open (then nothing is left behind). The handle
**      works as any other until it is put in place (64); closed before that
**      (isam_Close, close-all) the new file is removed, with every file the
**      library keeps beside it. A process that dies first leaves it behind,
**      for 65.
**   64 (put in place): close the handle in Word2, which 63 gave, and put its
**      new file in place of whatever stands at its path (nothing, or any
**      file but a folder) with one rename: the path holds its old contents,
**      every record committed to them included, or the whole new file,
**      whatever happens meanwhile, also to the process. An old record file
**      there first takes in what only its log holds (the log of a process
**      that died with the file open, say), with no other process having the
**      file open: 64 waits up to the time-out for those to close it. The
**      files that the library keeps beside the old file then move aside,
**      and come back when the rename fails; the folder is synced afterwards.
**      The handles of this process on the old file give 22 from then on, to
**      every request but close, since nothing done through them would be
**      read. Return 0; 3 handle not open; 30 a handle that 63 did not give,
**      or one with a transaction open (nothing changes then); 99 another
**      process keeps the old file open past the time-out, or (at once) a
**      handle of this process has a transaction open on it; 46 the old
**      file's log cannot be taken in (a file this user may only read); 2
**      the new file cannot take in a log of its own, or a folder stands at
**      the path; the code of the rename that failed (2; 46, as in a shared
**      folder where the user may make files but not replace another
**      user's). On those failures the handle is closed, the new file
**      removed and the path left with its contents as they were.
**   65 (remove abandoned builds): remove what the builds (63) for the path
**      *Word3 left behind when their process died before it put the new
**      file in place or closed it, whatever step it died in: the files named
**      as 63 names them (also "-2" and on) for a process that no longer
**      runs, and every file beside them (SQLite's log, shared-memory file
**      and journal; the old file's that 64 moved aside, "-old-wal" and the
**      like; the temporary file of an earlier library's build,
**      "-isamnew-PID-N"). The path is taken as 63 takes it. The builds of
**      running processes, this one included, and every other file stay. A
**      folder that cannot be read is no failure. Return 0; 2 for a null or
**      bad path.
**   66 (remove): remove the record file at the path *Word3 (a damaged one
**      too) with every file that the library keeps beside it: SQLite's log,
**      shared-memory file and journal, and what creates of the path left
**      that died on the way ("NAME-isamnew-PID-N" of a process that no
**      longer runs). The path is taken as 63 takes it: through a link, the
**      file it names goes. Those that are not there are no failure. 66
**      waits up to the time-out for other processes to close the file; the
**      handles of this process on it give 22 afterwards, to every request
**      but close. Return 0; 2 for a null or bad path; 1 when the path holds
**      a file that is not a record file, or a folder: it stays; 99 another
**      process keeps the file open past the time-out, or (at once) a handle
**      of this process has a transaction open on it, or it is a build of
**      this process; the code of a removal that failed (46): what was
**      removed stays removed, and when the record file itself stays, the
**      files beside it stay too.
** Any other operation, whose arguments or results are records, has its own
** entry: return 30 and change nothing. A null request returns 30.
*/
ISAM_API int isam_udt(isam_request* request);

/*
** Open the record file at *path and return its handle, a number of at least
** 1 that stays valid until it is closed; a closed handle's number is not
** given out again until the numbers wrap around. Mode 0 and 1 open for
** reading and writing, 2 for reading only (inserts, updates, deletes and
** begin then give 30). A file that the system lets the process read but not
** write opens in every mode, and writes to it (and begin) give 46. So does a
** file in a folder that the process cannot write (installed read-only,
** read-only media), as long as no other process writes it: the file alone
** is read when no log with content (-wal) stands beside it; a log and its
** shared-memory file (-wal and -shm, as a crash leaves them) are read with
** it; a log with content but no shared-memory file gives 46, since the file
** alone would lack the log's records. A handle that reads the file alone
** does not follow changes that another process makes to it later: those
** are not supported. Several handles, in this process or in others, may
** have one file open.
**
** On failure return minus the code: 2 when the file or its folder does not
** exist (nothing is created) or the path is null, empty or holds a NUL; 1
** when the file is not a record file (text, empty, random or foreign
** database file, a directory, a FIFO or device, a record file of a later
** format); 7 when it is one but damaged or truncated; 46 when access is
** denied; 30 for a null mode or a mode other than 0, 1, 2; 32 when the
** process has no file descriptors left; 33 when 256 files are open already;
** 99 when another process keeps the file locked past the time-out (also
** while it puts a new file in place of it: then the new file is opened),
** or when the file is a build (isam_udt 63) that its handle holds, at once
** in this process. A file that is not a record file is only read, never
** changed.
*/
ISAM_API int isam_Open(BSTR* path, int* mode);

/*
** Create an empty record file at *path with the file definition
** *definition and return 0 or a code. The definition is 3 + 30 x n bytes: 1,
** 1, n (1 to 128), then n key segments of 30 bytes (name 25, key number 1,
** 1-based position 2 little-endian, length 1, flags 1); the segments of a
** key stand together and keys are numbered 1, 2, 3 ...; flags 0x0F make a
** 4-byte integer segment, other flags a byte segment.
**
** Definition faults: 12 for a null definition, a length that is not
** 3 + 30 x n or head bytes other than 1, 1; 11 for n of 0 or above 128; 15
** for key numbers out of order; 13 for a position of 0; 14 for a length of 0
** or an integer segment not 4 bytes long. Nothing is created then.
**
** Mode 1 replaces an existing file: a record file is emptied and given the
** new definition in one transaction, so that handles that have it open (also
** in other processes) see the old contents or the new, and then work with
** the new definition; any other file is replaced, with its -wal, -shm and
** -journal siblings, by a file made complete under a temporary name and put
** in place as isam_udt 64 puts a build (a damaged record file's handles in
** this process give 22 afterwards). Mode 0 refuses an existing file with
** 31. Other modes and a null mode give 30. Also 2 for a bad path, a missing
** folder or a directory at the path, 46 when access is denied, 99 when the
** file stays locked past the time-out (a transaction of another process on
** it; a damaged record file that another process has open), or at once
** when a handle of this process has a transaction open on it or it is a
** build of this process (mode 1). A failed create leaves no file and leaves
** an existing one as it was.
*/
ISAM_API int isam_Create(BSTR* path, BSTR* definition, int* mode);

/*
** Close the handle and return 0, or 3 when it is null, not open or already
** closed. The record and walk of the handle are forgotten; a transaction
** open on it is rolled back. The log is folded into the main file as far as
** no other connection is reading it.
*/
ISAM_API int isam_Close(int* handle);

/*
** Return the number of records in the file, or minus the code: 3 for a
** handle that is not open, 7 for a damaged file, 99 for a time-out.
*/
ISAM_API int isam_Count(int* handle);

/*
** Insert a copy of the record *record and return 0 or a code. The record is
** found in every key's order, after the records with equal key values, from
** the next walk of any handle on; the current record and walk of the handle
** do not change. Once 0 was returned the record survives the end of the
** process, a killed one too; inside a transaction (isam_udt 60) other
** handles see it, and it survives, once the commit returned 0. Codes: 3
** handle not open; 20 null record or one shorter than the last byte of its
** key segments; 30 handle opened in mode 2; 46 the file cannot be written;
** 7 damaged file; 99 time-out, also at once while another handle of this
** process has a transaction open on the file; inside a transaction that a
** failed change undid, that change's code.
*/
ISAM_API int isam_Insert(int* handle, BSTR* record);

/*
** Return a copy of the first record in the order of key *key (from 1), or
** NULL. The key becomes the handle's current order and the record the
** current one. NULL and isam_Result: 3 handle not open; 6 null key or a key
** number the file does not have; 9 the file holds no record (the handle's
** place does not change); 7 damaged file. The caller frees the record.
*/
ISAM_API BSTR isam_GetFirst(int* handle, int* key);

/*
** Return a copy of the record after the current place in the current order,
** or NULL, and make it the current one. Records that this process wrote
** meanwhile are taken into account; what other processes wrote is seen at
** the latest by the next isam_GetFirst (a walk reads a batch of records
** ahead of its place). NULL and isam_Result: 9 after the last record (the
** place does not change, so a record added later is found by a later
** get-next); 8 no walk has started; 22 the file was replaced by isam_Create
** since; 3 handle not open; 7 damaged file.
*/
ISAM_API BSTR isam_GetNext(int* handle);

/*
** Delete the current record and return 0 or a code. The place stays, so that
** the next isam_GetNext yields the record that followed; there is no current
** record until the next get. Codes: 8 no current record (none yet, or it was
** deleted already); 22 the current record is gone (another handle deleted
** it meanwhile, a rollback undid it, or create replaced the file), and
** nothing changes; 30 handle opened in mode 2; 3 handle not open; 46, 7, 99
** as for isam_Insert, and inside a transaction as isam_Insert there.
*/
ISAM_API int isam_Delete(int* handle);

/*
** Return the library's version: major << 16 | minor (1.0: 0x10000).
*/
ISAM_API int isam_Version(void);

/* --- The entries that no program calls --------------------------------- */

/* The same as isam_udt. */
ISAM_API int isam(isam_request* request);

/*
** Return 40 and change nothing: SQLite sizes its page cache itself. 3 for a
** handle that is not open, 41 for a null size.
*/
ISAM_API int isam_Accelerate(int* handle, int* cache_kb);

/* Close every file this process has open; return 0. */
ISAM_API int isam_CloseAll(void);

/*
** Return the place of the current record in the current order: 1 for the
** first record; in address order for the step entries. Minus the code: 8 no
** current record; 22 the current record is gone: another handle deleted it
** or a rollback undid it (the place stays, as after a delete), or create
** replaced the file (the walk ends with it, and a later call gives 8); 3
** handle not open; 7 damaged file.
*/
ISAM_API int isam_CurrKeyPos(int* handle);

/*
** Return 1 when a handle of this process has the file at *path open, 0 when
** none has (also when there is no such file); -2 for a null or bad path.
*/
ISAM_API int isam_FileIsOpen(BSTR* path);

/*
** Return the size of the file's contents in bytes (at most 2^31 - 1), or
** minus the code (3 handle not open).
*/
ISAM_API int isam_FileSize(int* handle);

/*
** Make every change written so far durable against a power failure too (the
** changes already survive the end of the process); return 0 or a code (3
** handle not open; 30 while a transaction is open on the handle: its
** changes are written at the commit).
*/
ISAM_API int isam_Flush(int* handle);

/*
** Return the record at place *position (from 1) in the order of key *key,
** or NULL: it becomes the current record, the key the current order. NULL
** and isam_Result: 21 position below 1 or null; 9 fewer records; 6 bad key;
** 3 handle not open.
*/
ISAM_API BSTR isam_GetByKeyPos(int* handle, int* key, int* position);

/*
** Return the record at address *address (as isam_GetPosition tells it), or
** NULL: it becomes the current record in the current order, that of the
** last walk or of isam_SetKeyPath (address order when there is none: no
** walk yet, or a create over the file ended it). NULL and isam_Result: 21
** no record there or a null address; 3 handle not open.
*/
ISAM_API BSTR isam_GetDirect(int* handle, int* address);

/*
** The searches by key value. *key_value holds the key's bytes as a record
** holds them (the segments' bytes side by side, an integer little-endian).
** Each returns the record found, or NULL, and makes it the current record
** and the key the current order. NULL and isam_Result: 4 no such record (the
** place does not change); 14 a null key value or one whose length is not
** the key's; 6 bad key; 3 handle not open.
**   isam_GetEqual: the first record whose key equals the value.
**   isam_GetEqualOrGreater: the first whose key is the value or greater.
**   isam_GetEqualOrLess: the first whose key equals the value, or else the
**     last whose key is smaller.
**   isam_GetGreater: the first whose key is greater.
**   isam_GetLess: the last whose key is smaller.
*/
ISAM_API BSTR isam_GetEqual(int* handle, int* key, BSTR* key_value);
ISAM_API BSTR isam_GetEqualOrGreater(int* handle, int* key, BSTR* key_value);
ISAM_API BSTR isam_GetEqualOrLess(int* handle, int* key, BSTR* key_value);
ISAM_API BSTR isam_GetGreater(int* handle, int* key, BSTR* key_value);
ISAM_API BSTR isam_GetLess(int* handle, int* key, BSTR* key_value);

/*
** Return a copy of the file definition the file was created with (or last
** replaced with), or NULL with 3 for a handle that is not open.
*/
ISAM_API BSTR isam_GetFileDef(int* handle);

/*
** Return the format version of the file, major << 16 | minor (0x10000), or
** minus the code (3 handle not open).
*/
ISAM_API int isam_GetFileVer(int* handle);

/*
** Return the last record in the order of key *key, as isam_GetFirst does the
** first.
*/
ISAM_API BSTR isam_GetLast(int* handle, int* key);

/*
** Return the address of the current record (1 or more; addresses are never
** used again in a file), or minus the code: 8 no current record, 3 handle
** not open. The entry reads nothing from the file: for a current record
** that is gone (another handle deleted it, a rollback undid it, create
** replaced the file) it gives the address the handle stood on, where no
** record is now (isam_GetDirect gives 21 there, isam_CurrKeyPos 22). After
** a create over the file it gives 22 once any entry of the handle has read
** the new definition, and 8 once the walk has ended, as get-next gives them.
*/
ISAM_API int isam_GetPosition(int* handle);

/*
** Return the record before the current place in the current order, or NULL,
** as isam_GetNext does the one after it (9 before the first record).
*/
ISAM_API BSTR isam_GetPrev(int* handle);

/*
** Check the file at *path and return 0 when it is sound, 7 when it is
** damaged, or the codes of isam_Open. Sound means that SQLite's own check
** passes and that every record reads as the walks read it: its bytes cover
** every key segment, and each key's stored value is the one its bytes give.
*/
ISAM_API int isam_Integrity(BSTR* path);

/*
** Rebuild the indexes the file at *path has so far from its records (an index
** not yet made comes when its key is first walked); return 0 or the
** codes of isam_Open and isam_Insert (99 at once while a handle of this
** process has a transaction open on the file).
*/
ISAM_API int isam_Rebuild(BSTR* path);

/*
** Bring the file at *path to a clean state after a process died while using
** it (an unfinished change is undone, finished ones are folded into the
** file), then check it as isam_Integrity does; return 0, 7 when the file is
** damaged (this entry repairs no damage), or the codes of isam_Open (99 at
** once while a handle of this process has a transaction open on the file).
*/
ISAM_API int isam_Recover(BSTR* path);

/*
** Return the result code of the last call of any other entry: the code of a
** record entry that returned NULL, 0 after one that returned a record.
*/
ISAM_API int isam_Result(void);

/*
** Make key *key the current order, the one that isam_GetDirect and the
** walks after it keep to (in the definition the file has now, also after a
** create over it). The current record, if there is one, stays current at
** its place in the new order; otherwise the next get-next has no place (8).
** Return 0; 6 for a bad key; 22 when the current record is gone (another
** handle deleted it, a rollback undid it, or create replaced the file): the
** key is the current order then, with no place; 3 for a handle that is not
** open.
*/
ISAM_API int isam_SetKeyPath(int* handle, int* key);

/*
** The walk in address order, which is the order of insertion: the first,
** the last, the next and the previous record from the current place. The
** record becomes the current one and address order the current order. NULL
** and isam_Result: 9 no such record; 8 no place yet (next, previous); 3
** handle not open.
*/
ISAM_API BSTR isam_StepFirst(int* handle);
ISAM_API BSTR isam_StepLast(int* handle);
ISAM_API BSTR isam_StepNext(int* handle);
ISAM_API BSTR isam_StepPrev(int* handle);

/*
** Wait up to *seconds (from 0) for a file that another connection has
** locked before giving up with 99; applies to open handles and later ones.
** The time-out is 5 seconds at start. Return 0, or 99 for a null or
** negative number.
*/
ISAM_API int isam_TimeOut(int* seconds);

/*
** Replace the current record with *record and return 0 or a code. It stays
** the current record, at its new place in the current order. Codes: 8 no
** current record; 22 another handle deleted it or a rollback undid it, or
** create replaced the file (also for a record too short for the old
** definition), and nothing changes; 20 null record or one too short for
** its keys; 30 handle opened in mode 2; 3 handle not open; 46, 7, 99 as
** for isam_Insert, and inside a transaction as isam_Insert there.
*/
ISAM_API int isam_Update(int* handle, BSTR* record);

#ifdef __cplusplus
}
#endif

#endif
