#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store on disk: <directory>/store.sqlite in WAL mode. Every value is read into memory
// at open, so reads never touch the file; every write (or every transaction of several) is
// committed before the call returns, so a crash or a kill loses nothing that was stored. A
// write that fails (a full disk, a read-only file) is kept in memory and written with the
// next write or retry, and `saveProblem` says why until it succeeds. A file that
// is not a store of ours (garbage, another schema, corrupt pages, unreadable) is moved
// aside as store.sqlite.damaged-<UTC timestamp>, with an error on the log, and a fresh
// store starts in its place.
class SqliteStore : public Store {
  public:
    static constexpr const char* kFileName = "store.sqlite";

    // Null only when no store can be kept in `directory` at all (it cannot be created or
    // written, or another process holds the file locked); `error` then says why.
    static std::unique_ptr<SqliteStore> Open(const std::string& directory, std::string* error = nullptr);

    // Moves <directory>/store.sqlite with its WAL and shared-memory files to the same names
    // with `suffix` after "store.sqlite" (the fresh-start path keeps the old store this way).
    // Returns false with `error` when a file exists but cannot be moved; `movedTo` gets the
    // new path of the main file, empty when there was none.
    static bool MoveAside(const std::string& directory, const std::string& suffix, std::string* movedTo,
                          std::string* error);
    // The fresh-start path: folds the journal into the store file, then moves it aside under
    // the first free name of store.sqlite.before-fresh, .before-fresh-2, ... so every earlier
    // copy stays. A kill at any point leaves either the old store in place or a whole copy.
    static bool KeepAsideForFresh(const std::string& directory, std::string* movedTo, std::string* error);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(const std::string& key, int def = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteAll() override;
    void BeginTransaction() override;
    void CommitTransaction() override;
    std::string saveProblem() const override { return problem_; }
    int saveProblemCount() const override { return problemCount_; }
    void RetryUnsaved() override;

    const std::string& path() const { return path_; }
    bool readOnly() const { return readOnly_; }

  private:
    SqliteStore(std::string path, sqlite3* db, MemoryStore values);
    void Write(const std::string& key, MemoryStore::Value value);
    // Writes every unsaved key in one transaction.
    void Persist();
    void SaveFailed(const std::string& why);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    MemoryStore cache_;
    // Keys whose value in memory has not reached the file yet: written inside an open
    // transaction, or a write that failed. The next commit takes all of them.
    std::set<std::string> unsaved_;
    int depth_ = 0;
    bool readOnly_ = false;
    std::string problem_;
    int problemCount_ = 0;
};

}  // namespace engine
