#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/HttpResult.h"
#include "engine/render/Texture.h"
#include "game/monetisation/CrossPromoData.h"

namespace roadside {

// Downloads the cross-promotion document and its icons once per run (failed attempts repeat
// every 60 s) and holds them for the panels of every scene. Lives on its own object
// "CrossPromotionData", placed in the first scene (or made by the first panel that finds none)
// and kept through scene changes; a second one removes its object.
class CrossPromotionDataHandler : public engine::Component {
  public:
    static inline engine::Ref<CrossPromotionDataHandler> Instance;

    // Downloads are refused beyond these: a hosted file is small, and a server that streams
    // forever or never answers must not hold the panel.
    static constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
    static constexpr std::size_t kMaxIconBytes = 2 * 1024 * 1024;
    static inline double timeoutSeconds = 10;  // per download; tests shorten it
    static constexpr float kRetrySeconds = 60;

    int downloadCount = 0;
    // One per unit, in unit order; null for an icon that failed to download.
    std::vector<std::shared_ptr<engine::Texture>> sprites;
    std::vector<CrossPromoUnit> crossPromoUnits;

    static void Bind(engine::TypeBuilder<CrossPromotionDataHandler>& t);

    void Awake() override;

    bool HaveData() const { return downloadCount > 0; }
    void getCrossPromotionData(float time);
    void SetData();

    // The document's address: the base address, the package identifier and ".json".
    static std::string DocumentUrl();
    bool downloadWaiting() const { return isDownloadWaiting; }
    int attempts() const { return attempts_; }

  private:
    engine::Routine Download(float time);

    CrossPromoData data;
    bool isDownloadWaiting = false;
    int attempts_ = 0;
    std::shared_ptr<std::optional<engine::HttpResult<std::string>>> pendingDocument_;
    std::shared_ptr<std::optional<engine::HttpResult<std::vector<std::uint8_t>>>> pendingIcon_;
};

}  // namespace roadside
