#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The locked car wash: its building, the purchase spot in front of it, the unlock button on
// the terminal (usable from 50 RP on), the hint and the lock picture. The purchase itself is
// the interaction controller's (`ChangeDot::UnlockCarWash`).
class CarWashUnlockHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<CarWashUnlockHandler> instance;

    static constexpr int UnlockRp = 50;

    engine::Ref<engine::GameObject> Garage;
    engine::Ref<engine::GameObject> UnlockTrigger;
    engine::Ref<engine::GameObject> WashUnlockButton;
    engine::Ref<engine::GameObject> HintText;
    engine::Ref<engine::GameObject> Lock;

    static void Bind(engine::TypeBuilder<CarWashUnlockHandler>& t);
    // Whether the wash may be offered for sale now: not bought yet and 50 RP or more.
    static bool CanBeBought();

    void Awake() override;
    void Start() override;
    void Update() override;

    void Unlock();

  private:
    void SetButtonInteractable(bool on);
};

}  // namespace roadside
