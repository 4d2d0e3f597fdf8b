#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/CarDoorDriver.h"

namespace roadside {

class PlayerAgentHandler;

// The driver of a parked customer's car (a shop or restaurant customer). Same door and seat
// mechanics as the fuel customer's driver (CarDoorDriver), but once out of the car the character is handed to
// the walking customer logic (`PlayerAgentHandler`), and when it comes back this component
// seats it again and lets the car go.
class PlayerInOut : public CarDoorDriver {
  public:
    // Taken at creation by every instance; nothing reads it.
    static inline engine::Ref<PlayerInOut> instance;

    static constexpr float GlideSeconds = 0.5f;  // out of the car to the standing point
    static constexpr float GoDelay = 3.0f;       // seated this long before the car may go

    engine::Ref<engine::GameObject> Door;  // scene data only
    bool dooropen = false;                 // scene data only
    // The customer's car; it carries a physics body.
    engine::Ref<engine::GameObject> Car;

    static void Bind(engine::TypeBuilder<PlayerInOut>& t);

    void Awake() override;
    void Update() override;

    // Animation event: out of the car, the character glides to the standing point and is
    // handed to the walking logic.
    void outing();
    // Releases the car once the customer is back and seated; harmless otherwise.
    void Go();

  private:
    void HandOverToWalking();
    // The walking customer logic on this character.
    PlayerAgentHandler* Walker() const;
};

}  // namespace roadside
