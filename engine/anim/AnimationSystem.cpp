#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/Resources.h"
#include "engine/time/Time.h"

namespace engine {

AnimationSystem::AnimationSystem(World& w) : world_(w) {}
AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

// Erasing during a pass would shift later entries and make the loop skip one, so the slot is only
// emptied and Evaluate sweeps it out afterwards.
void AnimationSystem::Remove(Animator* a) {
    auto it = std::find(animators_.begin(), animators_.end(), a);
    if (it == animators_.end()) return;
    if (evaluating_)
        *it = nullptr;
    else
        animators_.erase(it);
}

size_t AnimationSystem::AnimatorCount() const {
    return static_cast<size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::Evaluate(float dt) {
    evaluating_ = true;
    const float unscaled = world_.time().frameUnscaledDelta();
    // Animators enabled by an event during this pass start next frame.
    const size_t n = animators_.size();
    // Walked by index because Add can grow the vector during a callback, which would invalidate
    // iterators.
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
    }
    evaluating_ = false;
    std::erase(animators_, nullptr);
}

std::string AnimationSystem::ResolveControllerPath(const std::string& pathOrName) {
    if (pathOrName.empty()) return "";
    std::filesystem::path p(pathOrName);
    if (p.is_absolute()) return "";
    for (const auto& part : p)
        if (part == "..") return "";
    // Only a bare name is expanded; "Driver.json" or "cars/Driver" is kept as it stands.
    if (pathOrName.find('/') == std::string::npos && !pathOrName.ends_with(".json"))
        return "animators/" + pathOrName + ".json";
    return pathOrName;
}

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(const std::string& pathOrName) {
    std::string path = ResolveControllerPath(pathOrName);
    if (path.empty()) {
        Log::Error("Animation controller \"" + pathOrName +
                   "\" refused: it must be a path inside the assets folder");
        return nullptr;
    }
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    std::vector<std::string> errors;
    std::shared_ptr<AnimatorController> c = AnimatorController::Load(world_.resources(), path, errors);
    for (const auto& e : errors) Log::Error(e);
    // Clips authored in a model take their tracks from it, only where a pose is ever shown:
    // headless runs keep times and events, and never read the model.
    if (c && !world_.options().headless && findModelClip_)
        for (AnimationClip& clip : c->clips) {
            if (clip.model.empty()) continue;
            std::shared_ptr<const AnimationClip> source = findModelClip_(clip.model, clip.animation);
            if (!source) {
                Log::Error(path + ": clip " + clip.name + " finds no animation \"" + clip.animation +
                           "\" in " + clip.model);
                continue;
            }
            // Root tracks stay in the controller: they move the character in every run.
            std::erase_if(clip.tracks, [](const AnimationClip::Track& t) { return !t.IsRoot(); });
            clip.tracks.insert(clip.tracks.end(), source->tracks.begin(), source->tracks.end());
        }
    // A failed file is remembered too, so every Animator using it does not log it again.
    cache_[path] = c;
    return c;
}

}  // namespace engine
