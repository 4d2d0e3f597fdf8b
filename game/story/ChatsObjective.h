#pragma once

#include <string>

#include "engine/core/TypeBuilder.h"

namespace roadside {

// One caption line and how long it stays once fully typed.
struct ChatsObjective {
    float disablingTime = 2;  // seconds of game time
    std::string chat;

    static void Bind(engine::RecordBuilder<ChatsObjective>& r) {
        r.field("disablingTime", &ChatsObjective::disablingTime);
        r.field("chat", &ChatsObjective::chat);
    }
};

}  // namespace roadside
