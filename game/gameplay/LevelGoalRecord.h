#pragma once

#include <string>

#include "engine/core/TypeBuilder.h"

namespace roadside {

// The goal of one career level, tuned in the scene: what to reach, how much of it, and the
// minutes the shift's countdown gives. `objective` is the text of the objective screen.
struct LevelGoalRecord {
    enum class Kind {
        ServeCars = 0,  // fuel customers served during the shift
        EarnCoins = 1,  // coins gained during the shift (after what was spent)
        ReachRp = 2,    // the RP score reaching the target
    };

    Kind kind = Kind::ServeCars;
    int target = 1;
    float minutes = 5;
    std::string objective;

    static void Bind(engine::RecordBuilder<LevelGoalRecord>& r);
};

}  // namespace roadside
