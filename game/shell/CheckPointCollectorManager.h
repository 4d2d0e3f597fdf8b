#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace roadside {

// A sequence of checkpoints (its direct children), one shown at a time, with a counter label
// "index / count"; covering the last raises the completion list.
class CheckPointCollectorManager : public engine::Component {
  public:
    std::string checkPointCountTextTag;
    engine::EventList lastCheckPointCompletionEvent;

    static void Bind(engine::TypeBuilder<CheckPointCollectorManager>& t);

    void OnEnable() override;
    void CheckpointCovered();

    int current() const { return currentCheckPoint; }
    int count() const { return static_cast<int>(checkpoints.size()); }

  private:
    void ShowCount();

    std::vector<engine::Ref<engine::GameObject>> checkpoints;
    engine::Ref<engine::Text> checkPointCountText;
    int currentCheckPoint = 0;
    bool collected_ = false;
};

}  // namespace roadside
