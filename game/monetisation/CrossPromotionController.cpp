/*
 * Drives the promotion panel as a self-renewing cycle: ShowCrossPromtion displays a usable icon
 * and starts NextIcon, which waits, advances the index and calls ShowCrossPromtion again. Icons
 * and units are copied in by CrossPromotionDataHandler::SetData, either from Awake when an earlier
 * scene already downloaded them or at the end of the download. The single `routine` handle holds
 * the pending step, so hiding, closing or showing first stops it. currentIndex selects from both
 * sprites and crossPromoUnits, which must therefore stay in the same order.
 */
#include "game/monetisation/CrossPromotionController.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/monetisation/CrossPromotionDataHandler.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/monetisation/PromotionDefiners.h"

namespace roadside {

ENGINE_REGISTER(CrossPromotionController);

void CrossPromotionController::Bind(engine::TypeBuilder<CrossPromotionController>& t) {
    t.field("isPromotionExist", &CrossPromotionController::isPromotionExist);
    t.field("isToShowPromotion", &CrossPromotionController::isToShowPromotion);
    t.field("interval", &CrossPromotionController::interval);
    t.field("afterCloseInterval", &CrossPromotionController::afterCloseInterval);
    t.field("isStarted", &CrossPromotionController::isStarted);
    t.field("haveUpdatedData", &CrossPromotionController::haveUpdatedData);
    t.op("ShowCrossPromtion", &CrossPromotionController::ShowCrossPromtion);
    t.op("forceShowPromotion", &CrossPromotionController::forceShowPromotion);
    t.op("HideCrossPromotion", &CrossPromotionController::HideCrossPromotion);
    t.op("closeCrossPromotion", &CrossPromotionController::closeCrossPromotion);
    t.op("ClickIcon", &CrossPromotionController::ClickIcon);
}

void CrossPromotionController::Awake() {
    if (!Instance) Instance = this;
    // Runs before the isPromotionExist test so that the panel is hidden even in a scene with
    // promotions switched off.
    setPromotionObjects();
    if (!isPromotionExist) return;
    CrossPromotionDataHandler* handler = CrossPromotionDataHandler::Instance.get();
    if (!handler) {
        // Kept through scene changes by the handler itself.
        engine::GameObject* holder = world().CreateGameObject("CrossPromotionData");
        handler = holder->AddComponent<CrossPromotionDataHandler>();
    }
    // Data from an earlier scene can be shown at once. Otherwise the panel stays hidden, and the
    // handler's Download calls ShowCrossPromtion when an icon has arrived.
    if (handler->downloadCount > 0 && isToShowPromotion) {
        handler->SetData();
        ShowCrossPromtion();
    }
}

void CrossPromotionController::setPromotionObjects() {
    // The button listeners hold a Ref and test it, so a click after this component is gone does
    // nothing.
    engine::Ref<CrossPromotionController> self(this);
    for (PromotionDefiners* marker : world().FindObjectsOfType<PromotionDefiners>(true)) {
        engine::GameObject& go = marker->gameObject();
        switch (marker->promotion_Object) {
            case Promotion_Object::Parent:
                ParentObject = &go;
                go.SetActive(false);
                break;
            case Promotion_Object::GameIcon:
                GameIcon = go.GetComponent<engine::Image>();
                break;
            case Promotion_Object::CrossBtn:
                CrossButton = go.GetComponent<engine::Button>();
                if (CrossButton)
                    CrossButton->onClick.AddListener([self] {
                        if (self) self->HideCrossPromotion();
                    });
                break;
            case Promotion_Object::ClickBtn:
                if (auto* click = go.GetComponent<engine::Button>())
                    click->onClick.AddListener([self] {
                        if (self) self->ClickIcon();
                    });
                break;
        }
    }
}

void CrossPromotionController::ShowCrossPromtion() {
    CrossPromotionDataHandler* handler = CrossPromotionDataHandler::Instance.get();
    while (handler && handler->downloadCount > 0 && !isClosed) {
        // SetData fills CrossPromotionController::Instance, which may be another controller. If
        // the flag here is still false afterwards, returning prevents an endless loop; if it is
        // true, the loop runs once more to display the icon.
        if (!haveUpdatedData) {
            handler->SetData();
            if (!haveUpdatedData) return;
            continue;
        }
        const int count = static_cast<int>(sprites.size());
        if (count == 0) return;
        // Look for a usable icon from the current one on, round the end back to the start
        // once, so an empty last entry does not end the rotation for good.
        int found = -1;
        for (int step = 0; step < count; ++step) {
            const int i = (currentIndex + step) % count;
            // A failed download leaves a null entry to keep the order. With 3 sprites,
            // currentIndex 2 and entry 2 null, the search tries 2, then 0, then 1.
            if (sprites[static_cast<size_t>(i)] && sprites[static_cast<size_t>(i)]->width() > 0) {
                found = i;
                break;
            }
        }
        // With no usable icon the panel is not activated and no further step is scheduled.
        if (found < 0) return;
        currentIndex = found;
        if (engine::Image* icon = GameIcon.get()) icon->texture = sprites[static_cast<size_t>(found)];
        if (engine::GameObject* parent = ParentObject.get()) parent->SetActive(true);
        if (engine::Button* cross = CrossButton.get()) cross->gameObject().SetActive(true);
        float wait = interval;
        // isStarted also tells Download that the panel is already running, so a finished download
        // does not start it a second time.
        if (!isStarted) {
            wait = 0;
            isStarted = true;
        }
        // Stopping the old step before starting the next keeps a single chain; two would advance
        // the index twice per interval. When the call comes from NextIcon itself, the handle is
        // that routine's own, which is why the call must stay its last statement.
        StopRoutine(routine);
        routine = StartRoutine(NextIcon(wait));
        return;
    }
}

engine::Routine CrossPromotionController::NextIcon(float wait) {
    co_await engine::WaitForSeconds(wait);
    const int units = static_cast<int>(crossPromoUnits.size());
    // Wraps at the end: with 3 units the index goes 0, 1, 2, 0. With no units it stays 0.
    currentIndex = currentIndex + 1 >= units ? 0 : currentIndex + 1;
    ShowCrossPromtion();
}

void CrossPromotionController::forceShowPromotion() {
    // Undoes closeCrossPromotion; ShowCrossPromtion alone does nothing while isClosed is set.
    isClosed = false;
    ShowCrossPromtion();
}

void CrossPromotionController::HideCrossPromotion() {
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::Cross_Promotion_AD_Crossed);
    if (engine::GameObject* parent = ParentObject.get()) parent->SetActive(false);
    StopRoutine(routine);
    // Hiding is temporary: after afterCloseInterval (30 s by default) NextIcon moves on and the
    // panel returns with the next usable icon. isClosed is left alone, since setting it would
    // block that return.
    routine = StartRoutine(NextIcon(afterCloseInterval));
}

void CrossPromotionController::closeCrossPromotion() {
    // Unlike HideCrossPromotion, this starts no new step, so the panel stays away until
    // forceShowPromotion.
    StopRoutine(routine);
    if (engine::GameObject* parent = ParentObject.get()) parent->SetActive(false);
    isClosed = true;
}

void CrossPromotionController::ClickIcon() {
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::Cross_Promotion_AD_Clicked);
    // The unit list is empty until SetData has run, so the index is checked before use. The click
    // event is posted earlier and is counted even when no page opens.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(crossPromoUnits.size())) return;
    world().platform().OpenURL(crossPromoUnits[static_cast<size_t>(currentIndex)].GameUrl);
}

}  // namespace roadside
