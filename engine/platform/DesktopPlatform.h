#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {

class HttpClient;

// The platform of the desktop program: addresses go to the desktop's opener program as a
// plain argument (never through a shell), Quit raises a flag the program's loop reads, the
// device id is kept in <dataDir>/device-id, downloads run on libcurl's worker thread.
class DesktopPlatform : public Platform {
  public:
    // `opener` is the program that opens addresses, found on PATH.
    DesktopPlatform(std::string dataDir, std::string packageIdentifier, std::string opener = "xdg-open");
    ~DesktopPlatform() override;

    void Quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    std::string DeviceUniqueIdentifier() override;
    std::string PackageIdentifier() const override { return packageIdentifier_; }
    // Reachable when any interface other than loopback is up with an address.
    NetworkReachability InternetReachability() const override;
    std::string DataDirectory() const override { return dataDir_; }

  protected:
    bool OpenCheckedURL(const std::string& url) override;
    void StartHttpGet(HttpRequest request) override;
    void PollCompletions() override;

  private:
    std::string dataDir_;
    std::string packageIdentifier_;
    std::string opener_;
    std::string deviceId_;
    bool quit_ = false;
    std::unique_ptr<HttpClient> http_;  // started with the first download
};

}  // namespace engine
