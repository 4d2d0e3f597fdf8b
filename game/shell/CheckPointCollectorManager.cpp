/*
 * Steps through the object's direct children with at most one of them shown by the sequence. The
 * first enabling gathers and hides them, shows the current one and finds the label by its tag;
 * from then on CheckpointCovered moves the sequence along. Both finish in ShowCount, so the label
 * follows the index.
 */
#include "game/shell/CheckPointCollectorManager.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace roadside {

ENGINE_REGISTER(CheckPointCollectorManager);

void CheckPointCollectorManager::Bind(engine::TypeBuilder<CheckPointCollectorManager>& t) {
    t.field("checkPointCountTextTag", &CheckPointCollectorManager::checkPointCountTextTag);
    t.field("lastCheckPointCompletionEvent", &CheckPointCollectorManager::lastCheckPointCompletionEvent);
    t.op("CheckpointCovered", &CheckPointCollectorManager::CheckpointCovered);
}

void CheckPointCollectorManager::OnEnable() {
    // Later enablings keep the list and the index, so hiding and showing this object does not
    // restart the sequence.
    if (collected_) return;
    collected_ = true;
    checkpoints.clear();
    for (engine::GameObject* child : gameObject().ChildObjects()) checkpoints.emplace_back(child);
    for (auto& c : checkpoints) c->SetActive(false);
    if (currentCheckPoint >= 0 && currentCheckPoint < count())
        checkpoints[currentCheckPoint]->SetActive(true);
    if (engine::GameObject* label = world().FindWithTag(checkPointCountTextTag))
        checkPointCountText = label->GetComponent<engine::Text>();
    ShowCount();
}

void CheckPointCollectorManager::CheckpointCovered() {
    // Nothing to cover in an empty sequence.
    if (currentCheckPoint < 0 || currentCheckPoint >= count()) return;
    if (auto& c = checkpoints[currentCheckPoint]) c->SetActive(false);
    // With three children the label reads "0 / 3", "1 / 3", then "2 / 3"; covering the last raises
    // the event and leaves the index at 2.
    if (currentCheckPoint < count() - 1) {
        ++currentCheckPoint;
        if (auto& next = checkpoints[currentCheckPoint]) next->SetActive(true);
    } else {
        lastCheckPointCompletionEvent.Invoke();
    }
    ShowCount();
}

void CheckPointCollectorManager::ShowCount() {
    if (engine::Text* label = checkPointCountText.get())
        label->SetText(std::to_string(currentCheckPoint) + " / " + std::to_string(count()));
}

}  // namespace roadside
