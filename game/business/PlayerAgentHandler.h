#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
}  // namespace engine

namespace roadside {

// The walking customer of the restaurant and the shop: the driver of a parked customer car,
// handed over by its vehicle-entry component (`PlayerInOut`) once out of the car. It walks the
// navigation mesh to the restaurant bench, or to the shop rack and then the shop counter, sits
// and waits 90 s for the player to start the deal, then walks back to its car, served or not,
// and gives itself back to `PlayerInOut`, which seats it and lets the car go.
//
// The character starts with this component disabled; `PlayerInOut` enables it.
class PlayerAgentHandler : public engine::Component {
  public:
    // Taken at creation; nothing reads it.
    static inline engine::Ref<PlayerAgentHandler> instance;

    static constexpr int WaitSeconds = 90;
    static constexpr float BenchReach = 3.0f;  // restaurant: seated within this of the bench
    static constexpr float ShopReach = 1.5f;   // shop: at the rack or counter within this
    static constexpr float CarReach = 5.0f;    // timed out this close to the car: straight in
    static constexpr float RackTurnSeconds = 0.1f;
    static constexpr float RackHoldSeconds = 2.0f;
    static constexpr int UnservedRpPenalty = 5;

    bool shopcustomer = false;
    engine::Ref<engine::Transform> BenchPos;
    engine::Ref<engine::Transform> Shoprackpos;
    engine::Ref<engine::Transform> CarPos;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> Anim;
    // Waiting-timer picture; its first child is the image whose fill shows the time left.
    engine::Ref<engine::GameObject> TimerImg;
    // The food bag carried away (restaurant).
    engine::Ref<engine::GameObject> Bag;
    bool dealstart = true;
    bool isit = false;
    bool timeup = false;
    bool TimeOut = false;
    bool rackposdone = false;
    bool rACKpoS = false;
    // Seconds left on the waiting timer.
    int TIMETOWAIT = WaitSeconds;

    static void Bind(engine::TypeBuilder<PlayerAgentHandler>& t);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Reset();
    void StopTimer();
    void DealDone();
    void Timer();

    engine::Routine TIMMER();

  private:
    void LookUpPlaces();
    void RestaurantStep();
    void ShopStep();
    void Arrive();
    void SitAtBench();
    void WalkTo(const engine::Transform& target);
    void SetSit(bool on);
    void SetMarker(bool on);
    void SetCapsuleTrigger(bool on);
    void SetKinematic();
    void SetTimerFill(float amount);
    // Hands the character back to its vehicle-entry component, which seats it.
    void BackInCar();
    engine::Routine RackPause();
    // The car this customer came in: the root of `CarPos`.
    engine::GameObject* OwnCar() const;

    bool placesLooked_ = false;
    bool missingPlaceLogged_ = false;
};

}  // namespace roadside
