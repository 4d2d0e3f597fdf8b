/*
 * Stands in for an ad service by drawing promotions from a local catalogue onto one canvas of its
 * own. Loading is only a clock: a request notes the time at which an ad counts as ready, and later
 * queries compare it with the current time. Interstitials and videos share a single card slot,
 * opened by OpenCard, advanced by TakeoverFrame and always left through EndCard, which frees the
 * slot before it calls back into the game. Banners share a single strip, which belongs to the
 * banner that loaded last. The ad objects given out hold the network weakly, so they turn inert
 * once it is gone.
 */
#include "kits/ads/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kits {

namespace {

using engine::Vec2;

const engine::Color kBackdrop{0.05f, 0.07f, 0.1f, 0.96f};
const engine::Color kPanel{0.12f, 0.16f, 0.22f, 1};
const engine::Color kAccent{0.98f, 0.72f, 0.16f, 1};
const engine::Color kDim{0.75f, 0.8f, 0.86f, 1};

// Creates the child in its parent's scene, so everything built under the ad canvas lives in the
// persistent scene with it. Callers pass equal anchors for a box of fixed size, and anchors 0 to 1
// with zero size for one that fills its parent.
engine::GameObject* Box(engine::GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                        Vec2 pivot, Vec2 position, Vec2 size) {
    engine::World& w = engine::World::Current();
    engine::GameObject* go = w.CreateGameObject(name, &parent->transform(), parent->scene());
    auto* r = go->AddComponent<engine::RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return go;
}

// A fill takes pointer events unless told otherwise; decorative parts pass false so that they do
// not catch clicks meant for the button beneath them.
engine::Image* Fill(engine::GameObject* go, const engine::Color& c, bool target = true) {
    auto* img = go->AddComponent<engine::Image>();
    img->color = c;
    img->raycastTarget = target;
    return img;
}

engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Text::TextAnchor align,
                    const engine::Color& c = engine::Color::White(), bool bold = false) {
    auto* t = go->AddComponent<engine::Text>();
    t->fontSize = size;
    t->alignment = align;
    t->color = c;
    // Text never takes the pointer, so a click on a caption reaches the button under it.
    t->raycastTarget = false;
    if (bold) t->fontStyle = engine::Text::FontStyle::Bold;
    t->SetText(text);
    return t;
}

engine::Button* ButtonWithText(engine::GameObject* parent, const std::string& name, const std::string& text,
                               Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size, const engine::Color& c) {
    engine::GameObject* go = Box(parent, name, anchor, anchor, pivot, position, size);
    // This fill is the button's clickable surface, as the label on top ignores the pointer.
    Fill(go, c);
    auto* b = go->AddComponent<engine::Button>();
    engine::GameObject* label = Box(go, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Label(label, text, 26, engine::Text::TextAnchor::MiddleCenter, engine::Color::Black(), true);
    return b;
}

}  // namespace

// --- the ads handed to the game ---------------------------------------------------------

