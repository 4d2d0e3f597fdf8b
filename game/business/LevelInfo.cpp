/*
 * Binds the record of one washing level and gives the LevelType values their text names, so that
 * "CarWash", for example, stands for LevelType::CarWash.
 */
#include "game/business/LevelInfo.h"

#include "engine/core/Transform.h"

namespace roadside {

// These names are listed by hand, so a kind added to LevelType needs an entry here as well.
ENGINE_ENUM_NAMES(LevelType, {"WashLion", LevelType::WashLion}, {"GirlStatue", LevelType::GirlStatue},
                  {"BikeWash", LevelType::BikeWash}, {"SlideWash", LevelType::SlideWash},
                  {"CarWash", LevelType::CarWash});

void LevelInfo::Bind(engine::RecordBuilder<LevelInfo>& r) {
    r.field("Name", &LevelInfo::Name);
    r.field("ParentObject", &LevelInfo::ParentObject);
    r.field("Objective", &LevelInfo::Objective);
    r.field("PlayerPOS", &LevelInfo::PlayerPOS);
    r.field("Type", &LevelInfo::Type);
    r.field("WashModel", &LevelInfo::WashModel);
    r.field("WashTexture", &LevelInfo::WashTexture);
    // Each entry is a HelpText record, bound through its own Bind.
    r.field("Instructions", &LevelInfo::Instructions);
    r.field("CompleteBtnPercentage", &LevelInfo::CompleteBtnPercentage);
    r.field("CompletePercentage", &LevelInfo::CompletePercentage);
    r.field("OffsetFactor", &LevelInfo::OffsetFactor);
    r.field("Time", &LevelInfo::Time);
    r.field("Reward", &LevelInfo::Reward);
}

}  // namespace roadside
