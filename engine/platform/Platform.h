#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResult.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaLocalArea };

// The services of the device the game runs on. The desktop build uses DesktopPlatform,
// tests and headless worlds RecordingPlatform. Everything here is called, and calls back,
// on the main thread only: downloads finish in the background but their callbacks run from
// Poll(), which the world calls once a frame.
class Platform {
  public:
    using TextCallback = std::function<void(const HttpResult<std::string>&)>;
    using BytesCallback = std::function<void(const HttpResult<std::vector<std::uint8_t>>&)>;
    // Used when a caller passes no sensible time limit: nothing waits forever.
    static constexpr double kDefaultTimeoutSeconds = 30;

    virtual ~Platform() = default;

    // The platform of the running world. The world installs the look-up: this module sits
    // below the one that owns the services, so it cannot ask the world itself.
    static Platform& Get();
    using Locator = Platform& (*)();
    static void SetLocator(Locator locator);

    // Hands an http://, https:// or market:// address to the device's opener. Anything else
    // (files, scripts, other programs' schemes, malformed text) is refused with a log line.
    // Returns whether the address was handed over.
    bool OpenURL(const std::string& url);

    // Asks the program to end after the current frame.
    virtual void Quit() = 0;
    virtual bool quitRequested() const = 0;

    // 32 hex digits, made once per data directory and kept there.
    virtual std::string DeviceUniqueIdentifier() = 0;
    virtual std::string PackageIdentifier() const = 0;
    virtual NetworkReachability InternetReachability() const = 0;
    // Where the store, screenshots and the device id live.
    virtual std::string DataDirectory() const = 0;

    // Fetches an http:// or https:// address. The answer is abandoned with an error once it
    // grows past `maxBytes` or takes longer than `timeoutSeconds`. `callback` runs exactly
    // once, from a later Poll(); a callback that may outlive its owner should capture a Ref.
    void HttpGet(const std::string& url, std::size_t maxBytes, double timeoutSeconds, TextCallback callback);
    void HttpGetBytes(const std::string& url, std::size_t maxBytes, double timeoutSeconds,
                      BytesCallback callback);

    // Delivers finished downloads; called once a frame by the world.
    void Poll();

  protected:
    // The address has passed the scheme check.
    virtual bool OpenCheckedURL(const std::string& url) = 0;
    // The address is http(s) and the limits are sane.
    virtual void StartHttpGet(HttpRequest request) = 0;
    // Calls `done` of every request that has finished since the last call.
    virtual void PollCompletions() = 0;

  private:
    void Request(HttpRequest request);

    std::vector<HttpRequest> refused_;
};

}  // namespace engine
