#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The main menu's buttons: play (straight to the fuel station), garage, rate us, more games
// and the privacy policy.
class MainMenuButtonHandler : public engine::Component {
  public:
    static void Bind(engine::TypeBuilder<MainMenuButtonHandler>& t);

    void Start() override;

    void startLevelSelection();
    void startGarage();
    void rateUsButtonPressed();
    void moreAppsButtonPressed();
    void privacyPolicyButtonPressed();
};

}  // namespace roadside
