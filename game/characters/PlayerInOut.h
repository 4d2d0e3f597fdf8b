#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
}  // namespace engine

namespace roadside {

class PlayerAgentHandler;

// The driver of a parked customer's car (a shop or restaurant customer). Same door and seat
// mechanics as the fuel customer's driver, but once out of the car the character is handed to
// the walking customer logic (`PlayerAgentHandler`), and when it comes back this component
// seats it again and lets the car go.
class PlayerInOut : public engine::Component {
  public:
    // Taken at creation by every instance; nothing reads it.
    static inline engine::Ref<PlayerInOut> instance;

    static constexpr float GetOutDelay = 2.0f;       // seconds seated before "GetOut"
    static constexpr float GlideSeconds = 0.5f;      // out of the car to the standing point
    static constexpr float SeatSpeed = 1.0f;         // units per second toward the seat
    static constexpr float GoDelay = 3.0f;           // seated this long before the car may go
    static constexpr float DoorOpenSeconds = 0.8f;   // DoorOpen, CloseDoor
    static constexpr float DoorAgainSeconds = 1.0f;  // DoorOpenAgain, DoorCloseAgain

    engine::Ref<engine::GameObject> Door;  // scene data only
    engine::Ref<engine::Animator> Anim;    // taken from the character when enabled
    engine::Ref<engine::GameObject> DoorLeft;
    engine::Vec3 Rotate{0, 0, 0};
    engine::Vec3 CloseRotate{0, 0, 0};
    engine::Ref<engine::Transform> CarOuterTransform;
    engine::Ref<engine::Transform> sitPoint;
    // Set by the parking point once the car is parked (out), cleared by the walking customer
    // back at the car (in).
    bool checkothercar = false;
    bool checkupdate = false;
    bool dooropen = false;  // scene data only
    // The customer's car; it carries a physics body.
    engine::Ref<engine::GameObject> Car;
    // Outside mode (out of the car or walking) rather than seat mode.
    bool checkopendoor = false;

    static void Bind(engine::TypeBuilder<PlayerInOut>& t);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Animation events of the get-out and get-in clips.
    void DoorOpen();
    void CloseDoor();
    void DoorOpenAgain();
    void DoorCloseAgain();
    void Siting();
    void outing();
    // Releases the car once the customer is back and seated; harmless otherwise.
    void Go();

    engine::Routine GetOutRoutine();
    engine::Routine GetInRoutine();

  private:
    void SetTrigger(const char* name);
    void HandOverToWalking();
    // The walking customer logic on this character.
    PlayerAgentHandler* Walker() const;
};

}  // namespace roadside
