/*
 * Converts between Euler degrees and quaternions, and steps or blends values towards a target.
 * ToEuler extracts angles in the same Y, X, Z order that Euler multiplies them, so the two must
 * change together.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace engine::math {

Quat Euler(const Vec3& d) {
    Vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, Up) * glm::angleAxis(r.x, Right) * glm::angleAxis(r.z, Vec3(0, 0, 1));
}

Vec3 ToEuler(const Quat& q) {
    float y, x, z;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    Vec3 d = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        d[i] = std::fmod(d[i], 360.0f);
        if (d[i] < 0) d[i] += 360.0f;
        // Rounding can leave a tiny negative angle just under 360; snapping it to 0 keeps the
        // range half-open.
        if (d[i] >= 359.9995f) d[i] = 0;
    }
    return d;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10, fmod gives -340 and the second correction makes it 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float MoveTowards(float c, float t, float m) {
    if (std::fabs(t - c) <= m) return t;
    return c + (t > c ? m : -m);
}

Vec3 MoveTowards(const Vec3& c, const Vec3& t, float m) {
    Vec3 d = t - c;
    float len = glm::length(d);
    if (len <= m || len == 0.0f) return t;
    return c + d / len * m;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = glm::normalize(forward);
    // An up parallel to forward gives no sideways axis, so +Z stands in.
    Vec3 u = std::fabs(glm::dot(f, glm::normalize(up))) > 0.9999f ? Vec3(0, 0, 1) : up;
    // glm's quatLookAt looks down -Z, which is our forward.
    return glm::quatLookAt(f, u);
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence fabs; the cap stops rounding from making acos return
    // NaN.
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= maxDegrees || angle == 0.0f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace engine::math
