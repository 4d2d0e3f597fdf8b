/*
 * Serves the platform calls on a POSIX desktop: it keeps a random device id in a file, inspects
 * the network interfaces, starts the opener program in a separate process and passes downloads to
 * HttpClient. The id is looked for in memory, then in the file, and is generated only when both
 * fail. The HTTP client is made at the first download, so polling before that does nothing.
 * Trouble with the id file or the opener is logged, and the caller gets an id for this run or
 * false.
 */
#include "engine/platform/DesktopPlatform.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr size_t kIdBytes = 16;

// Accepts exactly 32 lowercase hex digits, the form NewDeviceId produces. Anything else, even an
// uppercase digit, counts as no id.
bool IsDeviceId(const std::string& s) {
    if (s.size() != kIdBytes * 2) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<std::string> ReadDeviceId(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    // Extraction stops at white space, so the newline that ends the file does not become part of
    // the id.
    std::string id;
    in >> id;
    if (!IsDeviceId(id)) return std::nullopt;
    return id;
}

std::string NewDeviceId() {
    unsigned char bytes[kIdBytes] = {};
    bool filled = false;
    if (int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC); fd >= 0) {
        size_t got = 0;
        // A read may return fewer bytes than asked or be interrupted by a signal, so it repeats
        // until all 16 are in; an error or end of file leaves filled false.
        while (got < kIdBytes) {
            ssize_t n = read(fd, bytes + got, kIdBytes - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        close(fd);
        filled = got == kIdBytes;
    }
    if (!filled) {
        Log::Warning("Device id: /dev/urandom unreadable; using the system's random device instead");
        std::random_device rd;
        // Overwrites the whole array, including bytes a partial read may have left.
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(rd());
    }
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // High half first, so the byte 0xa7 becomes "a7" and 16 bytes become 32 digits.
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    return id;
}

// Writes `id` to a private temporary file, then gives it the final name: with `replace`
// over whatever is there, otherwise only if nothing is (a second copy of the program that
// got there first wins, and both end up with its id).
bool PublishDeviceId(const fs::path& file, const std::string& id, bool replace, std::string& error) {
    // The process id keeps two running copies off each other's temporary file. It sits beside the
    // final file because neither rename nor link works across file systems.
    const fs::path tmp = file.string() + ".tmp-" + std::to_string(getpid());
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const std::string line = id + "\n";
    // A short write counts as failure, and fsync comes before the final name is given, so that
    // name does not point at data still unwritten.
    const bool written =
        write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && fsync(fd) == 0;
    // Saved at once because close and unlink may change errno.
    const int writeErr = errno;
    close(fd);
    if (!written) {
        error = std::strerror(writeErr);
        unlink(tmp.c_str());
        return false;
    }
    // rename replaces an existing file in one step, while link fails with EEXIST and leaves the
    // existing file alone.
    const int rc = replace ? rename(tmp.c_str(), file.c_str()) : link(tmp.c_str(), file.c_str());
    const int linkErr = errno;
    // After a successful link the file has two names, and this drops the temporary one; after a
    // failed link it cleans up.
    if (!replace) unlink(tmp.c_str());
    // EEXIST without replace counts as success: another copy's file stands, and the caller reads
    // the id back from it.
    if (rc != 0 && !(linkErr == EEXIST && !replace)) {
        if (replace) unlink(tmp.c_str());
        error = std::strerror(linkErr);
        return false;
    }
    return true;
}

}  // namespace

DesktopPlatform::DesktopPlatform(std::string dataDir, std::string packageIdentifier, std::string opener)
    : dataDir_(std::move(dataDir)),
      packageIdentifier_(std::move(packageIdentifier)),
      opener_(std::move(opener)) {}

DesktopPlatform::~DesktopPlatform() = default;

std::string DesktopPlatform::DeviceUniqueIdentifier() {
    if (!deviceId_.empty()) return deviceId_;
    const fs::path file = fs::path(dataDir_) / "device-id";
    if (auto id = ReadDeviceId(file)) return deviceId_ = *id;

    std::error_code ec;
    // A file that exists here was just rejected by ReadDeviceId. It has to be replaced, since link
    // would stop at it on every run.
    const bool replace = fs::exists(file, ec);
    if (replace) Log::Warning("Device id file " + file.string() + " is unreadable; making a new id");
    fs::create_directories(file.parent_path(), ec);
    std::string fresh = NewDeviceId(), error;
    if (!PublishDeviceId(file, fresh, replace, error)) {
        Log::Error("Device id: cannot keep " + file.string() + " (" + error +
                   "); the id lasts this run only");
        return deviceId_ = fresh;
    }
    // Another copy of the program may have published its id first.
    auto kept = ReadDeviceId(file);
    return deviceId_ = kept ? *kept : fresh;
}

// Only looks at local interfaces and contacts no host, so a positive answer does not prove that
// the internet can be reached.
NetworkReachability DesktopPlatform::InternetReachability() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // getifaddrs may list an interface with a null address, which must be skipped before
        // sa_family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
        // Entries of other families, such as link-layer ones, do not show that the interface has
        // an IP address.
        const int family = a->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
}

bool DesktopPlatform::OpenCheckedURL(const std::string& url) {
    // Everything the children need is made before fork: after it, only calls that are safe
    // in a child of a threaded process.
    std::string program = opener_, argument = url;
    // Holds pointers into program and argument, so both strings must stay alive and unchanged
    // until exec.
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        Log::Error("OpenURL: cannot start " + opener_ + ": " + std::strerror(errno));
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        const int err = errno;
        close(report[0]);
        close(report[1]);
        Log::Error("OpenURL: cannot start " + opener_ + ": " + std::strerror(err));
        return false;
    }
    if (child == 0) {
        // The go-between leaves at once, so the opener belongs to init and never lingers
        // as our zombie; the opener reports a failed exec through the pipe, which closes
        // by itself when exec succeeds.
        const pid_t opener = fork();
        if (opener == 0) {
            // A new session detaches the opener from our terminal, so a Ctrl-C there does not
            // reach it.
            setsid();
            if (int devnull = open("/dev/null", O_RDONLY); devnull >= 0) {
                dup2(devnull, STDIN_FILENO);
                if (devnull != STDIN_FILENO) close(devnull);
            }
            // Returns only on failure. The child then leaves with _exit, which skips the exit
            // handlers and stdio buffers inherited from the parent.
            execvp(argv[0], argv.data());
            const int err = errno;
            if (write(report[1], &err, sizeof err) < 0) _exit(127);
            _exit(127);
        }
        // Matters only when the second fork failed; its errno then travels through the same pipe
        // as an exec failure.
        const int err = errno;
        if (opener < 0 && write(report[1], &err, sizeof err) < 0) _exit(1);
        _exit(0);
    }
    // The parent must close its own write end, or the read below would never see end of file.
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    do {
        n = read(report[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    // A full int is the errno of a failed fork or exec. Zero bytes mean exec closed the pipe, so
    // true says the opener started, not that it managed to show the address.
    if (n == static_cast<ssize_t>(sizeof err)) {
        Log::Error("OpenURL: cannot run " + opener_ + ": " + std::strerror(err));
        return false;
    }
    return true;
}

void DesktopPlatform::StartHttpGet(HttpRequest request) {
    if (!http_) http_ = std::make_unique<HttpClient>();
    http_->Start(std::move(request));
}

void DesktopPlatform::PollCompletions() {
    if (http_) http_->DeliverFinished();
}

}  // namespace engine
