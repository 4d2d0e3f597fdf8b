#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector: Force (newtons, over the step) and Impulse
// (newton-seconds, at once) depend on mass; Acceleration and VelocityChange do not.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
