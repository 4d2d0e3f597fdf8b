#include "engine/scene/SceneManager.h"

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/Resources.h"

namespace engine {

namespace {
// Even a small scene reports a few frames of progress, so a progress bar is seen to move.
constexpr int kAsyncFrames = 5;
constexpr float kAsyncStep = 0.9f / kAsyncFrames;
}  // namespace

SceneManager::SceneManager(World& w) : world_(w) {}
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() {
    return World::Current().sceneManager();
}

bool SceneManager::SceneExists(const std::string& name) const {
    if (name.ends_with(".json")) return std::filesystem::exists(name);
    return world_.resources().Exists("scenes/" + name + ".json");
}

std::string SceneManager::ActiveSceneName() const {
    Scene* s = world_.activeScene();
    return s ? s->name() : "";
}

bool SceneManager::LoadNow(const std::string& nameOrFile, const nlohmann::json* parsed) {
    // A name is a scene of the assets folder; a path to a .json file (fixtures, tools) is
    // read as it stands and named after its file.
    std::string name = nameOrFile, file = "scenes/" + nameOrFile + ".json";
    std::optional<nlohmann::json> doc;
    std::string error;
    bool isPath = nameOrFile.size() > 5 && nameOrFile.ends_with(".json");
    if (isPath) {
        file = nameOrFile;
        name = std::filesystem::path(nameOrFile).stem().string();
    }
    if (parsed)
        doc = *parsed;
    else if (isPath)
        doc = Resources(std::filesystem::path(file).parent_path().string())
                  .LoadJson(std::filesystem::path(file).filename().string(), &error);
    else
        doc = world_.resources().LoadJson(file, &error);
    if (!doc) {
        lastError_ = "Scene \"" + name + "\" not loaded: " + error;
        Log::Error(lastError_);
        ++refusedLoads_;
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
        ++refusedLoads_;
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
    auto op = p->op;
    async_.push_back(std::move(p));
    return op;
}

void SceneManager::Update() {
    // The file is read on the first frame; progress then advances a fixed step a frame, so a
    // load takes the same number of frames on every machine and every run.
    for (auto& p : async_) {
        AsyncOperation& op = *p->op;
        if (op.isDone || p->activating) continue;
        ++p->frames;
        if (p->frames == 1) {
            std::string error;
            p->doc = world_.resources().LoadJson("scenes/" + op.sceneName + ".json", &error);
            if (!p->doc) {
                op.failed = true;
                op.isDone = true;
                lastError_ = "Scene \"" + op.sceneName + "\" not loaded: " + error;
                Log::Error(lastError_);
                continue;
            }
        }
        op.progress = std::min(0.9f, kAsyncStep * p->frames);
        if (p->frames >= kAsyncFrames && op.allowSceneActivation) {
            p->activating = true;
            Pending* raw = p.get();
            world_.AtEndOfFrame([this, raw] {
                bool ok = LoadNow(raw->op->sceneName, &*raw->doc);
                raw->op->failed = !ok;
                raw->op->progress = 1;
                raw->op->isDone = true;
            });
        }
    }
    std::erase_if(async_, [](auto& p) { return p->op->isDone; });
}

int SceneManager::AddLoadedListener(std::function<void(const std::string&)> fn) {
    listeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void SceneManager::RemoveLoadedListener(int id) {
    std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

}  // namespace engine
