#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Component;
class Transform;
class Scene;
class TypeInfo;
class Time;
class Scheduler;
class RoutineRunner;
class Preferences;
class Input;
class PhysicsWorld;
class EventSystem;
class TweenManager;
class AnimationSystem;
class AudioSystem;
class SceneManager;
class Store;
class Platform;
class Random;
class Resources;
class FrameTakeover;

struct WorldOptions {
    std::string assetsDir;  // empty: found next to the program or in the source tree
    std::string dataDir;    // store, screenshots, device id; empty: a temporary directory
    uint32_t seed = 1;
    bool headless = true;
    bool inMemoryStore = true;  // tests; the program uses the SQLite file in dataDir
};

// Owns scenes, clocks and subsystems, and runs the frame loop:
//   1 input  2 physics steps (FixedUpdate, Bullet, trigger/collision events)  3 UI pointer
//   events  4 Start of new components, then Update  5 routines, delayed calls, tweens
//   6 animation  7 LateUpdate  8 removal of destroyed objects, pending scene change.
class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame is running, or the last one created; game code reaches its
    // services through this.
    static World& Current();
    static bool HasCurrent();

    const WorldOptions& options() const { return options_; }

    // --- objects -----------------------------------------------------------------------
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr,
                                 Scene* scene = nullptr);
    // Copies `original` with its children, components and field values; references inside
    // the copied hierarchy point at the copies.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    // Marks for removal at the end of the frame (after `delay` seconds of game time).
    void Destroy(GameObject* obj, float delay = 0);
    void Destroy(Component* c, float delay = 0);
    void DestroyImmediate(GameObject* obj);
    void DontDestroyOnLoad(GameObject* obj);

    // Active objects only, by name or "Parent/Child" path.
    GameObject* Find(const std::string& nameOrPath) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    Component* FindObjectOfType(const std::string& typeName, bool includeInactive = false) const;
    // Every live object of every scene, in creation order.
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

    // --- scenes ------------------------------------------------------------------------
    Scene& CreateScene(const std::string& name);
    // Removes every object of every scene but the persistent one, at once (used by the scene
    // manager at the end of a frame).
    void UnloadAllScenes();
    void UnloadAllScenesExcept(Scene* keep);
    void RemoveEmptyScene(Scene* s);
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* s) { activeScene_ = s; }
    Scene& persistentScene() { return *persistent_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

    // Runs the lifecycle start of freshly created objects: every Awake, then every OnEnable.
    // Objects made by CreateGameObject/Instantiate are activated at once; the scene loader
    // creates a batch inactive and calls this once all references are set.
    void ActivateBatch(const std::vector<GameObject*>& objects);

    // --- the frame ---------------------------------------------------------------------
    // Runs one frame of `realDt` seconds of real time.
    void Step(float realDt);
    // Runs `n` frames of 1/60 s.
    void StepFrames(int n, float dt = 1.0f / 60.0f);
    // Runs frames of 1/60 s until `seconds` of real time have passed.
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);
    // While set, frames run only the takeover (see FrameTakeover); null gives the frames back.
    // The takeover must outlive its time as the world's takeover.
    void SetTakeover(FrameTakeover* takeover) { takeover_ = takeover; }
    FrameTakeover* takeover() const { return takeover_; }
    // Work to run at the end of the current frame, or of the next one when called between
    // frames (scene changes).
    void AtEndOfFrame(std::function<void()> fn);

    // --- services ----------------------------------------------------------------------
    Time& time() { return *time_; }
    Scheduler& scheduler() { return *scheduler_; }
    // The scheduler as the object model sees it (components start routines through this).
    RoutineRunner& routines();
    Input& input() { return *input_; }
    PhysicsWorld& physics() { return *physics_; }
    EventSystem& events() { return *events_; }
    TweenManager& tweens() { return *tweens_; }
    AnimationSystem& animation() { return *animation_; }
    AudioSystem& audio() { return *audio_; }
    SceneManager& sceneManager() { return *sceneManager_; }
    Store& store() { return *store_; }
    Platform& platform() { return *platform_; }
    Random& random() { return *random_; }
    Resources& resources() { return *resources_; }
    // The player's machine preferences; null unless the program supplied them.
    Preferences* preferences() { return preferences_.get(); }

    // The program swaps in the real store and platform services.
    void SetStore(std::unique_ptr<Store> s);
    void SetPlatform(std::unique_ptr<Platform> p);
    void SetAudio(std::unique_ptr<AudioSystem> a);
    void SetPreferences(std::unique_ptr<Preferences> p);

    // Bookkeeping used by GameObject and Component; not for game code.
    void OnComponentAdded(Component* c);
    void OnActiveChanged(GameObject& go);
    void OnEnabledChanged(Component& c);
    size_t TickedCount() const { return updateList_.size(); }

  private:
    friend class GameObject;
    friend class SceneLoader;
    GameObject* NewObject(const std::string& name, Scene* scene);
    void RunStarts();
    void RunFixedUpdates();
    void RunList(std::vector<Component*>& list, void (Component::*fn)());
    void FlushDestroyed();
    void RemoveNow(GameObject* obj);
    void RemoveComponentNow(Component* c);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
    void PropagateActive(GameObject& go, bool parentActive, std::vector<GameObject*>& activated,
                         std::vector<GameObject*>& deactivated);
    void Awaken(GameObject& go);
    void EnableComponents(GameObject& go);
    GameObject* CloneTree(const GameObject& src, Transform* parent, std::vector<GameObject*>& made,
                          std::vector<std::pair<const Component*, Component*>>& pairs);
    GameObject* InstantiateImpl(const GameObject& original, Transform* parent, const Vec3* position,
                                const Quat* rotation);

    WorldOptions options_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Preferences> preferences_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* persistent_ = nullptr;
    Scene* activeScene_ = nullptr;

    std::vector<Component*> updateList_, fixedList_, lateList_, startList_;
    bool listsDirty_ = false;
    struct PendingDestroy {
        Ref<Object> target;
        double due;
        bool isComponent;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<GameObject*> destroyNow_;
    std::vector<Component*> destroyComponentsNow_;
    std::vector<std::function<void()>> endOfFrame_;
    bool inFrame_ = false;
    FrameTakeover* takeover_ = nullptr;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject([&](GameObject& g) {
        if (found || (!includeInactive && !g.activeInHierarchy())) return;
        found = g.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject([&](GameObject& g) {
        if (!includeInactive && !g.activeInHierarchy()) return;
        for (T* t : g.GetComponents<T>()) out.push_back(t);
    });
    return out;
}

// Shorthands for game code, in the spirit of the engine's static helpers.
inline void Destroy(GameObject* obj, float delay = 0) {
    World::Current().Destroy(obj, delay);
}
inline void Destroy(Component* c, float delay = 0) {
    World::Current().Destroy(c, delay);
}
inline GameObject* Instantiate(const GameObject& original, const Vec3& p, const Quat& r,
                               Transform* parent = nullptr) {
    return World::Current().Instantiate(original, p, r, parent);
}
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}
inline void DontDestroyOnLoad(GameObject* obj) {
    World::Current().DontDestroyOnLoad(obj);
}

}  // namespace engine
