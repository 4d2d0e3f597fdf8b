/*
 * Writes small scene and prefab files into a temporary assets folder, loads them through a World's
 * SceneManager, and checks either the objects that appear or the text in lastError. The files come
 * first, then a World whose options point at the folder, then the load. Pump is the component the
 * files fill in; its number, references, event list and callable operation exercise the different
 * ways a JSON value reaches an object. For refused files the tests also check that no Pump is left
 * in the World.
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

// Bind ties each JSON key to a member, and a key it does not list, such as "gallons", gets the
// file refused. The member fills is left out on purpose of loading: only calls of Fill change it,
// so it counts what the event list delivered.
class Pump : public engine::Component {
  public:
    int litres = 0;
    engine::Ref<engine::GameObject> nozzle;
    engine::Ref<engine::GameObject> carTemplate;
    engine::EventList onFull;
    int fills = 0;
    // -1 means that no Awake has run, 0 that the nozzle was still unset at that moment, 1 that it
    // was set. Being static, the value stays from one Pump to the next and is overwritten by each
    // Awake.
    static inline int awakeSawNozzle = -1;
    void Awake() override { awakeSawNozzle = nozzle ? 1 : 0; }
    void Fill(int n) { fills += n; }
    static void Bind(engine::TypeBuilder<Pump>& t) {
        t.field("litres", &Pump::litres);
        // A Pump whose file gives no nozzle is refused with "Pump.nozzle" in the error, so every
        // valid file below has to supply one.
        t.field("nozzle", &Pump::nozzle).required();
        t.field("carTemplate", &Pump::carTemplate);
        t.field("onFull", &Pump::onFull);
        // Makes Fill callable by name from an event list in a file; the entry's "arg" arrives as
        // n.
        t.op("Fill", &Pump::Fill);
    }
};
// Lets the loader find the class from "type": "Pump"; a type name nobody registered is refused.
ENGINE_REGISTER(Pump);

class SceneFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id plus test name gives each test its own folder, so tests running in parallel
        // processes do not delete each other's files.
        dir = fs::temp_directory_path() / ("roadside-scene-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "prefabs");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it. It creates no folders: rel must lie in one that SetUp made.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    engine::WorldOptions Options() {
        engine::WorldOptions o;
        // Prefab paths in the files count from this folder, and a scene called "Station" is read
        // from scenes/Station.json below it.
        o.assetsDir = dir.string();
        return o;
    }
    fs::path dir;
};

TEST_F(SceneFiles, LoadsObjectsResolvesReferencesBeforeAwakeAndWiresEventLists) {
    Write("prefabs/Car.json", R"({"name": "Car", "tag": "Car", "children": [{"name": "Driver"}]})");
    // The reference "Pump/Nozzle" appears in the text before the child it names, so it can only be
    // resolved once the objects exist. The second object places the car prefab under a new name.
    Write("scenes/Station.json", R"({"objects": [
        {"name": "Pump", "position": [1, 0, 2], "components": [
            {"type": "Pump", "litres": 75, "nozzle": {"ref": "Pump/Nozzle"},
             "carTemplate": {"prefab": "prefabs/Car.json"},
             "onFull": [{"target": "Pump", "component": "Pump", "op": "Fill", "arg": 5}]}],
         "children": [{"name": "Nozzle"}]},
        {"prefab": "prefabs/Car.json", "name": "ParkedCar", "position": [5, 0, 0]}
    ]})");
    engine::World world(Options());
    // LoadNow does all its work within the call, so the objects can be examined without stepping a
    // frame.
    ASSERT_TRUE(world.sceneManager().LoadNow("Station")) << world.sceneManager().lastError();
    EXPECT_EQ(world.sceneManager().ActiveSceneName(), "Station");
    auto* pump = world.FindObjectOfType<Pump>();
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(pump->litres, 75);
    EXPECT_EQ(Pump::awakeSawNozzle, 1) << "references are set before Awake";
    EXPECT_EQ(pump->nozzle->name, "Nozzle");
    ASSERT_TRUE(pump->carTemplate);
    EXPECT_FALSE(pump->carTemplate->activeInHierarchy()) << "prefab templates never run";
    engine::GameObject* car = world.Instantiate(*pump->carTemplate);
    // The template is inactive, yet a copy of it starts active and brings the child along.
    EXPECT_TRUE(car->activeInHierarchy());
    EXPECT_NE(car->transform().Find("Driver"), nullptr);
    // The placement replaced the name and position but gave no tag, so the prefab's tag remains.
    EXPECT_EQ(world.Find("ParkedCar")->tag, "Car");
    // Runs the wired entry, which calls Fill(5) on the Pump; fills goes from 0 to 5.
    pump->onFull.Invoke();
    EXPECT_EQ(pump->fills, 5);
}

// A station feature is a prefab placing other prefabs; a scene places the feature and reaches
// into it by child names, also into children that are prefabs themselves.
TEST_F(SceneFiles, PrefabOverridesMergeIntoComponentsAndChildrenAtEveryDepth) {
    // "./Bulb" starts at the object holding the component. Two lamps are placed below, and a path
    // from the scene's root would not serve both copies.
    Write("prefabs/Lamp.json", R"({"name": "Lamp",
        "components": [{"type": "Pump", "litres": 5, "nozzle": {"ref": "./Bulb"}}],
        "children": [{"name": "Bulb", "position": [0, 2, 0]}, {"name": "Shade", "tag": "Shade"}]})");
    // The second lamp gets its own name, because overrides pick a child by name.
    Write("prefabs/Island.json", R"({"name": "Island", "position": [0, 0, -6], "children": [
        {"prefab": "prefabs/Lamp.json"},
        {"prefab": "prefabs/Lamp.json", "name": "SpareLamp", "position": [3, 0, 0]}]})");
    // "Lamp" and "SpareLamp" match children of the island and merge into them, while "Sign"
    // matches none and is added, which makes three. The "Lamp" entry reaches one level further, to
    // the Bulb inside the lamp prefab.
    Write("scenes/Station.json", R"({"objects": [
        {"prefab": "prefabs/Island.json", "position": [10, 0, 0], "children": [
            {"name": "Lamp", "components": [{"type": "Pump", "litres": 40}],
             "children": [{"name": "Bulb", "position": [0, 3, 0]}, {"name": "Extra"}]},
            {"name": "SpareLamp", "active": false},
            {"name": "Sign"}]}
    ]})");
    engine::World world(Options());
    ASSERT_TRUE(world.sceneManager().LoadNow("Station")) << world.sceneManager().lastError();
    engine::GameObject* island = world.Find("Island");
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->transform().position(), engine::Vec3(10, 0, 0)) << "the instance's position wins";
    ASSERT_EQ(island->transform().childCount(), 3) << "overrides merge into children, new names are added";

    struct Case {
        const char* lamp;
        int litres;
        bool active;
        engine::Vec3 bulb;
    };
    // Bulb positions are in world space. The island stands at x = 10, and its own z of -6 is
    // replaced. Lamp adds no offset and its bulb is raised to 3, giving (10, 3, 0); SpareLamp adds
    // 3 in x and keeps the prefab's height of 2, giving (13, 2, 0).
    for (const Case& c : {Case{"Lamp", 40, true, {10, 3, 0}}, Case{"SpareLamp", 5, false, {13, 2, 0}}}) {
        SCOPED_TRACE(c.lamp);
        engine::Transform* lamp = island->transform().Find(c.lamp);
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->gameObject().activeSelf(), c.active);
        auto* pump = lamp->gameObject().GetComponent<Pump>();
        ASSERT_NE(pump, nullptr);
        // The two are the Transform and the Pump; an override appended instead of merged would
        // make three.
        EXPECT_EQ(lamp->gameObject().components().size(), 2u) << "one Pump: the override merged by type";
        EXPECT_EQ(pump->litres, c.litres);
        ASSERT_TRUE(pump->nozzle) << "the prefab's own reference survives an override of the component";
        EXPECT_EQ(pump->nozzle->transform().parent(), lamp) << "\"./Bulb\" is the Bulb of this copy";
        EXPECT_EQ(pump->nozzle->transform().position(), c.bulb);
        ASSERT_NE(lamp->Find("Shade"), nullptr);
        EXPECT_EQ(lamp->Find("Shade")->gameObject().tag, "Shade") << "what the override leaves alone stays";
    }
    EXPECT_NE(island->transform().Find("Lamp/Extra"), nullptr);
    // Both lamps come from the same prefab file, so this shows that an override changes one
    // placement and not the prefab itself.
    EXPECT_EQ(island->transform().Find("SpareLamp/Extra"), nullptr);
    EXPECT_NE(island->transform().Find("Sign"), nullptr);
}

TEST_F(SceneFiles, BadFilesAreRefusedWithTheFileObjectAndItemNamed) {
    // Each scene holds one fault, and mentions is the piece of text the error must contain for it.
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
            "onFull": [{"target": "A", "component": "Pump", "op": "Explode"}]}]}]})",
         "Explode"},
        {R"({"objects": [ {"name": "A", )", "Bad"},
    };
    // The last case breaks off in the middle of the JSON, so there is no object to name and its
    // expected text is just part of the file's own name.
    int n = 0;
    for (auto& c : cases) {
        std::string name = "Bad" + std::to_string(n++);
        Write("scenes/" + name + ".json", c.scene);
        // A new World for each case, so neither objects nor an error text from the case before can
        // satisfy the checks.
        engine::World world(Options());
        EXPECT_FALSE(world.sceneManager().LoadNow(name)) << c.scene;
        const std::string& err = world.sceneManager().lastError();
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        EXPECT_NE(err.find(name), std::string::npos) << "the file is named: " << err;
        EXPECT_EQ(world.FindObjectOfType<Pump>(true), nullptr) << "nothing of a refused file stays";
    }
}

// Files written to break the loader: each is refused, quickly, with the file, the object and
// the field named, and nothing of it stays.
TEST_F(SceneFiles, HostileFilesAreRefusedWithinLimitsNamingFileObjectAndField) {
    // Opens that many objects, each inside the children of the one before, then closes them all.
    // The table uses two depths because two limits apply: 5000 levels end with "nested deeper",
    // while 100 levels get as far as the limit of 64 for objects.
    auto nested = [](int levels) {
        std::string s = R"({"objects": [)";
        for (int i = 0; i < levels; ++i) s += R"({"name": "L", "children": [)";
        for (int i = 0; i < levels; ++i) s += "]}";
        return s + "]}";
    };
    // Sixteen prefab files, each placing the next three times: 3^16 objects if expanded.
    std::vector<std::pair<std::string, std::string>> fanOut;
    for (int i = 0; i < 16; ++i) {
        // For i = 15 this names a file that is never written; that round writes the leaf and does
        // not use next.
        std::string next = "{\"prefab\": \"prefabs/F" + std::to_string(i + 1) + ".json\"}";
        fanOut.emplace_back(
            "prefabs/F" + std::to_string(i) + ".json",
            i == 15 ? R"({"name": "Leaf"})"
                    : "{\"name\": \"F\", \"children\": [" + next + "," + next + "," + next + "]}");
    }
    // The start of a Pump that is valid on an object called A. Its required nozzle is set, so the
    // value a case adds after it is the only fault.
    const std::string pump = R"("type": "Pump", "nozzle": {"ref": "A"})";
    struct Case {
        const char* what;
        std::string scene;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> mentions;
    };
    // Texts such as ": A: tag" fix the form of the message, object and then field, and not just
    // its words. The numbers sit just past different limits: 1e309 exceeds the largest double,
    // about 1.8e308; 1e300 fits a double but no integer; 3e39 fits a double but exceeds the
    // largest float, about 3.4e38.
    const std::vector<Case> cases = {
        {"name not a text", R"({"objects": [{"name": 5}]})", {}, {"name: expected a text"}},
        {"tag not a text", R"({"objects": [{"name": "A", "tag": [1]}]})", {}, {": A: tag"}},
        {"active not a flag", R"({"objects": [{"name": "A", "active": "yes"}]})", {}, {": A: active"}},
        {"enabled not a flag",
         R"({"objects": [{"name": "A", "components": [{)" + pump + R"(, "enabled": "no"}]}]})",
         {},
         {": A: Pump.enabled"}},
        {"prefab not a path", R"({"objects": [{"prefab": 7}]})", {}, {"prefab: expected the path"}},
        {"reference's component not a name",
         R"({"objects": [{"name": "A", "components": [{"type": "Pump", "nozzle": {"ref": "A", "component": 3}}]}]})",
         {},
         {"A: Pump.nozzle", "component: expected a type name"}},
        {"reference's $id not a number",
         R"({"objects": [{"name": "A", "components": [{"type": "Pump", "nozzle": {"$id": "x"}}]}]})",
         {},
         {"A: Pump.nozzle", "$id"}},
        {"prefab root an array",
         R"({"objects": [{"prefab": "prefabs/Arr.json"}]})",
         {{"prefabs/Arr.json", "[1, 2]"}},
         {"prefabs/Arr.json", "holds one object"}},
        {"prefab root a number",
         R"({"objects": [{"prefab": "prefabs/Num.json"}]})",
         {{"prefabs/Num.json", "42"}},
         {"prefabs/Num.json", "holds one object"}},
        {"number beyond a double",
         R"({"objects": [{"name": "A", "position": [1e309, 0, 0]}]})",
         {},
         {"1e309", "too large"}},
        {"huge float in an integer field",
         R"({"objects": [{"name": "A", "components": [{)" + pump + R"(, "litres": 1e300}]}]})",
         {},
         {"A: Pump.litres", "out of range for an integer"}},
        {"huge float in a float field",
         R"({"objects": [{"name": "A", "scale": [1, 3e39, 1]}]})",
         {},
         {"A: scale", "out of range"}},
        {"wrong-typed colour",
         R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": ["r", "g", "b"]}]}]})",
         {},
         {"A: Image.color"}},
        {"children thousands deep", nested(5000), {}, {"nested deeper"}},
        {"children deeper than objects may nest",
         nested(100),
         {},
         {"children nested more than 64 levels deep"}},
        {"prefabs placing each other three times a level",
         R"({"objects": [{"prefab": "prefabs/F0.json"}]})",
         fanOut,
         {"more than 100000 objects"}},
        {"prefab cycle",
         R"({"objects": [{"prefab": "prefabs/A.json"}]})",
         {{"prefabs/A.json", R"({"name": "A", "children": [{"prefab": "prefabs/B.json"}]})"},
          {"prefabs/B.json", R"({"name": "B", "children": [{"prefab": "prefabs/A.json"}]})"}},
         {"prefab cycle: prefabs/A.json -> prefabs/B.json -> prefabs/A.json"}},
        {"prefab outside the assets folder",
         R"({"objects": [{"prefab": "../outside.json"}]})",
         {},
         {"../outside.json", "leaves the assets folder"}},
        {"prefab at an absolute path",
         R"({"objects": [{"prefab": "/etc/hostname"}]})",
         {},
         {"/etc/hostname", "leaves the assets folder"}},
    };
    // A readable file beside the assets folder, which the loader must not reach.
    std::ofstream(dir.parent_path() / "outside.json") << R"({"name": "Outside"})";
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so the number keeps their scene files apart and ties the
        // name in the error to this case.
        std::string name = "Hostile" + std::to_string(n++);
        Write("scenes/" + name + ".json", c.scene);
        // Written before the load, since the scene refers to these prefabs by path.
        for (auto& [file, text] : c.files) Write(file, text);
        engine::World world(Options());
        EXPECT_FALSE(world.sceneManager().LoadNow(name));
        const std::string& err = world.sceneManager().lastError();
        for (const std::string& m : c.mentions)
            EXPECT_NE(err.find(m), std::string::npos) << m << " in: " << err;
        EXPECT_NE(err.find(name), std::string::npos) << "the file is named: " << err;
        EXPECT_EQ(world.FindObjectOfType<Pump>(true), nullptr) << "nothing of a refused file stays";
        // The file beside the assets folder exists and is a valid prefab, so the refusal of
        // "../outside.json" is due to its path and not to a missing or broken file.
        EXPECT_EQ(world.Find("Outside"), nullptr);
    }
    // It lies next to dir, not in it, so the cleanup in TearDown would leave it behind.
    fs::remove(dir.parent_path() / "outside.json");
}

TEST_F(SceneFiles, SingleLoadReplacesTheSceneButKeepsPersistentObjects) {
    Write("scenes/One.json", R"({"objects": [{"name": "Keeper"}, {"name": "OnlyInOne"}]})");
    Write("scenes/Two.json", R"({"objects": [{"name": "OnlyInTwo"}]})");
    engine::World world(Options());
    ASSERT_TRUE(world.sceneManager().LoadNow("One"));
    // Marked before the next load is requested; without it Keeper would go the way of OnlyInOne.
    world.DontDestroyOnLoad(world.Find("Keeper"));
    ASSERT_TRUE(world.sceneManager().LoadScene("Two"));
    // LoadScene's true result says the request was accepted; the frame stepped here gives the
    // switch time to happen before the checks.
    world.StepFrames(1);
    EXPECT_EQ(world.sceneManager().ActiveSceneName(), "Two");
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_EQ(world.Find("OnlyInOne"), nullptr);
    EXPECT_NE(world.Find("OnlyInTwo"), nullptr);
    // No file of that name was written, so the call itself already returns false.
    EXPECT_FALSE(world.sceneManager().LoadScene("Three"));
}

TEST_F(SceneFiles, BackgroundLoadReportsProgressOverSeveralFrames) {
    Write("scenes/One.json", R"({"objects": [{"name": "A"}]})");
    Write("scenes/Big.json", R"({"objects": [{"name": "B"}]})");
    engine::World world(Options());
    ASSERT_TRUE(world.sceneManager().LoadNow("One"));
    auto op = world.sceneManager().LoadSceneAsync("Big");
    std::vector<float> seen;
    // The limit of 60 frames keeps a load that never finishes from hanging the test; the check
    // after the loop then reports it.
    for (int i = 0; i < 60 && !op->isDone; ++i) {
        world.StepFrames(1);
        // Read after each step, so the last entry belongs to the frame in which the load finished
        // and must be 1.
        seen.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_GE(seen.size(), 3u);
    // Equal neighbours are allowed: progress may pause for a frame but must not fall back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(world.sceneManager().ActiveSceneName(), "Big");
}

}  // namespace
