#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace roadside {

// A one-time gift of coins on the first visit, offered in a dialog until it is claimed.
class WelcomeBonus : public engine::Component {
  public:
    bool showWelcomeBonus = false;
    engine::Ref<engine::GameObject> welcomeBonusDialog;
    engine::Ref<engine::Text> WelcomeBonusDialogText;
    int coinsGiftOnWelcome = 500;
    // "[coins]" stands for the gift.
    std::string welcomeBonusWording = "Welcome! \nClaim your welcome bonus of [coins] coins";

    static void Bind(engine::TypeBuilder<WelcomeBonus>& t);

    void OnEnable() override;
    void ClaimWelcomeBonus();

    // The wording with every "[coins]" replaced by the gift.
    std::string Wording() const;

  private:
    bool offered_ = false;
};

}  // namespace roadside
