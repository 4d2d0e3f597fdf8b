#pragma once

#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/TypeBuilder.h"
#include "game/story/Chats.h"
#include "game/story/Chats_Person_Type.h"

namespace roadside {

// One conversation: the two speakers, their lines in speaking order, and what happens once
// the last line has been said (usually the next story step).
struct ChatingManager {
    Chats_Person_Type firstPersonType = Chats_Person_Type::Player;
    Chats_Person_Type secondPersonType = Chats_Person_Type::Girl;
    std::vector<Chats> chats;
    engine::EventList onChatCompletion;

    static void Bind(engine::RecordBuilder<ChatingManager>& r) {
        r.field("firstPersonType", &ChatingManager::firstPersonType);
        r.field("secondPersonType", &ChatingManager::secondPersonType);
        r.field("chats", &ChatingManager::chats);
        r.field("onChatCompletion", &ChatingManager::onChatCompletion);
    }
};

}  // namespace roadside
