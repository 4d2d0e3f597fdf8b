// Models: reading every model the station scene draws (cold, as a scene load does), and the
// per-frame cost of one skinned character with 30 joints in a window: its animator posing
// the joints from a model clip, then the joint matrices the skinned mesh is drawn with.
#include <benchmark/benchmark.h>
#include <tiny_gltf.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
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

// Every model file named by the station scene and the prefabs it places.
std::vector<std::string> StationModels() {
    std::set<std::string> found;
    const std::regex model("\"(models/[A-Za-z0-9_]+\\.glb)\"");
    const fs::path assets(ROADSIDE_SOURCE_ASSETS);
    std::vector<fs::path> files = {assets / "scenes" / "GamePlay.json", assets / "animators" / "Driver.json"};
    for (const auto& e : fs::recursive_directory_iterator(assets / "prefabs"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    for (const fs::path& f : files) {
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
    const std::vector<std::string> files = StationModels();
    size_t triangles = 0;
    for (auto _ : state) {
        engine::Model::ClearCache();
        triangles = 0;
        for (const std::string& f : files) {
            auto m = engine::Model::Get(f);
            if (!m) {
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
void WriteRig(const fs::path& dir, int joints) {
    tinygltf::Model g;
    g.asset.version = "2.0";
    tinygltf::Buffer buffer;
    auto append = [&](const void* data, size_t bytes) {
        const size_t at = buffer.data.size();
        buffer.data.resize(at + bytes);
        std::memcpy(buffer.data.data() + at, data, bytes);
        while (buffer.data.size() % 4) buffer.data.push_back(0);
        return at;
    };
    auto accessor = [&](const void* data, size_t bytes, int count, int type, int component) {
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = append(data, bytes);
        v.byteLength = bytes;
        g.bufferViews.push_back(v);
        tinygltf::Accessor a;
        a.bufferView = static_cast<int>(g.bufferViews.size()) - 1;
        a.count = static_cast<size_t>(count);
        a.type = type;
        a.componentType = component;
        g.accessors.push_back(a);
        return static_cast<int>(g.accessors.size()) - 1;
    };
    tinygltf::Node root;
    root.name = "Rig";
    std::vector<float> ibm;
    std::vector<int> parents(static_cast<size_t>(joints), -1);
    for (int j = 0; j < joints; ++j) {
        tinygltf::Node n;
        n.name = "J" + std::to_string(j);
        const int chain = j / 6, link = j % 6;
        parents[static_cast<size_t>(j)] = link == 0 ? -1 : j - 1;
        n.translation = {link == 0 ? (chain - 2) * 0.2 : 0.0, link == 0 ? 1.0 : 0.15, 0.0};
        g.nodes.push_back(n);
    }
    for (int j = 0; j < joints; ++j) {
        if (parents[static_cast<size_t>(j)] >= 0)
            g.nodes[static_cast<size_t>(parents[static_cast<size_t>(j)])].children.push_back(j);
        else
            root.children.push_back(j);
        // The rest pose's world matrix, inverted: only translations here.
        double y = 0, x = 0;
        for (int k = j; k >= 0; k = parents[static_cast<size_t>(k)]) {
            x += g.nodes[static_cast<size_t>(k)].translation[0];
            y += g.nodes[static_cast<size_t>(k)].translation[1];
        }
        const float m[16] = {
            1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, static_cast<float>(-x), static_cast<float>(-y), 0, 1};
        ibm.insert(ibm.end(), m, m + 16);
    }
    // One quad per joint, bent by it.
    std::vector<float> pos;
    std::vector<uint8_t> jointIds;
    std::vector<float> weights;
    std::vector<uint16_t> idx;
    for (int j = 0; j < joints; ++j) {
        const auto base = static_cast<uint16_t>(pos.size() / 3);
        for (int c = 0; c < 4; ++c) {
            pos.insert(pos.end(), {c % 2 ? 0.05f : -0.05f, 1.0f + 0.02f * static_cast<float>(j),
                                   c / 2 ? 0.05f : -0.05f});
            jointIds.insert(jointIds.end(), {static_cast<uint8_t>(j), 0, 0, 0});
            weights.insert(weights.end(), {1, 0, 0, 0});
        }
        idx.insert(idx.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                               static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 3),
                               static_cast<uint16_t>(base + 2)});
    }
    const int vcount = static_cast<int>(pos.size() / 3);
    tinygltf::Primitive prim;
    prim.attributes["POSITION"] =
        accessor(pos.data(), pos.size() * 4, vcount, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT);
    g.accessors.back().minValues = {-1, 0, -1};
    g.accessors.back().maxValues = {1, 3, 1};
    prim.attributes["JOINTS_0"] = accessor(jointIds.data(), jointIds.size(), vcount, TINYGLTF_TYPE_VEC4,
                                           TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
    prim.attributes["WEIGHTS_0"] = accessor(weights.data(), weights.size() * 4, vcount, TINYGLTF_TYPE_VEC4,
                                            TINYGLTF_COMPONENT_TYPE_FLOAT);
    prim.indices = accessor(idx.data(), idx.size() * 2, static_cast<int>(idx.size()), TINYGLTF_TYPE_SCALAR,
                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Mesh mesh;
    mesh.name = "Body";
    mesh.primitives.push_back(prim);
    g.meshes.push_back(mesh);
    tinygltf::Skin skin;
    for (int j = 0; j < joints; ++j) skin.joints.push_back(j);
    skin.inverseBindMatrices =
        accessor(ibm.data(), ibm.size() * 4, joints, TINYGLTF_TYPE_MAT4, TINYGLTF_COMPONENT_TYPE_FLOAT);
    g.skins.push_back(skin);
    tinygltf::Node body;
    body.name = "Body";
    body.mesh = 0;
    body.skin = 0;
    g.nodes.push_back(body);
    root.children.push_back(static_cast<int>(g.nodes.size()) - 1);
    g.nodes.push_back(root);
    tinygltf::Scene scene;
    scene.nodes = {static_cast<int>(g.nodes.size()) - 1};
    g.scenes.push_back(scene);
    // The clip: every joint swings about X and back over a second, keyed every 1/30 s.
    std::vector<float> times;
    for (int k = 0; k <= 30; ++k) times.push_back(static_cast<float>(k) / 30.0f);
    const int input =
        accessor(times.data(), times.size() * 4, 31, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_FLOAT);
    g.accessors.back().minValues = {0};
    g.accessors.back().maxValues = {1};
    tinygltf::Animation anim;
    anim.name = "Swing";
    for (int j = 0; j < joints; ++j) {
        std::vector<float> q;
        for (float t : times) {
            const float a = 0.3f * std::sin(6.2831853f * t + static_cast<float>(j)) * 0.5f;
            q.insert(q.end(), {std::sin(a), 0, 0, std::cos(a)});
        }
        tinygltf::AnimationSampler s;
        s.input = input;
        s.output = accessor(q.data(), q.size() * 4, 31, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT);
        s.interpolation = "LINEAR";
        anim.samplers.push_back(s);
        tinygltf::AnimationChannel ch;
        ch.sampler = static_cast<int>(anim.samplers.size()) - 1;
        ch.target_node = j;
        ch.target_path = "rotation";
        anim.channels.push_back(ch);
    }
    g.animations.push_back(anim);
    g.buffers.push_back(buffer);
    fs::create_directories(dir / "models");
    fs::create_directories(dir / "animators");
    tinygltf::TinyGLTF writer;
    writer.WriteGltfSceneToFile(&g, (dir / "models" / "Rig.glb").string(), true, true, false, true);
    std::ofstream(dir / "animators" / "Rig.json")
        << R"({"clips": [{"name": "Swing", "model": "models/Rig.glb", "length": 1, "loop": true}],
              "layers": [{"name": "Base", "defaultState": "Swing", "states": [{"name": "Swing", "clip": "Swing"}]}]})";
}

void BM_SkinnedCharacterUpdate(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const int joints = static_cast<int>(state.range(0));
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
        if (n.mesh >= 0 || n.name == "Rig") continue;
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
    std::vector<engine::Mat4> matrices;
    for (auto _ : state) {
        animator->Evaluate(1.0f / 60);
        skinned->JointMatrices(matrices);
        benchmark::DoNotOptimize(matrices.data());
    }
    state.counters["joints"] = static_cast<double>(matrices.size());
    fs::remove_all(dir);
}
BENCHMARK(BM_SkinnedCharacterUpdate)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
