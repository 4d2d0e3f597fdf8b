#pragma once

#include <string>

#include "engine/core/TypeBuilder.h"
#include "game/story/Chats_Person_Type.h"

namespace roadside {

// The speech-box picture of one speaker.
struct ChatPersonDetails {
    Chats_Person_Type chats_Person_Type = Chats_Person_Type::Player;
    std::string chatBoxImage;  // sprite path, as an Image takes it

    static void Bind(engine::RecordBuilder<ChatPersonDetails>& r) {
        r.field("chats_Person_Type", &ChatPersonDetails::chats_Person_Type);
        r.field("chatBoxImage", &ChatPersonDetails::chatBoxImage);
    }
};

}  // namespace roadside
