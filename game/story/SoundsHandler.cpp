#include "game/story/SoundsHandler.h"

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace roadside {

ENGINE_REGISTER(SoundsHandler);

void SoundsHandler::Bind(engine::TypeBuilder<SoundsHandler>& t) {
    t.field("mainSoundSource", &SoundsHandler::mainSoundSource);
    t.field("effectSoundSource", &SoundsHandler::effectSoundSource).required();
    t.field("mainAudioClips", &SoundsHandler::mainAudioClips);
    t.field("soundsDetails", &SoundsHandler::soundsDetails);
    t.field("soundsLoopsAnim", &SoundsHandler::soundsLoopsAnim);
    t.field("soundsAnimations", &SoundsHandler::soundsAnimations);
    t.field("isInAnim", &SoundsHandler::isInAnim);
    t.field("currentGapTime", &SoundsHandler::currentGapTime);

    t.op("playAudio", static_cast<void (SoundsHandler::*)(int)>(&SoundsHandler::playAudio));
    t.op("playAudioOfType", &SoundsHandler::playAudioOfType);
    t.op("playAnimationOfSounds", &SoundsHandler::playAnimationOfSounds);
    t.op("startSoundLoop", &SoundsHandler::startSoundLoop);
    t.op("setRandomAudioClip", &SoundsHandler::setRandomAudioClip);
    t.op("stopAllSounds", &SoundsHandler::stopAllSounds);
}

void SoundsHandler::Awake() {
    Instance = this;
}

void SoundsHandler::PlayEffect(engine::AudioClip* clip) {
    if (!effectSoundSource) return;
    if (effectSoundSource->isPlaying()) effectSoundSource->Stop();
    effectSoundSource->SetClip(clip);
    if (clip) effectSoundSource->Play();
}

void SoundsHandler::playAudio(int index) {
    if (index < 0 || index >= static_cast<int>(soundsDetails.size())) {
        engine::Log::Error(
            fmt::format("SoundsHandler: no sound {} (the table has {})", index, soundsDetails.size()));
        return;
    }
    PlayEffect(soundsDetails[static_cast<size_t>(index)].audioClip);
}

void SoundsHandler::playAudio(Audio_Type audio_Type) {
    PlayEffect(getAudioClipOfType(audio_Type));
}

void SoundsHandler::playAudioOfType(const std::string& typeName) {
    for (const auto& [name, value] : engine::EnumNames<Audio_Type>::values)
        if (name == typeName) {
            playAudio(value);
            return;
        }
    engine::Log::Error("SoundsHandler: no sound kind \"" + typeName + "\"");
}

engine::AudioClip* SoundsHandler::getAudioClipOfType(Audio_Type audio_Type) const {
    for (const SoundsDetails& d : soundsDetails)
        if (d.audio_Type == audio_Type) return d.audioClip;
    return nullptr;
}

void SoundsHandler::playAnimationOfSounds(int index) {
    if (index < 0 || index >= static_cast<int>(soundsAnimations.size())) {
        engine::Log::Error(fmt::format("SoundsHandler: no sound sequence {}", index));
        return;
    }
    if (isInAnim) StopAllRoutines();
    StartRoutine(SoundSequence(soundsAnimations[static_cast<size_t>(index)]));
}

engine::Routine SoundsHandler::SoundSequence(SoundsAnimations sequence) {
    isInAnim = true;
    for (Audio_Type type : sequence.audio_Types) {
        engine::AudioClip* clip = getAudioClipOfType(type);
        PlayEffect(clip);
        float gap = clip ? clip->length() : 0.0f;
        if (sequence.isToAddCommonGap) gap += sequence.commonGap;
        currentGapTime = gap;
        co_await engine::WaitForSeconds(gap);
    }
    isInAnim = false;
}

void SoundsHandler::startSoundLoop(int index) {
    if (index < 0 || index >= static_cast<int>(soundsLoopsAnim.size())) {
        engine::Log::Error(fmt::format("SoundsHandler: no repeated sound {}", index));
        return;
    }
    StartRoutine(SoundRepeat(soundsLoopsAnim[static_cast<size_t>(index)]));
}

engine::Routine SoundsHandler::SoundRepeat(SoundsLoops repeat) {
    engine::AudioClip* clip = getAudioClipOfType(repeat.audioType);
    if (effectSoundSource) effectSoundSource->SetClip(clip);
    const float gap = clip ? clip->length() : 0.0f;
    for (int i = 0; i < repeat.loopTimes; ++i) {
        if (effectSoundSource) effectSoundSource->Play();
        co_await engine::WaitForSeconds(gap);
    }
    engine::Log::Info("End");
}

engine::AudioClip* SoundsHandler::getRandomMainClip() {
    if (mainAudioClips.empty()) return nullptr;
    return mainAudioClips[static_cast<size_t>(Dice().Range(0, static_cast<int>(mainAudioClips.size())))];
}

void SoundsHandler::setRandomAudioClip() {
    if (!mainSoundSource) return;
    mainSoundSource->gameObject().SetActive(true);
    mainSoundSource->SetClip(getRandomMainClip());
    mainSoundSource->Play();
}

engine::Random& SoundsHandler::Dice() {
    if (!dice_) dice_ = std::make_shared<engine::Random>(world().options().seed * 2654435761u + 0x50DDu);
    return *dice_;
}

}  // namespace roadside
