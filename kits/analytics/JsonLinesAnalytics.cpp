/*
 * Turns events into numbered JSON lines on disk and, when an upload address is set, sends them on
 * from a worker thread. The game's thread appends and rotates; the worker finds what to send by
 * reading the files again for numbers above the acknowledged one, so there is no queue in memory.
 * Where both mutexes are held, filesMutex_ is taken first. The worker lets go of mutex_ before
 * PostBatch to keep that order.
 */
#include "kits/analytics/JsonLinesAnalytics.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/platform/Log.h"

namespace kits {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kCurrent = "events.jsonl";
constexpr const char* kUploaded = "events.uploaded";

std::string RotatedName(int i) {
    return "events." + std::to_string(i) + ".jsonl";
}

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

// Complete lines of a file with their sequence numbers; a torn last line (the program ended
// mid-write) and lines that are not ours are left out.
void ReadLines(const fs::path& file, std::map<std::uint64_t, std::string>& out, std::uint64_t after) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) break;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // With exceptions off, a line that does not parse gives a discarded value, which is not an
        // object and is skipped below.
        json j = json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("seq") || !j["seq"].is_number_unsigned()) continue;
        const auto seq = j["seq"].get<std::uint64_t>();
        if (seq > after) out.emplace(seq, std::move(line));
    }
}

// Returning the full size tells libcurl the reply was taken; a smaller value would fail the
// transfer, and with no callback the reply would go to stdout.
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string dataDir, Options options)
    : dir_(std::move(dataDir)), options_(std::move(options)) {
    // At least 1: a batch size of 0 would post empty bodies and never move the acknowledged number
    // on.
    options_.batchSize = std::max(1, options_.batchSize);
    options_.keptFiles = std::max(1, options_.keptFiles);
    std::error_code ec;
    fs::create_directories(dir_, ec);

    // Numbering goes on from the last run: if the highest number found is 41, the next event gets
    // 42 and written_ is 41.
    std::map<std::uint64_t, std::string> existing;
    ReadLines(fs::path(dir_) / RotatedName(1), existing, 0);
    ReadLines(fs::path(dir_) / kCurrent, existing, 0);
    if (!existing.empty()) nextSeq_ = existing.rbegin()->first + 1;
    written_ = nextSeq_ - 1;
    {
        std::ifstream in(fs::path(dir_) / kUploaded);
        std::uint64_t v = 0;
        // Never above written_, because written_ - uploaded_ is unsigned and would wrap round.
        // Without a readable mark it stays 0 and the lines still on disk are sent again.
        if (in >> v) uploaded_ = std::min(v, written_);
    }

    const fs::path current = fs::path(dir_) / kCurrent;
    file_ = std::fopen(current.c_str(), "ab");
    if (!file_) engine::Log::Error("Analytics: cannot write " + current.string() + "; events are not kept");
    // What earlier runs left in the file counts towards the rotation limit.
    fileBytes_ = fs::exists(current, ec) ? fs::file_size(current, ec) : 0;

    const std::string& url = options_.uploadUrl;
    if (!url.empty()) {
        if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0)
            worker_ = std::thread([this] { UploadLoop(); });
        else
            engine::Log::Error("Analytics: the upload address must be http or https; upload is off");
    }
}

// The worker is joined before the file is closed. A post under way ends or times out first; events
// not yet sent stay on disk for the next run.
JsonLinesAnalytics::~JsonLinesAnalytics() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
    if (file_) std::fclose(file_);
}

std::string JsonLinesAnalytics::currentFile() const {
    return (fs::path(dir_) / kCurrent).string();
}

std::uint64_t JsonLinesAnalytics::uploadedThrough() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return uploaded_;
}

// Does not shorten a retry pause, since the worker looks at wake_ only when it is not backing off.
void JsonLinesAnalytics::FlushSoon() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_ = true;
    }
    cv_.notify_all();
}

void JsonLinesAnalytics::SetUserId(const std::string& id) {
    userId_ = id;
}

void JsonLinesAnalytics::LogEvent(const std::string& name) {
    Write(name, nullptr);
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const Parameters& parameters) {
    Write(name, &parameters);
}

void JsonLinesAnalytics::StartAgent(const AnalyticsAgentSettings&, const std::string&) {
    engine::Log::Info("Analytics: writing events to " + currentFile());
}

void JsonLinesAnalytics::Write(const std::string& name, const Parameters* parameters) {
    if (!file_) return;
    json line = json::object();
    line["seq"] = nextSeq_;
    line["time"] = UtcNow();
    line["name"] = name;
    line["userId"] = userId_;
    json params = json::object();
    // A userId parameter is dropped because the line has its own userId field, filled from
    // SetUserId.
    if (parameters)
        for (auto& [k, v] : *parameters)
            if (k != "userId") params[k] = v;
    line["parameters"] = params;
    // Invalid UTF-8 from a caller is replaced rather than refused: the event still counts.
    const std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    // Checked before the write, so a line is never split over two files. With a limit of 1000, a
    // file of 990 bytes still takes a 200-byte line and is rotated at the next event.
    RotateIfNeeded();
    // The rotation may have failed to open a new file.
    if (!file_) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        engine::Log::Error("Analytics: writing " + currentFile() + " failed");
        return;
    }
    fileBytes_ += text.size();
    bool full = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        written_ = nextSeq_;
        // With a batch size of 50 and 100 acknowledged, event 150 wakes the worker.
        full = written_ - uploaded_ >= static_cast<std::uint64_t>(options_.batchSize);
        if (full) wake_ = true;
    }
    // Moves on only after a successful write, so a number is not used up by a failed one.
    ++nextSeq_;
    if (full) cv_.notify_all();
}

