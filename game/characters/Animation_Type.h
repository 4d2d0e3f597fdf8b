#pragma once

namespace roadside {

// A step of a scripted animation, written into the controller's integer parameter; the
// controller's transitions pick the clips from it.
enum class Animation_Type { None = 0, Walking = 1 };

}  // namespace roadside
