/*
 * Gives the goal kinds their text names and binds the record's fields by name; the defaults in the
 * struct are one served car in five minutes.
 */
#include "game/gameplay/LevelGoalRecord.h"

namespace roadside {

ENGINE_ENUM_NAMES(LevelGoalRecord::Kind, {"ServeCars", LevelGoalRecord::Kind::ServeCars},
                  {"EarnCoins", LevelGoalRecord::Kind::EarnCoins},
                  {"ReachRp", LevelGoalRecord::Kind::ReachRp});

void LevelGoalRecord::Bind(engine::RecordBuilder<LevelGoalRecord>& r) {
    r.field("kind", &LevelGoalRecord::kind);
    r.field("target", &LevelGoalRecord::target);
    r.field("minutes", &LevelGoalRecord::minutes);
    r.field("objective", &LevelGoalRecord::objective);
}

}  // namespace roadside
