#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Shows the scene's intro when the scene starts, with the controls hidden; a player who has
// seen it through once may skip it. Ending or skipping runs the completion list, hides the
// intro, records that it was seen and gives back the main camera and the controls.
class StartingAnimHandler : public engine::Component {
  public:
    static inline const std::string STARTING_ANIM = "StartinAnim";

    bool isToShowAnim = false;
    // Activating it starts it.
    engine::Ref<engine::GameObject> startingAnimation;
    engine::Ref<engine::GameObject> skipBtn;
    engine::EventList onCompleteAnim;

    static void Bind(engine::TypeBuilder<StartingAnimHandler>& t);

    void OnEnable() override;

    void skipBtnPressed();
    void onAnimComplete();

    // The stored key of the seen-flag.
    static std::string SeenKey();

  private:
    engine::Routine SkipAfterFade();

    bool begun_ = false;
    bool playing_ = false;
    bool skipping_ = false;
};

}  // namespace roadside
