#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"
#include "game/story/ObjectsWithTime.h"

namespace roadside {

// A timeline of event lists, played each time the component is enabled: each entry waits
// its delay (and, if asked, a fade to black) and then fires. With `isToDisableUI` the
// controls are hidden from the first entry to the end of the timeline.
class TimedObjectHandler : public engine::Component {
  public:
    bool isToDisableUI = false;
    std::vector<ObjectsWithTime> objectsWithTime;

    static void Bind(engine::TypeBuilder<TimedObjectHandler>& t);

    void OnEnable() override;

    engine::Routine Timeline();

  private:
    engine::RoutineHandle running_;
};

}  // namespace roadside
