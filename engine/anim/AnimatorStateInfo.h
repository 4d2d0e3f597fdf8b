#pragma once

#include <string>

namespace engine {

// What an Animator reports about the state a layer is in.
struct AnimatorStateInfo {
    std::string name;
    int layer = 0;
    // Seconds played / the state's length: 0.5 halfway through the first pass, 2.25 a quarter
    // into the third loop. Keeps growing past 1 when the clip does not loop.
    float normalizedTime = 0;
    float length = 1;  // seconds
    float speed = 1;   // the state's speed times the speed parameter, if any
    bool loop = false;

    bool IsName(const std::string& n) const { return name == n; }
};

}  // namespace engine
