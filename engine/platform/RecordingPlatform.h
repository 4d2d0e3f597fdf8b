#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

// The platform of tests and headless worlds: it opens nothing and quits nothing but writes
// down what was asked, and answers downloads from a table the test fills in. Answers come
// from the next Poll(), as real ones would, and the size limit applies to them too.
class RecordingPlatform : public Platform {
  public:
    static constexpr const char* kDefaultDeviceId = "0123456789abcdef0123456789abcdef";

    // An empty `dataDir` means the system's temporary directory.
    explicit RecordingPlatform(std::string dataDir = "", std::string packageIdentifier = "com.roadside.test");

    void Quit() override;
    bool quitRequested() const override { return quitCount_ > 0; }
    std::string DeviceUniqueIdentifier() override { return deviceId_; }
    std::string PackageIdentifier() const override { return packageIdentifier_; }
    NetworkReachability InternetReachability() const override { return reachability_; }
    std::string DataDirectory() const override { return dataDir_; }

    // --- what the game asked for ----------------------------------------------------------
    // Addresses that passed the scheme check, in order.
    const std::vector<std::string>& openedUrls() const { return opened_; }
    // Plays a device whose opener does not start (no browser): addresses are recorded and
    // reported as not handed over.
    void SetOpenerMissing(bool missing) { openerMissing_ = missing; }
    int quitCount() const { return quitCount_; }
    // Every checked address asked for, in order.
    const std::vector<std::string>& requestedUrls() const { return requested_; }
    size_t pendingRequests() const { return pending_.size(); }

    // --- what the device answers ----------------------------------------------------------
    // An address without an answer fails as an unreachable host would.
    void SetResponse(const std::string& url, int status, std::string body);
    void SetResponse(const std::string& url, HttpResult<std::string> result);
    // While not reachable, every download fails.
    void SetReachability(NetworkReachability r) { reachability_ = r; }
    void SetDeviceUniqueIdentifier(std::string id) { deviceId_ = std::move(id); }

  protected:
    bool OpenCheckedURL(const std::string& url) override;
    void StartHttpGet(HttpRequest request) override;
    void PollCompletions() override;

  private:
    std::string dataDir_;
    std::string packageIdentifier_;
    std::string deviceId_ = kDefaultDeviceId;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalArea;
    std::vector<std::string> opened_;
    bool openerMissing_ = false;
    std::vector<std::string> requested_;
    int quitCount_ = 0;
    std::map<std::string, HttpResult<std::string>> responses_;
    std::vector<HttpRequest> pending_;
};

}  // namespace engine
