/*
 * Checks the committed .glb models against what the scenes and animators need of them, and that
 * the loader refuses damaged input. The table in Cases() drives the first test, which also walks
 * the models folder so that a file absent from the table fails. The human has a test of its own,
 * because its joints, skin weights and clips must fit the animator controllers as well. Each test
 * opens a World on the source assets before it asks for a model, since paths such as
 * "models/Pump.glb" are relative to that World's assets folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/store/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

WorldOptions SourceAssets() {
    WorldOptions o;
    o.assetsDir = ROADSIDE_SOURCE_ASSETS;
    return o;
}

// What each committed model must hold for the scenes that draw it: the nodes they name and
// the materials those nodes are drawn with. A triangle budget keeps each one phone-sized.
struct ModelCase {
    // Written as "models/" plus the file name, the same form the folder walk builds, because the
    // two are compared as strings.
    const char* file;
    // Plain names or paths with slashes, as in "Human/LeftArm/LeftHand". The list need not be
    // complete: nodes beyond it are not reported, and the same holds for materials.
    std::vector<const char*> nodes;
    std::vector<const char*> materials;
    // Inclusive: a model with exactly this many triangles still passes.
    size_t maxTriangles;
};

// The table is built on the first call and kept, so the returned reference stays valid for the
// rest of the run.
const std::vector<ModelCase>& Cases() {
    static const std::vector<ModelCase> cases = {
        {"models/CarSedan.glb",
         {"Body", "DoorLeft", "FuelCap", "FillerNeck", "RoofRack"},
         {"Paint", "Glass", "Trim", "Headlight", "Taillight"},
         3000},
        {"models/CarHatch.glb",
         {"Body", "DoorLeft", "FuelCap", "FillerNeck"},
         {"Paint", "Glass", "Headlight"},
         3000},
        {"models/CarPickup.glb",
         {"Body", "DoorLeft", "FuelCap", "FillerNeck"},
         {"Paint", "Glass", "Taillight"},
         3000},
        {"models/CarWheel.glb", {"Wheel"}, {"Tyre", "Chrome"}, 500},
        {"models/Tanker.glb", {"Tanker", "FillPipe"}, {"Paint", "Tank", "Tyre", "Glass", "Valve"}, 5000},
        {"models/Pump.glb",
         {"Pump", "Nozzle", "Holster", "NozzleInCar"},
         {"PumpRed", "Hose", "Digits"},
         3000},
        {"models/Canopy.glb", {"Canopy"}, {"White", "Fascia", "Light", "Concrete"}, 2000},
        {"models/Barrier.glb", {"Boom", "BarrierPost"}, {"Paint", "White"}, 500},
        {"models/Road.glb", {"Road", "Forecourt"}, {"Asphalt", "Line", "Kerb", "Concrete"}, 1000},
        {"models/Tree.glb", {"Tree", "Pine"}, {"Bark", "Leaves"}, 1000},
        {"models/Lamp.glb", {"Lamp"}, {"Steel", "Light"}, 500},
        {"models/Sign.glb", {"Pylon"}, {"SignOrange", "SignPanel", "Digits"}, 500},
        {"models/Litter.glb",
         {"Bin", "TrashBag", "SodaCan", "Cup", "Bottle", "Wrapper"},
         {"BinGreen", "CanRed", "Paper"},
         2000},
        {"models/Basket.glb", {"Basket", "BasketTrash"}, {"Wicker"}, 500},
        {"models/Terminal.glb", {"Terminal", "Screen"}, {"ScreenGlow", "Steel"}, 500},
        {"models/Shop.glb", {"Shop"}, {"ShopWall", "Glass", "Floor", "Light", "GoodsRed"}, 3000},
        {"models/Restaurant.glb",
         {"Restaurant", "PatioTable"},
         {"DinerWall", "Glass", "Seat", "AwningRed"},
         4000},
        {"models/WashBay.glb", {"WashBay"}, {"WashWall", "Brush", "Light"}, 2000},
        {"models/Kiosk.glb", {"Kiosk"}, {"KioskWall", "KioskRoof", "Glass"}, 2000},
        {"models/Human.glb",
         {"Human", "Body", "HeadLook", "Cap", "Torso", "Head", "Human/LeftArm/LeftHand"},
         {"Shirt", "Trousers", "Skin", "Hair", "Shoes", "Cap"},
         3000},
    };
    return cases;
}

TEST(ModelTest, EveryCommittedModelLoadsWithTheNodesAndMaterialsItsScenesUse) {
    World w(SourceAssets());
    std::set<std::string> listed;
    for (const ModelCase& c : Cases()) {
        listed.insert(c.file);
        auto m = Model::Get(c.file);
        ASSERT_NE(m, nullptr) << c.file;
        EXPECT_FALSE(m->roots.empty()) << c.file;
        // FindNode gives an index, and 0 is a valid one; only a negative result means the node is
        // missing.
        for (const char* n : c.nodes) EXPECT_GE(m->FindNode(n), 0) << c.file << " lacks node " << n;
        // Collected into a set so that neither the order of the materials nor a repeated name
        // matters.
        std::set<std::string> names;
        for (const auto& mat : m->materials) names.insert(mat.name);
        for (const char* n : c.materials) EXPECT_TRUE(names.count(n)) << c.file << " lacks material " << n;
        EXPECT_GT(m->TriangleCount(), 0u) << c.file;
        EXPECT_LE(m->TriangleCount(), c.maxTriangles) << c.file;
        // Every drawn primitive is whole: indices within its vertices, normals of unit length.
        for (const auto& md : m->meshes)
            for (const auto& p : md.primitives) {
                ASSERT_EQ(p.mesh->indices.size() % 3, 0u) << c.file;
                // Fatal like the check above it, so a broken mesh ends the test at its first bad
                // index instead of reporting each one.
                for (uint32_t i : p.mesh->indices) ASSERT_LT(i, p.mesh->vertices.size()) << c.file;
                for (const auto& v : p.mesh->vertices)
                    ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-2f) << c.file;
            }
    }
    // A model added to the folder is added here too, with what its scenes need of it.
    for (const auto& e : fs::directory_iterator(fs::path(ROADSIDE_SOURCE_ASSETS) / "models")) {
        if (e.path().extension() != ".glb") continue;
        EXPECT_TRUE(listed.count("models/" + e.path().filename().string()))
            << e.path().filename() << " is not checked here";
    }
}

TEST(ModelTest, TheHumanHasTheRigJointsAtTheirRestPlacesAndTheClipsTheAnimatorsPlay) {
    World w(SourceAssets());
    auto m = Model::Get("models/Human.glb");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->skins.size(), 1u);
    const Model::Skin& skin = m->skins.front();
    // The skeleton is an index into the model's nodes. Joint paths start below that node, so the
    // hand is "LeftArm/LeftHand" here and "Human/LeftArm/LeftHand" when looked up from the top of
    // the model.
    EXPECT_EQ(m->nodes[static_cast<size_t>(skin.skeleton)].name, "Human");
    // The joints the clips and the hand IK move, where the characters' children stand.
    const std::map<std::string, Vec3> rest = {
        {"Torso", {0, 1.1f, 0}},         {"Head", {0, 1.65f, 0}},
        {"LeftArm", {-0.25f, 1.45f, 0}}, {"LeftArm/LeftHand", {0, -0.6f, 0}},
        {"RightArm", {0.25f, 1.45f, 0}}, {"RightArm/RightHand", {0, -0.6f, 0}},
        {"LeftLeg", {-0.1f, 0.9f, 0}},   {"RightLeg", {0.1f, 0.9f, 0}}};
    for (const auto& [path, position] : rest) {
        auto it = std::find(skin.jointPaths.begin(), skin.jointPaths.end(), path);
        ASSERT_NE(it, skin.jointPaths.end()) << path;
        // jointPaths and joints run in parallel: the place of a path in the first gives the entry
        // in the second, which is in turn an index into the model's nodes.
        const Model::Node& n =
            m->nodes[static_cast<size_t>(skin.joints[static_cast<size_t>(it - skin.jointPaths.begin())])];
        EXPECT_NEAR(glm::distance(n.translation, position), 0.0f, 1e-4f) << path;
        // The quaternion is written with w first, so (1, 0, 0, 0) is no rotation.
        EXPECT_NEAR(math::Angle(n.rotation, Quat(1, 0, 0, 0)), 0.0f, 0.01f) << path << " must rest unrotated";
    }
    // Vertices are bent by joints the skin has, with weights adding up to one.
    const int body = m->FindNode("Body");
    ASSERT_GE(body, 0);
    for (const auto& p :
         m->meshes[static_cast<size_t>(m->nodes[static_cast<size_t>(body)].mesh)].primitives) {
        // Skin data runs beside the vertices, one entry for each, so a differing count would pair
        // vertices with the wrong joints.
        ASSERT_EQ(p.mesh->skin.size(), p.mesh->vertices.size());
        for (const SkinVertex& s : p.mesh->skin) {
            // These index the skin's joint list, not the model's nodes. All four slots must hold a
            // valid index, even one whose weight is zero.
            for (int j = 0; j < 4; ++j) ASSERT_LT(s.joints[j], skin.joints.size());
            ASSERT_NEAR(s.weights.x + s.weights.y + s.weights.z + s.weights.w, 1.0f, 1e-4f);
        }
    }
    // Every clip an animator file takes from the model is there, moves something and fits in
    // the length the animator times its events by.
    Resources res(ROADSIDE_SOURCE_ASSETS);
    int checked = 0;
    for (const char* file : {"Driver", "Customer", "Avatar", "Npc", "Walker"}) {
        std::vector<std::string> errors;
        auto ctl = AnimatorController::Load(res, std::string("animators/") + file + ".json", errors);
        // errors.front() is read only when there is an entry, as a controller could come back null
        // with the list empty.
        ASSERT_NE(ctl, nullptr) << file << ": " << (errors.empty() ? "" : errors.front());
        for (const AnimationClip& c : ctl->clips) {
            // A clip that names no model takes nothing from the .glb, so there is nothing to
            // compare.
            if (c.model.empty()) continue;
            EXPECT_EQ(c.model, "models/Human.glb") << file << " " << c.name;
            // c.animation is the clip's name inside the model, while c.name is what the controller
            // calls it; the two may differ.
            const AnimationClip* source = m->FindClip(c.animation);
            ASSERT_NE(source, nullptr) << file << " plays " << c.animation;
            EXPECT_FALSE(source->tracks.empty()) << c.animation;
            // Allows a little slack: a controller length of 1.0 accepts a source clip of up to
            // 1.05.
            EXPECT_LE(source->length, c.length + 0.05f) << c.animation;
            ++checked;
        }
    }
    // Clips without a model are skipped above, so this count shows that the loop really compared
    // some: at least 21 over the five controllers.
    EXPECT_GT(checked, 20);
    EXPECT_NE(m->FindClip("GripHands"), nullptr);
}

TEST(ModelTest, ModelNodesAreMeshesForCollidersAndBounds) {
    World w(SourceAssets());
    // The part before # names the file and the part after it the node to turn into a mesh.
    auto merged = Mesh::Get("models/CarSedan.glb#Body");
    ASSERT_NE(merged, nullptr);
    // Several primitives (paint, glass, lamps...) become one mesh the size of the car.
    EXPECT_NEAR(merged->boundsMax.z - merged->boundsMin.z, 4.3f, 0.2f);
    EXPECT_NEAR(merged->boundsMax.x - merged->boundsMin.x, 2.2f, 0.2f);
    // An unknown node gives null and does not fall back to the whole model.
    EXPECT_EQ(Mesh::Get("models/CarSedan.glb#NoSuchNode"), nullptr);
    EXPECT_EQ(Mesh::Get("models/NoSuchFile.glb#Body"), nullptr);
}

TEST(ModelTest, DamagedOrForeignFilesAreRefusedWithAReason) {
    World w(SourceAssets());
    std::ifstream in(fs::path(ROADSIDE_SOURCE_ASSETS) / "models" / "CarWheel.glb", std::ios::binary);
    // The extra brackets round the first iterator are needed: without them C++ reads this line as
    // the declaration of a function.
    std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves the vector empty, and is caught here before the bytes
    // are used.
    ASSERT_GT(good.size(), 100u);
    std::string error;
    // The undamaged bytes must load first, so that the refusals below can be put down to what was
    // changed.
    ASSERT_NE(Model::FromGlb(good, "wheel", &error), nullptr) << error;
    struct Bad {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // More than 50 bytes remain, so the 12-byte GLB header is still whole and the refusal has to
    // come from the data missing after it.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // Valid JSON, {"a":1}, but without the binary header a .glb starts with.
    std::vector<uint8_t> text = {'{', '"', 'a', '"', ':', '1', '}'};
    for (const Bad& b :
         std::vector<Bad>{{"empty", {}}, {"truncated", truncated}, {"not binary glTF", text}}) {
        // Cleared each time, so that a reason left by the case before does not count for this one.
        error.clear();
        EXPECT_EQ(Model::FromGlb(b.bytes, b.what, &error), nullptr) << b.what;
        EXPECT_FALSE(error.empty()) << b.what;
    }
    EXPECT_EQ(Model::Get("../outside.glb"), nullptr);
}

}  // namespace
}  // namespace engine
