#pragma once

#include <memory>
#include <string>

namespace engine {

// An exclusive hold on a data directory for the life of the process, so two copies of the
// game never write over each other's progress. The lock is on the directory itself, so it
// works on a read-only folder and leaves no file behind; the system drops it when the
// process ends, however it ends.
class DataDirLock {
  public:
    // Null when another process holds `directory` (`busy` is then true) or it cannot be
    // opened; `error` says which.
    static std::unique_ptr<DataDirLock> Acquire(const std::string& directory, bool* busy, std::string* error);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

  private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
