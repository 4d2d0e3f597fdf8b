#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/business/HelpText.h"
#include "game/business/LevelType.h"

namespace roadside {

// One washing level of the catalogue, authored in the scene. The wash uses `WashModel` (the
// body being washed, set when a car arrives) and `WashTexture` (what the water paints on it);
// the help dialog shows `Instructions`.
struct LevelInfo {
    std::string Name;
    engine::Ref<engine::GameObject> ParentObject;
    std::string Objective;
    engine::Ref<engine::Transform> PlayerPOS;
    LevelType Type = LevelType::CarWash;
    engine::Ref<engine::GameObject> WashModel;
    std::string WashTexture;  // image path under assets
    std::vector<HelpText> Instructions;
    int CompleteBtnPercentage = 0;
    int CompletePercentage = 0;
    float OffsetFactor = 0;
    float Time = 0;
    int Reward = 0;

    static void Bind(engine::RecordBuilder<LevelInfo>& r);
};

}  // namespace roadside
