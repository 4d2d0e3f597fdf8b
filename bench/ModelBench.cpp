// Models: reading every model the station scene draws (cold, as a scene load does), and the
// per-frame cost of one skinned character with 30 joints in a window: its animator posing
// the joints from a model clip, then the joint matrices the skinned mesh is drawn with.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Model.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

// Every model file named by the station scene and the prefabs it places.
std::vector<std::string> StationModels() {
    // A set keeps one entry per name however many files mention it, and its sorted order gives
    // each run the same load order whatever order the directory walk returns.
    std::set<std::string> found;
    // Only a complete quoted path directly under models/ matches, so a name with a hyphen or a
    // further subfolder is passed over. The group leaves the quotes out of the captured name.
    const std::regex model("\"(models/[A-Za-z0-9_]+\\.glb)\"");
    const fs::path assets(ROADSIDE_SOURCE_ASSETS);
    std::vector<fs::path> files = {assets / "scenes" / "GamePlay.json", assets / "animators" / "Driver.json"};
    // Prefabs are found by walking the folder, not by following references, so a new prefab's
    // models join the measurement without a change here.
    for (const auto& e : fs::recursive_directory_iterator(assets / "prefabs"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    for (const fs::path& f : files) {
        // A file that cannot be opened reads as empty text and adds no names.
        std::ifstream in(f);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), model), end; it != end; ++it)
            found.insert((*it)[1]);
    }
    return {found.begin(), found.end()};
}

void BM_LoadStationModels(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::WorldOptions o;
    o.assetsDir = ROADSIDE_SOURCE_ASSETS;
    engine::World world(o);
    // The search runs before the timed loop, so scanning the JSON files is not part of the result.
    const std::vector<std::string> files = StationModels();
    size_t triangles = 0;
    for (auto _ : state) {
        // Without this, passes after the first could be served from the cache and would not be
        // cold loads.
        engine::Model::ClearCache();
        // Reset each pass, so the counter reports the triangles of one full load and not a sum
        // that grows with the iteration count.
        triangles = 0;
        for (const std::string& f : files) {
            auto m = engine::Model::Get(f);
            if (!m) {
                // The benchmark library needs the loop to be left after an error is reported;
                // returning also skips the counters, which would cover a partial load.
                state.SkipWithError(("did not load: " + f).c_str());
                return;
            }
            triangles += m->TriangleCount();
        }
    }
    state.counters["models"] = static_cast<double>(files.size());
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_LoadStationModels)->Unit(benchmark::kMillisecond);

