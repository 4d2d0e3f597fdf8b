#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Journal files that belong to a database file. They travel with it: the WAL may hold the
// newest writes, and one left beside a different file under the old name is not safe.
const char* const kCompanions[] = {"-wal", "-shm"};

enum class Outcome { Ok, Damaged, Failed };

struct Attempt {
    Outcome outcome = Outcome::Failed;
    std::string reason;
    sqlite3* db = nullptr;
    MemoryStore values;
    bool readOnly = false;
};

// Errors that say the file itself is bad, as opposed to the disk, a lock or memory.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

std::string Describe(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg + " (code " + std::to_string(rc) + ")";
}

Attempt Fail(Attempt a, Outcome outcome, std::string reason) {
    if (a.db) sqlite3_close_v2(a.db);
    a.db = nullptr;
    a.outcome = outcome;
    a.reason = std::move(reason);
    return a;
}

Attempt FailRc(Attempt a, int rc) {
    std::string reason = Describe(a.db, rc);
    return Fail(std::move(a), IsDamage(rc) ? Outcome::Damaged : Outcome::Failed, std::move(reason));
}

// Runs a statement without parameters and collects the first column of every row as text.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!rows) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        rows->emplace_back(text ? std::string(text, sqlite3_column_bytes(st, 0)) : std::string());
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Attempt LoadValues(Attempt a) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(a.db, "SELECT key, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return FailRc(std::move(a), rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key = k ? std::string(k, sqlite3_column_bytes(st, 0)) : std::string();
        switch (sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(st, 1);
                if (v < INT_MIN || v > INT_MAX) {
                    Log::Warning("Store: ignoring \"" + key + "\", its number " + std::to_string(v) +
                                 " does not fit 32 bits");
                    break;
                }
                a.values.Set(key, static_cast<int>(v));
                break;
            }
            case SQLITE_TEXT: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                a.values.Set(key, std::string(t ? t : "", sqlite3_column_bytes(st, 1)));
                break;
            }
            default:
                Log::Warning("Store: ignoring \"" + key + "\", its value is neither a number nor text");
                break;
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return FailRc(std::move(a), rc);
    a.outcome = Outcome::Ok;
    return a;
}

