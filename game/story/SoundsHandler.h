#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/story/Audio_Type.h"
#include "game/story/SoundsAnimations.h"
#include "game/story/SoundsDetails.h"
#include "game/story/SoundsLoops.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace engine {
class Random;
}  // namespace engine

namespace roadside {

// The scene's player of story and object sound effects, asked for by kind rather than by
// clip: single effects, sequences of effects, repeated effects, all on one effect source (a
// new effect cuts the one before), and a random ambient clip on a source of its own.
class SoundsHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<SoundsHandler> Instance;

    engine::Ref<engine::AudioSource> mainSoundSource;
    engine::Ref<engine::AudioSource> effectSoundSource;
    std::vector<engine::AudioClip*> mainAudioClips;
    std::vector<SoundsDetails> soundsDetails;
    std::vector<SoundsLoops> soundsLoopsAnim;
    std::vector<SoundsAnimations> soundsAnimations;
    bool isInAnim = false;
    float currentGapTime = 0;

    static void Bind(engine::TypeBuilder<SoundsHandler>& t);

    void Awake() override;

    // The clip of table row `index`.
    void playAudio(int index);
    void playAudio(Audio_Type audio_Type);
    // The same by the kind's name ("Key_Unlock"), for scene event lists.
    void playAudioOfType(const std::string& typeName);
    engine::AudioClip* getAudioClipOfType(Audio_Type audio_Type) const;
    // Sequence `index`; a sequence already running stops first, with any repetition.
    void playAnimationOfSounds(int index);
    // Repeated effect `index`, alongside whatever else plays.
    void startSoundLoop(int index);
    engine::AudioClip* getRandomMainClip();
    void setRandomAudioClip();
    // Kept for scenes that call it; sounds end by themselves.
    void stopAllSounds() {}

  private:
    void PlayEffect(engine::AudioClip* clip);
    engine::Routine SoundSequence(SoundsAnimations sequence);
    engine::Routine SoundRepeat(SoundsLoops repeat);
    // Its own draws, seeded from the run's seed, so they do not shift the draws of the rest of
    // the station (a customer's amount, a car's colour) from run to run.
    engine::Random& Dice();
    std::shared_ptr<engine::Random> dice_;
};

}  // namespace roadside
