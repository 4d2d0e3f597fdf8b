#pragma once

namespace roadside {

// Who speaks a conversation line; each speaker has its own speech-box picture.
enum class Chats_Person_Type { Player = 0, Girl = 1, Boy = 2 };

}  // namespace roadside