Attempt TryOpen(const std::string& path) {
    Attempt a;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status))
        return Fail(std::move(a), Outcome::Damaged, "not a regular file");
    if (!existed) {
        for (const char* c : kCompanions)
            if (fs::exists(path + c, ec))
                return Fail(std::move(a), Outcome::Damaged, "journal without its database");
    }

    int rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = Describe(a.db, rc);
        // An existing file we cannot open is unreadable; a missing one we cannot create is
        // a problem of the directory, and moving things around would not help.
        return Fail(std::move(a), existed ? Outcome::Damaged : Outcome::Failed, std::move(reason));
    }
    sqlite3_extended_result_codes(a.db, 1);
    // SQLite falls back to reading when the file cannot be opened for writing (its mode, a
    // read-only mount); the game must then say that nothing is saved.
    a.readOnly = sqlite3_db_readonly(a.db, "main") == 1;
    if (existed && fs::file_size(path, ec) == 0 && !ec)
        Log::Warning("Store file " + path + " is empty (zero bytes, perhaps cut short by a full disk); " +
                     "starting a fresh store in it");
    // Another copy of the program in the same data directory holds the lock only for the
    // length of one write.
    sqlite3_busy_timeout(a.db, 2000);

    // Look before touching anything: switching the journal rewrites the file's header, and
    // a file that is not ours must be moved aside exactly as it was found.
    std::vector<std::string> rows;
    if ((rc = Query(a.db, "PRAGMA quick_check", &rows)) != SQLITE_OK) return FailRc(std::move(a), rc);
    if (rows.empty() || rows.front() != "ok")
        return Fail(std::move(a), Outcome::Damaged,
                    "integrity check: " + (rows.empty() ? "no answer" : rows.front()));

    std::vector<std::string> tables;
    if ((rc = Query(a.db, "SELECT name FROM sqlite_schema WHERE type = 'table'", &tables)) != SQLITE_OK)
        return FailRc(std::move(a), rc);
    if (!tables.empty()) {
        std::vector<std::string> columns;
        if ((rc = Query(a.db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", &columns)) !=
            SQLITE_OK)
            return FailRc(std::move(a), rc);
        if (columns != std::vector<std::string>{"key", "value"})
            return Fail(std::move(a), Outcome::Damaged, "not a store of ours (no table prefs(key, value))");
    }

    if (a.readOnly) {
        if (tables.empty()) {
            a.outcome = Outcome::Ok;
            return a;
        }
        return LoadValues(std::move(a));
    }

    rows.clear();
    if ((rc = Query(a.db, "PRAGMA journal_mode=WAL", &rows)) != SQLITE_OK) return FailRc(std::move(a), rc);
    if (rows.empty() || rows.front() != "wal")
        Log::Warning("Store: " + path + " cannot use a WAL journal here (" +
                     (rows.empty() ? std::string("no answer") : rows.front()) +
                     "); every write still commits");
    // With WAL, NORMAL still commits each write before it returns; only the fsync moves to
    // the checkpoint, so a killed process loses nothing and a power cut at most the last writes.
    if ((rc = Query(a.db, "PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK)
        return FailRc(std::move(a), rc);

    if (tables.empty()) {
        rc = sqlite3_exec(a.db,
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return FailRc(std::move(a), rc);
    }
    return LoadValues(std::move(a));
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// A name under which nothing exists yet, so one damaged store never replaces another.
std::string FreeDamagedSuffix(const std::string& path) {
    const std::string base = ".damaged-" + Timestamp();
    std::error_code ec;
    for (int n = 0;; ++n) {
        std::string suffix = n == 0 ? base : base + "-" + std::to_string(n);
        bool taken = fs::exists(path + suffix, ec);
        for (const char* c : kCompanions) taken = taken || fs::exists(path + suffix + c, ec);
        if (!taken) return suffix;
    }
}

}  // namespace

bool SqliteStore::MoveAside(const std::string& directory, const std::string& suffix, std::string* movedTo,
                            std::string* error) {
    const std::string path = (fs::path(directory) / kFileName).string();
    if (movedTo) movedTo->clear();
    std::error_code ec;
    std::vector<std::string> present;
    for (const std::string companion : {"", kCompanions[0], kCompanions[1]})
        if (fs::exists(fs::symlink_status(path + companion, ec))) present.push_back(companion);
    if (present.size() == 1) {
        // One file: one rename, which a kill cannot split.
        const std::string from = path + present[0], to = path + suffix + present[0];
        fs::rename(from, to, ec);
        if (ec) {
            if (error) *error = "cannot move " + from + " to " + to + ": " + ec.message();
            return false;
        }
        if (present[0].empty() && movedTo) *movedTo = to;
        return true;
    }
    // Several files: link every one under its new name first, so a kill leaves either the
    // store where it was or a whole copy; only then remove the old names, the main file first
    // (a journal left alone is noticed and moved aside at the next start).
    bool linked = true;
    std::vector<std::string> made;
    for (const std::string& companion : present) {
        fs::create_hard_link(path + companion, path + suffix + companion, ec);
        if (ec) {
            linked = false;
            break;
        }
        made.push_back(path + suffix + companion);
    }
    if (!linked)
        for (const std::string& m : made) fs::remove(m, ec);
    for (const std::string& companion : present) {
        const std::string from = path + companion, to = path + suffix + companion;
        if (linked)
            fs::remove(from, ec);
        else
            fs::rename(from, to, ec);  // a file system without hard links
        if (ec) {
            if (error) *error = "cannot move " + from + " to " + to + ": " + ec.message();
            return false;
        }
        if (companion.empty() && movedTo) *movedTo = to;
    }
    return true;
}

bool SqliteStore::KeepAsideForFresh(const std::string& directory, std::string* movedTo, std::string* error) {
    const std::string path = (fs::path(directory) / kFileName).string();
    if (movedTo) movedTo->clear();
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        bool stray = false;
        for (const char* c : kCompanions) stray = stray || fs::exists(fs::symlink_status(path + c, ec));
        if (!stray) return true;
    } else if (fs::is_regular_file(path, ec)) {
        // Fold the journal into the file: closing the last connection after a checkpoint
        // removes the -wal and -shm files, so the move below is one rename of one file.
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 2000);
            sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        }
        sqlite3_close_v2(db);
    }
    for (int n = 1;; ++n) {
        const std::string suffix = n == 1 ? ".before-fresh" : ".before-fresh-" + std::to_string(n);
        bool taken = fs::exists(fs::symlink_status(path + suffix, ec));
        for (const char* c : kCompanions)
            taken = taken || fs::exists(fs::symlink_status(path + suffix + c, ec));
        if (!taken) return MoveAside(directory, suffix, movedTo, error);
    }
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& directory, std::string* error) {
    const std::string path = (fs::path(directory) / kFileName).string();
    Attempt a = TryOpen(path);
    if (a.outcome == Outcome::Damaged) {
        std::string movedTo, moveError;
        if (!MoveAside(directory, FreeDamagedSuffix(path), &movedTo, &moveError)) {
            Log::Error("Store file " + path + " is damaged (" + a.reason +
                       ") and could not be moved aside: " + moveError);
            if (error) *error = moveError;
            return nullptr;
        }
        Log::Error(
            "Store file " + path + " is damaged (" + a.reason + "); " +
            (movedTo.empty() ? std::string("moved its stray journal aside") : "moved it to " + movedTo) +
            " and started a fresh store");
        a = TryOpen(path);
    }
    if (a.outcome != Outcome::Ok) {
        std::string msg = "cannot open the store " + path + ": " + a.reason;
        Log::Error(msg);
        if (error) *error = msg;
        return nullptr;
    }
    const bool readOnly = a.readOnly;
    auto store = std::unique_ptr<SqliteStore>(new SqliteStore(path, a.db, std::move(a.values)));
    if (readOnly) {
        store->readOnly_ = true;
        store->problem_ = "the file " + path + " cannot be written (read-only)";
        store->problemCount_ = 1;
        Log::Error("Store: " + store->problem_ + "; progress made in this run will not be kept");
        return store;
    }
    if (!store->upsert_ || !store->deleteAll_) {
        std::string msg =
            "cannot prepare the statements of the store " + path + ": " + sqlite3_errmsg(store->db_);
        Log::Error(msg);
        if (error) *error = msg;
        return nullptr;
    }
    return store;
}

SqliteStore::SqliteStore(std::string path, sqlite3* db, MemoryStore values)
    : path_(std::move(path)), db_(db), cache_(std::move(values)) {
    sqlite3_prepare_v3(db_,
                       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr);
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteAll_);
    // The last connection to close checkpoints the WAL into the file and removes it.
    sqlite3_close_v2(db_);
}

int SqliteStore::GetInt(const std::string& key, int def) const {
    return cache_.GetInt(key, def);
}
std::string SqliteStore::GetString(const std::string& key, const std::string& def) const {
    return cache_.GetString(key, def);
}
bool SqliteStore::HasKey(const std::string& key) const {
    return cache_.HasKey(key);
}

void SqliteStore::SetInt(const std::string& key, int value) {
    Write(key, value);
}
void SqliteStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

void SqliteStore::Write(const std::string& key, MemoryStore::Value value) {
    // Flows store the same totals over and over; a write that changes nothing costs nothing.
    if (const MemoryStore::Value* old = cache_.Find(key); old && *old == value && !unsaved_.count(key))
        return;
    // The game goes on with the value either way; only keeping it across runs may fail.
    cache_.Set(key, std::move(value));
    unsaved_.insert(key);
    if (depth_ == 0) Persist();
}

void SqliteStore::BeginTransaction() {
    ++depth_;
}

void SqliteStore::CommitTransaction() {
    if (depth_ > 0 && --depth_ == 0) Persist();
}

void SqliteStore::RetryUnsaved() {
    if (depth_ == 0 && !unsaved_.empty()) Persist();
}

void SqliteStore::Persist() {
    if (unsaved_.empty()) return;
    if (readOnly_) {
        SaveFailed("the file is read-only");
        return;
    }
    // One key is one statement, atomic by itself; several go in one transaction.
    const bool several = unsaved_.size() > 1;
    int rc = several ? sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) : SQLITE_OK;
    for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it) {
        const std::string& key = *it;
        const MemoryStore::Value* value = cache_.Find(key);
        if (!value) continue;
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(value))
            sqlite3_bind_int(upsert_, 2, *i);
        else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(upsert_);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (several && rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = Describe(db_, rc);
        if (several && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        SaveFailed(why);
        return;
    }
    unsaved_.clear();
    if (!problem_.empty()) {
        Log::Info("Store: saving to " + path_ + " again; everything is written");
        problem_.clear();
    }
}

void SqliteStore::SaveFailed(const std::string& why) {
    // Said once per episode: a full disk fails every write until room returns.
    if (!problem_.empty()) return;
    problem_ = why;
    ++problemCount_;
    Log::Error("Store: could not save " + std::to_string(unsaved_.size()) + " value(s) to " + path_ + ": " +
               why + "; they are kept in memory and written once saving works again");
}

void SqliteStore::DeleteAll() {
    cache_.DeleteAll();
    unsaved_.clear();
    if (readOnly_) {
        SaveFailed("the file is read-only");
        return;
    }
    const int rc = sqlite3_step(deleteAll_);
    sqlite3_reset(deleteAll_);
    if (rc != SQLITE_DONE) Log::Error("Store: could not clear " + path_ + ": " + Describe(db_, rc));
}

}  // namespace engine
