#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "kits/analytics/AnalyticsSdk.h"

namespace kits {

// The desktop build's analytics: every event becomes one JSON line (sequence number, UTC time,
// name, user id, parameters) appended to events.jsonl in the data directory and handed to the
// system before the call returns, so ending the program at any moment loses nothing already
// written. The file is rotated by size (events.1.jsonl is the newest old one). With an upload
// address, a worker thread posts the lines in batches, oldest first, and records how far the
// server has acknowledged in events.uploaded; a failed post is retried with a growing pause,
// and the game's frame never waits for it.
class JsonLinesAnalytics : public AnalyticsSdk {
  public:
    struct Options {
        std::uint64_t maxFileBytes = 1 << 20;
        int keptFiles = 5;             // rotated files kept beside the current one (more while
                                       // they hold events the upload has not delivered)
        std::string uploadUrl;         // empty: no upload
        int batchSize = 50;            // lines per post at most
        double flushSeconds = 30;      // a smaller batch goes after this long
        double firstRetrySeconds = 2;  // pause after the first failed post, doubled each time
        double maxRetrySeconds = 300;
        double requestTimeoutSeconds = 15;
    };

    JsonLinesAnalytics(std::string dataDir, Options options);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void SetUserId(const std::string& id) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const Parameters& parameters) override;
    void StartAgent(const AnalyticsAgentSettings& settings, const std::string& apiKey) override;

    std::string currentFile() const;
    // The last sequence number the server acknowledged (0: none).
    std::uint64_t uploadedThrough() const;
    // Wakes the uploader now (tests; the program lets it keep its own pace).
    void FlushSoon();

  private:
    void Write(const std::string& name, const Parameters* parameters);
    void RotateIfNeeded();
    int OldestRotated() const;  // N of the oldest events.N.jsonl, 0 when none
    void UploadLoop();
    bool PostBatch(std::uint64_t& lastSeq);

    std::string dir_;
    Options options_;
    std::string userId_;
    std::uint64_t nextSeq_ = 1;
    std::FILE* file_ = nullptr;
    std::uint64_t fileBytes_ = 0;

    std::mutex filesMutex_;     // the files' names on disk: rotation against the uploader's reading
    mutable std::mutex mutex_;  // uploaded_, written_, stop_, wake_
    std::condition_variable cv_;
    std::uint64_t uploaded_ = 0;
    std::uint64_t written_ = 0;
    bool stop_ = false;
    bool wake_ = false;
    std::thread worker_;
};

}  // namespace kits
