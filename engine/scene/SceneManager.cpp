#include "engine/scene/SceneManager.h"

#include <chrono>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/Resources.h"

namespace engine {

namespace {
// Even a small scene reports a few frames of progress, so a progress bar is seen to move.
constexpr int kMinAsyncFrames = 4;
}  // namespace

SceneManager::SceneManager(World& w) : world_(w) {}
SceneManager::~SceneManager() {
    for (auto& p : async_)
        if (p->parse.valid()) p->parse.wait();
}

SceneManager& SceneManager::Get() { return World::Current().sceneManager(); }

bool SceneManager::SceneExists(const std::string& name) const {
    return world_.resources().Exists("scenes/" + name + ".json");
}

std::string SceneManager::ActiveSceneName() const {
    Scene* s = world_.activeScene();
    return s ? s->name() : "";
}

bool SceneManager::LoadNow(const std::string& name, const nlohmann::json* parsed) {
    std::string file = "scenes/" + name + ".json";
    std::optional<nlohmann::json> doc;
    std::string error;
    if (parsed) doc = *parsed;
    else doc = world_.resources().LoadJson(file, &error);
    if (!doc) {
        lastError_ = "Scene \"" + name + "\" not loaded: " + error;
        Log::Error(lastError_);
        return false;
    }
    // Build into a fresh scene first; the old scenes go only once the new file is accepted,
    // and before any of its Awake runs, so class-wide instances never see the old scene.
    Scene* old = world_.activeScene();
    Scene& scene = world_.CreateScene(name);
    scene.SetPath(file);
    SceneLoader loader(world_);
    bool ok = loader.LoadDocument(*doc, file, scene, [&] {
        world_.UnloadAllScenesExcept(&scene);
        world_.SetActiveScene(&scene);
    });
    if (!ok) {
        world_.RemoveEmptyScene(&scene);
        world_.SetActiveScene(old);
        lastError_ = "Scene \"" + name + "\" refused:\n" + loader.ErrorText();
        Log::Error(lastError_);
        return false;
    }
    for (auto& [id, fn] : std::vector(listeners_)) fn(name);
    return true;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!SceneExists(name)) {
        lastError_ = "Scene \"" + name + "\" does not exist (assets/scenes/" + name + ".json)";
        Log::Error(lastError_);
        return false;
    }
    world_.AtEndOfFrame([this, name] { LoadNow(name); });
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto p = std::make_unique<Pending>();
    p->op = std::make_shared<AsyncOperation>();
    p->op->sceneName = name;
    std::string path = world_.resources().Path("scenes/" + name + ".json");
    Resources res(world_.resources().assetsDir());
    p->parse = std::async(std::launch::async, [res, name]() -> std::optional<nlohmann::json> {
        return res.LoadJson("scenes/" + name + ".json");
    });
    auto op = p->op;
    async_.push_back(std::move(p));
    return op;
}

void SceneManager::Update() {
    for (auto& p : async_) {
        if (p->op->isDone) continue;
        ++p->frames;
        bool ready = p->parse.valid() &&
                     p->parse.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        float target = ready && p->frames >= kMinAsyncFrames ? 0.9f : std::min(0.85f, 0.2f * p->frames);
        p->op->progress = std::max(p->op->progress, target);
        if (ready && p->frames >= kMinAsyncFrames && p->op->allowSceneActivation) {
            auto doc = p->parse.get();
            auto op = p->op;
            if (!doc) {
                op->failed = true;
                op->isDone = true;
                lastError_ = "Scene \"" + op->sceneName + "\" could not be read";
                Log::Error(lastError_);
                continue;
            }
            auto shared = std::make_shared<nlohmann::json>(std::move(*doc));
            world_.AtEndOfFrame([this, op, shared] {
                bool ok = LoadNow(op->sceneName, shared.get());
                op->failed = !ok;
                op->progress = 1;
                op->isDone = true;
            });
        }
    }
    std::erase_if(async_, [](auto& p) { return p->op->isDone && !p->parse.valid(); });
}

int SceneManager::AddLoadedListener(std::function<void(const std::string&)> fn) {
    listeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void SceneManager::RemoveLoadedListener(int id) {
    std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

}  // namespace engine
