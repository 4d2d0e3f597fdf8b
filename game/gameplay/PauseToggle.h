#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

class GamePlayButtonHandler;

// The pause key of the station. The station has two pauses, the HUD's pause panel and the
// framework's pause screen (with restart and home); the key closes whichever of them is up,
// and opens the HUD's when neither is and nothing else holds the game (a notice, the exit
// dialog, the objective screen). Only one of the two is ever up: each covers the other's
// button.
class PauseToggle : public engine::Component {
  public:
    std::string key = "P";
    engine::Ref<GamePlayButtonHandler> framework;

    static void Bind(engine::TypeBuilder<PauseToggle>& t);

    void Update() override;
    void Toggle();
};

}  // namespace roadside
