#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Text;
}  // namespace engine

namespace roadside {

// A self-running countdown from 180 s shown as "MM:SS", one step per second of game time. At
// zero it only logs; failing a level is the level Timer's business.
class GameTimer : public engine::Component {
  public:
    int CountDownStratValue = 120;
    float finalcountdown = 180;
    engine::Ref<engine::Text> TimerUI;
    // The count is running (and stays set once it is over).
    bool ClockTick = false;

    static void Bind(engine::TypeBuilder<GameTimer>& t);

    void Update() override;

  private:
    engine::Routine CountDown();
    engine::RoutineHandle step_;
};

}  // namespace roadside
