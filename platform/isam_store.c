/* Record files as SQLite databases: identification, creation, statements. */
#define _GNU_SOURCE
#include "isam_store.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

/* The SQLite header's application id of our record files: "ISM1". */
#define ISAM_APPLICATION_ID 0x49534D31
#define ISAM_FORMAT_NAME "ISAM record file"
#define ISAM_FORMAT_VERSION 0x00010000 /* 1.0: major << 16 | minor */

/* Statements beside the keyed and physical queries. */
enum {
    S_INSERT,
    S_UPDATE,
    S_DELETE,
    S_COUNT,
    S_GENERATION,
    S_RANK_PHYSICAL,
    S_SIZE,
    S_FIXED_COUNT
};

#define PHYSICAL_COUNT (ISAM_Q_COUNT - ISAM_Q_KEYED_COUNT)

/* ---- Result codes ------------------------------------------------------ */

static int code_of_errno(int err)
{
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
        return ISAM_FILE_ACCESS_DENIED;
    case EMFILE:
    case ENFILE:
        return ISAM_NO_FILE_HANDLES;
    default:
        return ISAM_IO_ERROR;
    }
}

/* The one place where SQLite's codes become ours. */
static int code_of(sqlite3* db, int rc)
{
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return ISAM_OK;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ISAM_TIMEOUT;
    /* Our statements fit our schema; one that fails to compile or run
       against a file that claims to be ours means the file is damaged. */
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
        return ISAM_CORRUPT;
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
        return ISAM_FILE_ACCESS_DENIED;
    case SQLITE_TOOBIG:
        return ISAM_BAD_RECORD_LENGTH;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        return code_of_errno(db != NULL ? sqlite3_system_errno(db) : errno);
    default:
        return ISAM_IO_ERROR;
    }
}

/* ---- SQL text ---------------------------------------------------------- */

/* SQL text built from our own numbers only; values are always bound. */
typedef struct sql_text {
    char text[8192];
    size_t length;
    int overflow;
} sql_text;

static void sql_add(sql_text* sql, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

static void sql_add(sql_text* sql, const char* format, ...)
{
    if (sql->overflow)
        return;
    va_list args;
    va_start(args, format);
    int n = vsnprintf(sql->text + sql->length, sizeof sql->text - sql->length, format, args);
    va_end(args);
    if (n < 0 || (size_t)n >= sizeof sql->text - sql->length)
        sql->overflow = 1;
    else
        sql->length += (size_t)n;
}

static void sql_keyed_query(sql_text* sql, enum isam_query query, int k)
{
    static const char* const forms[ISAM_Q_KEYED_COUNT] = {
        [ISAM_Q_FIRST] = "SELECT id, data, k%1$d FROM records ORDER BY k%1$d, id LIMIT ?3",
        [ISAM_Q_LAST] = "SELECT id, data, k%1$d FROM records ORDER BY k%1$d DESC, id DESC LIMIT 1",
        /* Two searches that each use the index fully: the equal values after
           the position, then the greater values. */
        [ISAM_Q_NEXT] = "SELECT * FROM (SELECT id, data, k%1$d FROM records WHERE k%1$d = ?1"
                       " AND id > ?2 ORDER BY id LIMIT ?3) UNION ALL SELECT * FROM"
                       " (SELECT id, data, k%1$d FROM records WHERE k%1$d > ?1"
                       " ORDER BY k%1$d, id LIMIT ?3) LIMIT ?3",
        [ISAM_Q_PREV] = "SELECT * FROM (SELECT id, data, k%1$d FROM records WHERE k%1$d = ?1"
                       " AND id < ?2 ORDER BY id DESC LIMIT 1) UNION ALL SELECT * FROM"
                       " (SELECT id, data, k%1$d FROM records WHERE k%1$d < ?1"
                       " ORDER BY k%1$d DESC, id DESC LIMIT 1) LIMIT 1",
        [ISAM_Q_EQ] = "SELECT id, data, k%1$d FROM records WHERE k%1$d = ?1 ORDER BY id LIMIT 1",
        [ISAM_Q_GE] = "SELECT id, data, k%1$d FROM records WHERE k%1$d >= ?1"
                     " ORDER BY k%1$d, id LIMIT 1",
        [ISAM_Q_GT] = "SELECT id, data, k%1$d FROM records WHERE k%1$d > ?1"
                     " ORDER BY k%1$d, id LIMIT 1",
        [ISAM_Q_LT] = "SELECT id, data, k%1$d FROM records WHERE k%1$d < ?1"
                     " ORDER BY k%1$d DESC, id DESC LIMIT 1",
        [ISAM_Q_AT] = "SELECT id, data, k%1$d FROM records ORDER BY k%1$d, id LIMIT 1 OFFSET ?1",
        [ISAM_Q_ROWID] = "SELECT id, data, k%1$d FROM records WHERE id = ?1",
    };
    sql_add(sql, forms[query], k);
}

static const char* const physical_queries[PHYSICAL_COUNT] = {
    [ISAM_Q_P_FIRST - ISAM_Q_KEYED_COUNT] = "SELECT id, data, NULL FROM records ORDER BY id LIMIT 1",
    [ISAM_Q_P_LAST - ISAM_Q_KEYED_COUNT] =
        "SELECT id, data, NULL FROM records ORDER BY id DESC LIMIT 1",
    [ISAM_Q_P_NEXT - ISAM_Q_KEYED_COUNT] =
        "SELECT id, data, NULL FROM records WHERE id > ?1 ORDER BY id LIMIT 1",
    [ISAM_Q_P_PREV - ISAM_Q_KEYED_COUNT] =
        "SELECT id, data, NULL FROM records WHERE id < ?1 ORDER BY id DESC LIMIT 1",
    [ISAM_Q_P_GET - ISAM_Q_KEYED_COUNT] = "SELECT id, data, NULL FROM records WHERE id = ?1",
};

static void sql_fixed(sql_text* sql, const isam_def* def, int which)
{
    int n = def->key_count;
    switch (which) {
    case S_INSERT:
        /* The generation guard makes the insert fail as a whole, and visibly
           (no row changed), when the file was replaced since this connection
           read its definition: the keys would be computed wrongly. */
        sql_add(sql, "INSERT INTO records(data");
        for (int k = 1; k <= n; k++)
            sql_add(sql, ", k%d", k);
        sql_add(sql, ") SELECT ?1");
        for (int k = 1; k <= n; k++)
            sql_add(sql, ", ?%d", k + 1);
        sql_add(sql, " WHERE (SELECT value FROM isam_meta WHERE name = 'generation') = ?%d", n + 2);
        break;
    case S_UPDATE:
        sql_add(sql, "UPDATE records SET data = ?1");
        for (int k = 1; k <= n; k++)
            sql_add(sql, ", k%d = ?%d", k, k + 1);
        sql_add(sql,
                " WHERE id = ?%d AND (SELECT value FROM isam_meta WHERE name = 'generation') = ?%d",
                n + 2, n + 3);
        break;
    case S_DELETE:
        sql_add(sql, "DELETE FROM records WHERE id = ?1");
        break;
    case S_COUNT:
        sql_add(sql, "SELECT count(*) FROM records");
        break;
    case S_GENERATION:
        sql_add(sql, "SELECT value FROM isam_meta WHERE name = 'generation'");
        break;
    case S_RANK_PHYSICAL:
        sql_add(sql, "SELECT count(*) FROM records WHERE id <= ?1");
        break;
    case S_SIZE:
        sql_add(sql, "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()");
        break;
    }
}

/* CREATE statement of the records table, for def. Its keys' indexes come
   later, each when a query first needs its key's order (ensure_index):
   every index a file has costs every insert, update and delete, and most
   keys of a file are never walked. */
static void sql_schema(sql_text* sql, const isam_def* def)
{
    sql_add(sql, "CREATE TABLE records(id INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB NOT NULL");
    for (int k = 1; k <= def->key_count; k++)
        sql_add(sql, ", k%d %s", k, def->keys[k - 1].kind == ISAM_KEY_INT ? "INTEGER" : "BLOB");
    sql_add(sql, ");");
}

/* ---- Statements -------------------------------------------------------- */

static int statement_count(const isam_def* def)
{
    return def->key_count * ISAM_Q_KEYED_COUNT + PHYSICAL_COUNT + S_FIXED_COUNT;
}

static int alloc_statements(isam_store* store)
{
    store->statements = calloc((size_t)statement_count(&store->def), sizeof(sqlite3_stmt*));
    store->indexes = calloc((size_t)store->def.key_count + 1, 1);
    size_t joined = 1;
    for (int k = 0; k < store->def.key_count; k++)
        if (store->def.keys[k].kind == ISAM_KEY_JOINED)
            joined += store->def.keys[k].length;
    store->key_buffer = malloc(joined);
    if (store->statements == NULL || store->key_buffer == NULL || store->indexes == NULL)
        return ISAM_IO_ERROR;
    return ISAM_OK;
}

static void free_statements(isam_store* store)
{
    if (store->statements != NULL) {
        int n = statement_count(&store->def);
        for (int i = 0; i < n; i++)
            sqlite3_finalize(store->statements[i]);
    }
    free(store->statements);
    free(store->key_buffer);
    free(store->indexes);
    store->statements = NULL;
    store->key_buffer = NULL;
    store->indexes = NULL;
    store->active = NULL;
}

static int prepare(sqlite3* db, const sql_text* sql, unsigned int flags, sqlite3_stmt** stmt)
{
    *stmt = NULL;
    if (sql->overflow)
        return ISAM_IO_ERROR;
    int rc = sqlite3_prepare_v3(db, sql->text, (int)sql->length, flags, stmt, NULL);
    return code_of(db, rc);
}

/* The statement of a query, prepared on first use and kept. */
static int query_statement(isam_store* store, enum isam_query query, int k, sqlite3_stmt** stmt)
{
    if (store->statements == NULL)
        return ISAM_IO_ERROR;
    int index;
    sql_text sql = {.length = 0};
    if (query < ISAM_Q_KEYED_COUNT) {
        index = (k - 1) * ISAM_Q_KEYED_COUNT + query;
        if (store->statements[index] == NULL)
            sql_keyed_query(&sql, query, k);
    } else {
        index = store->def.key_count * ISAM_Q_KEYED_COUNT + (query - ISAM_Q_KEYED_COUNT);
        if (store->statements[index] == NULL)
            sql_add(&sql, "%s", physical_queries[query - ISAM_Q_KEYED_COUNT]);
    }
    if (store->statements[index] == NULL) {
        int code = prepare(store->db, &sql, SQLITE_PREPARE_PERSISTENT, &store->statements[index]);
        if (code != ISAM_OK)
            return code;
    }
    *stmt = store->statements[index];
    return ISAM_OK;
}

static int fixed_statement(isam_store* store, int which, sqlite3_stmt** stmt)
{
    if (store->statements == NULL)
        return ISAM_IO_ERROR;
    int index = store->def.key_count * ISAM_Q_KEYED_COUNT + PHYSICAL_COUNT + which;
    if (store->statements[index] == NULL) {
        sql_text sql = {.length = 0};
        sql_fixed(&sql, &store->def, which);
        int code = prepare(store->db, &sql, SQLITE_PREPARE_PERSISTENT, &store->statements[index]);
        if (code != ISAM_OK)
            return code;
    }
    *stmt = store->statements[index];
    return ISAM_OK;
}

/* Run a statement that returns no rows or whose rows are not wanted. */
static int run(sqlite3* db, const char* sql)
{
    return code_of(db, sqlite3_exec(db, sql, NULL, NULL, NULL));
}

/* Run a one-shot statement that returns one integer (or no row: *value 0, *found 0). */
static int query_integer(sqlite3* db, const char* sql, sqlite3_int64* value, int* found)
{
    sqlite3_stmt* stmt = NULL;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, NULL);
    if (rc != SQLITE_OK)
        return code_of(db, rc);
    rc = sqlite3_step(stmt);
    *value = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    if (found != NULL)
        *found = rc == SQLITE_ROW;
    int code = rc == SQLITE_ROW || rc == SQLITE_DONE ? ISAM_OK : code_of(db, rc);
    sqlite3_finalize(stmt);
    return code;
}