class HouseAdNetwork::HouseInterstitial : public InterstitialAd,
                                          public std::enable_shared_from_this<HouseInterstitial> {
  public:
    // The weak pointer keeps an ad held by the game from prolonging the network's life; each use
    // has to lock it first and do nothing, or answer false, when that fails.
    HouseInterstitial(std::weak_ptr<HouseAdNetwork> network) : network_(std::move(network)) {}

    void LoadAd() override {
        auto net = network_.lock();
        if (!net) return;
        if (!net->settings_.fill) {
            engine::Log::Info("House ads: no interstitial to fill");
            return;
        }
        // Nothing is fetched: with loadSeconds 2, a request at 10 s is ready from 12 s on.
        // Clearing shown_ lets the same object be loaded and shown again.
        readyAt_ = net->Now() + net->settings_.loadSeconds;
        shown_ = false;
    }
    bool IsLoaded() const override {
        auto net = network_.lock();
        // A negative readyAt_ means that no load was ever requested. An ad that has been shown
        // stays unloaded until the next LoadAd.
        return net && readyAt_ >= 0 && !shown_ && net->Now() >= readyAt_ && net->settings_.fill;
    }
    void Show() override {
        auto net = network_.lock();
        // Leaves shown_ untouched when another card is up, so the ad stays loaded and can be shown
        // later.
        if (!net || !IsLoaded() || net->card_ != CardKind::None) return;
        shown_ = true;
        // The network stores the callback until the card closes, so it holds the ad weakly; if the
        // game has let go of the ad by then, no listener is called.
        std::weak_ptr<HouseInterstitial> self = weak_from_this();
        net->OpenCard(
            CardKind::Interstitial,
            [self] {
                // The game asks for the next one from here, which may drop this one's last handle.
                if (auto me = self.lock()) {
                    // Loops over a copy, because a listener may call OnAdClosed on this same ad,
                    // and growing the vector would invalidate the iteration.
                    auto listeners = me->listeners_;
                    for (auto& l : listeners)
                        if (l) l();
                }
            },
            nullptr);
    }
    // Listeners add up and stay registered over repeated loads, so registering again before each
    // show would call the earlier ones too.
    void OnAdClosed(std::function<void()> listener) override { listeners_.push_back(std::move(listener)); }

  private:
    std::weak_ptr<HouseAdNetwork> network_;
    double readyAt_ = -1;
    bool shown_ = false;
    std::vector<std::function<void()>> listeners_;
};

class HouseAdNetwork::HouseBanner : public BannerView {
  public:
    HouseBanner(std::weak_ptr<HouseAdNetwork> network, AdSize s, AdPosition p)
        : network_(std::move(network)), size(s), position(p) {}
    ~HouseBanner() override {
        // The network keeps a bare pointer to the banner that owns the strip; hiding here clears
        // it before this object goes away.
        if (auto net = network_.lock()) net->HideBanner(this);
    }
    void LoadAd() override {
        if (auto net = network_.lock()) net->ShowBanner(*this);
    }
    void Hide() override {
        if (auto net = network_.lock()) net->HideBanner(this);
    }
    bool IsShowing() const override {
        auto net = network_.lock();
        // Turns false as soon as another banner has loaded, since that one takes over the strip.
        return net && net->bannerOwner_ == this && net->banner_;
    }

    std::weak_ptr<HouseAdNetwork> network_;
    AdSize size;
    AdPosition position;
};

// --- the network -------------------------------------------------------------------------

HouseAdNetwork::HouseAdNetwork(engine::World& world, HouseAdSettings settings,
                               std::vector<HousePromotion> catalogue)
    : world_(world), settings_(std::move(settings)), catalogue_(std::move(catalogue)) {
    settings_.loadSeconds = std::max(0.0f, settings_.loadSeconds);
    settings_.videoSeconds = std::max(0.5f, settings_.videoSeconds);
    // Needs videoSeconds corrected first, as it is the upper bound here: a video of 0.2 s with a
    // skip after 5 s becomes 0.5 and 0.5.
    settings_.skipAfterSeconds = std::clamp(settings_.skipAfterSeconds, 0.0f, settings_.videoSeconds);
    // NextPromotion divides by the catalogue's size, so the catalogue must hold at least one
    // entry.
    if (catalogue_.empty()) catalogue_.push_back({"Roadside", "Thanks for playing!", "", ""});
}

// The world may be gone by now (the program uninstalls the network before it ends the
// world; tests may not), so nothing here touches it.
HouseAdNetwork::~HouseAdNetwork() = default;

