#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kits {

// The video-ad network as the game sees it: skippable videos on the default placement,
// and the "rewardedVideo" placement, optionally with a result. Main thread only.
class VideoAdsSdk {
  public:
    enum class ShowResult { Failed, Skipped, Finished };
    using ResultCallback = std::function<void(ShowResult)>;

    virtual ~VideoAdsSdk() = default;

    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // An empty placement is the default one.
    virtual bool IsReady(const std::string& placement = "") = 0;
    virtual void Show(const std::string& placement = "") = 0;
    virtual void Show(const std::string& placement, ResultCallback result) = 0;

    static VideoAdsSdk& Get();
    static void Install(std::shared_ptr<VideoAdsSdk> sdk);
};

}  // namespace kits
