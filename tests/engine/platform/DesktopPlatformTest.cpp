/*
 * Exercises the desktop platform against real sockets, files and processes: downloads, the stored
 * device id and the opening of addresses. Downloads go to a small web server inside the test
 * process, and their callbacks are delivered by Poll, so the tests keep polling until the answer
 * is in or a deadline passes. Because callbacks run on the polling thread, the results they fill
 * need no locks. Files live in temporary directories, and a second platform object on the same
 * directory plays the part of a restart.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Log.h"
#include "support/TempDir.h"

namespace {
using roadside::testing::TempDir;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::DesktopPlatform;
using engine::HttpResult;

// Binary mode keeps line endings and zero bytes as they are on disk. A file that cannot be opened
// gives an empty string, so a comparison with expected text fails and nothing throws.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The length is passed because the data begins with a zero byte; built from the bare literal, the
// string would end there and be empty.
const std::string kBinary("\x00\x01\xff\xfe\x89PNG\r\n\x1a\n\x00", 12);
// 65536 bytes, a whole number of the 4096-byte chunks that /big-chunked sends.
constexpr size_t kBigSize = 64 * 1024;

// A web server on 127.0.0.1 at a port of the system's choosing, for the length of a test.
class LocalServer {
  public:
    // Routes are registered before the listening thread starts, and the constructor returns only
    // once the server is running, so a test can send requests straight away.
    LocalServer() {
        server_.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++served;
            res.set_content("hello, roadside", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBinary, "application/octet-stream");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigSize, 'x'), "application/octet-stream");
        });
        // No length announced: only counting the bytes as they arrive can stop this one.
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // httplib calls the provider again and again with the number of bytes sent so far. The
            // sixteenth chunk starts at 61440, and 61440 + 4096 reaches 65536, so that call ends
            // the body.
            res.set_chunked_content_provider("application/octet-stream",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 const std::string chunk(4096, 'y');
                                                 sink.write(chunk.data(), chunk.size());
                                                 if (offset + chunk.size() >= kBigSize) sink.done();
                                                 return true;
                                             });
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            // Holds the answer back for 10 s, or until the destructor sets release_. The predicate
            // guards against spurious wake-ups and against a release that came before the wait.
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // Binding here, before the thread exists, means port_ is settled before Url can be called
        // or the other thread runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: a handler waiting in /slow has to be released first, or stopping the
    // server could take up to 10 s. The flag is set under the mutex so that a handler about to
    // wait cannot miss it. The join comes last, since destroying a std::thread that is still
    // joinable terminates the program.
    ~LocalServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Atomic because the server's threads count up while the test thread reads.
    std::atomic<int> served{0};

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// Polls as a frame loop would until `done` holds or `seconds` pass.
bool PollUntil(engine::Platform& p, const std::function<bool()>& done, double seconds = 10) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        // Callbacks run inside this call, on the caller's thread, so `done` can read plain
        // variables that they set.
        p.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Giving up with false makes a lost callback fail the test and not hang it.
    return false;
}

// Members are destroyed in reverse order: the platform goes first, while its server and data
// directory still exist.
class DesktopPlatformHttp : public ::testing::Test {
  protected:
    TempDir dir{"roadside-platform-"};
    LocalServer server;
    DesktopPlatform platform{dir.path(), "com.roadside.game"};
};

TEST_F(DesktopPlatformHttp, AnswerArrivesOnlyThroughPollOnTheCallingThread) {
    const auto mainThread = std::this_thread::get_id();
    int calls = 0;
    std::thread::id calledOn;
    HttpResult<std::string> got;
    platform.HttpGet(server.Url("/hello"), 1024, 5, [&](const HttpResult<std::string>& r) {
        ++calls;
        calledOn = std::this_thread::get_id();
        got = r;
    });

    const auto end = Clock::now() + std::chrono::seconds(10);
    // Waits for the server to see the request without calling Poll, since a poll here could
    // deliver the answer and spoil the check on `calls`.
    while (server.served == 0 && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(server.served, 1);
    // Time for the short answer to travel back, so that zero calls means it is being held and not
    // merely late.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(calls, 0) << "a finished download waits for the frame loop";

    ASSERT_TRUE(PollUntil(platform, [&] { return calls > 0; }));
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_TRUE(got.ok()) << got.error;
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "hello, roadside");
    // A further poll must not deliver the same answer again.
    platform.Poll();
    EXPECT_EQ(calls, 1);
}

struct FetchCase {
    const char* name;
    std::string path;
    size_t maxBytes;
    // Otherwise the exact status; 0 stands for a request that got no HTTP answer, as with the
    // refused connection.
    int wantStatus;  // -1: any
    std::string wantBody;
    std::string wantErrorPart;  // empty: no error
};

TEST_F(DesktopPlatformHttp, StatusSizeLimitAndRedirectsTable) {
    // /big appears twice to pin the limit down: 65536 bytes fail against 1024 but pass against a
    // limit of exactly 65536, so the limit itself is allowed.
    const std::vector<FetchCase> cases{
        {"404 is an answer with its status", "/missing", 1024, 404, "no such page", ""},
        {"announced length over the limit", "/big", 1024, -1, "", "larger than 1024 bytes"},
        {"streamed body over the limit", "/big-chunked", 1024, -1, "", "larger than 1024 bytes"},
        {"body of exactly the limit", "/big", kBigSize, 200, std::string(kBigSize, 'x'), ""},
        {"redirect to a file", "/to-file", 1024, -1, "", "file"},
        {"nothing listening", "", 1024, 0, "", "connect"},
    };
    // Sized up front, one slot per case, because the downloads run together and may finish in any
    // order.
    std::vector<HttpResult<std::string>> got(cases.size());
    std::vector<int> calls(cases.size(), 0);
    for (size_t i = 0; i < cases.size(); ++i) {
        // Port 1 on loopback: connection refused.
        const std::string url = cases[i].path.empty() ? "http://127.0.0.1:1/" : server.Url(cases[i].path);
        // The index is captured by value: the callback runs after the loop has ended, when a
        // reference to `i` would dangle.
        platform.HttpGet(url, cases[i].maxBytes, 5, [&, i](const HttpResult<std::string>& r) {
            got[i] = r;
            ++calls[i];
        });
    }
    ASSERT_TRUE(PollUntil(platform, [&] {
        for (int c : calls)
            if (c == 0) return false;
        return true;
    }));
    for (size_t i = 0; i < cases.size(); ++i) {
        const FetchCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // Checked per case, since the wait above only shows that each callback ran at least once.
        EXPECT_EQ(calls[i], 1);
        if (c.wantStatus >= 0) {
            EXPECT_EQ(got[i].status, c.wantStatus);
        }
        EXPECT_EQ(got[i].body, c.wantBody);
        if (c.wantErrorPart.empty()) {
            EXPECT_EQ(got[i].error, "");
        } else {
            EXPECT_NE(got[i].error.find(c.wantErrorPart), std::string::npos) << got[i].error;
        }
    }
}

TEST_F(DesktopPlatformHttp, BytesComeBackUntouched) {
    HttpResult<std::vector<std::uint8_t>> got;
    bool done = false;
    platform.HttpGetBytes(server.Url("/bytes"), 1024, 5, [&](const HttpResult<std::vector<std::uint8_t>>& r) {
        got = r;
        done = true;
    });
    ASSERT_TRUE(PollUntil(platform, [&] { return done; }));
    EXPECT_TRUE(got.ok()) << got.error;
    // Compares length and content, so a body cut at its first zero byte would fail.
    EXPECT_EQ(got.body, std::vector<std::uint8_t>(kBinary.begin(), kBinary.end()));
}

TEST_F(DesktopPlatformHttp, SlowAnswerIsAbandonedAtTheTimeLimit) {
    HttpResult<std::string> got;
    bool done = false;
    const auto start = Clock::now();
    platform.HttpGet(server.Url("/slow"), 1024, 0.3, [&](const HttpResult<std::string>& r) {
        got = r;
        done = true;
    });
    ASSERT_TRUE(PollUntil(platform, [&] { return done; }));
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_NE(got.error.find("within 0.3 s"), std::string::npos) << got.error;
    EXPECT_TRUE(got.body.empty());
    // A little under the 0.3 s limit to allow for timer slack, yet enough to show that the request
    // was not given up at once.
    EXPECT_GE(took, 0.25);
    EXPECT_LT(took, 3.0) << "the server would have answered after 10 s";
}

TEST(DesktopPlatform, ClosingWithADownloadInFlightNeitherWaitsNorCallsBack) {
    TempDir dir{"roadside-platform-"};
    LocalServer server;
    bool called = false;
    const auto start = Clock::now();
    {
        // The platform lives only in this inner scope, so its destructor runs with the download
        // still pending. Neither the 30 s limit nor the server's 10 s wait can have ended by then,
        // so finishing within 2 s shows that closing waited for neither.
        DesktopPlatform platform(dir.path(), "com.roadside.game");
        platform.HttpGet(server.Url("/slow"), 1024, 30,
                         [&](const HttpResult<std::string>&) { called = true; });
        // Gives the request time to get under way before the platform goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(called);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.0);
}

TEST(DesktopPlatform, DeviceIdIsMadeOnceAndKeptInTheDataDirectory) {
    TempDir a("roadside-platform-"), b("roadside-platform-");
    std::string first;
    {
        // Closing this scope ends the first instance, so the later one with the same directory can
        // only know the id from the file.
        DesktopPlatform p(a.path(), "com.roadside.game");
        first = p.DeviceUniqueIdentifier();
        EXPECT_EQ(p.DeviceUniqueIdentifier(), first);
    }
    // An id is 32 lowercase hex digits, and the file holds it followed by a single newline.
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_EQ(ReadAll(a.File("device-id")), first + "\n");

    DesktopPlatform again(a.path(), "com.roadside.game");
    EXPECT_EQ(again.DeviceUniqueIdentifier(), first);
    DesktopPlatform other(b.path(), "com.roadside.game");
    EXPECT_NE(other.DeviceUniqueIdentifier(), first) << "another data directory is another device";
}

TEST(DesktopPlatform, UnreadableDeviceIdIsReplacedOnce) {
    TempDir dir{"roadside-platform-"};
    // The temporary stream is flushed and closed at the end of this statement, before the platform
    // reads the file.
    std::ofstream(dir.File("device-id")) << "not-an-id; rm -rf /\n";
    std::string made;
    {
        DesktopPlatform p(dir.path(), "com.roadside.game");
        made = p.DeviceUniqueIdentifier();
    }
    ASSERT_EQ(made.size(), 32u);
    EXPECT_EQ(made.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A fresh instance has to find the replacement on disk; a new id made at each start would
    // differ from `made`.
    DesktopPlatform again(dir.path(), "com.roadside.game");
    EXPECT_EQ(again.DeviceUniqueIdentifier(), made);
}

// A stand-in for the desktop opener that writes down the arguments it was given.
std::string MakeRecordingOpener(const TempDir& dir) {
    // The script writes the argument count and then each argument in brackets, so split or joined
    // arguments would show. It writes to a .tmp file and renames it at the end, which means
    // args.txt is complete as soon as it exists.
    const std::string script = dir.File("opener.sh");
    std::ofstream(script) << "#!/bin/sh\n"
                          << "out='" << dir.File("args.txt") << "'\n"
                          << "printf '%s\\n' \"$#\" > \"$out.tmp\"\n"
                          << "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out.tmp\"; done\n"
                          << "mv \"$out.tmp\" \"$out\"\n";
    // The script is started as a program, so it needs the execute permission.
    chmod(script.c_str(), 0755);
    return script;
}

TEST(DesktopPlatform, OpenerGetsTheAddressAsOneLiteralArgument) {
    TempDir dir{"roadside-platform-"};
    DesktopPlatform platform(dir.path(), "com.roadside.game", MakeRecordingOpener(dir));
    const std::string marker = dir.File("injected");
    // If a shell parsed the address, the $(...) or backtick part would run touch and create the
    // marker file. The quote, semicolon and pipe would break the argument up in the same way.
    const std::string url =
        "https://example.com/a?b=1&c=$(touch%20" + marker + ")';`touch${IFS}" + marker + "`|x";

    ASSERT_TRUE(platform.OpenURL(url));
    const auto end = Clock::now() + std::chrono::seconds(10);
    // The opener is a separate process that may still be running when OpenURL returns, so its
    // output file is awaited.
    while (!fs::exists(dir.File("args.txt")) && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(ReadAll(dir.File("args.txt")), "1\n[" + url + "]\n");
    EXPECT_FALSE(fs::exists(marker)) << "no shell ever saw the address";
}

TEST(DesktopPlatform, MissingOpenerIsReportedNotIgnored) {
    TempDir dir{"roadside-platform-"};
    DesktopPlatform platform(dir.path(), "com.roadside.game", "roadside-no-such-opener");
    std::vector<std::string> errors;
    const int id = engine::Log::Subscribe([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    EXPECT_FALSE(platform.OpenURL("https://example.com"));
    // The listener refers to the local `errors`, so it is removed before any check can leave the
    // test.
    engine::Log::Unsubscribe(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("roadside-no-such-opener"), std::string::npos) << errors[0];
}

}  // namespace
