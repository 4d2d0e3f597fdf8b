/*
 * Stands in for a device by recording calls and answering downloads from a table keyed by exact
 * address. StartHttpGet only queues a request; PollCompletions later picks its outcome from the
 * reachability, the table and the size limit as they are at that moment, so an answer set after
 * the request still counts.
 */
#include "engine/platform/RecordingPlatform.h"

#include <filesystem>
#include <utility>

namespace engine {

RecordingPlatform::RecordingPlatform(std::string dataDir, std::string packageIdentifier)
    : dataDir_(std::move(dataDir)), packageIdentifier_(std::move(packageIdentifier)) {
    // Whatever a test writes "into the data directory" lands somewhere harmless.
    if (dataDir_.empty()) dataDir_ = std::filesystem::temp_directory_path().string();
}

void RecordingPlatform::Quit() {
    ++quitCount_;
}

void RecordingPlatform::SetResponse(const std::string& url, int status, std::string body) {
    HttpResult<std::string> r;
    r.status = status;
    r.body = std::move(body);
    SetResponse(url, std::move(r));
}

void RecordingPlatform::SetResponse(const std::string& url, HttpResult<std::string> result) {
    responses_[url] = std::move(result);
}

bool RecordingPlatform::OpenCheckedURL(const std::string& url) {
    opened_.push_back(url);
    // The address is recorded either way; only the reported outcome changes.
    return !openerMissing_;
}

void RecordingPlatform::StartHttpGet(HttpRequest request) {
    // The address is copied first because the next line moves the request away.
    requested_.push_back(request.url);
    pending_.push_back(std::move(request));
}

void RecordingPlatform::PollCompletions() {
    // Requests made by these callbacks are answered on the next Poll, like real ones.
    auto due = std::move(pending_);
    pending_.clear();
    for (HttpRequest& req : due) {
        HttpResult<std::string> r;
        auto it = responses_.find(req.url);
        // Tested before the table, so being unreachable wins even over an address with an answer
        // set.
        if (reachability_ == NetworkReachability::NotReachable) {
            r.error = "network not reachable";
        } else if (it == responses_.end()) {
            r.error = "could not resolve host (no answer set for " + req.url + ")";
        } else if (it->second.error.empty() && it->second.body.size() > req.maxBytes) {
            // The limit itself is allowed: with maxBytes 4, a 4-byte body passes, while a 5-byte
            // one keeps its status but arrives as an error with no body.
            r.status = it->second.status;
            r.error = "answer larger than " + std::to_string(req.maxBytes) + " bytes";
        } else {
            // Copied, not moved, so the same address can be asked for again.
            r = it->second;
        }
        req.done(std::move(r));
    }
}

}  // namespace engine
