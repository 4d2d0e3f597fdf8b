/*
 * Takes a non-blocking exclusive flock on an open directory descriptor and gives that descriptor
 * to the returned object, whose destructor closes it and so ends the lock. Every null return
 * leaves no descriptor open.
 */
#include "engine/platform/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<DataDirLock> DataDirLock::Acquire(const std::string& directory, bool* busy,
                                                  std::string* error) {
    if (busy) *busy = false;
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open the data directory " + directory + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close(), which may overwrite errno; the busy test and the message both need
        // flock's own code.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            if (busy) *busy = true;
            if (error) *error = "the game is already running with the data directory " + directory;
        } else if (error) {
            *error = "cannot lock the data directory " + directory + ": " + std::strerror(err);
        }
        return nullptr;
    }
    return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() {
    ::close(fd_);
}

}  // namespace engine
