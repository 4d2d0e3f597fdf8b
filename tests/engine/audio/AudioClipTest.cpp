/*
 * Exercises loading, caching, generating and serialising of sound clips through AudioClip's static
 * functions and its field codec. Clips come back as plain pointers that the tests never free, and
 * asking again for the same key is expected to give the same pointer, so identity checks stand in
 * for cache checks. Failures come back as null plus a log line, which LogLines collects while it
 * is in scope. The damaged-file test passes its own Resources over a temporary folder; the others
 * use the default lookup.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/Resources.h"
#include "support/LogLines.h"

namespace {
using roadside::testing::LogLines;

using engine::AudioClip;
namespace fs = std::filesystem;

// The loops flag picks which end check a sound gets: a smooth join for loops, a quiet last sample
// for the rest.
struct Shipped {
    const char* name;
    bool loops;
};
const Shipped kShipped[] = {{"click", false},  {"coins", false},  {"success", false}, {"failure", false},
                            {"typing", false}, {"keypad", false}, {"pump", true},     {"engine", true}};

TEST(AudioClip, ShippedSoundsLoadSmallAndTheLoopsRunOnSeamlessly) {
    engine::World world;
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.name);
        const std::string key = std::string("audio/") + s.name + ".wav";
        AudioClip* clip = AudioClip::Load(key);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), s.name);
        EXPECT_EQ(clip->key(), key);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LT(clip->length(), 1.5f);
        EXPECT_EQ(AudioClip::Load(key), clip) << "loaded once, then cached";
        const auto& pcm = clip->samples();
        int loudest = 0, biggestStep = 0;
        for (size_t i = 0; i < pcm.size(); ++i) {
            // Widening to int before abs matters at the bottom of the range: -32768 becomes 32768,
            // which still fails the clipping check below.
            loudest = std::max(loudest, std::abs(int(pcm[i])));
            // The first sample has no predecessor, so it is skipped. The result is the steepest
            // jump inside the clip.
            if (i) biggestStep = std::max(biggestStep, std::abs(pcm[i] - pcm[i - 1]));
        }
        EXPECT_GT(loudest, 3000) << "audible";
        EXPECT_LT(loudest, 32767) << "not clipped";
        if (s.loops) {
            // The jump from last sample back to first is judged against the clip's own steepest
            // step. If neighbours differ by up to 900, a join of 700 passes and one of 1200 fails.
            EXPECT_LE(std::abs(pcm.back() - pcm.front()), biggestStep) << "no click where the loop joins";
        } else {
            EXPECT_LT(std::abs(int(pcm.back())), 200) << "a one-off sound dies away";
        }
    }
}

TEST(AudioClip, PathsOutsideTheAssetsFolderAreRefused) {
    LogLines log;
    engine::World world;
    // Covers climbing out directly, an absolute path, climbing out from inside a valid folder, an
    // empty key and a backslash separator.
    for (const char* bad :
         {"../CMakeLists.txt", "/etc/passwd", "audio/../../CMakeLists.txt", "", "audio\\click.wav"}) {
        EXPECT_EQ(AudioClip::Load(bad), nullptr) << bad;
    }
    EXPECT_FALSE(log.lines.empty());
    EXPECT_NE(AudioClip::Load("audio/./click.wav"), nullptr) << "a harmless detour still names the file";
    // Both spellings must reach one cache entry; two equal but separate clips would fail this
    // pointer comparison.
    EXPECT_EQ(AudioClip::Load("audio/./click.wav"), AudioClip::Load("audio/click.wav"));
}

TEST(AudioClip, DamagedFilesLogAndGiveNoClip) {
    LogLines log;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("roadside-clips-" + std::to_string(::getpid()));
    fs::create_directories(dir / "audio");
    std::ofstream(dir / "audio/garbage.wav") << "RIFF this is not a wave file at all";
    std::ofstream(dir / "audio/empty.wav");
    engine::Resources res(dir.string());
    for (const char* name : {"audio/garbage.wav", "audio/empty.wav", "audio/absent.wav"}) {
        // Cleared per name, so the count of one below belongs to this file alone.
        log.lines.clear();
        EXPECT_EQ(AudioClip::Load(res, name), nullptr) << name;
        ASSERT_EQ(log.lines.size(), 1u) << name;
        EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
        // The second attempt must fail without logging again, so a failed load has to be
        // remembered too.
        EXPECT_EQ(AudioClip::Load(res, name), nullptr);
        EXPECT_EQ(log.lines.size(), 1u) << "reported once";
    }
    fs::remove_all(dir);
}

TEST(AudioClip, GeneratedClipsAreNamedByKeyAndOutliveTheirReplacement) {
    AudioClip* first =
        AudioClip::Generate("tick", 0.25f, 8000, [](float t) { return t < 0.01f ? 1.0f : 0.0f; });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->key(), "generated:tick");
    // 0.25 s at 8000 frames per second is 2000 frames. The generator returns 1.0 at t = 0, which
    // becomes the top 16-bit value, 32767.
    EXPECT_EQ(first->frames(), 2000);
    EXPECT_FLOAT_EQ(first->length(), 0.25f);
    EXPECT_EQ(first->samples()[0], 32767);
    EXPECT_EQ(AudioClip::Load("generated:tick"), first);
    // Reusing the name moves the key to the new clip, while pointers to the old one must stay
    // valid.
    AudioClip* second = AudioClip::Generate("tick", 0.5f, 8000, nullptr);
    EXPECT_EQ(AudioClip::Load("generated:tick"), second);
    EXPECT_EQ(first->frames(), 2000) << "the first clip is still there for whoever holds it";

    LogLines log;
    // Three samples over two channels would be one and a half frames, so no clip is made.
    EXPECT_EQ(AudioClip::Create("odd", std::vector<int16_t>(3), 2, 22050), nullptr) << "half a stereo frame";
    EXPECT_EQ(AudioClip::Create("none", {}, 1, 0), nullptr);
    EXPECT_EQ(AudioClip::Load("generated:never-made"), nullptr);
}

TEST(AudioClip, ClipFieldsReadKeysAndMissingSoundsAreNoLoadError) {
    LogLines log;
    engine::World world;
    engine::LoadContext ctx;
    AudioClip* clip = nullptr;
    engine::FieldCodec<AudioClip*>::Read(clip, "audio/success.wav", ctx, "successfulEventSound");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "success");
    engine::SaveContext save;
    EXPECT_EQ(engine::FieldCodec<AudioClip*>::Write(clip, save), "audio/success.wav");

    engine::FieldCodec<AudioClip*>::Read(clip, "audio/not-shipped.wav", ctx, "buttonClickSound");
    // The clip pointer still held the success sound, so null here shows that a missing file
    // overwrites the field instead of leaving the old value.
    EXPECT_EQ(clip, nullptr);
    EXPECT_FALSE(ctx.HasErrors()) << "a scene still loads without its sounds";
    // A number is the wrong type for a clip key, and that does count as a load error. It has to
    // come last because ctx keeps its errors.
    engine::FieldCodec<AudioClip*>::Read(clip, 12, ctx, "buttonClickSound");
    EXPECT_TRUE(ctx.HasErrors());
}

}  // namespace
