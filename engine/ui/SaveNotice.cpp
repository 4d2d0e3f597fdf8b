/*
 * Polls the store each update, retries unsaved writes on a timer while a problem stands, and shows
 * or rewrites the notice as the problem appears and clears. The store's problem count, compared
 * with the last one shown, decides whether a failure is new.
 */
#include "engine/ui/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace engine {

void SaveNotice::Bind(TypeBuilder<SaveNotice>& t) {
    t.field("panel", &SaveNotice::panel).required();
    t.field("message", &SaveNotice::message).required();
    t.field("notSavedText", &SaveNotice::notSavedText);
    t.field("savedAgainText", &SaveNotice::savedAgainText);
    t.field("retrySeconds", &SaveNotice::retrySeconds);
    t.op("Close", &SaveNotice::Close);
}
ENGINE_REGISTER(SaveNotice);

void SaveNotice::Update() {
    Store& store = World::Current().store();
    const std::string problem = store.saveProblem();
    if (!problem.empty()) {
        // Real time: a paused game (time scale near 0) must still get its progress saved.
        sinceRetry_ += Time::unscaledDeltaTime();
        if (sinceRetry_ >= retrySeconds) {
            sinceRetry_ = 0;
            store.RetryUnsaved();
        }
    }
    // The problem is read again because the retry above may have changed it. Close leaves
    // shownProblem_ alone, so a dismissed notice stays away until the count rises.
    if (store.saveProblemCount() > shownProblem_ && !store.saveProblem().empty()) {
        shownProblem_ = store.saveProblemCount();
        message->SetText(notSavedText + "\n(" + store.saveProblem() + ")");
        panel->SetActive(true);
        problemOnScreen_ = true;
    } else if (problemOnScreen_ && store.saveProblem().empty()) {
        // The panel stays open with the good news until Close.
        message->SetText(savedAgainText);
        problemOnScreen_ = false;
    }
}

void SaveNotice::Close() {
    panel->SetActive(false);
    // Without this, a later recovery would still rewrite the message of a closed panel.
    problemOnScreen_ = false;
}

}  // namespace engine
