/*
 * Tests a safe's keypad together with the generator that draws its code. The generator stores a
 * four-digit code, opening the screen draws a new one, and submitting compares the typed digits
 * with it and fires the event that opens the lock. Pad wires both components to a real store,
 * sound source and button, so the tests press keys through the handler's methods and read the
 * result from the store, the screen and the lock's counter.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/business/CodeGeneratorHandler.h"
#include "game/business/UserInputHandler.h"
#include "game/story/SoundsHandler.h"

namespace {

using roadside::CodeGeneratorHandler;
using roadside::UserInputHandler;

// The safe's keypad: a screen with the typed digits, an enter key, a show-code key and the
// note; the key sound goes through the scene's sound player; the lock counts its openings.
class Opened : public engine::Component {
  public:
    // Makes Open callable by name. The event in Pad finds it through the strings "Opened" and
    // "Open", so renaming the class or the operation means changing those too.
    static void Bind(engine::TypeBuilder<Opened>& t) { t.op("Open", &Opened::Open); }
    void Open() { ++count; }
    int count = 0;
};
ENGINE_REGISTER(Opened);

struct Pad {
    engine::World world;
    CodeGeneratorHandler* codes = nullptr;
    UserInputHandler* pad = nullptr;
    engine::Button* enter = nullptr;
    engine::GameObject* screen = nullptr;
    engine::GameObject* note = nullptr;
    engine::GameObject* showPinBtn = nullptr;
    engine::AudioSource* effects = nullptr;
    Opened* lock = nullptr;

    Pad() {
        engine::GameObject* sounds = world.CreateGameObject("Sounds");
        effects = sounds->AddComponent<engine::AudioSource>();
        // Keeps the source silent at the start, so isPlaying can only turn true through a key.
        effects->playOnAwake = false;
        auto* player = sounds->AddComponent<roadside::SoundsHandler>();
        player->effectSoundSource = effects;
        // A 0.1 s clip is enough: the sound test runs no frames between a key and its check, so
        // the clip cannot end in between.
        player->soundsDetails = {
            {roadside::Audio_Type::Multi_Media_Btn,
             engine::AudioClip::Generate("test-key", 0.1f, 22050, [](float) { return 0.1f; })}};

        screen = world.CreateGameObject("PinPad");
        note = world.CreateGameObject("CodeNote");
        codes = note->AddComponent<CodeGeneratorHandler>();
        // The note is its own image: the component, its text and the object that gets shown or
        // hidden are one and the same.
        codes->codeImage = note;
        codes->codeText = note->AddComponent<engine::Text>();
        pad = screen->AddComponent<UserInputHandler>();
        pad->inputScreen = screen;
        pad->inputField =
            world.CreateGameObject("Digits", &screen->transform())->AddComponent<engine::InputField>();
        engine::GameObject* enterKey = world.CreateGameObject("Enter", &screen->transform());
        enter = enterKey->AddComponent<engine::Button>();
        pad->submitBtn = enterKey;
        showPinBtn = world.CreateGameObject("ShowPin", &screen->transform());
        pad->showPinBtn = showPinBtn;
        lock = world.CreateGameObject("Safe")->AddComponent<Opened>();
        engine::EventCall open;
        open.target = &lock->gameObject();
        open.component = "Opened";
        open.op = "Open";
        // The lock hangs on the event alone, so its count rises only when the pad accepts a code.
        pad->afterCorrectAns.calls.push_back(open);
        // Closed before the first frame, so every test begins with the pad shut and opens it
        // through setInputScreen.
        screen->SetActive(false);
        // Lets the generator start and draw its first code, which the tests expect to find in the
        // store.
        world.StepFrames(1);
    }
    std::string Stored() { return world.store().GetString("CodeSafe_Lock"); }
    void Type(const std::string& digits) {
        // One call per character, as separate key presses would arrive.
        for (char d : digits) pad->inputData(std::string(1, d));
    }
    std::string Typed() { return pad->inputField->text(); }
};

TEST(CodeGeneratorHandlerTest, CodesAreFourDigitsStoredUnderTheSafesKey) {
    Pad p;
    EXPECT_EQ(CodeGeneratorHandler::KeyOf(roadside::Code_Type::Safe_Lock), "CodeSafe_Lock");
    ASSERT_EQ(p.Stored().size(), 4u) << "drawn when the component starts";
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        p.codes->generateCode();
        const int value = std::stoi(p.Stored());
        // Starting at 1000 rules out leading zeros, so the number and its stored text always have
        // the same four digits.
        EXPECT_GE(value, 1000);
        EXPECT_LE(value, 9999);
        EXPECT_EQ(p.codes->code, p.Stored());
        seen.insert(p.Stored());
    }
    // 500 even draws from 9000 values should give about 486 different ones. 400 leaves wide room
    // for chance yet fails a generator that repeats itself.
    EXPECT_GT(seen.size(), 400u);
    p.codes->showPin(true);
    EXPECT_EQ(p.codes->codeText->text(), "Code : " + p.Stored());
    EXPECT_TRUE(p.note->activeSelf());
}

TEST(UserInputHandlerTest, EnterIsOfferedFromFourCharacters) {
    Pad p;
    p.pad->setInputScreen(true);
    EXPECT_TRUE(p.screen->activeSelf());
    EXPECT_FALSE(p.enter->interactable);
    p.Type("123");
    EXPECT_FALSE(p.enter->interactable);
    p.Type("4");
    EXPECT_TRUE(p.enter->interactable);
    // Enter stays available past four characters; a code that is too long is turned down on
    // submitting, not while typing.
    p.Type("5");
    EXPECT_TRUE(p.enter->interactable);
    // Two deletions take "12345" to "123", back under the limit, so the button has to be switched
    // off again and not only on.
    p.pad->removeLastChar();
    p.pad->removeLastChar();
    EXPECT_EQ(p.Typed(), "123");
    EXPECT_FALSE(p.enter->interactable);
    p.pad->resetData(true);
    EXPECT_EQ(p.Typed(), "");
    p.pad->removeLastChar();  // nothing left to delete
    EXPECT_EQ(p.Typed(), "");
}

TEST(UserInputHandlerTest, OnlyTheCodeOnTheOpenPadsNoteOpensTheLock) {
    Pad p;
    // The code from start-up, read before opening the screen replaces it.
    const std::string before = p.Stored();
    p.pad->setInputScreen(true);
    const std::string code = p.Stored();
    p.pad->showPin();
    EXPECT_EQ(p.codes->codeText->text(), "Code : " + code);
    EXPECT_TRUE(p.note->activeSelf());

    struct Attempt {
        const char* what;
        std::string typed;
    };
    // Picks a value that cannot equal the code: 1000 normally, 1001 if the code happens to be
    // 1000.
    const std::string wrong = code == "1000" ? "1001" : "1000";
    // The second attempt begins with the right four digits, so a match on the start alone would
    // wrongly pass. The third falls back to the wrong code when the new draw repeats the old one.
    for (const Attempt& a :
         {Attempt{"another code", wrong}, Attempt{"the code with a digit more", code + "7"},
          Attempt{"the code before this opening", before == code ? wrong : before}}) {
        SCOPED_TRACE(a.what);
        p.Type(a.typed);
        p.pad->submitAns();
        EXPECT_EQ(p.lock->count, 0);
        EXPECT_EQ(p.Typed(), "") << "a wrong code clears the entry";
        EXPECT_TRUE(p.screen->activeSelf()) << "and keeps the screen open";
    }
    // Typed without a reset, which works only because each refused attempt has emptied the entry.
    p.Type(code);
    p.pad->submitAns();
    EXPECT_EQ(p.lock->count, 1);
    EXPECT_FALSE(p.screen->activeSelf());
    // Reads the button's own flag, so it must have been switched off itself; being hidden with its
    // parent screen would not be enough.
    EXPECT_FALSE(p.showPinBtn->activeSelf());
    EXPECT_NE(p.Stored(), "") << "a fresh code waits for the next opening";
}

TEST(UserInputHandlerTest, ReopeningDrawsANewCodeAndPutsAwayTheOldNote) {
    Pad p;
    p.pad->setInputScreen(true);
    p.pad->showPin();
    const std::string first = p.Stored();
    p.pad->setInputScreen(false);
    p.pad->setInputScreen(true);
    EXPECT_FALSE(p.note->activeSelf()) << "the note showed the code just replaced";
    // Drawing 1000..9999 twice gives the same code now and then; the stored one is what counts.
    p.Type(first);
    p.pad->submitAns();
    // If the second draw repeats the first, the old code is valid again and the lock must open; in
    // every other case it must stay shut.
    EXPECT_EQ(p.lock->count, first == p.Stored() ? 1 : 0);
}

TEST(UserInputHandlerTest, EveryKeyPlaysTheKeypadSound) {
    Pad p;
    p.pad->setInputScreen(true);
    EXPECT_FALSE(p.effects->isPlaying()) << "opening the screen is silent";
    // The last key submits an entry that resetData has just emptied, so even a refused submit has
    // to make the sound.
    const std::function<void()> keys[] = {[&] { p.pad->inputData("5"); }, [&] { p.pad->removeLastChar(); },
                                          [&] { p.pad->resetData(true); }, [&] { p.pad->showPin(); },
                                          [&] { p.pad->submitAns(); }};
    for (const auto& key : keys) {
        // Cuts off the sound of the key before, which would otherwise still be playing and hide a
        // silent key.
        p.effects->Stop();
        key();
        EXPECT_TRUE(p.effects->isPlaying());
    }
    p.effects->Stop();
    // The argument decides the sound: true is a key press, false clears the entry in silence.
    p.pad->resetData(false);
    EXPECT_FALSE(p.effects->isPlaying());
}

}  // namespace