/* Run a one-shot statement that takes one integer (?1) and returns no rows. */
static int run_with_integer(sqlite3* db, const char* sql, sqlite3_int64 value)
{
    sqlite3_stmt* stmt = NULL;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, NULL);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(stmt, 1, value);
        rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? ISAM_OK : code_of(db, rc);
}

/* Make the file's address counter (the records table's AUTOINCREMENT
   sequence, which gives each insert the address after it) stand at least at
   address, inside the caller's transaction: no later insert is given an
   address up to it. */
static int raise_address_counter(sqlite3* db, sqlite3_int64 address)
{
    int code = run_with_integer(
        db, "UPDATE sqlite_sequence SET seq = ?1 WHERE name = 'records' AND seq < ?1", address);
    if (code == ISAM_OK)
        code = run_with_integer(db,
                                "INSERT INTO sqlite_sequence(name, seq) SELECT 'records', ?1"
                                " WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = 'records')",
                                address);
    return code;
}

/* Step a statement that yields one integer and reset it. */
static int step_integer(sqlite3* db, sqlite3_stmt* stmt, sqlite3_int64* value)
{
    int rc = sqlite3_step(stmt);
    int code = ISAM_OK;
    if (rc == SQLITE_ROW)
        *value = sqlite3_column_int64(stmt, 0);
    else
        code = rc == SQLITE_DONE ? ISAM_CORRUPT : code_of(db, rc);
    sqlite3_reset(stmt);
    return code;
}

/*
** Make sure key k has its index before a query that needs the key's order.
** An index on the key alone also orders equal values by rowid, which SQLite
** appends to every index entry: insertion order, since rowids only grow.
** Another connection, of this process or another, may have made it already:
** IF NOT EXISTS. Making it needs the file's write lock, and a query never
** waits for that: when another connection holds it (a transaction), the
** attempt is made again by a later query. Otherwise it is made once per key
** and definition of this connection; when it fails (a read-only file, any
** other failure) the queries still answer rightly, by scanning and sorting,
** and use the index as soon as someone makes it, since SQLite prepares a
** statement again when the schema changes.
*/
static void ensure_index(isam_store* store, int k)
{
    if (store->indexes == NULL || k < 1 || k > store->def.key_count || store->indexes[k])
        return;
    store->indexes[k] = 1;
    if (store->read_only)
        return;
    isam_store_release(store);
    char sql[96];
    snprintf(sql, sizeof sql, "CREATE INDEX IF NOT EXISTS records_k%1$d ON records(k%1$d)", k);
    sqlite3_busy_timeout(store->db, 0);
    if ((sqlite3_exec(store->db, sql, NULL, NULL, NULL) & 0xff) == SQLITE_BUSY)
        store->indexes[k] = 0;
    sqlite3_busy_timeout(store->db, store->timeout_ms);
}

static void bind_value(sqlite3_stmt* stmt, int index, const isam_value* value)
{
    if (value->is_int)
        sqlite3_bind_int64(stmt, index, value->i);
    else
        sqlite3_bind_blob(stmt, index, value->bytes, value->length, SQLITE_TRANSIENT);
}

/* Bind the record's key values from parameter first on. */
static void bind_keys(isam_store* store, sqlite3_stmt* stmt, int first,
                      const unsigned char* record)
{
    const isam_def* def = &store->def;
    unsigned char* joined = store->key_buffer;
    for (int k = 1; k <= def->key_count; k++) {
        const isam_key* key = &def->keys[k - 1];
        int index = first + k - 1;
        if (key->kind == ISAM_KEY_INT) {
            sqlite3_bind_int64(stmt, index, isam_key_int(def, k, record));
        } else if (key->kind == ISAM_KEY_BYTES) {
            const isam_segment* seg = &def->segments[key->first];
            sqlite3_bind_blob(stmt, index, record + seg->offset, (int)seg->length, SQLITE_STATIC);
        } else {
            isam_key_from_record(def, k, record, joined);
            sqlite3_bind_blob(stmt, index, joined, (int)key->length, SQLITE_STATIC);
            joined += key->length;
        }
    }
}

/* ---- Connections and the stored definition ----------------------------- */

/* path as an SQLite URI that opens it read-only and as a file nobody
   changes: no lock, no log, no shared-memory file. Every byte outside the
   few that stand for themselves in a URI path is %-escaped. */
static char* immutable_uri(const char* path)
{
    static const char prefix[] = "file:";
    static const char suffix[] = "?immutable=1";
    size_t length = strlen(path);
    char* uri = malloc(sizeof prefix + 3 * length + sizeof suffix);
    if (uri == NULL)
        return NULL;
    char* out = uri;
    memcpy(out, prefix, sizeof prefix - 1);
    out += sizeof prefix - 1;
    for (const unsigned char* p = (const unsigned char*)path; *p != '\0'; p++) {
        if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9')
            || strchr("/._~-", *p) != NULL)
            *out++ = (char)*p;
        else
            out += sprintf(out, "%%%02X", *p);
    }
    memcpy(out, suffix, sizeof suffix);
    return uri;
}

/* A connection as other connections see it: an ordinary one; one that
   holds the file to itself from its first read on, so that nobody else
   reads or writes it (SQLite's exclusive locking mode, whose log index lives
   in its own memory); one to a file that nobody changes. */
enum connection { CONNECT_NORMAL, CONNECT_EXCLUSIVE, CONNECT_IMMUTABLE };

static int connect(const char* path, int timeout_ms, enum connection how, sqlite3** out)
{
    sqlite3* db = NULL;
    *out = NULL;
    int rc;
    if (how == CONNECT_IMMUTABLE) {
        char* uri = immutable_uri(path);
        if (uri == NULL)
            return ISAM_IO_ERROR;
        rc = sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             NULL);
        free(uri);
    } else {
        rc = sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, NULL);
    }
    if (rc != SQLITE_OK) {
        int code = code_of(db, rc);
        sqlite3_close(db);
        return code;
    }
    /* A file that only claims to be ours must not get to run code or to
       corrupt itself through our statements. */
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, NULL);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, NULL);
    sqlite3_busy_timeout(db, timeout_ms);
    /* The log makes each commit durable against the end of the process;
       syncing it on every commit too would only guard against power loss,
       at many times the cost (isam_Flush does that on request). A page cache
       of up to 16 MB (SQLite's default is 2 MB) holds the pages of a walk
       over tens of thousands of records; it grows only as it is used. */
    int code = ISAM_OK;
    /* Before anything reads the file, so that the log's index is made in
       this connection's memory, not in a file beside it. */
    if (how == CONNECT_EXCLUSIVE)
        code = run(db, "PRAGMA locking_mode = EXCLUSIVE");
    if (code == ISAM_OK)
        code = run(db, "PRAGMA synchronous = NORMAL; PRAGMA cache_size = -16384");
    if (code != ISAM_OK) {
        sqlite3_close(db);
        return code;
    }
    *out = db;
    return ISAM_OK;
}

/* Read the definition, generation and format version that the file stores,
   and check that its tables fit them. */
