/*
 * Writes small scene and prefab files into a temporary assets folder and loads them through a
 * World's scene manager. The cases cover a full load with references and events, refusal of bad
 * files, replacing one scene by another, and a load spread over frames. The Pump component gives
 * the loader a plain value, object references, an event list and a callable operation to fill in.
 * Every world is created after its files are written and reads them through Options.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/EventList.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Bind ties the names used in the JSON to members and methods, so a renamed entry there must also
// be renamed in the scene texts below.
class Pump : public engine::Component {
public:
    int litres = 0;
    engine::Ref<engine::GameObject> nozzle;
    engine::Ref<engine::GameObject> carTemplate;
    engine::EventList onFull;
    int fills = 0;
    // Stays -1 until some Awake runs, then becomes 1 if nozzle was already set and 0 if not. It is
    // static, so its value outlives the component and the world.
    static inline int awakeSawNozzle = -1;
    void Awake() override { awakeSawNozzle = nozzle ? 1 : 0; }
    void Fill(int n) { fills += n; }
    static void Bind(engine::TypeBuilder<Pump>& t) {
        t.field("litres", &Pump::litres);
        // A scene that leaves nozzle out is refused, with an error naming "Pump.nozzle"; the other
        // fields may be missing.
        t.field("nozzle", &Pump::nozzle).required();
        t.field("carTemplate", &Pump::carTemplate);
        t.field("onFull", &Pump::onFull);
        t.op("Fill", &Pump::Fill);
    }
};
ENGINE_REGISTER(Pump);

class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs that happen side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("roadside-scene-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "prefabs");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before any load starts.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    engine::WorldOptions Options() {
        engine::WorldOptions o;
        o.assetsDir = dir.string();
        return o;
    }
    fs::path dir;
};

TEST_F(SceneFiles, LoadsObjectsResolvesReferencesBeforeAwakeAndWiresEventLists) {
    Write("prefabs/Car.json", R"({"name": "Car", "tag": "Car", "children": [{"name": "Driver"}]})");
    // The nozzle reference is a path to a child that appears later in the text, so it can't be
    // resolved while reading straight through. ParkedCar overrides only the name and position of
    // its prefab.
    Write("scenes/Station.json", R"({"objects": [
        {"name": "Pump", "position": [1, 0, 2], "components": [
            {"type": "Pump", "litres": 75, "nozzle": {"ref": "Pump/Nozzle"},
             "carTemplate": {"prefab": "prefabs/Car.json"},
             "onFull": [{"target": "Pump", "component": "Pump", "op": "Fill", "arg": 5}]}],
         "children": [{"name": "Nozzle"}]},
        {"prefab": "prefabs/Car.json", "name": "ParkedCar", "position": [5, 0, 0]}
    ]})");
    engine::World world(Options());
    ASSERT_TRUE(world.sceneManager().LoadNow("Station")) << world.sceneManager().lastError();
    EXPECT_EQ(world.sceneManager().ActiveSceneName(), "Station");
    auto* pump = world.FindObjectOfType<Pump>();
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(pump->litres, 75);
    EXPECT_EQ(Pump::awakeSawNozzle, 1) << "references are set before Awake";
    EXPECT_EQ(pump->nozzle->name, "Nozzle");
    ASSERT_TRUE(pump->carTemplate);
    EXPECT_FALSE(pump->carTemplate->activeInHierarchy()) << "prefab templates never run";
    // The copy must be active although its template is not, and must bring the template's children
    // along.
    engine::GameObject* car = world.Instantiate(*pump->carTemplate);
    EXPECT_TRUE(car->activeInHierarchy());
    EXPECT_NE(car->transform().Find("Driver"), nullptr);
    // The scene entry gives no tag, so "Car" can come only from the prefab.
    EXPECT_EQ(world.Find("ParkedCar")->tag, "Car");
    // The event entry names the Fill operation with the argument 5, so one Invoke takes fills from
    // 0 to 5.
    pump->onFull.Invoke();
    EXPECT_EQ(pump->fills, 5);
}

TEST_F(SceneFiles, BadFilesAreRefusedWithTheFileObjectAndItemNamed) {
    // Each scene holds one fault: an unknown type, an unknown field, a missing required field, a
    // dangling reference, an unknown operation and text cut off midway. The last has no item to
    // name, so it looks only for "Bad", the start of the file name.
    struct Case {
        const char* scene;
        const char* mentions;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})", "NoSuchType"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pump", "nozzle": {"ref": "A"}, "gallons": 3}]}]})",
         "gallons"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pump"}]}]})", "Pump.nozzle"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pump", "nozzle": {"ref": "Nowhere"}}]}]})",
         "Nowhere"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pump", "nozzle": {"ref": "A"},
            "onFull": [{"target": "A", "component": "Pump", "op": "Explode"}]}]}]})", "Explode"},
        {R"({"objects": [ {"name": "A", )", "Bad"},
    };
    int n = 0;
    for (auto& c : cases) {
        std::string name = "Bad" + std::to_string(n++);
        Write("scenes/" + name + ".json", c.scene);
        // A new world for each case keeps the error text and any objects of one case from reaching
        // the next.
        engine::World world(Options());
        EXPECT_FALSE(world.sceneManager().LoadNow(name)) << c.scene;
        const std::string& err = world.sceneManager().lastError();
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        EXPECT_NE(err.find(name), std::string::npos) << "the file is named: " << err;
        EXPECT_EQ(world.FindObjectOfType<Pump>(true), nullptr) << "nothing of a refused file stays";
    }
}

TEST_F(SceneFiles, SingleLoadReplacesTheSceneButKeepsPersistentObjects) {
    Write("scenes/One.json", R"({"objects": [{"name": "Keeper"}, {"name": "OnlyInOne"}]})");
    Write("scenes/Two.json", R"({"objects": [{"name": "OnlyInTwo"}]})");
    engine::World world(Options());
    ASSERT_TRUE(world.sceneManager().LoadNow("One"));
    // Without this call Keeper would go away with scene One, as OnlyInOne does.
    world.DontDestroyOnLoad(world.Find("Keeper"));
    ASSERT_TRUE(world.sceneManager().LoadScene("Two"));
    // LoadScene only requests the change here; the test runs a frame before it looks for the new
    // scene. A scene without a file, like "Three", is refused by the call itself.
    world.StepFrames(1);
    EXPECT_EQ(world.sceneManager().ActiveSceneName(), "Two");
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_EQ(world.Find("OnlyInOne"), nullptr);
    EXPECT_NE(world.Find("OnlyInTwo"), nullptr);
    EXPECT_FALSE(world.sceneManager().LoadScene("Three"));
}

TEST_F(SceneFiles, BackgroundLoadReportsProgressOverSeveralFrames) {
    Write("scenes/One.json", R"({"objects": [{"name": "A"}]})");
    Write("scenes/Big.json", R"({"objects": [{"name": "B"}]})");
    engine::World world(Options());
    ASSERT_TRUE(world.sceneManager().LoadNow("One"));
    auto op = world.sceneManager().LoadSceneAsync("Big");
    std::vector<float> seen;
    // The limit of 60 frames turns a load that never finishes into a failure instead of a hang.
    // Progress is noted after each frame, so the last entry is the value at completion.
    for (int i = 0; i < 60 && !op->isDone; ++i) {
        world.StepFrames(1);
        seen.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_GE(seen.size(), 3u);
    // Equal neighbours pass, so progress may pause but must not go back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(world.sceneManager().ActiveSceneName(), "Big");
}

}  // namespace
