/*
 * Holds one spoken line as plain data, the speaker's type and the text, with both fields
 * registered by name through Bind.
 */
#pragma once

#include <string>

#include "engine/core/TypeBuilder.h"
#include "game/story/Chats_Person_Type.h"

namespace roadside {

// One line of a conversation.
struct Chats {
    Chats_Person_Type chatPerson = Chats_Person_Type::Player;
    std::string chatText;

    static void Bind(engine::RecordBuilder<Chats>& r) {
        r.field("chatPerson", &Chats::chatPerson);
        r.field("chatText", &Chats::chatText);
    }
};

}  // namespace roadside