std::shared_ptr<HouseAdNetwork> HouseAdNetwork::FromAssets(engine::World& world, bool adsOn,
                                                           const std::string& settingsFile,
                                                           std::string& error) {
    HouseAdSettings settings;
    if (settingsFile.empty()) {
        world.resources().LoadSettings(HouseAdSettings::resourceName, settings);
    } else {
        std::ifstream in(settingsFile);
        // Parses without exceptions and accepts comments; bad JSON comes back as a discarded
        // value, which is tested below.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, /*ignore_comments=*/true);
        engine::LoadContext ctx;
        ctx.file = settingsFile;
        if (!in || doc.is_discarded())
            ctx.Error("", "not a readable JSON file");
        else
            engine::FieldCodec<HouseAdSettings>::Read(settings, doc, ctx, "settings");
        if (ctx.HasErrors()) {
            // Only the first error reaches the caller.
            error = ctx.Errors().front();
            return nullptr;
        }
    }
    // Applied after the settings are read, so the player's choice wins over the file; adsOn true
    // does not turn on a fill that the file turned off.
    if (!adsOn) settings.fill = false;
    std::vector<HousePromotion> catalogue;
    std::string missing;
    if (auto doc = world.resources().LoadJson(settings.catalogue, &missing)) {
        engine::LoadContext ctx;
        ctx.file = settings.catalogue;
        if (doc->is_object() && doc->contains("promotions"))
            engine::FieldCodec<std::vector<HousePromotion>>::Read(catalogue, (*doc)["promotions"], ctx,
                                                                  "promotions");
        else
            ctx.Error("promotions", "expected a list of promotions");
        // Unlike a bad settings file, a bad catalogue is only logged: the network is still
        // created, and its constructor supplies a default promotion if the list stayed empty.
        for (auto& e : ctx.Errors()) engine::Log::Error("House ads: " + e);
    } else {
        engine::Log::Error("House ads: " + missing);
    }
    // The object must be owned by a shared_ptr, because the ads and the card's buttons get their
    // link to it from weak_from_this.
    return std::make_shared<HouseAdNetwork>(world, std::move(settings), std::move(catalogue));
}

double HouseAdNetwork::Now() const {
    return world_.time().realTime();
}

const HousePromotion& HouseAdNetwork::NextPromotion() {
    // Banners and cards draw from the same rotation: three promotions come up as 0, 1, 2, 0. The
    // reference stays valid because the catalogue does not change after construction.
    const HousePromotion& p = catalogue_[nextPromotion_ % catalogue_.size()];
    ++nextPromotion_;
    return p;
}

engine::GameObject* HouseAdNetwork::Canvas() {
    // Built on first use and then shared by the banner strip and the cards.
    if (canvas_) return canvas_.get();
    engine::GameObject* root = world_.CreateGameObject("HouseAdsCanvas", nullptr, &world_.persistentScene());
    root->AddComponent<engine::RectTransform>();
    // Above every canvas of the game.
    root->AddComponent<engine::Canvas>()->sortingOrder = 30000;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    canvas_ = root;
    return root;
}

void HouseAdNetwork::Initialize(std::function<void()> done) {
    // There is nothing to wait for, so the callback runs before this call returns.
    if (done) done();
}

std::shared_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitial(const std::string&) {
    return std::make_shared<HouseInterstitial>(weak_from_this());
}

std::shared_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string&, AdSize size,
                                                         AdPosition position) {
    return std::make_shared<HouseBanner>(weak_from_this(), size, position);
}

Vec2 HouseAdNetwork::BannerSizeOf(AdSize size) {
    switch (size) {
        case AdSize::IABBanner:
            return {702, 90};
        case AdSize::SmartBanner:
            return {1280, 80};
        default:
            return {480, 75};
    }
}

