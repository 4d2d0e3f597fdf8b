#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The station director. On the very first play it runs the 28 s opening (cut-scene camera,
// fade to black and back) before the player and the first cars appear; on later plays the
// player is active at once. It places and counts litter groups, holds the amount the customer
// at the pump wants and turns the gauge's target needle to it, and releases the hold of the
// listed traffic cars when a customer leaves the pump.
class GamePlayHandler : public engine::Component {
  public:
    // Taken at creation only when none is registered; the first one wins.
    static inline engine::Ref<GamePlayHandler> instance;

    // Inactive until the opening ends on the first play.
    engine::Ref<engine::GameObject> Player;
    // Traffic cars whose hold flag `carstogo` clears.
    std::vector<engine::Ref<engine::GameObject>> Cars;
    // The fuel amount the customer at the pump wants (10 to 19); the sale is booked on it.
    int patrolvalue = 0;
    // The same amount as handed to the gauge, set again once the target needle has turned.
    int fillingpatrolvalue = 0;
    // Template of a litter group: its children are the pieces.
    engine::Ref<engine::GameObject> Trash1;
    // The litter group now in the scene.
    engine::Ref<engine::GameObject> Trash1Parent;
    // True while no litter group is being watched.
    bool Trash1bool = true;
    // Candidate positions for a litter group.
    std::vector<engine::Ref<engine::Transform>> Trash1Transform;
    // Full-screen image of the fades.
    engine::Ref<engine::GameObject> FadeImg;
    engine::Ref<engine::GameObject> CutCamera;

    static void Bind(engine::TypeBuilder<GamePlayHandler>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Turns the target needle to the customer's amount.
    void metervalue();
    // Clears the traffic hold flag of every car in `Cars`, in list order.
    void carstogo();
    // Places a litter group at one of the candidate positions.
    void TrashActive();

    // Timed routines.
    engine::Routine CutCam();
    engine::Routine FadeIn();
    engine::Routine Fadeout();
    engine::Routine textremove();
    engine::Routine trashactiveagain();
    engine::Routine SecondCarActive();

    // Angle of the target needle for a customer amount (10 to 20), false outside.
    static bool NeedleAngleFor(int amount, float& angle);
};

}  // namespace roadside
