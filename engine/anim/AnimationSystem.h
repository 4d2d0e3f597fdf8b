#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
class Animator;
class AnimatorController;
class AnimationClip;

// Evaluates every enabled Animator on an active object once a frame (after routines and
// tweens, before LateUpdate), and keeps each controller file loaded once per world.
class AnimationSystem {
  public:
    explicit AnimationSystem(World& w);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // `dt`: the frame's scaled time; Animators in unscaled mode take the real frame time.
    void Evaluate(float dt);

    // Animators join while enabled on an active object, in the order they were enabled.
    void Add(Animator* a);
    void Remove(Animator* a);
    size_t AnimatorCount() const;

    // The controller at `pathOrName` (see Animator::controller), loaded on first use; null,
    // with the problems logged once, when the file is missing or malformed.
    std::shared_ptr<const AnimatorController> LoadController(const std::string& pathOrName);
    // Drops loaded controllers, so edited files are read again by Animators bound later.
    void ForgetControllers() { cache_.clear(); }
    // "Driver" -> "animators/Driver.json"; empty for a path that leaves the assets folder.
    static std::string ResolveControllerPath(const std::string& pathOrName);

    // Finds the animation `animation` of the model file `model`; null when either is missing.
    // Models are loaded by the renderer, which sits above this module, so the world installs
    // the look-up; without one, clips authored in a model keep only their own tracks.
    using ModelClipFinder = std::function<std::shared_ptr<const AnimationClip>(const std::string& model,
                                                                               const std::string& animation)>;
    void SetModelClipFinder(ModelClipFinder finder) { findModelClip_ = std::move(finder); }

  private:
    World& world_;
    std::vector<Animator*> animators_;  // null: removed while evaluating
    bool evaluating_ = false;
    std::map<std::string, std::shared_ptr<const AnimatorController>> cache_;
    ModelClipFinder findModelClip_;
};

}  // namespace engine
