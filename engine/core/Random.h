#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The world's seeded random source, so a run with the same seed plays the same.
class Random {
  public:
    explicit Random(uint32_t seed = 1) : gen_(seed) {}
    void Seed(uint32_t s) { gen_.seed(s); }
    // [min, max) for integers; max itself when max <= min.
    int Range(int min, int max);
    // [min, max] for floats.
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

    // The current world's source.
    static int RangeInt(int min, int max);
    static float RangeFloat(float min, float max);

  private:
    std::mt19937 gen_;
};

}  // namespace engine
