#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Collider;
}  // namespace engine

namespace roadside {

// A customer car's service state: whether its deal is done, whether it has been taken in at the
// pump, its waiting timer (once the first task is done) and its end of the road. It sits on the
// car's root object, the object of the collider tagged "Car".
class CarTimer : public engine::Component {
  public:
    // Taken at creation only when none is set yet; nothing reads it.
    static inline engine::Ref<CarTimer> instance;

    static constexpr float DefaultWait = 90.0f;

    // The timer display above the car and its fill (remaining / total).
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> FillBar;
    // Remaining waiting time and the time granted at arrival, in seconds.
    float time = DefaultWait;
    float totaltime = DefaultWait;
    // The driver character, carrying the vehicle-entry component.
    engine::Ref<engine::GameObject> driver;
    // The nozzle seen in the car's filler while the gauge runs.
    engine::Ref<engine::GameObject> PetrolFiller;
    // Hidden when the filling completes.
    engine::Ref<engine::GameObject> BoxColider;
    // The service is over (filled or left unserved): no fill button, never taken in again.
    bool DealDone = false;
    // Taken in at the pump once already.
    bool GasStationStop = false;
    // The open filler neck (hidden at start) and the closed cap.
    engine::Ref<engine::GameObject> GasGap;
    engine::Ref<engine::GameObject> GasCap;

    static void Bind(engine::TypeBuilder<CarTimer>& t);

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Grants the full waiting time and starts the countdown.
    void timer();
    // The driver gets out.
    void CheckCar();
    // Stops the countdown, hides the display and the aimed filler target.
    void stoptimer();
    // Goes on counting down the time that is left (after a filling was abandoned).
    void resumewaiting();
    // Cap on (true) or off with the filler neck shown (false).
    void manageGasCap(bool status);

    engine::Routine timerwait();

  private:
    void SetFill(float amount);
};

}  // namespace roadside
