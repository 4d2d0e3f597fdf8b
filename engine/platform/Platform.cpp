/*
 * Checks addresses before a platform implementation sees them and gives downloads one common path.
 * HttpGet and HttpGetBytes wrap their callbacks in the same HttpRequest form and pass it to
 * Request, which starts it through StartHttpGet or parks it in refused_. Poll first lets the
 * implementation deliver what has finished, then fails the parked requests. Get needs a locator
 * installed through SetLocator beforehand.
 */
#include "engine/platform/Platform.h"

#include <cassert>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

namespace {

bool IsSchemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when `url` is "<one of schemes>://<something>" without blanks or control characters
// anywhere (they have no place in an address and only serve to smuggle a second one in).
bool HasScheme(std::string_view url, std::initializer_list<std::string_view> schemes) {
    // Read as unsigned so that bytes above 0x7f, as in UTF-8 text, do not turn negative and count
    // as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    const size_t sep = url.find("://");
    if (sep == std::string_view::npos || sep == 0 || sep + 3 >= url.size()) return false;
    std::string scheme;
    for (char c : url.substr(0, sep)) {
        if (!IsSchemeChar(c)) return false;
        scheme += Lower(c);
    }
    for (std::string_view s : schemes)
        if (scheme == s) return true;
    return false;
}

// The address as it may appear on a log line: refused input can hold anything.
std::string Printable(std::string_view url) {
    constexpr size_t kMax = 200;
    std::string out;
    for (unsigned char c : url.substr(0, kMax)) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    if (url.size() > kMax) out += "...";
    return out;
}

}  // namespace

namespace {
Platform::Locator locator = nullptr;
}  // namespace

Platform& Platform::Get() {
    assert(locator && "no world has installed its platform");
    return locator();
}

void Platform::SetLocator(Locator l) {
    locator = l;
}

bool Platform::OpenURL(const std::string& url) {
    if (!HasScheme(url, {"http", "https", "market"})) {
        Log::Warning("OpenURL refused \"" + Printable(url) +
                     "\": only http, https and market addresses are opened");
        return false;
    }
    return OpenCheckedURL(url);
}

void Platform::HttpGet(const std::string& url, std::size_t maxBytes, double timeoutSeconds,
                       TextCallback callback) {
    Request({url, maxBytes, timeoutSeconds, [cb = std::move(callback)](HttpResult<std::string> r) {
                 if (cb) cb(r);
             }});
}

void Platform::HttpGetBytes(const std::string& url, std::size_t maxBytes, double timeoutSeconds,
                            BytesCallback callback) {
    // Implementations answer in text only, so the body is copied byte for byte into the vector
    // while status and error carry over unchanged.
    Request({url, maxBytes, timeoutSeconds, [cb = std::move(callback)](HttpResult<std::string> r) {
                 if (!cb) return;
                 HttpResult<std::vector<std::uint8_t>> bytes;
                 bytes.status = r.status;
                 bytes.error = std::move(r.error);
                 bytes.body.assign(r.body.begin(), r.body.end());
                 cb(bytes);
             }});
}

void Platform::Request(HttpRequest request) {
    // The negated comparison also catches NaN, which fails every ordering test; infinity passes it
    // and needs the second check.
    if (!(request.timeoutSeconds > 0) || !std::isfinite(request.timeoutSeconds))
        request.timeoutSeconds = kDefaultTimeoutSeconds;
    if (!HasScheme(request.url, {"http", "https"})) {
        Log::Warning("HttpGet refused \"" + Printable(request.url) +
                     "\": only http and https addresses are fetched");
        // Parked rather than failed here, so the caller's callback never runs inside its own
        // HttpGet call.
        refused_.push_back(std::move(request));
        return;
    }
    StartHttpGet(std::move(request));
}

void Platform::Poll() {
    PollCompletions();
    // Callbacks may ask for more; those wait for the next frame.
    auto refused = std::move(refused_);
    // A moved-from vector has unspecified contents. Clearing it gives requests refused by the
    // callbacks below an empty list to join.
    refused_.clear();
    for (HttpRequest& r : refused) {
        HttpResult<std::string> result;
        result.error = "refused address (only http and https are fetched)";
        r.done(std::move(result));
    }
}

}  // namespace engine