static int load_meta(sqlite3* db, isam_def* def, sqlite3_int64* generation,
                     sqlite3_int64* version)
{
    sqlite3_stmt* stmt = NULL;
    int rc = sqlite3_prepare_v2(db, "SELECT name, value FROM isam_meta", -1, &stmt, NULL);
    if (rc != SQLITE_OK)
        return code_of(db, rc);
    int have_format = 0, have_version = 0, have_def = 0, have_generation = 0;
    int code = ISAM_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* name = (const char*)sqlite3_column_text(stmt, 0);
        if (name == NULL)
            continue;
        if (strcmp(name, "format") == 0) {
            const char* text = (const char*)sqlite3_column_text(stmt, 1);
            have_format = text != NULL && strcmp(text, ISAM_FORMAT_NAME) == 0;
        } else if (strcmp(name, "version") == 0
                   && sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
            *version = sqlite3_column_int64(stmt, 1);
            have_version = 1;
        } else if (strcmp(name, "generation") == 0
                   && sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
            *generation = sqlite3_column_int64(stmt, 1);
            have_generation = 1;
        } else if (strcmp(name, "definition") == 0
                   && sqlite3_column_type(stmt, 1) == SQLITE_BLOB) {
            const unsigned char* bytes = sqlite3_column_blob(stmt, 1);
            int length = sqlite3_column_bytes(stmt, 1);
            have_def = isam_def_parse(bytes, (size_t)length, def) == 0;
        }
    }
    if (rc != SQLITE_DONE)
        code = code_of(db, rc);
    sqlite3_finalize(stmt);
    if (code != ISAM_OK)
        return code;
    if (!have_format || !have_version || !have_def || !have_generation)
        return ISAM_CORRUPT;
    /* A later major format is not one this library can read. */
    if ((*version >> 16) != (ISAM_FORMAT_VERSION >> 16))
        return ISAM_NOT_OURS;

    sqlite3_int64 columns = 0, foreign = 0;
    code = query_integer(db, "SELECT count(*) FROM pragma_table_info('records')", &columns, NULL);
    if (code == ISAM_OK)
        code = query_integer(db,
                             "SELECT count(*) FROM sqlite_schema WHERE type IN ('trigger', 'view')",
                             &foreign, NULL);
    if (code != ISAM_OK)
        return code;
    if (columns != def->key_count + 2 || foreign != 0)
        return ISAM_CORRUPT;
    return ISAM_OK;
}

/* ---- Identification ---------------------------------------------------- */

static uint32_t be32(const unsigned char* p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | (uint32_t)p[3];
}

/* path + suffix, or NULL when memory runs out. */
static char* path_with(const char* path, const char* suffix)
{
    size_t a = strlen(path), b = strlen(suffix);
    char* s = malloc(a + b + 1);
    if (s != NULL) {
        memcpy(s, path, a);
        memcpy(s + a, suffix, b + 1);
    }
    return s;
}

/* The folder that holds path (with its closing '/'), or NULL when memory
   runs out. */
static char* folder_of(const char* path)
{
    const char* slash = strrchr(path, '/');
    return slash == NULL ? strdup("./") : strndup(path, (size_t)(slash - path + 1));
}

/* Whether this process may make files in the folder of path. */
static int folder_writable(const char* path)
{
    char* folder = folder_of(path);
    if (folder == NULL)
        return 1;
    int writable = faccessat(AT_FDCWD, folder, W_OK, AT_EACCESS) == 0;
    free(folder);
    return writable;
}

/* Whether a write-ahead log with content stands beside the file: then the
   file alone may lag behind the database and its size says nothing. */
static int has_log(const char* path)
{
    char* wal = path_with(path, "-wal");
    if (wal == NULL)
        return 1;
    struct stat st;
    int found = stat(wal, &st) == 0 && st.st_size > 0;
    free(wal);
    return found;
}

/* Read the first bytes of the file and its size through SQLite's own file
   layer, not with open() and close() of our own. The system's record locks
   belong to the process, and closing any descriptor of a file drops all of
   them at once: the locks of every SQLite connection of this process on it.
   Another process would then take the file as unused, fold its log into it
   and remove the log under our connections. SQLite's layer knows the
   connections of the process to each file and keeps such a descriptor open
   until their locks are gone. */
static int read_head(const char* path, unsigned char* head, size_t size, ssize_t* got,
                     sqlite3_int64* file_size)
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(NULL);
    if (vfs == NULL)
        return ISAM_IO_ERROR;
    sqlite3_file* file = calloc(1, (size_t)vfs->szOsFile);
    if (file == NULL)
        return ISAM_IO_ERROR;
    int out_flags = 0;
    errno = 0;
    int rc = vfs->xOpen(vfs, path, file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &out_flags);
    if (rc != SQLITE_OK) {
        int err = errno;
        /* A failed open leaves no methods to close with. */
        if (file->pMethods != NULL)
            file->pMethods->xClose(file);
        free(file);
        return err != 0 ? code_of_errno(err) : ISAM_IO_ERROR;
    }
    int code = ISAM_OK;
    rc = file->pMethods->xFileSize(file, file_size);
    if (rc != SQLITE_OK) {
        code = ISAM_IO_ERROR;
    } else {
        sqlite3_int64 available = *file_size < (sqlite3_int64)size ? *file_size : (sqlite3_int64)size;
        *got = (ssize_t)available;
        if (available > 0) {
            rc = file->pMethods->xRead(file, head, (int)available, 0);
            if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
                code = ISAM_IO_ERROR;
        }
    }
    file->pMethods->xClose(file);
    free(file);
    return code;
}

int isam_store_identify(const char* path)
{
    /* Only a regular file is opened: a FIFO would block the open. */
    struct stat st;
    if (stat(path, &st) != 0)
        return code_of_errno(errno);
    if (!S_ISREG(st.st_mode))
        return ISAM_NOT_OURS;
    if (access(path, R_OK) != 0)
        return code_of_errno(errno);
    unsigned char head[100];
    ssize_t n = 0;
    sqlite3_int64 file_size = 0;
    int code = read_head(path, head, sizeof head, &n, &file_size);
    if (code != ISAM_OK)
        return code;

    if (n < 72 || memcmp(head, "SQLite format 3", 16) != 0 || be32(head + 68) != ISAM_APPLICATION_ID)
        return ISAM_NOT_OURS;
    if (n < 100)
        return ISAM_CORRUPT;
    uint32_t page_size = (uint32_t)head[16] << 8 | head[17];
    if (page_size == 1)
        page_size = 65536;
    if (page_size < 512 || (page_size & (page_size - 1)) != 0)
        return ISAM_CORRUPT;
    /* The page count in the header is valid when the change counter matches
       its version-valid-for number. A file shorter than that count says is
       truncated; SQLite would only notice when it reads the missing pages. */
    uint32_t pages = be32(head + 28);
    int count_valid = be32(head + 24) == be32(head + 92);
    if (count_valid && pages > 0 && (uint64_t)file_size < (uint64_t)pages * page_size
        && !has_log(path))
        return ISAM_CORRUPT;
    return ISAM_OK;
}

/* ---- Paths ------------------------------------------------------------- */

char* isam_store_full_path(const char* path)
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(NULL);
    size_t length = strlen(path);
    int room = vfs != NULL ? vfs->mxPathname + 1 : 0;
    char* full = room > 0 ? malloc((size_t)room + 1) : NULL;
    /* SQLite's own resolution, so that this path is the one by which it
       names the files beside the record file. */
    int rc = full != NULL ? vfs->xFullPathname(vfs, path, room, full) : SQLITE_NOMEM;
    if (rc == SQLITE_OK || rc == SQLITE_OK_SYMLINK) {
        /* "d/" names a folder, as the system reads it, and stays one. */
        size_t used = strlen(full);
        if (path[length - 1] == '/' && full[used - 1] != '/') {
            full[used] = '/';
            full[used + 1] = '\0';
        }
        return full;
    }
    free(full);
    /* A relative path gets "./", so that SQLite never reads it as a URI
       ("file:...") or as ":memory:". */
    const char* prefix = path[0] == '/' ? "" : "./";
    char* raw = malloc(strlen(prefix) + length + 1);
    if (raw != NULL) {
        strcpy(raw, prefix);
        strcat(raw, path);
    }
    return raw;
}

