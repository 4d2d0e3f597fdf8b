/*
 * Scales raw 32-bit draws onto ranges; the static calls advance the current world's generator.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Our own mapping, not std::uniform_int_distribution, so results match on every library.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // With min 2 and max 5, a draw of 2^31 gives (2^31 * 3) >> 32 = 1, so the result is 3.
    return min + static_cast<int>((static_cast<uint64_t>(gen_()) * span) >> 32);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    float u = static_cast<float>(gen_()) / 4294967295.0f;
    return min + (max - min) * u;
}

int Random::RangeInt(int min, int max) {
    return World::Current().random().Range(min, max);
}
float Random::RangeFloat(float min, float max) {
    return World::Current().random().Range(min, max);
}

}  // namespace engine
