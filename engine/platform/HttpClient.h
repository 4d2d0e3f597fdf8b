#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResult.h"

namespace engine {

// GET requests over libcurl on one worker thread. The worker only ever sees addresses and
// limits; the callbacks, and whatever they capture, stay on the main thread, which collects
// finished answers with DeliverFinished(). Destroying the client abandons what is in flight
// without calling back.
class HttpClient {
  public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread.
    void Start(HttpRequest request);
    // Main thread: runs the callbacks of the requests that have finished.
    void DeliverFinished();

  private:
    struct Job {
        std::uint64_t id = 0;
        std::string url;
        std::size_t maxBytes = 0;
        double timeoutSeconds = 0;
    };
    struct Finished {
        std::uint64_t id = 0;
        HttpResult<std::string> result;
    };

    void Run();

    void* multi_ = nullptr;  // CURLM*, touched by the worker only (and its thread-safe wakeup)
    std::mutex mutex_;
    std::vector<Job> incoming_;       // guarded by mutex_
    std::vector<Finished> finished_;  // guarded by mutex_
    bool stop_ = false;               // guarded by mutex_
    std::thread worker_;

    std::unordered_map<std::uint64_t, std::function<void(HttpResult<std::string>)>> callbacks_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
