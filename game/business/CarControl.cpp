/*
 * Reads the two movement axes on each physics step and passes them to the WheelVehicle that Awake
 * found on the same object; without one the step does nothing.
 */
#include "game/business/CarControl.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/WheelVehicle.h"

namespace roadside {

ENGINE_REGISTER(CarControl);

void CarControl::Bind(engine::TypeBuilder<CarControl>& t) {
    t.field("m_Car", &CarControl::m_Car);
}

void CarControl::Awake() {
    m_Car = GetComponent<engine::WheelVehicle>();
}

void CarControl::FixedUpdate() {
    if (!m_Car) return;
    const float h = engine::Input::GetAxis("Horizontal");
    const float v = engine::Input::GetAxis("Vertical");
    // The vertical axis goes in twice, once as throttle and once as foot brake.
    m_Car->Move(h, v, v, 0.0f);
}

}  // namespace roadside