// Counts up to the first gap: with files 1, 2 and 4 the answer is 2. Rotation therefore has to
// keep the numbers contiguous.
int JsonLinesAnalytics::OldestRotated() const {
    std::error_code ec;
    int n = 0;
    while (fs::exists(fs::path(dir_) / RotatedName(n + 1), ec)) ++n;
    return n;
}

void JsonLinesAnalytics::RotateIfNeeded() {
    if (fileBytes_ < options_.maxFileBytes) return;
    // The uploader reads the files by name: it must never see a half-done rotation.
    std::lock_guard<std::mutex> lock(filesMutex_);
    // Closed first, or the stream would go on writing to the renamed file.
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    const fs::path dir(dir_);
    const int oldest = OldestRotated();
    // Highest number first, because a rename replaces an existing target: 3 becomes 4, then 2
    // becomes 3, then 1 becomes 2.
    for (int i = oldest; i >= 1; --i) fs::rename(dir / RotatedName(i), dir / RotatedName(i + 1), ec);
    fs::rename(dir / kCurrent, dir / RotatedName(1), ec);
    // Old files beyond the kept number go, unless they still hold events the server has not
    // taken: those stay until it has.
    std::uint64_t acknowledged = 0;
    {
        std::lock_guard<std::mutex> counts(mutex_);
        // Without a worker nothing is waiting to be delivered, so the highest possible mark lets
        // files go by count alone.
        acknowledged = worker_.joinable() ? uploaded_ : UINT64_MAX;
    }
    for (int i = oldest + 1; i > options_.keptFiles; --i) {
        std::map<std::uint64_t, std::string> pending;
        ReadLines(dir / RotatedName(i), pending, acknowledged);
        // Stopping at the first file still needed leaves no gap in the numbers.
        if (!pending.empty()) break;
        fs::remove(dir / RotatedName(i), ec);
    }
    file_ = std::fopen((dir / kCurrent).c_str(), "ab");
    fileBytes_ = 0;
    if (!file_) engine::Log::Error("Analytics: cannot write " + currentFile() + " after rotating it");
}

// Returns true when the server took the batch or there was nothing to send. The caller must not
// hold mutex_, and uses lastSeq only on success.
bool JsonLinesAnalytics::PostBatch(std::uint64_t& lastSeq) {
    std::uint64_t after = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        after = uploaded_;
    }
    std::map<std::uint64_t, std::string> lines;
    {
        std::lock_guard<std::mutex> lock(filesMutex_);
        const fs::path dir(dir_);
        // Write may append meanwhile, as it takes filesMutex_ only to rotate. A line without its
        // newline yet is left for the next read.
        for (int i = OldestRotated(); i >= 1; --i) ReadLines(dir / RotatedName(i), lines, after);
        ReadLines(dir / kCurrent, lines, after);
    }
    if (lines.empty()) {
        lastSeq = after;
        return true;
    }
    std::string body;
    int n = 0;
    for (auto& [seq, line] : lines) {
        // With 120 lines waiting and a batch size of 50, the 50 lowest numbers go and lastSeq is
        // the fiftieth.
        if (n++ == options_.batchSize) break;
        body += line;
        body += '\n';
        lastSeq = seq;
    }

    CURL* easy = curl_easy_init();
    if (!easy) return false;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-ndjson");
    const long timeoutMs = static_cast<long>(options_.requestTimeoutSeconds * 1000);
    curl_easy_setopt(easy, CURLOPT_URL, options_.uploadUrl.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl does not copy this data, so body has to live until the transfer is over.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    // Keeps libcurl from using signals for timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    const CURLcode rc = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    // Both checks are needed: an HTTP 500 still gives CURLE_OK. A redirect is not followed and
    // counts as a failure too.
    return rc == CURLE_OK && status >= 200 && status < 300;
}

void JsonLinesAnalytics::UploadLoop() {
    double pause = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        const double wait = pause > 0 ? pause : options_.flushSeconds;
        // During a retry pause only stop_ ends the wait early; otherwise new events would cut the
        // pause short.
        cv_.wait_for(lock, std::chrono::duration<double>(wait),
                     [this, pause] { return stop_ || (wake_ && pause == 0); });
        if (stop_) return;
        // Cleared before the post, so a wake-up that arrives during it is kept for the next round.
        wake_ = false;
        if (written_ <= uploaded_) continue;
        lock.unlock();
        std::uint64_t last = 0;
        const bool ok = PostBatch(last);
        lock.lock();
        if (!ok) {
            // With the default settings the pauses are 2, 4, 8 and so on to 256, then 300 seconds.
            // uploaded_ has not moved, so the same lines are sent again.
            pause = pause == 0 ? options_.firstRetrySeconds : std::min(pause * 2, options_.maxRetrySeconds);
            continue;
        }
        pause = 0;
        if (last > uploaded_) {
            uploaded_ = last;
            const fs::path dir(dir_);
            // Written beside the mark and renamed over it, so a program ended mid-write leaves the
            // old mark whole; at worst a batch is sent twice.
            const fs::path tmp = dir / (std::string(kUploaded) + ".tmp");
            {
                std::ofstream out(tmp, std::ios::trunc);
                out << uploaded_ << "\n";
            }
            std::error_code ec;
            fs::rename(tmp, dir / kUploaded, ec);
        }
        // More waiting than one batch: go on at once.
        if (written_ - uploaded_ >= static_cast<std::uint64_t>(options_.batchSize)) wake_ = true;
    }
}

}  // namespace kits
