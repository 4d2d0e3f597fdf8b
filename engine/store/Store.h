#pragma once

#include <string>

namespace engine {

// The persistent map from key to 32-bit integer or text that the game keeps its progress in.
// A key holds one value of one kind: setting an integer over a text (or the other way round)
// replaces it, and reading a key as the other kind gives the default. Keys are arbitrary text
// (they may come from scripts and files) and are stored exactly as given.
class Store {
  public:
    virtual ~Store() = default;

    virtual int GetInt(const std::string& key, int def = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // Forgets every key (tests and the fresh-start path; the game itself never deletes).
    virtual void DeleteAll() = 0;

    // Writes between Begin and Commit reach the disk together or not at all, so a game action
    // that changes several keys is never found half done after a kill. Reads see the new values
    // at once. Pairs nest; the outermost Commit writes. Use StoreTransaction rather than these.
    virtual void BeginTransaction() {}
    virtual void CommitTransaction() {}

    // Why writes are not reaching the disk, empty while they do. `saveProblemCount` grows each
    // time saving starts to fail, so a watcher can tell a new failure from one it has shown.
    virtual std::string saveProblem() const { return {}; }
    virtual int saveProblemCount() const { return 0; }
    // Tries again to write what could not be written (a disk that had filled may have room now).
    virtual void RetryUnsaved() {}

    // The store of the running world.
    static Store& Get();
};

}  // namespace engine