// A 30-joint skeleton (a spine of 6 with four limbs of 6) with one mesh bent by it and a
// one-second clip turning every joint, written as a model file into a scratch assets folder.
// The file is put together here byte by byte (a JSON chunk and a binary chunk), so that only
// the engine's model loader knows the glTF library.
void WriteRig(const fs::path& dir, int joints) {
    using nlohmann::json;
    constexpr int kFloat = 5126, kUnsignedByte = 5121, kUnsignedShort = 5123;
    std::vector<uint8_t> bin;
    json views = json::array(), accessors = json::array();
    // Appends one array to the binary buffer, describes it with a view and an accessor of its own,
    // and returns the accessor's index for the other JSON parts to refer to. The padding starts
    // the next array on a 4-byte boundary and is left out of byteLength: 6 bytes of data would
    // take up 8 but be recorded as 6.
    auto accessor = [&](const void* data, size_t bytes, int count, const char* type, int component) {
        const size_t at = bin.size();
        bin.resize(at + bytes);
        std::memcpy(bin.data() + at, data, bytes);
        while (bin.size() % 4) bin.push_back(0);
        views.push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", bytes}});
        accessors.push_back({{"bufferView", views.size() - 1},
                             {"count", count},
                             {"type", type},
                             {"componentType", component}});
        return static_cast<int>(accessors.size()) - 1;
    };
    json nodes = json::array();
    json rootChildren = json::array();
    std::vector<float> ibm;
    std::vector<int> parents(static_cast<size_t>(joints), -1);
    std::vector<Vec2> offsets(static_cast<size_t>(joints));
    for (int j = 0; j < joints; ++j) {
        // Joints are numbered chain by chain, six to a chain. Joint 13 is chain 2, link 1, so its
        // parent is 12; joint 12 is link 0 and has no parent. Chain roots stand at height 1, from
        // x = -0.4 for chain 0 to 0.4 for chain 4, and each further link sits 0.15 above its
        // parent.
        const int chain = j / 6, link = j % 6;
        parents[static_cast<size_t>(j)] = link == 0 ? -1 : j - 1;
        offsets[static_cast<size_t>(j)] = {link == 0 ? static_cast<float>(chain - 2) * 0.2f : 0.0f,
                                           link == 0 ? 1.0f : 0.15f};
        nodes.push_back(
            {{"name", "J" + std::to_string(j)},
             {"translation", {offsets[static_cast<size_t>(j)].x, offsets[static_cast<size_t>(j)].y, 0.0f}},
             {"children", json::array()}});
    }
    for (int j = 0; j < joints; ++j) {
        if (parents[static_cast<size_t>(j)] >= 0)
            nodes[static_cast<size_t>(parents[static_cast<size_t>(j)])]["children"].push_back(j);
        else
            rootChildren.push_back(j);
        // The rest pose's world matrix, inverted: only translations here.
        float x = 0, y = 0;
        // Adds up the offsets from the joint to its chain root, where the parent -1 ends the walk.
        // Joint 8 goes 8, 7, 6 and gets x = -0.2, y = 1.3, so its inverse moves by (0.2, -1.3, 0).
        for (int k = j; k >= 0; k = parents[static_cast<size_t>(k)]) {
            x += offsets[static_cast<size_t>(k)].x;
            y += offsets[static_cast<size_t>(k)].y;
        }
        // glTF matrices are column-major, so the translation sits in elements 12 to 14.
        const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, 0, 1};
        ibm.insert(ibm.end(), m, m + 16);
    }
    // One quad per joint, bent by it.
    std::vector<float> pos;
    std::vector<uint8_t> jointIds;
    std::vector<float> weights;
    std::vector<uint16_t> idx;
    for (int j = 0; j < joints; ++j) {
        // Four vertices are added per joint, so joint j's quad starts at vertex 4j.
        const auto base = static_cast<uint16_t>(pos.size() / 3);
        for (int c = 0; c < 4; ++c) {
            // The low bit of c picks the side in x and the high bit the side in z, giving a flat
            // square at the joint's own height.
            pos.insert(pos.end(), {c % 2 ? 0.05f : -0.05f, 1.0f + 0.02f * static_cast<float>(j),
                                   c / 2 ? 0.05f : -0.05f});
            // Joint numbers are stored as single bytes, which limits the rig to 256 joints. Each
            // vertex uses only the first of its four slots, with the full weight of 1.
            jointIds.insert(jointIds.end(), {static_cast<uint8_t>(j), 0, 0, 0});
            weights.insert(weights.end(), {1, 0, 0, 0});
        }
        // Two triangles sharing the diagonal between corners 1 and 2: for joint 2, 8-9-10 and
        // 9-11-10.
        idx.insert(idx.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                               static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 3),
                               static_cast<uint16_t>(base + 2)});
    }
    const int vcount = static_cast<int>(pos.size() / 3);
    json attributes;
    attributes["POSITION"] = accessor(pos.data(), pos.size() * 4, vcount, "VEC3", kFloat);
    // These bounds go on the accessor just added, so they must be set before the next accessor
    // call.
    accessors.back()["min"] = {-1, 0, -1};
    accessors.back()["max"] = {1, 3, 1};
    attributes["JOINTS_0"] = accessor(jointIds.data(), jointIds.size(), vcount, "VEC4", kUnsignedByte);
    attributes["WEIGHTS_0"] = accessor(weights.data(), weights.size() * 4, vcount, "VEC4", kFloat);
    const int indices =
        accessor(idx.data(), idx.size() * 2, static_cast<int>(idx.size()), "SCALAR", kUnsignedShort);
    const int inverseBind = accessor(ibm.data(), ibm.size() * 4, joints, "MAT4", kFloat);
    json skinJoints = json::array();
    // A joint's number is also its node index, because the joints were the first nodes pushed. The
    // order must match the inverse bind matrices, which are paired with the joints by position.
    for (int j = 0; j < joints; ++j) skinJoints.push_back(j);
    // Pushed after the joints so that their indices stay put: with 30 joints, Body is node 30 and
    // Rig is node 31.
    nodes.push_back({{"name", "Body"}, {"mesh", 0}, {"skin", 0}});
    rootChildren.push_back(nodes.size() - 1);
    nodes.push_back({{"name", "Rig"}, {"children", rootChildren}});
    // The clip: every joint swings about X and back over a second, keyed every 1/30 s.
    std::vector<float> times;
    // Both ends are included, making 31 keys. The last one falls a full turn of the sine after the
    // first, so the looped clip joins up without a jump.
    for (int k = 0; k <= 30; ++k) times.push_back(static_cast<float>(k) / 30.0f);
    // One time track serves every joint's sampler.
    const int input = accessor(times.data(), times.size() * 4, 31, "SCALAR", kFloat);
    accessors.back()["min"] = {0};
    accessors.back()["max"] = {1};
    json samplers = json::array(), channels = json::array();
    for (int j = 0; j < joints; ++j) {
        std::vector<float> q;
        for (float t : times) {
            // A quaternion takes half the rotation angle, hence the final 0.5: at the peak of a
            // 0.3 rad swing, a is 0.15. Adding j shifts the phase, so the joints do not all move
            // alike.
            const float a = 0.3f * std::sin(6.2831853f * t + static_cast<float>(j)) * 0.5f;
            q.insert(q.end(), {std::sin(a), 0, 0, std::cos(a)});
        }
        samplers.push_back({{"input", input},
                            {"output", accessor(q.data(), q.size() * 4, 31, "VEC4", kFloat)},
                            {"interpolation", "LINEAR"}});
        channels.push_back(
            {{"sampler", samplers.size() - 1}, {"target", {{"node", j}, {"path", "rotation"}}}});
    }
    // Built only after the last accessor call, since it copies the views, the accessors and the
    // buffer's final length. The scene's single root is the last node, Rig.
    const json doc = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {nodes.size() - 1}}}}},
        {"nodes", nodes},
        {"meshes",
         {{{"name", "Body"},
           {"primitives", {{{"attributes", attributes}, {"indices", indices}, {"mode", 4}}}}}}},
        {"skins", {{{"joints", skinJoints}, {"inverseBindMatrices", inverseBind}}}},
        {"animations", {{{"name", "Swing"}, {"samplers", samplers}, {"channels", channels}}}},
        {"buffers", {{{"byteLength", bin.size()}}}},
        {"bufferViews", views},
        {"accessors", accessors},
    };
    // GLB chunks must fill whole 4-byte words. Trailing spaces leave the JSON valid, and the
    // binary part is already padded by accessor.
    std::string text = doc.dump();
    while (text.size() % 4) text.push_back(' ');
    // Binary glTF: a 12-byte header, then the JSON and the binary chunk, each with its length and kind.
    auto word = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    fs::create_directories(dir / "models");
    fs::create_directories(dir / "animators");
    std::ofstream out(dir / "models" / "Rig.glb", std::ios::binary);
    // On a little-endian machine this word is stored as the bytes 67 6C 54 46, which spell the tag
    // in reading order.
    word(out, 0x46546C67u);  // "glTF"
    word(out, 2);
    // The total counts the 12-byte header and an 8-byte length and kind ahead of each of the two
    // chunks.
    word(out, static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    word(out, static_cast<uint32_t>(text.size()));
    word(out, 0x4E4F534Au);  // "JSON"
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    word(out, static_cast<uint32_t>(bin.size()));
    word(out, 0x004E4942u);  // "BIN"
    out.write(reinterpret_cast<const char*>(bin.data()), static_cast<std::streamsize>(bin.size()));
    out.close();
    std::ofstream(dir / "animators" / "Rig.json")
        << R"({"clips": [{"name": "Swing", "model": "models/Rig.glb", "length": 1, "loop": true}],
              "layers": [{"name": "Base", "defaultState": "Swing", "states": [{"name": "Swing", "clip": "Swing"}]}]})";
}

