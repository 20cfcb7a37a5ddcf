#include "engine/platform/Prefs.h"

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <pthread.h>
#include <sqlite3.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.sqlite3";

// How long a call waits for another connection (another process of the app)
// to let go of a lock it needs.
constexpr int kBusyTimeoutMs = 5000;

// Frames in the write-ahead log after which a write folds it back into the
// main file (the size at which SQLite's own automatic checkpoint would run).
constexpr int kFoldAfterFrames = 1000;

// The type column: which typed get a value answers to.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectSql = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kExistsSql = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kBeginWriteSql = "BEGIN IMMEDIATE";
constexpr const char* kCommitSql = "COMMIT";

bool IsCorrupt(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Unusable: the file itself cannot serve (damaged, a format this library
// will not read or write, a prefs object of another shape); it is set aside.
// Failed: a condition outside the file (full disk, no permission, read-only
// folder); the file stays where it is.
enum class OpenResult { Ok, Unusable, Failed };

// How a connection opens the file. ReadOnly and Immutable are the fallbacks
// that keep stored values readable when the file cannot be written;
// Immutable reads the main file alone, for folders where not even the
// shared-memory index can be made.
enum class Access { ReadWrite, ReadOnly, Immutable };

// Waits while another connection holds a lock a call needs, up to the busy
// timeout. It asks again every fraction of a millisecond: SQLite's own timeout
// backs off to a try every 100 ms, and loses the race for the write lock to a
// process that lets go of it only for moments (one that folds the log on every
// Save holds it through the fold's syncs), until it gives up with "database is
// locked".
struct BusyWait {
    std::chrono::steady_clock::time_point since;

    static int Handle(void* self, int attempt) {
        auto& wait = *static_cast<BusyWait*>(self);
        const auto now = std::chrono::steady_clock::now();
        if (attempt == 0) wait.since = now;
        if (now - wait.since >= std::chrono::milliseconds(kBusyTimeoutMs)) return 0;
        std::this_thread::sleep_for(std::chrono::microseconds(attempt < 20 ? 50 : 500));
        return 1;
    }

    void Install(sqlite3* db) { sqlite3_busy_handler(db, &BusyWait::Handle, this); }
};

// This process's id, so the fork check of every call costs no system call:
// the fork handler gives a child its own id before any of its code runs.
pid_t g_processId = 0;

pid_t ProcessId() {
    static const bool registered = [] {
        g_processId = ::getpid();
        ::pthread_atfork(nullptr, nullptr, [] { g_processId = ::getpid(); });
        return true;
    }();
    (void)registered;
    return g_processId;
}

struct Store {
    std::mutex mutex;
    sqlite3* db = nullptr;
    pid_t ownerPid = 0;            // the process that opened db
    bool readOnly = false;         // db is a read-only fallback; writes try the read-write open again
    bool failureReported = false;  // the open failure was logged; a read-write open clears it
    std::string path;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* exists = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* beginWrite = nullptr;
    sqlite3_stmt* commit = nullptr;
    // A second connection to the same file that folds the log back while
    // db holds the write lock (see FoldLog); opened on the first fold.
    sqlite3* folder = nullptr;
    // Frames in the log after db's last commit, as SQLite reports them.
    int logFrames = 0;
    BusyWait dbWait;
    BusyWait folderWait;
    // Error lines gathered under the lock and logged after it is released,
    // so that a console sink may itself read preferences.
    std::vector<std::string> errors;

    // A connection inherited through fork() belongs to the parent: the child
    // drops it unused, as closing it would touch the parent's files and locks.
    void ForgetInheritedDatabase() {
        if (db == nullptr || ownerPid == ProcessId()) return;
        db = folder = nullptr;
        select = upsert = exists = remove = removeAll = beginWrite = commit = nullptr;
        logFrames = 0;
    }

    void CloseDatabase() {
        for (sqlite3_stmt** statement : {&select, &upsert, &exists, &remove, &removeAll, &beginWrite, &commit}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        for (sqlite3** connection : {&folder, &db}) {
            if (*connection != nullptr) sqlite3_close(*connection);
            *connection = nullptr;
        }
        logFrames = 0;
    }

    // Closing normally would checkpoint and delete the log files, losing
    // what they hold before the damaged database is set aside.
    void CloseDamagedDatabase() {
        for (sqlite3* connection : {folder, db}) {
            if (connection != nullptr) sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        CloseDatabase();
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

const RuntimeResetRegistrar kReset{[] { Prefs::Close(); }};

int RunPragma(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        do {
            rc = sqlite3_step(statement);
        } while (rc == SQLITE_ROW);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads the answer of PRAGMA quick_check: "ok", or its first few findings.
int QuickCheck(sqlite3* db, std::string& answer) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(3)", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        answer.clear();
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (!answer.empty()) answer += "; ";
            for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
                if (*c == '\n') {
                    answer += "; ";
                } else {
                    answer += *c;
                }
            }
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// The version bytes of the file's header that this library would refuse
// (it reads them only when a statement first touches the file, and then
// answers as if the folder were read-only). Empty when they are fine or the
// file is not a database at all (opening reports that).
std::string HeaderProblem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[100] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return "";
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return "";
    const int writeVersion = header[18], readVersion = header[19];
    if (writeVersion < 1 || writeVersion > 2 || readVersion < 1 || readVersion > 2)
        return "unsupported file format version " + std::to_string(writeVersion) + "/" + std::to_string(readVersion);
    const uint32_t schemaFormat = (uint32_t(header[44]) << 24) | (uint32_t(header[45]) << 16) |
                                  (uint32_t(header[46]) << 8) | uint32_t(header[47]);
    if (schemaFormat > 4) return "unsupported schema format " + std::to_string(schemaFormat);
    return "";
}

// Checks that the prefs object is the table the statements expect: `exists`
// tells whether there is one, `problem` what is wrong with it (empty when
// nothing). Returns the SQLite code of the lookup.
int PrefsTableProblem(sqlite3* db, bool& exists, std::string& problem) {
    exists = false;
    problem.clear();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", -1,
                                &statement, nullptr);
    std::string type;
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        type = text != nullptr ? text : "";
        rc = SQLITE_DONE;
        exists = true;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return rc;
    if (!exists) return SQLITE_OK;
    if (type != "table") {
        problem = "prefs is a " + type + ", not a table";
        return SQLITE_OK;
    }
    rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs')", -1, &statement, nullptr);
    std::vector<std::string> columns;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            columns.emplace_back(text != nullptr ? text : "");
        }
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return rc;
    for (const char* wanted : {"key", "type", "value"}) {
        if (std::find(columns.begin(), columns.end(), wanted) == columns.end()) {
            problem = std::string("the prefs table has no column '") + wanted + "'";
            break;
        }
    }
    return SQLITE_OK;
}

// Keeps the log's size after each commit of the store's connection. Setting
// this hook also turns off SQLite's automatic checkpoint, which would fold
// the log back without the write lock (see FoldLog).
int RecordLogFrames(void* store, sqlite3*, const char*, int frames) {
    static_cast<Store*>(store)->logFrames = frames;
    return SQLITE_OK;
}

// The URI of a file opened as immutable: the path percent-encoded, so no
// character of it reads as a query.
std::string ImmutableUri(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + "?immutable=1";
}

OpenResult OpenAt(Store& store, const std::string& path, Access access, std::string& error) {
    if (access == Access::ReadWrite) {
        error = HeaderProblem(path);
        if (!error.empty()) return OpenResult::Unusable;
    }
    const bool writable = access == Access::ReadWrite;
    const std::string target = access == Access::Immutable ? ImmutableUri(path) : path;
    const int flags = SQLITE_OPEN_NOMUTEX |
                      (writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
                      (access == Access::Immutable ? SQLITE_OPEN_URI : 0);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return IsCorrupt(rc) ? OpenResult::Unusable : OpenResult::Failed;
    }
    store.db = db;
    store.ownerPid = ProcessId();
    sqlite3_extended_result_codes(db, 1);
    // Another process of the app may hold the write lock for a moment.
    store.dbWait.Install(db);

    auto fail = [&](int code) {
        error = sqlite3_errmsg(db);
        if (!IsCorrupt(code)) {
            store.CloseDatabase();
            return OpenResult::Failed;
        }
        store.CloseDamagedDatabase();
        return OpenResult::Unusable;
    };
    auto unusable = [&](std::string problem) {
        error = std::move(problem);
        store.CloseDamagedDatabase();
        return OpenResult::Unusable;
    };
    if (writable) {
        if ((rc = RunPragma(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
        if ((rc = RunPragma(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
        sqlite3_wal_hook(db, &RecordLogFrames, &store);
    }
    std::string answer;
    if ((rc = QuickCheck(db, answer)) != SQLITE_OK) return fail(rc);
    if (answer != "ok") return unusable("quick_check answered: " + answer);
    bool tableExists = false;
    std::string problem;
    if ((rc = PrefsTableProblem(db, tableExists, problem)) != SQLITE_OK) return fail(rc);
    if (!problem.empty()) return unusable(problem);
    if (!tableExists) {
        if (!writable) {
            error = "there is no prefs table";
            store.CloseDatabase();
            return OpenResult::Failed;
        }
        if ((rc = RunPragma(db, kCreateTable)) != SQLITE_OK) return fail(rc);
    }
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&store.select, kSelectSql}, {&store.upsert, kUpsertSql},       {&store.exists, kExistsSql},
        {&store.remove, kDeleteSql}, {&store.removeAll, kDeleteAllSql}, {&store.beginWrite, kBeginWriteSql},
        {&store.commit, kCommitSql},
    };
    for (const auto& [slot, sql] : statements) {
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return OpenResult::Ok;
}

// Runs the checkpoint, waiting up to the busy timeout while another connection
// holds the checkpoint lock (a program that folds the log without the write
// lock): SQLite answers busy at once there, without asking the busy handler.
// Busy after the whole wait is a real failure; a checkpoint that met readers
// and folded only part of the log is not, as nothing is lost and the rest
// follows next time.
int CheckpointLog(sqlite3* db) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (;;) {
        const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) return rc;
        sqlite3_sleep(1);
    }
}

// The connection that folds the log: the same file, opened read-write on its
// own. Its synchronous level decides the checkpoint's syncs: the log is synced
// before it is copied and the main file after, as for the store's connection.
// A checkpoint on a connection that has not read the file yet folds nothing,
// so it reads the schema once.
sqlite3* OpenFolder(const std::string& path, BusyWait& wait, std::string& error) {
    sqlite3* folder = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &folder, SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(folder, 1);
        wait.Install(folder);
        rc = RunPragma(folder, "PRAGMA synchronous=NORMAL");
    }
    if (rc == SQLITE_OK) rc = RunPragma(folder, "SELECT count(*) FROM sqlite_schema");
    if (rc == SQLITE_OK) return folder;
    error = folder != nullptr ? sqlite3_errmsg(folder) : sqlite3_errstr(rc);
    sqlite3_close(folder);
    return nullptr;
}

// Folds the log back into the main file while the store's connection holds
// the write lock, so that no writer of any process starts the log over in
// the middle of the checkpoint. A checkpoint that runs without it (SQLite's
// automatic one, or a plain passive one) may read the log's header just after
// another process folded it all back, and that process's next write then
// starts the log over: the checkpoint goes on with the old header, copies
// stale frames into the main file and marks the new frames as folded, so the
// next read serves the value from before the last set. A checkpoint on the
// store's own connection would refuse to run inside the transaction, hence
// the second connection.
bool FoldLog(Store& store) {
    std::string error;
    if (store.folder == nullptr && (store.folder = OpenFolder(store.path, store.folderWait, error)) == nullptr) {
        store.errors.push_back("Could not checkpoint the preferences database: " + error);
        return false;
    }
    int rc = sqlite3_step(store.beginWrite);
    sqlite3_reset(store.beginWrite);
    if (rc != SQLITE_DONE) {
        store.errors.push_back(std::string("Could not checkpoint the preferences database: ") +
                               sqlite3_errmsg(store.db));
        return false;
    }
    rc = CheckpointLog(store.folder);
    if (rc != SQLITE_OK) error = sqlite3_errmsg(store.folder);
    // The transaction wrote nothing; ending it only lets go of the lock.
    sqlite3_step(store.commit);
    sqlite3_reset(store.commit);
    if (!sqlite3_get_autocommit(store.db)) sqlite3_exec(store.db, "ROLLBACK", nullptr, nullptr, nullptr);
    store.logFrames = 0;
    if (rc != SQLITE_OK) {
        store.errors.push_back("Could not checkpoint the preferences database: " + error);
        return false;
    }
    return true;
}

// Renames a damaged database and its -wal and -shm files out of the way.
void MoveAside(Store& store, const std::string& path) {
    namespace fs = std::filesystem;
    const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = path + ".corrupt-" + stamp;
    std::error_code ignored;
    for (int n = 2; fs::exists(target, ignored) || fs::exists(target + "-wal", ignored); ++n) {
        target = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (!fs::exists(from, ignored)) continue;
        std::error_code error;
        fs::rename(from, target + suffix, error);
        if (!error) continue;
        // A log left behind would be replayed into the fresh database: remove
        // what cannot be moved.
        fs::remove(from, ignored);
        if (fs::exists(from, ignored)) {
            store.errors.push_back("Could not move the damaged preferences file \"" + from + "\" aside: " +
                                   error.message());
        }
    }
}

// Opens the store for reading, or for writing when `forWrite`. A file that
// cannot be used is set aside and a fresh one starts. When the file cannot
// be written for a reason outside it, a read-only connection keeps the
// stored values readable; every later write tries the read-write open again.
bool EnsureOpen(Store& store, bool forWrite) {
    store.ForgetInheritedDatabase();
    if (store.db != nullptr && !(forWrite && store.readOnly)) return true;
    store.CloseDatabase();
    store.readOnly = false;

    const std::string path = Application::persistentDataPath() + "/" + kFileName;
    std::string error;
    OpenResult result = OpenAt(store, path, Access::ReadWrite, error);
    if (result == OpenResult::Unusable) {
        store.errors.push_back("The preferences database \"" + path + "\" is damaged (" + error +
                               "); it is moved aside and a fresh one is started");
        MoveAside(store, path);
        result = OpenAt(store, path, Access::ReadWrite, error);
    }
    if (result == OpenResult::Ok) {
        store.path = path;
        store.failureReported = false;
        return true;
    }
    std::error_code ignored;
    std::string readError;
    if (std::filesystem::exists(path, ignored) &&
        (OpenAt(store, path, Access::ReadOnly, readError) == OpenResult::Ok ||
         OpenAt(store, path, Access::Immutable, readError) == OpenResult::Ok)) {
        store.path = path;
        store.readOnly = true;
        if (!store.failureReported)
            store.errors.push_back("The preferences database \"" + path + "\" cannot be written (" + error +
                                   "); stored values are read, sets fail until it can be written");
        store.failureReported = true;
        return true;
    }
    if (!store.failureReported)
        store.errors.push_back("Could not open the preferences database \"" + path + "\": " + error +
                               "; preferences are neither read nor stored");
    store.failureReported = true;
    return false;
}

// Runs one statement: `run` binds and steps it (reading any row it needs) and
// returns the last step's code. A damaged database is moved aside and the
// statement runs once more on a fresh one.
template <class Run>
bool Execute(Store& store, sqlite3_stmt* Store::*statement, const char* what, Run&& run) {
    const bool write = statement != &Store::select && statement != &Store::exists;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!EnsureOpen(store, write)) {
            // Every lost write is reported, not only the first.
            if (write) store.errors.push_back(std::string("Could not ") + what +
                                              " in the preferences database: it cannot be opened");
            return false;
        }
        sqlite3_stmt* current = store.*statement;
        const int rc = run(current);
        const std::string message = (rc == SQLITE_ROW || rc == SQLITE_DONE) ? "" : sqlite3_errmsg(store.db);
        sqlite3_reset(current);
        sqlite3_clear_bindings(current);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
            // The write is already in the log; a failed fold is reported on its own.
            if (write && store.logFrames >= kFoldAfterFrames) FoldLog(store);
            return true;
        }
        if (!IsCorrupt(rc) || store.readOnly) {
            store.errors.push_back(std::string("Could not ") + what + " in the preferences database: " + message);
            // A read-only view (an immutable one above all) may see the file
            // change under it: it is opened afresh on the next call, and a
            // file is never set aside on its word.
            if (IsCorrupt(rc)) store.CloseDatabase();
            return false;
        }
        store.errors.push_back("The preferences database \"" + store.path + "\" is damaged (" + message +
                               "); it is moved aside and a fresh one is started");
        store.CloseDamagedDatabase();
        MoveAside(store, store.path);
    }
    return false;
}

template <class Op>
auto WithStore(Op&& op) {
    Store& store = TheStore();
    std::vector<std::string> errors;
    auto result = [&] {
        std::lock_guard lock(store.mutex);
        auto value = op(store);
        errors.swap(store.errors);
        return value;
    }();
    for (const auto& error : errors) Console::LogError(error);
    return result;
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Every set replaces the key's value and type in one autocommit statement:
// its own transaction, in the log file before the call returns.
template <class Bind>
bool StoreValue(std::string_view key, int type, Bind&& bindValue) {
    return WithStore([&](Store& store) {
        return Execute(store, &Store::upsert, "store a value", [&](sqlite3_stmt* statement) {
            BindKey(statement, key);
            sqlite3_bind_int(statement, 2, type);
            bindValue(statement);
            return sqlite3_step(statement);
        });
    });
}

// Reads the key's row; `read` sees the type column and the value column.
template <class Read>
bool LoadValue(std::string_view key, Read&& read) {
    return WithStore([&](Store& store) {
        bool found = false;
        Execute(store, &Store::select, "read a value", [&](sqlite3_stmt* statement) {
            BindKey(statement, key);
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW) found = read(sqlite3_column_int(statement, 0), statement);
            return rc;
        });
        return found;
    });
}

} // namespace

void Prefs::SetInt(std::string_view key, int value) {
    StoreValue(key, kTypeInt, [&](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 3, value); });
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    int result = defaultValue;
    LoadValue(key, [&](int type, sqlite3_stmt* statement) {
        if (type != kTypeInt || sqlite3_column_type(statement, 1) != SQLITE_INTEGER) return false;
        const sqlite3_int64 stored = sqlite3_column_int64(statement, 1);
        if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max()) return false;
        result = static_cast<int>(stored);
        return true;
    });
    return result;
}

