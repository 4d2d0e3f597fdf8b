#pragma once

// Vector maths for the whole engine and game. Conventions: right-handed, +Y up, a transform's
// forward is -Z, right is +X. Euler angles are degrees, applied Z, then X, then Y (roll, pitch,
// yaw), so a yaw alone turns an object about the vertical axis.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

constexpr Vec3 Forward{0, 0, -1};
constexpr Vec3 Right{1, 0, 0};
constexpr Vec3 Up{0, 1, 0};

Quat Euler(const Vec3& degrees);
Vec3 ToEuler(const Quat& q);                   // degrees, each in [0, 360)
float DeltaAngle(float fromDeg, float toDeg);  // shortest signed difference, in (-180, 180]
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);  // degrees

}  // namespace math
}  // namespace engine