void BM_SkinnedCharacterUpdate(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const int joints = static_cast<int>(state.range(0));
    // The process id gives concurrent runs separate folders, so one cannot overwrite or remove
    // another's rig.
    const fs::path dir = fs::temp_directory_path() / ("rig-bench-" + std::to_string(getpid()));
    WriteRig(dir, joints);
    engine::WorldOptions o;
    o.assetsDir = dir.string();
    o.headless = false;  // a window's world: clips pose the joints
    engine::World world(o);
    engine::GameObject* character = world.CreateGameObject("Character");
    auto model = engine::Model::Get("models/Rig.glb");
    if (!model || model->skins.empty()) {
        state.SkipWithError("the rig did not load");
        return;
    }
    // The joints as child objects, as a scene builds them.
    std::vector<engine::Transform*> made(model->nodes.size(), nullptr);
    for (size_t i = 0; i < model->nodes.size(); ++i) {
        const auto& n = model->nodes[i];
        // Only joints become objects. Body is drawn by the renderer on the character, and the
        // character itself stands in for Rig: the chain roots find no object for their parent and
        // attach to it.
        if (n.mesh >= 0 || n.name == "Rig") continue;
        // A parent must already have been made to be found here, which holds because WriteRig
        // numbers each joint after its parent.
        engine::Transform* parent = n.parent >= 0 && made[static_cast<size_t>(n.parent)]
                                        ? made[static_cast<size_t>(n.parent)]
                                        : &character->transform();
        engine::GameObject* go = world.CreateGameObject(n.name, parent);
        go->transform().SetLocalPosition(n.translation);
        made[i] = &go->transform();
    }
    auto* skinned = character->AddComponent<engine::SkinnedMeshRenderer>();
    skinned->model = "models/Rig.glb";
    skinned->nodes = {"Body"};
    auto* animator = character->AddComponent<engine::Animator>();
    animator->controller = "animators/Rig.json";
    world.StepFrames(2);
    // Declared outside the loop so that its storage can be reused from one iteration to the next.
    std::vector<engine::Mat4> matrices;
    for (auto _ : state) {
        // Posing comes first, so that the matrices are worked out from this step's joints. At 1/60
        // s a step, 60 iterations play the one-second clip once.
        animator->Evaluate(1.0f / 60);
        skinned->JointMatrices(matrices);
        benchmark::DoNotOptimize(matrices.data());
    }
    state.counters["joints"] = static_cast<double>(matrices.size());
    fs::remove_all(dir);
}
// The argument is the joint count passed to WriteRig; 30 makes five full chains of six.
BENCHMARK(BM_SkinnedCharacterUpdate)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
