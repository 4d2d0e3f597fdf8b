/*
 * Loads scenes and prefabs into throwaway headless worlds, either to collect errors or to print a
 * loaded scene as comparable text. A full check first works out which prefabs the scenes place,
 * then loads every other file on its own, steps one frame and adds whatever was logged to a shared
 * error list. That list is never cleared, so one checker gathers the errors of all its calls. A
 * dump loads a scene without stepping a frame, then walks its objects from the roots down.
 */
#include "tools/scenecheck/SceneCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Resources.h"

namespace tools {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Error lines logged while a file loads and starts (components that complain in Awake or
// Start count as much as the loader's own errors).
class ErrorLines {
  public:
    // The callback holds this object's address, which is why copying is deleted: a copy would
    // share the id and unsubscribe it a second time.
    ErrorLines() {
        id_ = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) lines.push_back(line);
        });
    }
    ~ErrorLines() { engine::Log::Unsubscribe(id_); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    std::vector<std::string> lines;

  private:
    int id_ = 0;
};

std::unique_ptr<engine::World> HeadlessWorld(const std::string& assetsDir) {
    engine::WorldOptions o;
    o.assetsDir = assetsDir;
    o.headless = true;
    return std::make_unique<engine::World>(o);
}

// Rounds to thousandths so that tiny float differences do not show: 1.23456 gives "1.235", and
// -0.0004 rounds to minus zero, which becomes "0.000".
std::string Number(float v) {
    float r = std::round(v * 1000.0f) / 1000.0f;
    if (r == 0.0f) r = 0.0f;  // no "-0"
    return fmt::format("{:.3f}", r);
}

// An object gives its path, a component its object's path, "#" and its type name. Null fails both
// casts and ends as "?".
std::string Where(const engine::Object* o) {
    if (auto* g = dynamic_cast<const engine::GameObject*>(o)) return g->Path();
    if (auto* c = dynamic_cast<const engine::Component*>(o))
        return c->gameObject().Path() + "#" + c->TypeName();
    return "?";
}

// References are written as handle ids, which differ between two builds of one scene; paths
// do not.
void IdsToPaths(json& j, const engine::SaveContext& ctx) {
    if (j.is_object()) {
        // Only an object whose single key is "$id" counts as a reference. An id that was not seen,
        // or whose target is gone, becomes null.
        if (j.size() == 1 && j.contains("$id")) {
            auto it = ctx.seen.find(j["$id"].get<uint64_t>());
            j = it != ctx.seen.end() && it->second->ptr ? json("->" + Where(it->second->ptr)) : json(nullptr);
            return;
        }
        for (auto& [k, v] : j.items()) IdsToPaths(v, ctx);
    } else if (j.is_array()) {
        for (auto& v : j) IdsToPaths(v, ctx);
    } else if (j.is_number_float()) {
        // Floats turn into fixed strings such as "1.500", while integers stay as they are.
        j = Number(j.get<float>());
    }
}

void DumpObject(const engine::GameObject& g, std::ostringstream& out) {
    const engine::Transform& t = g.transform();
    engine::Vec3 p = t.position(), s = t.lossyScale();
    engine::Quat q = t.rotation();
    if (q.w < 0) q = -q;  // q and -q are one rotation
    out << g.Path() << " tag=" << g.tag << " layer=" << g.layer << " active=" << g.activeSelf() << " pos=("
        << Number(p.x) << "," << Number(p.y) << "," << Number(p.z) << ") rot=(" << Number(q.x) << ","
        << Number(q.y) << "," << Number(q.z) << "," << Number(q.w) << ") scale=(" << Number(s.x) << ","
        << Number(s.y) << "," << Number(s.z) << ")\n";
    for (auto& c : g.components()) {
        // The transform is skipped because the object's own line already gives its position,
        // rotation and scale.
        if (c.get() == &t) continue;
        // Each component gets its own context: WriteFields fills it with the objects it refers to,
        // and IdsToPaths looks the ids up there.
        engine::SaveContext ctx;
        json fields = c->type().WriteFields(c.get(), ctx);
        IdsToPaths(fields, ctx);
        out << "  " << c->TypeName() << " enabled=" << c->enabled() << " " << fields.dump() << "\n";
    }
    for (engine::Transform* child : t.children()) DumpObject(child->gameObject(), out);
}

}  // namespace

