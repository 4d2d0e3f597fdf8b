/*
 * Runs a WindowRunner on SDL's offscreen driver, feeds it made-up SDL events, window changes and a
 * virtual controller, and checks what arrives in the World: keys, clicks, volume, view angle and
 * screen size. Pushed events wait in SDL's queue until DrawFrame handles them and steps the world,
 * so a press and its release are given a frame each. A settings.json has to be in the directory
 * before the runner opens to take effect. Where no GL context can be had, the tests that draw are
 * skipped.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/WindowRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenGl.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// What the game sees of the input during a frame (edges and overrides end with the frame).
class InputProbe : public engine::Component {
  public:
    // Overwritten in each Update, so these show the latest frame.
    float horizontal = 0, vertical = 0;
    // Latches: the edge lasts one frame, and the test looks only after that frame is over.
    bool backWentDown = false;
    void Update() override {
        engine::Input& in = world().input();
        horizontal = in.Axis("Horizontal");
        vertical = in.Axis("Vertical");
        backWentDown = backWentDown || in.BackWentDown();
    }
};

// SDL's offscreen video driver draws with software GL and needs no X server; asked for by
// name it counts as a display.
class WindowRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set again for each test, since the test without a display removes it from the
        // environment that all tests of the process share.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        dir = fs::temp_directory_path() / ("roadside-window-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns null when the window or its GL context cannot be made; callers then skip. The runner
    // reads its settings from the test's own directory, so a test can prepare the file first.
    std::unique_ptr<WindowRunner> Open(int frames = 0) {
        WindowOptions o;
        o.frames = frames;
        o.configDir = dir.string();
        auto r = std::make_unique<WindowRunner>(world, o);
        if (!r->Open()) return nullptr;
        rendertest::PinSoftwareRasteriser();
        return r;
    }
    // Places a button by its upper left corner in window pixels, y counted downward. The listener
    // keeps the clicks pointer, so the counter must stay alive while frames can still deliver
    // clicks.
    engine::Button* AddButton(float x, float y, float w, float h, int* clicks) {
        auto* canvas = world.CreateGameObject("HUD")->AddComponent<engine::Canvas>();
        engine::GameObject* go = world.CreateGameObject("Pay", &canvas->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Anchors and pivot sit at the parent's upper left corner, which is (0, 1) because the
        // interface's y axis points up.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
        // The sign flips for the same reason: y = 100 becomes -100, and a height of 80 then covers
        // window rows 100 to 180.
        rt->anchoredPosition = {x, -y};
        rt->sizeDelta = {w, h};
        go->AddComponent<engine::Image>();
        auto* b = go->AddComponent<engine::Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // SDL copies the event into its queue, so the address of a parameter is enough.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Fills in the scancode and leaves the keycode at 0, so whatever handles the event has to go
    // by the physical key.
    static void KeyEvent(Uint32 type, SDL_Scancode sc, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        Push(e);
    }

    // Belongs to the fixture and so outlives the runner, which is a local of the test body and
    // works on this world.
    engine::World world;
    fs::path dir;
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave the helper and let the test run on with a null runner.
#define OPEN_OR_SKIP(runner, ...)    \
    auto runner = Open(__VA_ARGS__); \
    if (!runner) GTEST_SKIP() << "no GL through SDL's offscreen driver"

TEST_F(WindowRunnerTest, AClickInTheWindowReachesTheButtonUnderIt) {
    int clicks = 0;
    AddButton(100, 100, 200, 80, &clicks);
    OPEN_OR_SKIP(runner);
    EXPECT_EQ(WindowRunner::Active(), runner.get());
    // The button covers x 100 to 300 and y 100 to 180, so this point is inside and x = 600 further
    // down is well outside.
    Mouse(SDL_MOUSEBUTTONDOWN, 150, 130);
    runner->DrawFrame();
    Mouse(SDL_MOUSEBUTTONUP, 150, 130);
    runner->DrawFrame();
    EXPECT_EQ(clicks, 1);
    // Beside the button nothing is clicked.
    Mouse(SDL_MOUSEBUTTONDOWN, 600, 130);
    runner->DrawFrame();
    Mouse(SDL_MOUSEBUTTONUP, 600, 130);
    runner->DrawFrame();
    EXPECT_EQ(clicks, 1);
    // The same place through the script runner's path hits the same button.
    EXPECT_TRUE(world.events().ClickAt({150, 130}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(WindowRunnerTest, AFingerTapIsAClickAtItsPlace) {
    int clicks = 0;
    AddButton(0, 0, 640, 360, &clicks);  // the upper left quarter of 1280 x 720
    OPEN_OR_SKIP(runner);
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    // The same id in the down and up events makes them one touch.
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window: 0.25 of 1280 x 720 is (320, 180),
    // inside the 640 x 360 button.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    Push(e);
    runner->DrawFrame();
    EXPECT_EQ(world.input().touchCount(), 1);
    e.type = SDL_FINGERUP;
    Push(e);
    runner->DrawFrame();
    EXPECT_EQ(clicks, 1);
    e.type = SDL_FINGERDOWN;
    // 0.75 of 1280 is 960, to the right of the button's edge at 640, so the count must stay at 1.
    e.tfinger.x = 0.75f;
    Push(e);
    runner->DrawFrame();
    e.type = SDL_FINGERUP;
    Push(e);
    runner->DrawFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowRunnerTest, AReboundActionMovesItsKey) {
    // The scancode is streamed as a plain number, which is the form the settings file uses.
    std::ofstream(dir / "settings.json") << R"({"keyBindings": {"moveForward": )" << SDL_SCANCODE_I << "}}";
    OPEN_OR_SKIP(runner);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_I);
    runner->DrawFrame();
    EXPECT_TRUE(world.input().KeyHeld(engine::Key::W));
    KeyEvent(SDL_KEYUP, SDL_SCANCODE_I);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
    runner->DrawFrame();
    EXPECT_FALSE(world.input().KeyHeld(engine::Key::W));
    // Keys no action took keep their own meaning.
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_E);
    runner->DrawFrame();
    EXPECT_TRUE(world.input().KeyHeld(engine::Key::E));
}

TEST_F(WindowRunnerTest, EscapeIsTheBackKey) {
    auto* probe = world.CreateGameObject("Probe")->AddComponent<InputProbe>();
    OPEN_OR_SKIP(runner);
    runner->DrawFrame();
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    runner->DrawFrame();
    EXPECT_TRUE(probe->backWentDown);
}

TEST_F(WindowRunnerTest, LosingFocusLetsGoOfKeysAndSilencesUntilFocusReturns) {
    OPEN_OR_SKIP(runner);
    // A volume other than 1 shows that the return of focus restores what was set before and not
    // simply full volume.
    world.audio().SetMasterVolume(0.8f);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
    runner->DrawFrame();
    ASSERT_TRUE(world.input().KeyHeld(engine::Key::W));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
    // No key-up event is sent, so the release has to come from the loss of focus alone.
    runner->DrawFrame();
    // The key went up in another window; here it must not stay held down.
    EXPECT_FALSE(world.input().KeyHeld(engine::Key::W));
    EXPECT_EQ(world.audio().masterVolume(), 0.0f);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(e);
    runner->DrawFrame();
    EXPECT_FLOAT_EQ(world.audio().masterVolume(), 0.8f);
}

TEST_F(WindowRunnerTest, FullscreenKeysAreTheWindowsAndNotTheGames) {
    OPEN_OR_SKIP(runner);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
    runner->DrawFrame();
    // The Enter of Alt+Enter is used up by the window; passed on, it would also act inside the
    // game.
    EXPECT_FALSE(world.input().KeyHeld(engine::Key::Enter));
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11);
    runner->DrawFrame();
    EXPECT_FALSE(world.input().KeyHeld(engine::Key::F11));
}

// The interface is laid out for, and hit-tested at, the size the window has after each
// change: into fullscreen, a resize by the player, and back.
TEST_F(WindowRunnerTest, TheInterfaceFollowsTheWindowThroughFullscreenAndResizes) {
    // A button in the top right corner of a canvas scaled from 1280 x 720.
    auto* canvas = world.CreateGameObject("HUD")->AddComponent<engine::Canvas>();
    canvas->gameObject().AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    engine::GameObject* go = world.CreateGameObject("Corner", &canvas->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    // Hung from the upper right corner, the button moves whenever the width changes, so a stale
    // layout shows up at once.
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {100, 100};
    go->AddComponent<engine::Image>();
    int clicks = 0;
    go->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
    OPEN_OR_SKIP(runner);
    auto clickNearTopRight = [&] {
        // The width is read at each call, so the click follows the window. At 1600 pixels it lands
        // on x = 1590, which a layout still made for 1280 would miss.
        const int x = engine::Screen::width() - 10, y = 10;
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        runner->DrawFrame();
        Mouse(SDL_MOUSEBUTTONUP, x, y);
        runner->DrawFrame();
    };
    runner->DrawFrame();
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);

    SDL_Rect display{};
    // The size of the display is up to the driver, so it is asked for and not assumed.
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    runner->settings().fullscreen = true;
    // Writing the field is not the whole change: ApplySettings carries it to the window, and a
    // frame is drawn before the new size is read.
    runner->ApplySettings();
    runner->DrawFrame();
    EXPECT_EQ(engine::Screen::width(), display.w);
    EXPECT_EQ(engine::Screen::height(), display.h);
    EXPECT_NEAR(rt->ScreenRect().xMax(), static_cast<float>(display.w), 0.5f) << "the corner is the screen's";
    clickNearTopRight();
    EXPECT_EQ(clicks, 1);

    runner->settings().fullscreen = false;
    runner->ApplySettings();
    runner->DrawFrame();
    // Leaving fullscreen has to bring back the earlier window size.
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    clickNearTopRight();
    EXPECT_EQ(clicks, 2);

    // The player drags the window larger.
    SDL_Window* sdl = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdl, nullptr);
    // 1600 x 900 is 1.25 times 1280 x 720 both ways, so the 100 unit button covers 125 pixels and
    // a click 10 pixels from the corner still hits it.
    SDL_SetWindowSize(sdl, 1600, 900);
    runner->DrawFrame();
    EXPECT_EQ(engine::Screen::width(), 1600);
    EXPECT_EQ(engine::Screen::height(), 900);
    EXPECT_NEAR(rt->ScreenRect().xMax(), 1600.0f, 0.5f);
    clickNearTopRight();
    EXPECT_EQ(clicks, 3);
}

TEST_F(WindowRunnerTest, RunStepsTheGivenFramesAndWritesTheScreenshot) {
    auto* cam = world.CreateGameObject("Cam")->AddComponent<engine::Camera>();
    // The camera looks along -Z, so from z = 5 it faces the box at the origin.
    cam->transform().SetPosition({0, 0, 5});
    cam->backgroundColor = engine::Color(0, 0, 1);
    auto* box = world.CreateGameObject("Box")->AddComponent<engine::MeshRenderer>();
    box->color = engine::Color(1, 0, 0);
    // Without lighting the box keeps its pure red, which allows tight limits on the pixels.
    box->unlit = true;
    WindowOptions o;
    o.frames = 5;
    o.screenshot = (dir / "shot.png").string();
    o.configDir = dir.string();
    WindowRunner runner(world, o);
    if (!runner.Open()) GTEST_SKIP() << "no GL through SDL's offscreen driver";
    rendertest::PinSoftwareRasteriser();
    // Here Run has the loop, where the other tests step frame by frame, and it must end by itself
    // after the five frames.
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(world.time().frames(), 5);
    std::ifstream in(dir / "shot.png", std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    // Decoding the bytes from disk proves that the file is a complete image and not merely
    // present.
    auto shot = engine::Texture::Decode(bytes.data(), bytes.size(), &error);
    ASSERT_NE(shot, nullptr) << error;
    EXPECT_EQ(shot->width(), 1280);
    // The middle shows the box. The corner is background whether rows are counted from the top or
    // the bottom.
    engine::Color mid = shot->GetPixel(640, 360), corner = shot->GetPixel(5, 5);
    EXPECT_GT(mid.r, 0.9f);
    EXPECT_LT(mid.b, 0.1f);
    EXPECT_GT(corner.b, 0.9f);
}

TEST_F(WindowRunnerTest, MouseSensitivityAndViewAngleComeFromTheSettings) {
    std::ofstream(dir / "settings.json") << R"({"mouseSensitivity": 2.5, "fieldOfView": 80})";
    OPEN_OR_SKIP(runner);
    // The setting multiplies the engine's default; it is not a sensitivity in itself.
    EXPECT_FLOAT_EQ(world.input().mouseSensitivity(), engine::Input::kDefaultMouseSensitivity * 2.5f);
    EXPECT_EQ(engine::Camera::PlayerFieldOfView(), 80);
    runner.reset();
    // The angle is static and shared by all cameras in the process, so 80 would leak into later
    // tests.
    engine::Camera::SetPlayerFieldOfView(0);
}

TEST_F(WindowRunnerTest, WithoutADisplayOpenSaysSoOnOneLine) {
    unsetenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    // Copied, because the pointer from getenv may not survive the unsetenv that follows.
    std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    WindowRunner runner(world, {});
    ::testing::internal::CaptureStderr();
    const bool opened = runner.Open();
    std::string err = ::testing::internal::GetCapturedStderr();
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    // A runner that failed to open must not remain registered as the active one.
    EXPECT_EQ(WindowRunner::Active(), nullptr);
}

TEST_F(WindowRunnerTest, AControllerPluggedInDrivesTheAxesAndItsAButtonClicks) {
    int clicks = 0;
    AddButton(540, 260, 200, 200, &clicks);  // under the middle of the screen
    auto* probe = world.CreateGameObject("Probe")->AddComponent<InputProbe>();
    // A hidden test window never has the keyboard focus, without which SDL drops stick input.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    OPEN_OR_SKIP(runner);
    // Returns a device index, which the detach at the end needs as well.
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
    runner->DrawFrame();  // the device-added event opens it
    // A handle of the test's own, used to move the sticks and buttons from the device's side.
    SDL_Joystick* js = SDL_JoystickOpen(device);
    ASSERT_NE(js, nullptr);
    // SDL's axis range is uneven, -32768 to 32767, and both ends are expected to come out as
    // exactly 1.
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    // SDL turns virtual stick changes into events when it next polls the joysticks, so the value
    // can reach the probe a frame late.
    runner->DrawFrame();
    runner->DrawFrame();
    EXPECT_FLOAT_EQ(probe->horizontal, 1.0f);
    EXPECT_FLOAT_EQ(probe->vertical, 1.0f);  // stick pushed away: forward
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    // The A button clicks where the pointer is. (640, 360) lies inside the button's x 540 to 740
    // and y 260 to 460.
    move.motion.x = 640;
    move.motion.y = 360;
    Push(move);
    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 1);
    runner->DrawFrame();
    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 0);
    runner->DrawFrame();
    runner->DrawFrame();
    EXPECT_EQ(clicks, 1);
    SDL_JoystickClose(js);
    SDL_JoystickDetachVirtual(device);
}

}  // namespace
}  // namespace app