void HouseAdNetwork::ShowBanner(HouseBanner& b) {
    if (!settings_.fill) {
        engine::Log::Info("House ads: no banner to fill");
        return;
    }
    // There is one strip at a time, so loading replaces the current one, even if it belongs to
    // another banner.
    if (banner_) engine::Destroy(banner_.get());
    Vec2 anchor{0.5f, 1};
    switch (b.position) {
        case AdPosition::Top:
            anchor = {0.5f, 1};
            break;
        case AdPosition::Bottom:
            anchor = {0.5f, 0};
            break;
        case AdPosition::TopLeft:
            anchor = {0, 1};
            break;
        case AdPosition::TopRight:
            anchor = {1, 1};
            break;
        case AdPosition::BottomLeft:
            anchor = {0, 0};
            break;
        case AdPosition::BottomRight:
            anchor = {1, 0};
            break;
    }
    const Vec2 size = BannerSizeOf(b.size);
    const HousePromotion& promo = NextPromotion();
    // The anchor also serves as the pivot, which puts the strip flush against its edge or corner:
    // BottomRight uses {1, 0} for both.
    engine::GameObject* strip = Box(Canvas(), "HouseBanner", anchor, anchor, anchor, {0, 0}, size);
    Fill(strip, kPanel);
    engine::GameObject* edge = Box(strip, "Edge", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {8, 0});
    Fill(edge, kAccent, false);
    const float h = size.y;
    if (!promo.image.empty()) {
        engine::GameObject* pic =
            Box(strip, "Picture", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {h * 1.6f, h - 12});
        Fill(pic, engine::Color::White(), false)->sprite = promo.image;
    }
    // Starts the text 10 units right of the picture: at height 75 the picture spans 14 to 134 and
    // the text begins at 144.
    const float textLeft = promo.image.empty() ? 20 : 24 + h * 1.6f;
    engine::GameObject* title =
        Box(strip, "Title", {0, 0.5f}, {1, 1}, {0, 1}, {textLeft, -4}, {-textLeft - 70, 0});
    Label(title, promo.title, std::max(16, static_cast<int>(h * 0.34f)), engine::Text::TextAnchor::MiddleLeft,
          engine::Color::White(), true);
    engine::GameObject* line =
        Box(strip, "Line", {0, 0}, {1, 0.5f}, {0, 0}, {textLeft, 4}, {-textLeft - 70, 0});
    Label(line, promo.text, std::max(12, static_cast<int>(h * 0.22f)), engine::Text::TextAnchor::MiddleLeft,
          kDim);
    engine::GameObject* tag = Box(strip, "AdTag", {1, 1}, {1, 1}, {1, 1}, {-6, -4}, {60, 22});
    Fill(tag, kAccent, false);
    Label(Box(tag, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "AD", 14,
          engine::Text::TextAnchor::MiddleCenter, engine::Color::Black(), true);
    if (!promo.url.empty()) {
        auto* button = strip->AddComponent<engine::Button>();
        std::string url = promo.url;
        // The listener captures the world and a copy of the address, not the network or the
        // promotion, so it does not depend on either staying alive.
        engine::World* w = &world_;
        button->onClick.AddListener([w, url] { w->platform().OpenURL(url); });
    }
    banner_ = strip;
    // Only compared with other pointers, never followed.
    bannerOwner_ = &b;
}

void HouseAdNetwork::HideBanner(const HouseBanner* b) {
    // A banner whose strip was replaced still gets here when it is hidden or destroyed, and must
    // not remove its successor's strip.
    if (bannerOwner_ != b) return;
    if (engine::GameObject* strip = banner_.get()) engine::Destroy(strip);
    banner_ = nullptr;
    bannerOwner_ = nullptr;
}

void HouseAdNetwork::Initialize(const std::string& gameId, bool testMode) {
    // Only the first call starts the clock; repeating it does not push the ready time back.
    if (videoReadyAt_ < 0) videoReadyAt_ = Now() + settings_.loadSeconds;
}

bool HouseAdNetwork::IsReady(const std::string&) {
    // Also false while any card is up, which keeps a video from replacing an open card.
    return settings_.fill && videoReadyAt_ >= 0 && Now() >= videoReadyAt_ && card_ == CardKind::None;
}

void HouseAdNetwork::Show(const std::string& placement) {
    if (!IsReady(placement)) return;
    if (settings_.videosFail) {
        engine::Log::Info("House ads: the video did not play");
        return;
    }
    // The placement picks the kind: an empty one gives a video that can be skipped, a named one a
    // video that has to run to its end.
    OpenCard(placement.empty() ? CardKind::SkippableVideo : CardKind::PlainVideo, nullptr, nullptr);
}

void HouseAdNetwork::Show(const std::string& placement, ResultCallback result) {
    if (!IsReady(placement) || settings_.videosFail) {
        if (settings_.videosFail) engine::Log::Info("House ads: the video did not play");
        // Reported at once, inside this call, so a caller waiting for a result gets one when no
        // video starts too.
        if (result) result(ShowResult::Failed);
        return;
    }
    OpenCard(CardKind::RewardedVideo, nullptr, std::move(result));
}

// Expects the card slot to be free, which the Show methods check beforehand: it overwrites the
// card's state and callbacks without ending a previous card.
void HouseAdNetwork::OpenCard(CardKind kind, std::function<void()> onClosed, ResultCallback result) {
    const HousePromotion& promo = NextPromotion();
    card_ = kind;
    cardElapsed_ = 0;
    onClosed_ = std::move(onClosed);
    result_ = std::move(result);

    engine::GameObject* root = Box(Canvas(), "HouseAdCard", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Fill(root, kBackdrop);  // takes every pointer event: nothing behind the card is reachable
    cardRoot_ = root;

    engine::GameObject* tag = Box(root, "AdTag", {0, 1}, {0, 1}, {0, 1}, {24, -20}, {260, 34});
    Label(tag, kind == CardKind::Interstitial ? "Advertisement" : "Video advertisement", 22,
          engine::Text::TextAnchor::MiddleLeft, kDim);

    engine::GameObject* pic =
        Box(root, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {760, 380});
    // White leaves the picture's own colours as they are; without a picture the panel colour fills
    // the space.
    Fill(pic, promo.image.empty() ? kPanel : engine::Color::White(), false)->sprite = promo.image;
    pic->GetComponent<engine::Image>()->preserveAspect = true;

    engine::GameObject* title =
        Box(root, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, -150}, {900, 56});
    Label(title, promo.title, 42, engine::Text::TextAnchor::MiddleCenter, engine::Color::White(), true);
    engine::GameObject* line = Box(root, "Line", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, -206}, {900, 40});
    Label(line, promo.text, 26, engine::Text::TextAnchor::MiddleCenter, kDim);

    if (!promo.url.empty()) {
        engine::Button* more = ButtonWithText(root, "LearnMoreBtn", "Learn more", {0.5f, 0}, {0.5f, 0},
                                              {0, 40}, {240, 60}, kAccent);
        std::string url = promo.url;
        engine::World* w = &world_;
        more->onClick.AddListener([w, url] { w->platform().OpenURL(url); });
    }

    // The buttons hold the network weakly, so a click after it is gone does nothing.
    std::weak_ptr<HouseAdNetwork> self = weak_from_this();
    if (kind == CardKind::Interstitial) {
        engine::Button* close = ButtonWithText(root, "CloseAdBtn", "X", {1, 1}, {1, 1}, {-24, -20}, {64, 64},
                                               engine::Color::White());
        close->onClick.AddListener([self] {
            if (auto me = self.lock()) me->CloseCard();
        });
    } else {
        engine::GameObject* bar = Box(root, "AdProgress", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 10});
        Fill(bar, kPanel, false);
        engine::GameObject* fill = Box(bar, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        engine::Image* fillImage = Fill(fill, kAccent, false);
        fillImage->type = engine::Image::Type::Filled;
        fillImage->fillMethod = engine::Image::FillMethod::Horizontal;
        fillImage->fillAmount = 0;
        progressFill_ = fillImage;
        engine::GameObject* count = Box(root, "AdCountdown", {1, 1}, {1, 1}, {1, 1}, {-24, -20}, {360, 40});
        countdown_ = Label(count, "", 22, engine::Text::TextAnchor::MiddleRight, kDim);
        // Rewarded videos can be skipped too; their callback then gets Skipped instead of
        // Finished.
        if (kind != CardKind::PlainVideo) {
            engine::Button* skip = ButtonWithText(root, "SkipAdBtn", "Skip", {1, 0}, {1, 0}, {-24, 40},
                                                  {180, 60}, engine::Color::White());
            skip->onClick.AddListener([self] {
                if (auto me = self.lock()) me->SkipVideo();
            });
            skipButton_ = &skip->gameObject();
            // With a delay of 0 the button is there from the start; otherwise TakeoverFrame turns
            // it on.
            skip->gameObject().SetActive(settings_.skipAfterSeconds <= 0);
        }
    }
    // A zero step fills in the countdown and bar before the first frame is drawn. It cannot end
    // the card, since the constructor keeps videos at 0.5 s or longer.
    TakeoverFrame(0);
    world_.SetTakeover(this);
}