void Prefs::SetFloat(std::string_view key, float value) {
    // SQLite keeps a NaN as NULL; the type column still says float (see GetFloat).
    StoreValue(key, kTypeFloat, [&](sqlite3_stmt* statement) { sqlite3_bind_double(statement, 3, value); });
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    float result = defaultValue;
    LoadValue(key, [&](int type, sqlite3_stmt* statement) {
        if (type != kTypeFloat) return false;
        switch (sqlite3_column_type(statement, 1)) {
        case SQLITE_FLOAT:
        case SQLITE_INTEGER: result = static_cast<float>(sqlite3_column_double(statement, 1)); return true;
        case SQLITE_NULL: result = std::numeric_limits<float>::quiet_NaN(); return true;
        default: return false;
        }
    });
    return result;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    StoreValue(key, kTypeString, [&](sqlite3_stmt* statement) {
        sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string result(defaultValue);
    LoadValue(key, [&](int type, sqlite3_stmt* statement) {
        if (type != kTypeString || sqlite3_column_type(statement, 1) != SQLITE_TEXT) return false;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        result.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
        return true;
    });
    return result;
}

bool Prefs::HasKey(std::string_view key) {
    return WithStore([&](Store& store) {
        bool found = false;
        Execute(store, &Store::exists, "look up a key", [&](sqlite3_stmt* statement) {
            BindKey(statement, key);
            const int rc = sqlite3_step(statement);
            found = rc == SQLITE_ROW;
            return rc;
        });
        return found;
    });
}

void Prefs::DeleteKey(std::string_view key) {
    WithStore([&](Store& store) {
        return Execute(store, &Store::remove, "delete a key", [&](sqlite3_stmt* statement) {
            BindKey(statement, key);
            return sqlite3_step(statement);
        });
    });
}

void Prefs::DeleteAll() {
    WithStore([&](Store& store) {
        return Execute(store, &Store::removeAll, "delete all keys",
                       [&](sqlite3_stmt* statement) { return sqlite3_step(statement); });
    });
}

void Prefs::Save() {
    WithStore([&](Store& store) {
        // A read-only store has nothing of its own to fold back.
        return EnsureOpen(store, true) && !store.readOnly && FoldLog(store);
    });
}

void Prefs::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.ForgetInheritedDatabase();
    store.CloseDatabase();
    store.readOnly = false;
    store.failureReported = false;
    store.path.clear();
}

} // namespace engine
