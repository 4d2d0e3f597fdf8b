#include "game/story/SoundsDetails.h"

#include "engine/audio/AudioClip.h"

namespace roadside {

ENGINE_ENUM_NAMES(Audio_Type, {"None", Audio_Type::None}, {"Typing", Audio_Type::Typing},
                  {"Scream", Audio_Type::Scream}, {"DoorCloseSound", Audio_Type::DoorCloseSound},
                  {"DoorOpenSound", Audio_Type::DoorOpenSound}, {"Hammer_Break", Audio_Type::Hammer_Break},
                  {"Pick_Up", Audio_Type::Pick_Up}, {"Multi_Media_Btn", Audio_Type::Multi_Media_Btn},
                  {"Flashlight_Click", Audio_Type::Flashlight_Click}, {"Key_Unlock", Audio_Type::Key_Unlock},
                  {"Freezing", Audio_Type::Freezing});

void SoundsDetails::Bind(engine::RecordBuilder<SoundsDetails>& r) {
    r.field("audio_Type", &SoundsDetails::audio_Type);
    r.field("audioClip", &SoundsDetails::audioClip);
}

}  // namespace roadside