void HouseAdNetwork::TakeoverFrame(float realDt) {
    if (card_ == CardKind::None) return;
    if (card_ == CardKind::Interstitial) return;  // stays until closed
    cardElapsed_ += realDt;
    const float length = settings_.videoSeconds;
    if (engine::Image* fill = progressFill_.get()) fill->fillAmount = std::min(1.0f, cardElapsed_ / length);
    if (engine::Text* count = countdown_.get()) {
        // Rounds up so that 0 appears only at the end: 11.2 s into a 12 s video leaves 0.8, shown
        // as 1.
        const int left = static_cast<int>(std::ceil(std::max(0.0f, length - cardElapsed_)));
        std::string text = "Video ends in " + std::to_string(left) + " s";
        if (card_ == CardKind::RewardedVideo) text = "Reward in " + std::to_string(left) + " s";
        count->SetText(text);
    }
    if (engine::GameObject* skip = skipButton_.get())
        if (!skip->activeSelf() && cardElapsed_ >= settings_.skipAfterSeconds) skip->SetActive(true);
    // Has to come last: EndCard tears the card down and runs a callback that may already open
    // another one.
    if (cardElapsed_ >= length) EndCard(ShowResult::Finished);
}

void HouseAdNetwork::CloseCard() {
    // A second click, or a call while a video is up, has no effect.
    if (card_ != CardKind::Interstitial) return;
    EndCard(ShowResult::Finished);
}