/* Whether path names the file of that device and inode. */
static int stands_at(const char* path, dev_t device, ino_t inode)
{
    struct stat st;
    return stat(path, &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

/* ---- Guards ------------------------------------------------------------ */

/*
** While a process has a record file open through this library, it holds a
** read lock on one byte of the file far past those that SQLite locks: an
** open file description lock, on a descriptor of its own, one per file and
** process, which every connection of the process to the file shares. A
** put in place over a record file, or its removal, takes the lock for
** writing (hold_alone): that is granted only when no other process has the
** file open, and until it is let go no other process opens it. So no
** process goes on writing, with success, into a file that no longer stands
** at its path, and none uses the files beside the path while they move.
** The connections of this process share the lock and never stand in their
** own process's way: its handles on the old file are told by isam.c.
**
** The descriptor is closed only once no connection of this process to the
** file is left: closing any descriptor of a file drops every lock that the
** process holds on it with fcntl, SQLite's own among them. For the same
** reason, every connection that the library makes to a record file is made
** under its guard.
*/
#define GUARD_BYTE ((off_t)1 << 40)
#define GUARD_SPARES 4

struct isam_guard {
    isam_guard* next;
    dev_t device;
    ino_t inode;
    int fd;
    int writable;  /* fd may take the lock for writing */
    int writing;   /* this process holds it for writing */
    int users;
    /* Descriptors of the file opened while it was not known to be this one,
       closed with fd. */
    int spares[GUARD_SPARES];
    int spare_count;
};

static isam_guard* guards;

/* What open_once gives when path named another file by the time it was
   opened: it is opened again. Never returned by the entries. */
#define ISAM_MOVED (-1)

static isam_guard* guard_of(dev_t device, ino_t inode)
{
    for (isam_guard* g = guards; g != NULL; g = g->next)
        if (g->device == device && g->inode == inode)
            return g;
    return NULL;
}

/* Set the lock of fd to type (F_RDLCK, F_WRLCK): 0, or the errno. */
static int set_guard_lock(int fd, short type)
{
    struct flock lock = {.l_type = type, .l_whence = SEEK_SET, .l_start = GUARD_BYTE, .l_len = 1};
    return fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

/* Whether another process holds a lock that the lock type would meet. */
static int guard_lock_taken(int fd, short type)
{
    struct flock lock = {.l_type = type, .l_whence = SEEK_SET, .l_start = GUARD_BYTE, .l_len = 1};
    return fcntl(fd, F_OFD_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
}

/* Lock the guard's byte as type, trying again until the time-out: 0, 99,
   or the code of a failure. A descriptor that cannot take the lock for
   writing (a file this process may only read) waits until no other process
   holds it, without holding it. On a file system without such locks the
   guard guards nothing. */
static int lock_guard(int fd, int writable, short type, int timeout_ms)
{
    struct timespec start, now, pause = {0, 1000000};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        int err = type == F_WRLCK && !writable ? (guard_lock_taken(fd, type) ? EAGAIN : 0)
                                               : set_guard_lock(fd, type);
        if (err == 0 || err == EINVAL || err == ENOLCK || err == EOPNOTSUPP)
            return ISAM_OK;
        if (err != EAGAIN && err != EACCES && err != EINTR)
            return code_of_errno(err);
        clock_gettime(CLOCK_MONOTONIC, &now);
        long long waited_ms = (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (waited_ms >= timeout_ms)
            return ISAM_TIMEOUT;
        nanosleep(&pause, NULL);
        if (pause.tv_nsec < 16000000)
            pause.tv_nsec *= 2;
    }
}

/*
** Take the guard of the file at path, which st describes, for a connection
** of this process: the one that its other connections hold, or a new one
** whose lock is taken for reading, which waits up to the time-out while
** another process puts a file in place of this one (99). ISAM_MOVED when
** path no longer names that file by the time it is opened.
*/
static int acquire_guard(const char* path, const struct stat* st, int timeout_ms, isam_guard** out)
{
    *out = NULL;
    isam_guard* g = guard_of(st->st_dev, st->st_ino);
    if (g != NULL) {
        g->users++;
        *out = g;
        return ISAM_OK;
    }
    int writable = 1;
    /* Never waiting on what may have come to the path meanwhile (a FIFO). */
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = open(path, O_RDWR | flags);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        writable = 0;
        fd = open(path, O_RDONLY | flags);
    }
    if (fd < 0)
        return code_of_errno(errno);
    struct stat opened;
    int known = fstat(fd, &opened) == 0;
    if (!known || opened.st_dev != st->st_dev || opened.st_ino != st->st_ino) {
        /* Another file took the path meanwhile. When this process has that
           one open, the descriptor must stay open until its guard goes. */
        isam_guard* other = known ? guard_of(opened.st_dev, opened.st_ino) : NULL;
        if (other == NULL)
            close(fd);
        else if (other->spare_count < GUARD_SPARES)
            other->spares[other->spare_count++] = fd;
        return ISAM_MOVED;
    }
    int code = lock_guard(fd, 1, F_RDLCK, timeout_ms);
    g = code == ISAM_OK ? calloc(1, sizeof *g) : NULL;
    if (g == NULL) {
        close(fd);
        return code != ISAM_OK ? code : ISAM_IO_ERROR;
    }
    g->device = st->st_dev;
    g->inode = st->st_ino;
    g->fd = fd;
    g->writable = writable;
    g->users = 1;
    g->next = guards;
    guards = g;
    *out = g;
    return ISAM_OK;
}

/* Let go of a guard that acquire_guard gave; a null one is accepted. */
static void release_guard(isam_guard* guard)
{
    if (guard == NULL || --guard->users > 0)
        return;
    for (isam_guard** g = &guards; *g != NULL; g = &(*g)->next)
        if (*g == guard) {
            *g = guard->next;
            break;
        }
    close(guard->fd);
    for (int i = 0; i < guard->spare_count; i++)
        close(guard->spares[i]);
    free(guard);
}

/* Take the guard of the file at path, which st describes, and hold the
   file to this process alone (see above): 99 while another process keeps
   it open past the time-out, or when path names another file by then.
   *guard is the guard taken, for let_go_of, also on failure. */
static int hold_alone(const char* path, const struct stat* st, int timeout_ms, isam_guard** guard)
{
    int code = acquire_guard(path, st, timeout_ms, guard);
    if (code == ISAM_MOVED)
        return ISAM_TIMEOUT;
    if (code != ISAM_OK)
        return code;
    isam_guard* g = *guard;
    code = lock_guard(g->fd, g->writable, F_WRLCK, timeout_ms);
    g->writing = code == ISAM_OK && g->writable;
    return code;
}

/* Let other processes open the file again, and let go of the guard that
   hold_alone took; a null one is accepted. */
static void let_go_of(isam_guard* guard)
{
    if (guard != NULL && guard->writing) {
        set_guard_lock(guard->fd, F_RDLCK);
        guard->writing = 0;
    }
    release_guard(guard);
}

/* ---- Open, close, refresh ---------------------------------------------- */

/* A counter of the pager that moves with every change to the file, by any
   connection; read without a statement. */
static unsigned int data_version(sqlite3* db)
{
    unsigned int version = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

static int read_generation(isam_store* store, sqlite3_int64* generation)
{
    sqlite3_stmt* stmt;
    int code = fixed_statement(store, S_GENERATION, &stmt);
    if (code == ISAM_OK)
        code = step_integer(store->db, stmt, generation);
    if (code == ISAM_OK)
        store->data_version = data_version(store->db);
    return code;
}

/* Connect to a record file and read what it stores about itself; on
   failure no connection is left. */
static int connect_and_load(const char* path, int timeout_ms, enum connection how,
                            isam_store* store)
{
    int code = connect(path, timeout_ms, how, &store->db);
    if (code == ISAM_OK)
        code = load_meta(store->db, &store->def, &store->generation, &store->format_version);
    if (code != ISAM_OK && store->db != NULL) {
        sqlite3_close(store->db);
        store->db = NULL;
    }
    return code;
}

static int open_once(const char* path, int timeout_ms, int exclusive, isam_store* store)
{
    memset(store, 0, sizeof *store);
    int code = isam_store_identify(path);
    if (code != ISAM_OK)
        return code;
    struct stat st;
    if (stat(path, &st) != 0)
        return code_of_errno(errno);
    store->device = st.st_dev;
    store->inode = st.st_ino;
    code = acquire_guard(path, &st, timeout_ms, &store->guard);
    if (code == ISAM_OK)
        code = connect_and_load(path, timeout_ms, exclusive ? CONNECT_EXCLUSIVE : CONNECT_NORMAL,
                                store);
    if ((code == ISAM_FILE_ACCESS_DENIED || code == ISAM_IO_ERROR) && !exclusive
        && !folder_writable(path)) {
        /* SQLite reads a file in WAL mode through a shared-memory file
           beside it, which it cannot make in a folder we cannot write
           (installed read-only, read-only media). When the folder holds
           no log with content, the file alone is the whole database and
           opens as one that nobody changes. A log with content that SQLite
           could not read (no shared-memory file beside it) holds records
           the file alone lacks: refused rather than read wrongly. */
        code = has_log(path) ? ISAM_FILE_ACCESS_DENIED
                             : connect_and_load(path, timeout_ms, CONNECT_IMMUTABLE, store);
    }
    /* The connection reached the file that the guard guards only if the
       path still names it. */
    if (code == ISAM_OK && !stands_at(path, st.st_dev, st.st_ino))
        code = ISAM_MOVED;
    if (code == ISAM_OK) {
        store->timeout_ms = timeout_ms;
        store->read_only = sqlite3_db_readonly(store->db, "main") == 1;
        code = alloc_statements(store);
    }
    if (code == ISAM_OK)
        store->data_version = data_version(store->db);
    if (code != ISAM_OK)
        isam_store_close(store);
    return code;
}

int isam_store_open(const char* path, int timeout_ms, int exclusive, isam_store* store)
{
    /* Another process may put a new file at the path while this one opens
       it: then the new file is opened. */
    int code = ISAM_MOVED;
    for (int tries = 0; code == ISAM_MOVED && tries < 8; tries++)
        code = open_once(path, timeout_ms, exclusive, store);
    return code == ISAM_MOVED ? ISAM_TIMEOUT : code;
}

void isam_store_close(isam_store* store)
{
    free_statements(store);
    if (store->db != NULL) {
        /* The last connection to a file to close removes its log and
           shared-memory file, by the names beside its path. A file that no
           longer stands at its path (another took its place, or it was
           removed) must leave those alone: they belong to another file. */
        const char* path = sqlite3_db_filename(store->db, "main");
        if (path == NULL || !stands_at(path, store->device, store->inode)) {
            int persist = 1;
            sqlite3_file_control(store->db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        }
        sqlite3_close_v2(store->db);
    }
    store->db = NULL;
    release_guard(store->guard);
    store->guard = NULL;
}

int isam_store_refresh(isam_store* store, int* changed)
{
    *changed = 0;
    sqlite3_int64 generation = 0;
    int code = read_generation(store, &generation);
    if (code != ISAM_OK || generation == store->generation)
        return code;

    /* The file was replaced: take its new definition. */
    isam_def* def = malloc(sizeof *def);
    if (def == NULL)
        return ISAM_IO_ERROR;
    sqlite3_int64 version = 0;
    code = load_meta(store->db, def, &generation, &version);
    if (code == ISAM_OK) {
        free_statements(store);
        store->def = *def;
        store->generation = generation;
        store->format_version = version;
        store->epoch++;
        *changed = 1;
        code = alloc_statements(store);
    }
    free(def);
    return code;
}

void isam_store_set_timeout(isam_store* store, int timeout_ms)
{
    store->timeout_ms = timeout_ms;
    sqlite3_busy_timeout(store->db, timeout_ms);
}

/* ---- Queries ----------------------------------------------------------- */

/* Check one row against the definition and describe it in *row. */
static int read_row(isam_store* store, sqlite3_stmt* stmt, enum isam_query query, int k,
                    isam_row* row)
{
    memset(row, 0, sizeof *row);
    row->address = sqlite3_column_int64(stmt, 0);
    if (sqlite3_column_type(stmt, 1) != SQLITE_BLOB)
        return ISAM_CORRUPT;
    row->data = sqlite3_column_blob(stmt, 1);
    row->length = sqlite3_column_bytes(stmt, 1);
    if (row->data == NULL || (size_t)row->length < store->def.min_record)
        return ISAM_CORRUPT;
    if (query >= ISAM_Q_KEYED_COUNT)
        return ISAM_OK;
    const isam_key* key = &store->def.keys[k - 1];
    if (key->kind == ISAM_KEY_INT) {
        if (sqlite3_column_type(stmt, 2) != SQLITE_INTEGER)
            return ISAM_CORRUPT;
        row->key.is_int = 1;
        row->key.i = sqlite3_column_int64(stmt, 2);
    } else {
        if (sqlite3_column_type(stmt, 2) != SQLITE_BLOB)
            return ISAM_CORRUPT;
        row->key.bytes = sqlite3_column_blob(stmt, 2);
        row->key.length = sqlite3_column_bytes(stmt, 2);
        if ((uint32_t)row->key.length != key->length)
            return ISAM_CORRUPT;
    }
    return ISAM_OK;
}

int isam_store_fetch(isam_store* store, enum isam_query query, int k, const isam_value* value,
                    sqlite3_int64 number, int limit, isam_row* row)
{
    isam_store_release(store);
    if (query < ISAM_Q_KEYED_COUNT)
        ensure_index(store, k);
    sqlite3_stmt* stmt;
    int code = query_statement(store, query, k, &stmt);
    if (code != ISAM_OK)
        return code;
    switch (query) {
    case ISAM_Q_FIRST:
        sqlite3_bind_int(stmt, 3, limit);
        break;
    case ISAM_Q_NEXT:
        bind_value(stmt, 1, value);
        sqlite3_bind_int64(stmt, 2, number);
        sqlite3_bind_int(stmt, 3, limit);
        break;
    case ISAM_Q_PREV:
        bind_value(stmt, 1, value);
        sqlite3_bind_int64(stmt, 2, number);
        break;
    case ISAM_Q_EQ:
    case ISAM_Q_GE:
    case ISAM_Q_GT:
    case ISAM_Q_LT:
        bind_value(stmt, 1, value);
        break;
    case ISAM_Q_AT:
    case ISAM_Q_ROWID:
    case ISAM_Q_P_NEXT:
    case ISAM_Q_P_PREV:
    case ISAM_Q_P_GET:
        sqlite3_bind_int64(stmt, 1, number);
        break;
    default:
        break;
    }
    int rc = sqlite3_step(stmt);
    int continues = query == ISAM_Q_NEXT || query == ISAM_Q_PREV || query == ISAM_Q_P_NEXT
                    || query == ISAM_Q_P_PREV;
    if (continues && (rc == SQLITE_ROW || rc == SQLITE_DONE)
        && data_version(store->db) != store->data_version) {
        /* Something changed the file since we last looked: if create replaced
           it, the position belongs to contents that are gone. */
        sqlite3_int64 generation = 0;
        code = read_generation(store, &generation);
        if (code == ISAM_OK && generation != store->generation) {
            sqlite3_reset(stmt);
            int changed;
            code = isam_store_refresh(store, &changed);
            return code != ISAM_OK ? code : ISAM_LOST_POSITION;
        }
        if (code != ISAM_OK) {
            sqlite3_reset(stmt);
            return code;
        }
    }
    if (rc == SQLITE_ROW) {
        code = read_row(store, stmt, query, k, row);
        if (code == ISAM_OK) {
            store->active = stmt;
            return ISAM_OK;
        }
    } else if (rc == SQLITE_DONE) {
        code = ISAM_END_OF_FILE;
    } else {
        code = code_of(store->db, rc);
    }
    sqlite3_reset(stmt);
    return code;
}

int isam_store_more(isam_store* store, enum isam_query query, int k, isam_row* row)
{
    sqlite3_stmt* stmt = store->active;
    if (stmt == NULL)
        return ISAM_END_OF_FILE;
    int rc = sqlite3_step(stmt);
    int code;
    if (rc == SQLITE_ROW) {
        code = read_row(store, stmt, query, k, row);
        if (code == ISAM_OK)
            return ISAM_OK;
    } else {
        code = rc == SQLITE_DONE ? ISAM_END_OF_FILE : code_of(store->db, rc);
    }
    isam_store_release(store);
    return code;
}

void isam_store_release(isam_store* store)
{
    if (store->active != NULL)
        sqlite3_reset(store->active);
    store->active = NULL;
}

int isam_store_rank(isam_store* store, int k, const isam_value* value, sqlite3_int64 address,
                   sqlite3_int64* rank)
{
    sqlite3_stmt* stmt = NULL;
    int code;
    if (k == 0) {
        code = fixed_statement(store, S_RANK_PHYSICAL, &stmt);
        if (code != ISAM_OK)
            return code;
        sqlite3_bind_int64(stmt, 1, address);
        return step_integer(store->db, stmt, rank);
    }
    ensure_index(store, k);
    /* Rarely asked for: prepared per call. */
    sql_text sql = {.length = 0};
    sql_add(&sql,
            "SELECT (SELECT count(*) FROM records WHERE k%1$d < ?1)"
            " + (SELECT count(*) FROM records WHERE k%1$d = ?1 AND id <= ?2)",
            k);
    code = prepare(store->db, &sql, 0, &stmt);
    if (code != ISAM_OK)
        return code;
    bind_value(stmt, 1, value);
    sqlite3_bind_int64(stmt, 2, address);
    code = step_integer(store->db, stmt, rank);
    sqlite3_finalize(stmt);
    return code;
}

/* ---- Changes ----------------------------------------------------------- */

int isam_store_insert(isam_store* store, const unsigned char* record, size_t length)
{
    isam_store_release(store);
    /* A second round only after the file turned out to be replaced. */
    for (int round = 0; round < 2; round++) {
        if (length > (size_t)0x7fffffff)
            return ISAM_BAD_RECORD_LENGTH;
        if (length < store->def.min_record) {
            /* Too short for the definition we know; the file may have been
               replaced with one whose keys it does cover. */
            int changed = 0;
            int refresh_code = round == 0 ? isam_store_refresh(store, &changed) : ISAM_OK;
            if (refresh_code != ISAM_OK)
                return refresh_code;
            if (changed)
                continue;
            return ISAM_BAD_RECORD_LENGTH;
        }
        sqlite3_stmt* stmt;
        int code = fixed_statement(store, S_INSERT, &stmt);
        int changes = 0;
        if (code == ISAM_OK) {
            sqlite3_bind_blob(stmt, 1, record, (int)length, SQLITE_STATIC);
            bind_keys(store, stmt, 2, record);
            sqlite3_bind_int64(stmt, store->def.key_count + 2, store->generation);
            int rc = sqlite3_step(stmt);
            changes = sqlite3_changes(store->db);
            code = rc == SQLITE_DONE ? ISAM_OK : code_of(store->db, rc);
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        if (code == ISAM_OK && changes == 1) {
            /* What a rollback of the transaction must not give out again. */
            sqlite3_int64 address = sqlite3_last_insert_rowid(store->db);
            if (address > store->highest_insert)
                store->highest_insert = address;
            return ISAM_OK;
        }
        if (code != ISAM_OK && code != ISAM_CORRUPT)
            return code;
        int changed;
        int refresh_code = isam_store_refresh(store, &changed);
        if (refresh_code != ISAM_OK)
            return refresh_code;
        if (!changed)
            return code != ISAM_OK ? code : ISAM_CORRUPT;
    }
    return ISAM_TIMEOUT;
}

int isam_store_update(isam_store* store, sqlite3_int64 address, const unsigned char* record,
                     size_t length)
{
    isam_store_release(store);
    if (length < store->def.min_record || length > (size_t)0x7fffffff)
        return ISAM_BAD_RECORD_LENGTH;
    sqlite3_stmt* stmt;
    int code = fixed_statement(store, S_UPDATE, &stmt);
    int changes = 0;
    if (code == ISAM_OK) {
        int n = store->def.key_count;
        sqlite3_bind_blob(stmt, 1, record, (int)length, SQLITE_STATIC);
        bind_keys(store, stmt, 2, record);
        sqlite3_bind_int64(stmt, n + 2, address);
        sqlite3_bind_int64(stmt, n + 3, store->generation);
        int rc = sqlite3_step(stmt);
        changes = sqlite3_changes(store->db);
        code = rc == SQLITE_DONE ? ISAM_OK : code_of(store->db, rc);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (code == ISAM_OK && changes == 1)
        return ISAM_OK;
    if (code != ISAM_OK && code != ISAM_CORRUPT)
        return code;
    /* The record is gone, or the whole file was replaced under us. */
    int changed;
    int refresh_code = isam_store_refresh(store, &changed);
    if (refresh_code != ISAM_OK)
        return refresh_code;
    return changed || code == ISAM_OK ? ISAM_LOST_POSITION : code;
}

int isam_store_delete(isam_store* store, sqlite3_int64 address)
{
    isam_store_release(store);
    sqlite3_stmt* stmt;
    int code = fixed_statement(store, S_DELETE, &stmt);
    if (code != ISAM_OK)
        return code;
    sqlite3_bind_int64(stmt, 1, address);
    int rc = sqlite3_step(stmt);
    int changes = sqlite3_changes(store->db);
    code = rc == SQLITE_DONE ? ISAM_OK : code_of(store->db, rc);
    sqlite3_reset(stmt);
    if (code == ISAM_OK && changes != 1)
        code = ISAM_LOST_POSITION;
    return code;
}

int isam_store_count(isam_store* store, sqlite3_int64* count)
{
    isam_store_release(store);
    sqlite3_stmt* stmt;
    int code = fixed_statement(store, S_COUNT, &stmt);
    if (code != ISAM_OK)
        return code;
    return step_integer(store->db, stmt, count);
}

int isam_store_size(isam_store* store, sqlite3_int64* bytes)
{
    isam_store_release(store);
    sqlite3_stmt* stmt;
    int code = fixed_statement(store, S_SIZE, &stmt);
    if (code != ISAM_OK)
        return code;
    return step_integer(store->db, stmt, bytes);
}

int isam_store_flush(isam_store* store)
{
    isam_store_release(store);
    /* A passive checkpoint first syncs the log, so that what it holds also
       survives a power failure, then copies what it can without waiting. */
    int rc = sqlite3_wal_checkpoint_v2(store->db, "main", SQLITE_CHECKPOINT_PASSIVE, NULL, NULL);
    return code_of(store->db, rc);
}

int isam_store_begin(isam_store* store)
{
    isam_store_release(store);
    /* SQLite begins a transaction on a connection that cannot write, and
       only refuses its first change. */
    if (store->read_only)
        return ISAM_FILE_ACCESS_DENIED;
    store->highest_insert = 0;
    /* The transaction is opened as a savepoint, so that a rollback can undo
       every change and still write, under the same lock, what must outlive
       them (isam_store_rollback). Being the transaction itself, it keeps no
       copy of the pages it changes, as a savepoint inside a transaction
       would. A statement that changes no record then takes the write lock
       now, as BEGIN IMMEDIATE would, waiting up to the time-out for another
       writer. */
    int code = run(store->db, "SAVEPOINT changes; DELETE FROM records WHERE 0");
    if (code != ISAM_OK && isam_store_in_transaction(store))
        run(store->db, "ROLLBACK");
    return code;
}

int isam_store_in_transaction(const isam_store* store)
{
    return store->db != NULL && !sqlite3_get_autocommit(store->db);
}

int isam_store_commit(isam_store* store)
{
    isam_store_release(store);
    int code = run(store->db, "COMMIT");
    if (code != ISAM_OK) {
        /* A commit that failed leaves the file as it was before the begin. */
        isam_store_rollback(store);
        return code;
    }
    store->highest_insert = 0;
    isam_store_fold(store);
    return ISAM_OK;
}

int isam_store_rollback(isam_store* store)
{
    isam_store_release(store);
    int code = ISAM_OK;
    const sqlite3_int64 taken = store->highest_insert;
    store->highest_insert = 0;
    if (isam_store_in_transaction(store)) {
        /* The undone inserts took addresses that a handle may still hold as
           its current record. The changes are undone under the write lock,
           which is kept until the file's address counter records those
           addresses as given: no insert of anyone can take them again. */
        int kept = taken > 0 && run(store->db, "ROLLBACK TO changes") == ISAM_OK
                   && raise_address_counter(store->db, taken) == ISAM_OK
                   && run(store->db, "COMMIT") == ISAM_OK;
        if (!kept && isam_store_in_transaction(store))
            code = run(store->db, "ROLLBACK");
    } else if (taken > 0 && run(store->db, "BEGIN IMMEDIATE") == ISAM_OK) {
        /* SQLite ended the transaction itself after a failed change (a full
           disk): the addresses are recorded in a transaction of their own,
           as far as the file can still be written. */
        if (raise_address_counter(store->db, taken) != ISAM_OK || run(store->db, "COMMIT") != ISAM_OK)
            sqlite3_exec(store->db, "ROLLBACK", NULL, NULL, NULL);
    }
    /* An index made inside the transaction went with it: try again when a
       query next needs one. */
    if (store->indexes != NULL)
        memset(store->indexes, 0, (size_t)store->def.key_count + 1);
    return code;
}

void isam_store_fold(isam_store* store)
{
    isam_store_release(store);
    if (store->db == NULL || store->read_only || isam_store_in_transaction(store))
        return;
    /* A passive checkpoint never waits: it copies the log's frames that no
       reader still needs and leaves the rest to a later one. */
    sqlite3_wal_checkpoint_v2(store->db, "main", SQLITE_CHECKPOINT_PASSIVE, NULL, NULL);
}

int isam_store_checkpoint(isam_store* store)
{
    isam_store_release(store);
    int rc = sqlite3_wal_checkpoint_v2(store->db, "main", SQLITE_CHECKPOINT_TRUNCATE, NULL, NULL);
    return code_of(store->db, rc);
}

/* Whether key k's column in the current row of stmt (column k) holds the
   value that the key takes from the record's bytes; joined is room for the
   longest key value. */
static int key_column_fits(const isam_def* def, sqlite3_stmt* stmt, int k,
                           const unsigned char* record, unsigned char* joined)
{
    const isam_key* key = &def->keys[k - 1];
    if (key->kind == ISAM_KEY_INT)
        return sqlite3_column_type(stmt, k) == SQLITE_INTEGER
               && sqlite3_column_int64(stmt, k) == isam_key_int(def, k, record);
    if (sqlite3_column_type(stmt, k) != SQLITE_BLOB
        || (uint32_t)sqlite3_column_bytes(stmt, k) != key->length)
        return 0;
    isam_key_from_record(def, k, record, joined);
    return memcmp(sqlite3_column_blob(stmt, k), joined, key->length) == 0;
}

/* Check every record as the walks read it: its bytes a blob that covers
   every key segment, each key's column the value the key takes from those
   bytes. SQLite's own check sees none of this: a walk that meets such a
   record gives 7, and a key column that differs from its record's bytes
   sends the walks by that key out of order. */
static int check_records(isam_store* store)
{
    const isam_def* def = &store->def;
    sql_text sql = {.length = 0};
    sql_add(&sql, "SELECT data");
    for (int k = 1; k <= def->key_count; k++)
        sql_add(&sql, ", k%d", k);
    sql_add(&sql, " FROM records");
    sqlite3_stmt* stmt = NULL;
    int code = prepare(store->db, &sql, 0, &stmt);
    if (code != ISAM_OK)
        return code;
    unsigned char* joined = malloc(def->max_key_length);
    if (joined == NULL) {
        sqlite3_finalize(stmt);
        return ISAM_IO_ERROR;
    }
    int rc = SQLITE_DONE;
    while (code == ISAM_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        /* The type first: reading the bytes would convert a text. */
        const unsigned char* record =
            sqlite3_column_type(stmt, 0) == SQLITE_BLOB ? sqlite3_column_blob(stmt, 0) : NULL;
        if (record == NULL || (size_t)sqlite3_column_bytes(stmt, 0) < def->min_record)
            code = ISAM_CORRUPT;
        for (int k = 1; k <= def->key_count && code == ISAM_OK; k++)
            if (!key_column_fits(def, stmt, k, record, joined))
                code = ISAM_CORRUPT;
    }
    if (code == ISAM_OK && rc != SQLITE_DONE)
        code = code_of(store->db, rc);
    free(joined);
    sqlite3_finalize(stmt);
    return code;
}

int isam_store_integrity(isam_store* store)
{
    isam_store_release(store);
    sqlite3_stmt* stmt = NULL;
    int rc = sqlite3_prepare_v2(store->db, "PRAGMA integrity_check", -1, &stmt, NULL);
    if (rc != SQLITE_OK)
        return code_of(store->db, rc);
    rc = sqlite3_step(stmt);
    int code;
    if (rc == SQLITE_ROW) {
        const char* text = (const char*)sqlite3_column_text(stmt, 0);
        code = text != NULL && strcmp(text, "ok") == 0 ? ISAM_OK : ISAM_CORRUPT;
    } else {
        code = rc == SQLITE_DONE ? ISAM_CORRUPT : code_of(store->db, rc);
    }
    sqlite3_finalize(stmt);
    return code == ISAM_OK ? check_records(store) : code;
}

int isam_store_rebuild(isam_store* store)
{
    isam_store_release(store);
    return run(store->db, "REINDEX records");
}

/* ---- Creation ---------------------------------------------------------- */

/* Write the meta rows and the schema of a record file into an empty
   database, inside the caller's transaction. */
static int write_meta(sqlite3* db, const isam_def* def)
{
    int code = run(db, "CREATE TABLE isam_meta(name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    if (code != ISAM_OK)
        return code;
    sqlite3_stmt* stmt = NULL;
    int rc = sqlite3_prepare_v2(db, "INSERT INTO isam_meta(name, value) VALUES (?1, ?2)", -1, &stmt,
                                NULL);
    if (rc != SQLITE_OK)
        return code_of(db, rc);
    for (int row = 0; row < 4 && code == ISAM_OK; row++) {
        switch (row) {
        case 0:
            sqlite3_bind_text(stmt, 1, "format", -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, ISAM_FORMAT_NAME, -1, SQLITE_STATIC);
            break;
        case 1:
            sqlite3_bind_text(stmt, 1, "version", -1, SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 2, ISAM_FORMAT_VERSION);
            break;
        case 2:
            sqlite3_bind_text(stmt, 1, "definition", -1, SQLITE_STATIC);
            sqlite3_bind_blob(stmt, 2, def->raw, (int)def->raw_length, SQLITE_STATIC);
            break;
        case 3:
            sqlite3_bind_text(stmt, 1, "generation", -1, SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 2, 1);
            break;
        }
        rc = sqlite3_step(stmt);
        code = rc == SQLITE_DONE ? ISAM_OK : code_of(db, rc);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    return code;
}

static int write_schema(sqlite3* db, const isam_def* def)
{
    sql_text sql = {.length = 0};
    sql_schema(&sql, def);
    if (sql.overflow)
        return ISAM_IO_ERROR;
    return run(db, sql.text);
}

/* Empty an existing record file of ours and give it the new definition, in
   one transaction, so that other connections see either the old file or the
   new one. Rowids go on from where they were, so that an address another
   handle still holds never names a new record. */
static int replace_in_place(const char* path, const isam_def* def, int timeout_ms)
{
    isam_store store;
    int code = isam_store_open(path, timeout_ms, 0, &store);
    if (code != ISAM_OK)
        return code;
    sqlite3* db = store.db;
    code = run(db, "BEGIN IMMEDIATE");
    if (code != ISAM_OK) {
        isam_store_close(&store);
        return code;
    }
    sqlite3_int64 sequence = 0;
    int have_sequence = 0;
    code = query_integer(db, "SELECT seq FROM sqlite_sequence WHERE name = 'records'", &sequence,
                         &have_sequence);
    if (code == ISAM_OK)
        code = run(db, "DROP TABLE records");
    if (code == ISAM_OK)
        code = write_schema(db, def);
    if (code == ISAM_OK && have_sequence)
        code = raise_address_counter(db, sequence);
    sqlite3_stmt* stmt = NULL;
    if (code == ISAM_OK) {
        int rc = sqlite3_prepare_v2(db, "UPDATE isam_meta SET value = ?1 WHERE name = 'definition'", -1,
                                    &stmt, NULL);
        if (rc == SQLITE_OK) {
            sqlite3_bind_blob(stmt, 1, def->raw, (int)def->raw_length, SQLITE_STATIC);
            rc = sqlite3_step(stmt);
        }
        code = rc == SQLITE_DONE ? ISAM_OK : code_of(db, rc);
        sqlite3_finalize(stmt);
    }
    if (code == ISAM_OK)
        code = run(db, "UPDATE isam_meta SET value = value + 1 WHERE name = 'generation'");
    if (code == ISAM_OK)
        code = run(db, "COMMIT");
    if (code == ISAM_OK)
        isam_store_fold(&store);
    else
        sqlite3_exec(db, "ROLLBACK", NULL, NULL, NULL);
    isam_store_close(&store);
    return code;
}

/* The files that SQLite keeps beside a record file: its write-ahead log, the
   log's shared-memory index and the rollback journal of a file not (yet) in
   WAL mode. */
static const char* const sibling_suffixes[] = {"-wal", "-shm", "-journal"};
#define SIBLING_COUNT (sizeof sibling_suffixes / sizeof sibling_suffixes[0])

/* What a file's siblings are called while a new file takes its path's place
   (park_siblings): the new file's name, this, and the sibling's suffix. */
static const char parked_suffix[] = "-old";

/* Remove path + suffix; 0 when it is gone or was never there, else the
   code of the failure. */
static int remove_with(const char* path, const char* suffix)
{
    char* name = path_with(path, suffix);
    if (name == NULL)
        return ISAM_IO_ERROR;
    int code = unlink(name) == 0 || errno == ENOENT ? ISAM_OK : code_of_errno(errno);
    free(name);
    return code;
}

/* Remove the siblings of path: 0, or the code of the first that stayed. */
static int remove_siblings(const char* path)
{
    int code = ISAM_OK;
    for (size_t i = 0; i < SIBLING_COUNT; i++) {
        int removed = remove_with(path, sibling_suffixes[i]);
        if (code == ISAM_OK)
            code = removed;
    }
    return code;
}

/* Remove a file that the library made under a name of its own (a build, a
   create's temporary file) with every file beside it, parked ones too. */
static void remove_made(const char* path)
{
    unlink(path);
    remove_siblings(path);
    char* parked = path_with(path, parked_suffix);
    if (parked != NULL)
        remove_siblings(parked);
    free(parked);
}

/* Make the folder entry of path durable. */
static void sync_folder(const char* path)
{
    char* folder = folder_of(path);
    if (folder == NULL)
        return;
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    free(folder);
}

/* The siblings of a path moved aside, each to the name of the file that
   takes the path's place + "-old" + its suffix. */
typedef struct parked_siblings {
    char* at[SIBLING_COUNT];
    char* aside[SIBLING_COUNT];
    int moved[SIBLING_COUNT];
} parked_siblings;

static void free_parked(parked_siblings* p)
{
    for (size_t i = 0; i < SIBLING_COUNT; i++) {
        free(p->at[i]);
        free(p->aside[i]);
    }
}

/* Put the siblings back where they were. */
static void unpark_siblings(parked_siblings* p)
{
    for (size_t i = 0; i < SIBLING_COUNT; i++)
        if (p->moved[i])
            rename(p->aside[i], p->at[i]);
    free_parked(p);
}

/* Let the siblings go: they belonged to the file that left the path. */
static void drop_parked(parked_siblings* p)
{
    for (size_t i = 0; i < SIBLING_COUNT; i++)
        if (p->moved[i])
            unlink(p->aside[i]);
    free_parked(p);
}

/* Move the siblings of path aside under names made from newcomer: a log or
   journal left beside the path would be played into the new file, and
   connections to the old file that stay in this process keep using theirs.
   Moved rather than removed, so that they come back when the new file does
   not take the path after all, and a process that dies meanwhile leaves
   them under names of its own. 0, or the code of the move that failed (then
   nothing is moved). */
static int park_siblings(const char* path, const char* newcomer, parked_siblings* p)
{
    memset(p, 0, sizeof *p);
    char* parked = path_with(newcomer, parked_suffix);
    int code = parked != NULL ? ISAM_OK : ISAM_IO_ERROR;
    for (size_t i = 0; i < SIBLING_COUNT && code == ISAM_OK; i++) {
        p->at[i] = path_with(path, sibling_suffixes[i]);
        p->aside[i] = parked != NULL ? path_with(parked, sibling_suffixes[i]) : NULL;
        if (p->at[i] == NULL || p->aside[i] == NULL)
            code = ISAM_IO_ERROR;
        else if (rename(p->at[i], p->aside[i]) == 0)
            p->moved[i] = 1;
        else if (errno != ENOENT)
            code = code_of_errno(errno);
    }
    free(parked);
    if (code != ISAM_OK)
        unpark_siblings(p);
    return code;
}

/*
** Make the record file at path, which st describes, hold every record
** without the files beside it, with no other process having it open: its
** guard is taken (99 while another process keeps it open past the
** time-out), then its log is folded into it. 46 or 2 when a log with content
** stays beside it; a file too damaged to take its log in is given up as it
** is. *guard is the guard taken, for the caller to let go of, also on
** failure.
*/
static int hold_and_fold(const char* path, const struct stat* st, int timeout_ms,
                         isam_guard** guard)
{
    int code = hold_alone(path, st, timeout_ms, guard);
    if (code != ISAM_OK)
        return code;
    /* Another process's put in place may have gone first, while this one
       waited for the guard. */
    if (!stands_at(path, st->st_dev, st->st_ino))
        return ISAM_TIMEOUT;
    sqlite3* db = NULL;
    code = connect(path, timeout_ms, CONNECT_NORMAL, &db);
    /* A read makes SQLite take up what a connection that died left in the
       log; the checkpoint then copies all of it into the file and empties
       the log. */
    if (code == ISAM_OK)
        code = run(db, "PRAGMA schema_version");
    if (code == ISAM_OK)
        code = code_of(db, sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, NULL,
                                                     NULL));
    sqlite3_close(db);
    if (code != ISAM_OK && code != ISAM_CORRUPT && has_log(path))
        return code;
    return stands_at(path, st->st_dev, st->st_ino) ? ISAM_OK : ISAM_TIMEOUT;
}

/* The one rename (or link, where nothing may stand at path) of take_place. */
static int move_into_place(const char* newcomer, const char* path, int replace)
{
    if (replace)
        return rename(newcomer, path) == 0 ? ISAM_OK : code_of_errno(errno);
    if (link(newcomer, path) == 0) {
        unlink(newcomer);
        return ISAM_OK;
    }
    if (errno == EEXIST)
        return ISAM_FILE_EXISTS;
    /* A file system without hard links: the look before has to do. */
    if ((errno == EPERM || errno == EOPNOTSUPP) && access(path, F_OK) != 0)
        return rename(newcomer, path) == 0 ? ISAM_OK : code_of_errno(errno);
    return code_of_errno(errno);
}

/*
** Put the complete file at newcomer in place of whatever stands at path
** (replace), or where nothing does (!replace: a file that came there
** meanwhile stays, and gives 31), with one rename (or link): path holds its
** old contents or the whole new file, whatever happens meanwhile. A record
** file there is held and folded first (hold_and_fold), then the siblings
** move aside for the rename and come back when it fails. A folder at the
** path gives 2. *replaced tells which record file left the path.
*/
static int take_place(const char* newcomer, const char* path, int replace, int timeout_ms,
                      isam_file_id* replaced)
{
    memset(replaced, 0, sizeof *replaced);
    struct stat st;
    int exists = stat(path, &st) == 0;
    if (!exists && errno != ENOENT)
        return code_of_errno(errno);
    if (exists && !replace)
        return ISAM_FILE_EXISTS;
    if (exists && S_ISDIR(st.st_mode))
        return ISAM_IO_ERROR;
    int record_file = 0;
    if (exists && S_ISREG(st.st_mode)) {
        int identity = isam_store_identify(path);
        record_file = identity == ISAM_OK || identity == ISAM_CORRUPT;
    }
    isam_guard* guard = NULL;
    int code = record_file ? hold_and_fold(path, &st, timeout_ms, &guard) : ISAM_OK;
    parked_siblings parked;
    if (code == ISAM_OK)
        code = park_siblings(path, newcomer, &parked);
    if (code == ISAM_OK) {
        code = move_into_place(newcomer, path, replace);
        if (code != ISAM_OK) {
            unpark_siblings(&parked);
        } else {
            sync_folder(path);
            drop_parked(&parked);
            if (record_file) {
                replaced->device = st.st_dev;
                replaced->inode = st.st_ino;
            }
        }
    }
    let_go_of(guard);
    return code;
}

/* Make a complete, empty record file at path, where nothing stands yet:
   the application id, the meta rows and the schema in one transaction, then
   WAL mode. Nothing stays beside it; a failure leaves nothing. */
static int make_file(const char* path, const isam_def* def)
{
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return code_of_errno(errno);
    close(fd);

    sqlite3* db = NULL;
    int code = connect(path, 0, CONNECT_NORMAL, &db);
    if (code == ISAM_OK) {
        code = run(db, "BEGIN");
        /* The application id marks the file as ours before SQLite is asked
           anything about it (isam_store_identify). */
        if (code == ISAM_OK)
            code = run(db, "PRAGMA application_id = 1230196017");
        if (code == ISAM_OK)
            code = write_meta(db, def);
        if (code == ISAM_OK)
            code = write_schema(db, def);
        if (code == ISAM_OK)
            code = run(db, "COMMIT");
        if (code == ISAM_OK)
            code = run(db, "PRAGMA journal_mode = WAL");
    }
    if (db != NULL && sqlite3_close(db) != SQLITE_OK && code == ISAM_OK)
        code = ISAM_IO_ERROR;
    remove_siblings(path);
    if (code != ISAM_OK)
        unlink(path);
    return code;
}

/* What names a create's temporary file: the path, this, the process id, a
   number. */
static const char creating_infix[] = "-isamnew-";

/* Build a complete record file under a temporary name beside path, then put
   it in place (take_place): a half-made file never stands at path. */
static int create_new(const char* path, const isam_def* def, int replace, int timeout_ms,
                      isam_file_id* replaced)
{
    static unsigned int counter;
    char suffix[64];
    snprintf(suffix, sizeof suffix, "%s%ld-%u", creating_infix, (long)getpid(), ++counter);
    char* temp = path_with(path, suffix);
    if (temp == NULL)
        return ISAM_IO_ERROR;
    int code = make_file(temp, def);
    if (code == ISAM_OK)
        code = take_place(temp, path, replace, timeout_ms, replaced);
    if (code != ISAM_OK)
        remove_made(temp);
    free(temp);
    return code;
}

/* ---- New files built beside their path ---------------------------------- */

/* The end of the name of a file built for a path. */
static const char building_suffix[] = ".salva";

char* isam_store_building_path(const char* path, int n)
{
    const char* slash = strrchr(path, '/');
    int folder = slash == NULL ? 0 : (int)(slash - path + 1);
    char number[16] = "";
    if (n > 1)
        snprintf(number, sizeof number, "-%d", n);
    char* built = NULL;
    if (asprintf(&built, "%.*s.%s.%ld%s%s", folder, path, path + folder, (long)getpid(), number,
                 building_suffix)
        < 0)
        return NULL;
    return built;
}

int isam_store_create_build(const char* built, const isam_def* def)
{
    /* Only this process makes files under its own id: what stands there is
       an earlier build's, or a dead process's that had the same id. */
    remove_made(built);
    return make_file(built, def);
}

void isam_store_remove_build(const char* built)
{
    remove_made(built);
}

int isam_store_put_in_place(isam_store* store, const char* path, int timeout_ms,
                            isam_file_id* replaced)
{
    memset(replaced, 0, sizeof *replaced);
    const char* name = sqlite3_db_filename(store->db, "main");
    char* built = name != NULL ? strdup(name) : NULL;
    if (built == NULL)
        return ISAM_IO_ERROR;
    /* Nobody but this connection reads the new file: its log folds in
       whole, and then the file alone holds every record. */
    int code = isam_store_checkpoint(store);
    if (code != ISAM_OK || has_log(built))
        code = ISAM_IO_ERROR;
    if (code == ISAM_OK)
        code = take_place(built, path, 1, timeout_ms, replaced);
    free(built);
    return code;
}

/* ---- What dead processes left ------------------------------------------ */

/* The number that text starts with: digits without a leading zero, at most
   INT_MAX. Return what follows it, or NULL. */
static const char* read_number(const char* text, long long* number)
{
    size_t count = 0;
    while (text[count] >= '0' && text[count] <= '9')
        count++;
    if (count == 0 || count > 10 || text[0] == '0')
        return NULL;
    *number = 0;
    for (size_t i = 0; i < count; i++)
        *number = *number * 10 + (text[i] - '0');
    return *number <= INT_MAX ? text + count : NULL;
}

/* Whether rest is what ends the name of one of the files beside a file the
   library made: nothing, a sibling's suffix, or a parked sibling's. */
static int beside_made_file(const char* rest)
{
    size_t parked = strlen(parked_suffix);
    if (strncmp(rest, parked_suffix, parked) == 0 && rest[parked] != '\0')
        rest += parked;
    else if (rest[0] == '\0')
        return 1;
    for (size_t i = 0; i < SIBLING_COUNT; i++)
        if (strcmp(rest, sibling_suffixes[i]) == 0)
            return 1;
    return 0;
}

/* The process id in "-isamnew-PID-N" + what beside_made_file takes, at the
   start of rest; 0 when rest is something else. */
static pid_t creator_in(const char* rest)
{
    size_t infix = strlen(creating_infix);
    long long id = 0, n = 0;
    if (strncmp(rest, creating_infix, infix) != 0)
        return 0;
    rest = read_number(rest + infix, &id);
    if (rest == NULL || rest[0] != '-' || (rest = read_number(rest + 1, &n)) == NULL)
        return 0;
    return beside_made_file(rest) ? (pid_t)id : 0;
}

/* The process id that a folder entry named as isam_store_building_path
   names the build of a path called name carries, with what may stand beside
   a build (also a create's temporary file, made there by an earlier
   library); 0 for any other entry. */
static pid_t builder_of(const char* entry, const char* name)
{
    size_t name_length = strlen(name);
    if (entry[0] != '.' || strncmp(entry + 1, name, name_length) != 0
        || entry[1 + name_length] != '.')
        return 0;
    long long id = 0, n = 0;
    const char* rest = read_number(entry + name_length + 2, &id);
    if (rest != NULL && rest[0] == '-')
        rest = read_number(rest + 1, &n);
    size_t suffix_length = strlen(building_suffix);
    if (rest == NULL || strncmp(rest, building_suffix, suffix_length) != 0)
        return 0;
    rest += suffix_length;
    return beside_made_file(rest) || creator_in(rest) == id ? (pid_t)id : 0;
}

/* The process id of a create of the path called name whose temporary file
   (or one beside it) a folder entry is; 0 for any other entry. */
static pid_t creator_of(const char* entry, const char* name)
{
    size_t name_length = strlen(name);
    return strncmp(entry, name, name_length) == 0 ? creator_in(entry + name_length) : 0;
}

/* True unless no process of that id runs. One of another user is running
   although no signal may be sent to it. */
static int runs(pid_t id)
{
    return kill(id, 0) == 0 || errno != ESRCH;
}

/* Remove the entries of path's folder that whose_of names, for the path's
   name, as a dead process's. 0, or the code of the first that stayed; a
   folder that cannot be read is no failure. */
static int remove_dead(const char* path, pid_t (*whose_of)(const char* entry, const char* name))
{
    const char* slash = strrchr(path, '/');
    const char* name = slash == NULL ? path : slash + 1;
    if (name[0] == '\0')
        return ISAM_OK;
    char* folder = folder_of(path);
    DIR* entries = folder == NULL ? NULL : opendir(folder);
    if (entries == NULL) {
        free(folder);
        return ISAM_OK;
    }
    /* The names are gathered first: a folder changed while it is read may
       yield an entry twice or not at all. */
    char** dead = NULL;
    size_t count = 0, capacity = 0;
    const struct dirent* entry;
    while ((entry = readdir(entries)) != NULL) {
        pid_t maker = whose_of(entry->d_name, name);
        if (maker <= 0 || runs(maker))
            continue;
        if (count == capacity) {
            size_t more = capacity == 0 ? 8 : capacity * 2;
            char** grown = realloc(dead, more * sizeof *grown);
            if (grown == NULL)
                break;
            dead = grown;
            capacity = more;
        }
        dead[count] = path_with(folder, entry->d_name);
        if (dead[count] != NULL)
            count++;
    }
    closedir(entries);
    int code = ISAM_OK;
    for (size_t i = 0; i < count; i++) {
        int removed = remove_with(dead[i], "");
        if (code == ISAM_OK)
            code = removed;
        free(dead[i]);
    }
    free(dead);
    free(folder);
    return code;
}

void isam_store_remove_abandoned_builds(const char* path)
{
    remove_dead(path, builder_of);
}

/* ---- Removal and creation ----------------------------------------------- */

int isam_store_remove(const char* path, int timeout_ms, isam_file_id* removed)
{
    memset(removed, 0, sizeof *removed);
    struct stat st;
    if (stat(path, &st) != 0) {
        if (errno != ENOENT)
            return code_of_errno(errno);
    } else {
        int identity = isam_store_identify(path);
        if (identity != ISAM_OK && identity != ISAM_CORRUPT)
            return identity;
        /* Nobody else may go on writing into it once it is gone. */
        isam_guard* guard = NULL;
        int code = hold_alone(path, &st, timeout_ms, &guard);
        if (code == ISAM_OK && unlink(path) != 0)
            code = code_of_errno(errno);
        let_go_of(guard);
        if (code != ISAM_OK)
            return code;
        removed->device = st.st_dev;
        removed->inode = st.st_ino;
    }
    int code = remove_siblings(path);
    int dead = remove_dead(path, creator_of);
    return code != ISAM_OK ? code : dead;
}

int isam_store_create(const char* path, const isam_def* def, int replace, int timeout_ms,
                      isam_file_id* replaced)
{
    memset(replaced, 0, sizeof *replaced);
    struct stat st;
    if (stat(path, &st) != 0) {
        if (errno != ENOENT)
            return code_of_errno(errno);
        return create_new(path, def, replace, timeout_ms, replaced);
    }
    if (!replace)
        return ISAM_FILE_EXISTS;
    if (!S_ISREG(st.st_mode))
        return ISAM_IO_ERROR;
    int identity = isam_store_identify(path);
    if (identity == ISAM_OK) {
        int code = replace_in_place(path, def, timeout_ms);
        if (code != ISAM_CORRUPT && code != ISAM_NOT_OURS)
            return code;
    } else if (identity != ISAM_NOT_OURS && identity != ISAM_CORRUPT) {
        return identity; /* unreadable: leave it alone */
    }
    return create_new(path, def, 1, timeout_ms, replaced);
}
