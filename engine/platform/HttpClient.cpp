/*
 * Runs GET requests on a libcurl multi handle driven by one worker thread. Start stores the
 * callback under a new id and queues a job; Run turns jobs into transfers and queues their
 * results; DeliverFinished matches results to callbacks by id. The mutex covers the two queues and
 * the stop flag, while callbacks_ and nextId_ have no lock and must stay on the thread that calls
 * Start and DeliverFinished. A download that cannot start also becomes a queued result, so its
 * callback hears of it in the same way.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace engine {

namespace {

std::once_flag curlInit;

// One transfer as the worker sees it.
struct Transfer {
    std::uint64_t id = 0;
    std::size_t maxBytes = 0;
    double timeoutSeconds = 0;
    std::string body;
    bool tooLarge = false;
    // libcurl keeps pointers to this buffer and to the Transfer itself, so the object must not
    // move or die before its easy handle is cleaned up.
    char errbuf[CURL_ERROR_SIZE] = {};
    CURL* easy = nullptr;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Compares with the room left, clamped so the subtraction cannot wrap: with a limit of 100 and
    // 90 bytes held, a chunk of 11 is refused. A limit of 0 refuses the first byte.
    if (n > t->maxBytes - std::min(t->maxBytes, t->body.size())) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

// The time limit becomes whole milliseconds, at least 1 because libcurl reads a total timeout of 0
// as no limit: 2.5 s gives 2500, and 0.0002 s rounds to 0 and is raised to 1.
CURL* MakeEasy(Transfer& t, const std::string& url) {
    CURL* e = curl_easy_init();
    if (!e) return nullptr;
    // A day is longer than any download of ours may take, and keeps the count in range.
    const long timeoutMs = std::max(1L, std::lround(std::min(t.timeoutSeconds, 86400.0) * 1000.0));
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // Lets Run get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errbuf);
    // Keeps libcurl from using signals for timeouts, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Redirects may not lead anywhere a first address could not go.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // An announced length over the limit is refused before any of the body arrives; the
    // write callback catches the rest (no length, or a decoded body that grows).
    if (t.maxBytes > 0 && t.maxBytes < static_cast<size_t>(std::numeric_limits<curl_off_t>::max()))
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Roadside/" ROADSIDE_VERSION);
    return e;
}

HttpResult<std::string> ResultOf(Transfer& t, CURLcode rc) {
    HttpResult<std::string> r;
    // The status is kept even when the transfer fails later, so a result can carry 200 together
    // with an error; ok() is still false then.
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    // An answer such as 404 also lands here with its body, because libcurl is not told to treat
    // HTTP error statuses as failures.
    if (rc == CURLE_OK) {
        r.body = std::move(t.body);
    } else if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        r.error = "answer larger than " + std::to_string(t.maxBytes) + " bytes";
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        r.error = "no complete answer within " + Seconds(t.timeoutSeconds) + " s";
    } else {
        // errbuf stays empty when libcurl has no detail to add; the general text for the code is
        // used then.
        r.error = t.errbuf[0] ? std::string(t.errbuf) : std::string(curl_easy_strerror(rc));
    }
    return r;
}

}  // namespace

HttpClient::HttpClient() {
    // Global setup must happen once per process, however many clients are made.
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Started last, once multi_ is set. Without a multi handle there is no worker, and Start
    // answers each request with an error.
    if (multi_) worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    if (!multi_) return;
    // Cuts short a poll that could otherwise sleep for up to a second before stop_ is noticed.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // The join must come before the cleanup: the worker uses the multi handle until it returns and
    // detaches its easy handles on the way out.
    worker_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::Start(HttpRequest request) {
    const std::uint64_t id = nextId_++;
    callbacks_[id] = std::move(request.done);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!multi_) {
        HttpResult<std::string> r;
        r.error = "downloads are unavailable (libcurl did not start)";
        finished_.push_back({id, std::move(r)});
        return;
    }
    incoming_.push_back({id, std::move(request.url), request.maxBytes, request.timeoutSeconds});
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::DeliverFinished() {
    std::vector<Finished> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole list lets the callbacks run without the lock; one that calls Start
        // would otherwise deadlock on the mutex.
        done.swap(finished_);
    }
    for (Finished& f : done) {
        auto it = callbacks_.find(f.id);
        if (it == callbacks_.end()) continue;
        auto cb = std::move(it->second);
        // Removed before the call, because a callback that starts another download inserts into
        // this map and may invalidate the iterator.
        callbacks_.erase(it);
        if (cb) cb(std::move(f.result));
    }
}

void HttpClient::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<std::uint64_t, std::unique_ptr<Transfer>> active;

    auto finish = [&](std::uint64_t id, HttpResult<std::string> result) {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back({id, std::move(result)});
    };

    for (;;) {
        std::vector<Job> jobs;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) break;
            jobs.swap(incoming_);
        }
        for (Job& job : jobs) {
            auto t = std::make_unique<Transfer>();
            t->id = job.id;
            t->maxBytes = job.maxBytes;
            t->timeoutSeconds = job.timeoutSeconds;
            t->easy = MakeEasy(*t, job.url);
            if (!t->easy || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                if (t->easy) curl_easy_cleanup(t->easy);
                HttpResult<std::string> r;
                r.error = "cannot start the download";
                finish(job.id, std::move(r));
                continue;
            }
            active[job.id] = std::move(t);
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            char* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* t = reinterpret_cast<Transfer*>(priv);
            // Copied now, since the message is no longer valid once its handle is removed from the
            // multi handle.
            const CURLcode rc = msg->data.result;
            // ResultOf queries the easy handle and moves the body out, so it runs before the
            // cleanup; the erase comes last because it destroys t.
            finish(t->id, ResultOf(*t, rc));
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            active.erase(t->id);
        }
        // Sleeps until a socket is ready, a transfer's timer is due or Start/the destructor
        // wakes it.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Transfers still running at shutdown produce no result, but their handles must leave the
    // multi handle before the destructor cleans that up.
    for (auto& [id, t] : active) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
}

}  // namespace engine