void HouseAdNetwork::SkipVideo() {
    if (card_ != CardKind::SkippableVideo && card_ != CardKind::RewardedVideo) return;
    if (engine::GameObject* skip = skipButton_.get(); !skip || !skip->activeSelf()) return;
    EndCard(ShowResult::Skipped);
}

void HouseAdNetwork::EndCard(ShowResult result) {
    // Read before card_ is reset, as the kind is lost after that.
    const bool video = card_ != CardKind::Interstitial;
    card_ = CardKind::None;
    if (engine::GameObject* root = cardRoot_.get()) engine::Destroy(root);
    cardRoot_ = nullptr;
    progressFill_ = nullptr;
    countdown_ = nullptr;
    skipButton_ = nullptr;
    // Releases the frames only if this network still holds them, so another takeover is left in
    // place.
    if (world_.takeover() == this) world_.SetTakeover(nullptr);
    // The next video starts loading when this one ends: ending at 40 s with loadSeconds 2 makes it
    // ready at 42 s. An interstitial leaves this time alone.
    if (video) videoReadyAt_ = Now() + settings_.loadSeconds;
    // Both callbacks run game code; take them first, they may start the next ad.
    auto closed = std::move(onClosed_);
    auto reported = std::move(result_);
    // A moved-from std::function has an unspecified value, so both are emptied explicitly, and
    // before the calls, as a new card opened by a callback stores its own here.
    onClosed_ = nullptr;
    result_ = nullptr;
    // At most one of the two is set: interstitials pass only onClosed, rewarded videos only a
    // result callback, other videos neither.
    if (closed) closed();
    if (reported) reported(result);
}

}  // namespace kits