SceneCheck::SceneCheck(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

std::vector<std::string> SceneCheck::AllFiles() const {
    std::vector<std::string> files;
    for (const char* dir : {"scenes", "prefabs"}) {
        fs::path root = fs::path(assetsDir_) / dir;
        if (!fs::is_directory(root)) continue;
        for (auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().extension() == ".json")
                files.push_back(fs::relative(e.path(), assetsDir_).generic_string());
    }
    // Directory iteration has no fixed order, so sorting is what makes the result repeatable. The
    // paths are relative with forward slashes, which the "scenes/" prefix tests depend on.
    std::sort(files.begin(), files.end());
    return files;
}

// Scans the JSON of every scene, then of each prefab found, until no new names turn up. If a scene
// places A and A places B, the scene queues A, and scanning A queues B.
std::set<std::string> SceneCheck::PlacedPrefabs() const {
    std::set<std::string> placed;
    std::vector<std::string> todo;
    std::function<void(const json&)> scan = [&](const json& j) {
        if (j.is_object()) {
            // Any string under a "prefab" key counts, at any depth. The insert succeeds only the
            // first time a name is met, so prefabs that place each other cannot loop forever.
            if (auto it = j.find("prefab");
                it != j.end() && it->is_string() && placed.insert(it->get<std::string>()).second)
                todo.push_back(it->get<std::string>());
            for (auto& [k, v] : j.items()) scan(v);
        } else if (j.is_array()) {
            for (auto& v : j) scan(v);
        }
    };
    engine::Resources resources(assetsDir_);
    for (auto& f : AllFiles())
        if (f.rfind("scenes/", 0) == 0)
            if (auto doc = resources.LoadJson(f)) scan(*doc);
    while (!todo.empty()) {
        std::string f = todo.back();
        todo.pop_back();
        if (auto doc = resources.LoadJson(f)) scan(*doc);
    }
    return placed;
}

int SceneCheck::CheckAll() {
    std::set<std::string> placed = PlacedPrefabs();
    int bad = 0;
    for (auto& f : AllFiles())
        if (!placed.count(f) && !Check(f)) ++bad;
    return bad;
}

bool SceneCheck::Check(const std::string& file) {
    // Errors from earlier files stay in the list, so this file passes only if the count has not
    // grown by the end.
    size_t before = errors_.size();
    auto world = HeadlessWorld(assetsDir_);
    // Subscribed before loading starts, so that errors logged during the load are caught as well
    // as those from the first frame.
    ErrorLines logged;
    if (file.rfind("scenes/", 0) == 0) {
        std::string name = fs::path(file).stem().string();
        if (!world->sceneManager().LoadNow(name)) {
            // The scene manager's message repeats the loader's lines under a heading.
            errors_.push_back(world->sceneManager().lastError());
            return false;
        }
    } else {
        engine::Scene& scene = world->CreateScene("PrefabCheck");
        world->SetActiveScene(&scene);
        engine::SceneLoader loader(*world);
        if (!loader.InstantiatePrefab(file, scene)) {
            for (auto& e : loader.errors()) errors_.push_back(e);
            // A failure without a message still gets a line, so no file is counted as bad without
            // saying which.
            if (loader.errors().empty()) errors_.push_back(file + ": not loaded");
            return false;
        }
    }
    // A frame runs every Start, where components check what their scene gave them.
    world->StepFrames(1);
    for (auto& line : logged.lines) errors_.push_back(file + ": " + line);
    return errors_.size() == before;
}

std::string SceneCheck::Dump(const std::string& file) {
    auto world = HeadlessWorld(assetsDir_);
    std::string name = fs::path(file).stem().string();
    // A path to an existing .json file is loaded as given; anything else is reduced to its stem,
    // so "scenes/Town.json" that is not found from the working directory loads the scene named
    // "Town".
    bool ok = file.ends_with(".json") && file.find('/') != std::string::npos && fs::exists(file)
                  ? world->sceneManager().LoadNow(file)
                  : world->sceneManager().LoadNow(name);
    if (!ok) {
        errors_.push_back(world->sceneManager().lastError());
        return {};
    }
    std::ostringstream out;
    // Only roots start a walk, since DumpObject descends into the children itself; starting from
    // every object would print children twice.
    for (auto& g : world->activeScene()->objects())
        if (!g->transform().parent()) DumpObject(*g, out);
    return out.str();
}

}  // namespace tools
