#include "game/monetisation/CrossPromotionDataHandler.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/monetisation/CrossPromotionController.h"
#include "game/shell/BuildSettings.h"

namespace roadside {

ENGINE_REGISTER(CrossPromotionDataHandler);

void CrossPromotionDataHandler::Bind(engine::TypeBuilder<CrossPromotionDataHandler>& t) {
    t.field("downloadCount", &CrossPromotionDataHandler::downloadCount);
    // Read by scripts: a failed attempt leaves the next one waiting.
    t.field("isDownloadWaiting", &CrossPromotionDataHandler::isDownloadWaiting);
    t.op("getCrossPromotionData", &CrossPromotionDataHandler::getCrossPromotionData);
    t.op("SetData", &CrossPromotionDataHandler::SetData);
}

void CrossPromotionDataHandler::Awake() {
    // One per run, kept through every scene: the first scene places it, and a panel in a scene
    // started on its own makes it. A copy arriving with a later scene leaves the first its data.
    if (CrossPromotionDataHandler* first = Instance.get(); first && first != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(&gameObject());
    getCrossPromotionData(0);
}

std::string CrossPromotionDataHandler::DocumentUrl() {
    return BuildSettings::Current().crossPromotionBaseUrl +
           engine::World::Current().platform().PackageIdentifier() + ".json";
}

void CrossPromotionDataHandler::getCrossPromotionData(float time) {
    if (isDownloadWaiting) return;
    StartRoutine(Download(time));
}

void CrossPromotionDataHandler::SetData() {
    CrossPromotionController* controller = CrossPromotionController::Instance.get();
    if (downloadCount < 1 || !controller) return;
    controller->crossPromoUnits = crossPromoUnits;
    controller->sprites = sprites;
    controller->haveUpdatedData = true;
}

engine::Routine CrossPromotionDataHandler::Download(float time) {
    isDownloadWaiting = true;
    co_await engine::WaitForSecondsRealtime(time);
    isDownloadWaiting = false;
    ++attempts_;

    // The answers land in shared boxes: the routine may be stopped (its object switched off)
    // before they come, and then nobody reads them. They are members, not locals of the
    // routine, so nothing of the routine's own frame is reached from a callback.
    pendingDocument_ = std::make_shared<std::optional<engine::HttpResult<std::string>>>();
    const std::string url = DocumentUrl();
    world().platform().HttpGet(
        url, kMaxDocumentBytes, timeoutSeconds,
        [box = pendingDocument_](const engine::HttpResult<std::string>& r) { *box = r; });
    co_await engine::WaitUntil([this] { return pendingDocument_->has_value(); });

    std::string problem;
    std::optional<CrossPromoData> parsed;
    const engine::HttpResult<std::string> answer = std::move(**pendingDocument_);
    if (!answer.error.empty())
        problem = answer.error;
    else if (!answer.ok())
        problem = "HTTP status " + std::to_string(answer.status);
    else if (!(parsed = CrossPromoData::Parse(answer.body, problem)))
        problem = "the document " + problem;

    if (!problem.empty()) {
        engine::Log::Info("Cross promotion: " + url + " failed (" + problem + "); trying again in 60 s");
        getCrossPromotionData(kRetrySeconds);
    } else {
        data = std::move(*parsed);
        crossPromoUnits = data.CrossPromoUnits;
        sprites.clear();
        for (const CrossPromoUnit& unit : crossPromoUnits) {
            pendingIcon_ = std::make_shared<std::optional<engine::HttpResult<std::vector<std::uint8_t>>>>();
            world().platform().HttpGetBytes(
                unit.IconUrl, kMaxIconBytes, timeoutSeconds,
                [box = pendingIcon_](const engine::HttpResult<std::vector<std::uint8_t>>& r) { *box = r; });
            co_await engine::WaitUntil([this] { return pendingIcon_->has_value(); });
            const engine::HttpResult<std::vector<std::uint8_t>> icon = std::move(**pendingIcon_);
            std::shared_ptr<engine::Texture> texture;
            std::string why;
            if (icon.ok() && !icon.body.empty())
                texture = engine::Texture::Decode(icon.body.data(), icon.body.size(), &why);
            else
                why = icon.error.empty() ? "HTTP status " + std::to_string(icon.status) : icon.error;
            if (!texture)
                engine::Log::Info("Cross promotion: icon " + unit.IconUrl + " skipped (" + why + ")");
            else
                ++downloadCount;
            sprites.push_back(std::move(texture));
        }
    }

    CrossPromotionController* controller = CrossPromotionController::Instance.get();
    if (downloadCount > 0 && controller && controller->isToShowPromotion && !controller->isStarted) {
        SetData();
        controller->ShowCrossPromtion();
    }
}

}  // namespace roadside
