/*
 * Writes events to a fresh folder and reads the files back, and for uploads also runs a small HTTP
 * server inside the test. The sequence number ties the checks together: it starts at 1, goes on
 * across runs and rotated files, and shows lost, repeated or reordered events. Upload progress is
 * read through uploadedThrough, the highest number the server has acknowledged. As uploads happen
 * in the background, tests poll for that number with a time limit instead of expecting it at once.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>
#include <thread>

#include "kits/analytics/JsonLinesAnalytics.h"

namespace {

namespace fs = std::filesystem;
using kits::JsonLinesAnalytics;
using nlohmann::json;

// A folder for one test, emptied before and removed after. The process id and test name in its
// path keep tests running in parallel out of each other's files.
struct TempDir {
    fs::path path;
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() /
               ("roadside-analytics-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Parses the file line by line; json::parse throws on a broken line, so a torn or malformed event
// fails the test. A missing file gives an empty list.
std::vector<json> Lines(const fs::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(json::parse(line));
    return out;
}

// Collects posted batches: every line's sequence number, with repeats counted.
class Collector {
  public:
    // With port 0 the system picks a free port. If a given port cannot be bound, port_ becomes -1,
    // which also ends the wait loop below, and the caller's check on port() fails.
    explicit Collector(int port = 0) {
        server_.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            ++posts;
            std::istringstream in(req.body);
            std::string line;
            while (std::getline(in, line)) seqs.push_back(json::parse(line)["seq"].get<uint64_t>());
            res.set_content("ok", "text/plain");
        });
        port_ = port ? (server_.bind_to_port("127.0.0.1", port) ? port : -1)
                     : server_.bind_to_any_port("127.0.0.1");
        // Binding comes before the thread starts, so the port is known by now; the loop below
        // holds the constructor until the server is running.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Collector() {
        // Stopping makes the listening call return; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    // Returns a copy taken under the lock, as the server's threads may still be appending.
    std::vector<uint64_t> Seqs() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seqs;
    }
    int posts = 0;

  private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<uint64_t> seqs;
    int port_ = 0;
};

bool WaitFor(const std::function<bool()>& done, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look after the deadline, for a condition that came true during the final sleep.
    return done();
}

TEST(JsonLinesAnalytics, EachEventIsOneLineWithTimeNameUserAndParameters) {
    TempDir dir;
    {
        JsonLinesAnalytics sdk(dir.path.string(), {});
        sdk.SetUserId("install-1");
        sdk.LogEvent("PauseBtn");
        sdk.LogEvent("Gas_Order", {{"userId", "install-1"}, {"Gas_Cash", "100"}});
    }
    auto lines = Lines(dir.path / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "PauseBtn");
    EXPECT_EQ(lines[0]["userId"], "install-1");
    EXPECT_TRUE(lines[0]["parameters"].empty());
    // The userId passed as a parameter appears only in the line's own userId field, not a second
    // time here.
    EXPECT_EQ(lines[1]["parameters"], json({{"Gas_Cash", "100"}}));
    EXPECT_EQ(lines[1]["seq"], 2);
    EXPECT_EQ(lines[1]["time"].get<std::string>().size(), 24u);  // 2026-01-02T03:04:05.678Z

    // A new run goes on after the last line instead of starting the count again.
    JsonLinesAnalytics again(dir.path.string(), {});
    again.LogEvent("ResumeBtn");
    // The second writer is still alive here, so the line must be in the file once LogEvent
    // returns, not only on closing.
    EXPECT_EQ(Lines(dir.path / "events.jsonl").back()["seq"], 3);
}

TEST(JsonLinesAnalytics, RotatesBySizeAndKeepsEveryLine) {
    TempDir dir;
    JsonLinesAnalytics::Options o;
    o.maxFileBytes = 400;
    o.keptFiles = 10;
    {
        JsonLinesAnalytics sdk(dir.path.string(), o);
        for (int i = 0; i < 30; ++i) sdk.LogEvent("Trash_Pick", {{"Trash_Picked", std::to_string(i)}});
    }
    std::set<uint64_t> seen;
    int files = 0;
    for (auto& entry : fs::directory_iterator(dir.path)) {
        if (entry.path().extension() != ".jsonl") continue;
        ++files;
        // A file may run over its limit of 400 by about one line; 200 bytes are allowed for that.
        EXPECT_LE(fs::file_size(entry.path()), 400u + 200u);
        for (auto& l : Lines(entry.path())) EXPECT_TRUE(seen.insert(l["seq"].get<uint64_t>()).second);
    }
    EXPECT_GT(files, 3);
    ASSERT_EQ(seen.size(), 30u);
    // Thirty different numbers with 30 as the greatest, counted from 1, leave no gap.
    EXPECT_EQ(*seen.rbegin(), 30u);
}

// A child process logs without end and reports each count through a pipe after the write has
// returned. The parent kills it without warning and then expects at least the reported number of
// complete lines.
TEST(JsonLinesAnalytics, AKillBetweenWritesLosesNothingWritten) {
    TempDir dir;
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves this loop only by _exit or the kill, so it never runs the rest of the test
    // or removes the folder.
    if (child == 0) {
        close(pipefd[0]);
        JsonLinesAnalytics sdk(dir.path.string(), {});
        for (int i = 1;; ++i) {
            sdk.LogEvent("Patrol_Filling_Complete", {{"Car_Count", std::to_string(i)}});
            // Told only once the call has returned: this many are written.
            if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
            usleep(200);
        }
    }
    // With the parent's copy of the write end closed, a read returns 0 if the child dies early
    // instead of blocking forever.
    close(pipefd[1]);
    int written = 0;
    for (int k = 0; k < 40; ++k)
        if (read(pipefd[0], &written, sizeof written) != sizeof written) break;
    kill(child, SIGKILL);
    // Waits until the child is really gone, so the file no longer changes while it is read.
    waitpid(child, nullptr, 0);
    close(pipefd[0]);
    ASSERT_GE(written, 40);

    std::ifstream in(dir.path / "events.jsonl");
    std::string line;
    int complete = 0;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // a last line without its end may be torn
        auto j = json::parse(line);
        EXPECT_EQ(j["seq"], complete + 1);
        ++complete;
    }
    // The file may hold more than was reported, since counts can still be unread in the pipe when
    // the kill comes.
    EXPECT_GE(complete, written);
}

TEST(JsonLinesAnalytics, UploadsEveryEventOnceAfterTheServerComesBack) {
    TempDir dir;
    int port = 0;
    {
        Collector probe;  // finds a free port, then goes away: the server is down
        port = probe.port();
    }
    JsonLinesAnalytics::Options o;
    o.uploadUrl = "http://127.0.0.1:" + std::to_string(port) + "/events";
    o.batchSize = 4;
    o.flushSeconds = 0.2;
    // The short retry times let several attempts fail while the server is down, yet keep the wait
    // small once it is back.
    o.firstRetrySeconds = 0.1;
    o.maxRetrySeconds = 0.4;
    o.requestTimeoutSeconds = 2;
    JsonLinesAnalytics sdk(dir.path.string(), o);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) sdk.LogEvent("Gas_Order", {{"Gas_Cash", "100"}});
    // Writing never waits for the network.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    // Longer than the flush time of 0.2, so uploading has had its chance, and progress must still
    // stand at 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(sdk.uploadedThrough(), 0u);

    // Has to take the same port again, because the upload address was fixed when the writer was
    // made.
    Collector server(port);
    ASSERT_EQ(server.port(), port);
    for (int i = 0; i < 5; ++i) sdk.LogEvent("Trash_Pick", {{"Trash_Picked", "1"}});
    ASSERT_TRUE(WaitFor([&] { return sdk.uploadedThrough() == 15; })) << sdk.uploadedThrough();
    auto seqs = server.Seqs();
    // Sorting keeps repeats, so an event sent twice makes the list longer than the expected 1 to
    // 15.
    std::sort(seqs.begin(), seqs.end());
    std::vector<uint64_t> expect(15);
    std::iota(expect.begin(), expect.end(), 1);
    EXPECT_EQ(seqs, expect) << "each event exactly once";
    // Fifteen events at no more than 4 a batch need at least 4 posts: 4 + 4 + 4 + 3.
    EXPECT_GE(server.posts, 4) << "in batches of at most 4";
    // Progress is also kept on disk, where a later run can pick it up.
    std::ifstream acknowledged(dir.path / "events.uploaded");
    uint64_t through = 0;
    acknowledged >> through;
    EXPECT_EQ(through, 15u);
}

TEST(JsonLinesAnalytics, RotationKeepsWhatTheServerHasNotTakenYet) {
    TempDir dir;
    int port = 0;
    {
        Collector probe;
        port = probe.port();
    }
    JsonLinesAnalytics::Options o;
    o.uploadUrl = "http://127.0.0.1:" + std::to_string(port) + "/events";
    o.maxFileBytes = 300;
    // One kept file beside the current one makes 2, so the count above 2 further down shows files
    // held back for upload.
    o.keptFiles = 1;
    o.batchSize = 8;
    o.flushSeconds = 0.1;
    o.firstRetrySeconds = 0.1;
    o.maxRetrySeconds = 0.3;
    o.requestTimeoutSeconds = 2;
    JsonLinesAnalytics sdk(dir.path.string(), o);
    for (int i = 0; i < 30; ++i) sdk.LogEvent("Trash_Pick", {{"Trash_Picked", std::to_string(i)}});
    int files = 0;
    for (auto& e : fs::directory_iterator(dir.path)) files += e.path().extension() == ".jsonl";
    EXPECT_GT(files, 2) << "old files stay while the server is down";

    Collector server(port);
    ASSERT_EQ(server.port(), port);
    ASSERT_TRUE(WaitFor([&] { return sdk.uploadedThrough() == 30; })) << sdk.uploadedThrough();
    EXPECT_EQ(server.Seqs().size(), 30u);
    // Once delivered, the next rotation keeps only what it is told to.
    for (int i = 0; i < 6; ++i) sdk.LogEvent("PauseBtn");
    ASSERT_TRUE(WaitFor([&] { return sdk.uploadedThrough() == 36; }));
    for (int i = 0; i < 6; ++i) sdk.LogEvent("ResumeBtn");
    files = 0;
    for (auto& e : fs::directory_iterator(dir.path)) files += e.path().extension() == ".jsonl";
    // The last six events may still be waiting for upload, so one file more than the usual 2 is
    // allowed.
    EXPECT_LE(files, 3);
}

TEST(JsonLinesAnalytics, AnAcknowledgedRunIsNotSentAgain) {
    TempDir dir;
    // Declared outside both runs, so it counts what the two of them send together.
    Collector server;
    JsonLinesAnalytics::Options o;
    o.uploadUrl = "http://127.0.0.1:" + std::to_string(server.port()) + "/events";
    o.batchSize = 2;
    o.flushSeconds = 0.1;
    {
        JsonLinesAnalytics sdk(dir.path.string(), o);
        for (int i = 0; i < 4; ++i) sdk.LogEvent("PauseBtn");
        ASSERT_TRUE(WaitFor([&] { return sdk.uploadedThrough() == 4; }));
    }
    JsonLinesAnalytics again(dir.path.string(), o);
    again.LogEvent("ResumeBtn");
    again.FlushSoon();
    ASSERT_TRUE(WaitFor([&] { return again.uploadedThrough() == 5; }));
    auto seqs = server.Seqs();
    // Four from the first run and one from the second; sending the acknowledged ones again would
    // give more than 5.
    EXPECT_EQ(seqs.size(), 5u);
}

}  // namespace
