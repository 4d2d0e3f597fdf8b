/*
 * Owns the scenes, their game objects and the engine's subsystems, and drives them one frame at a
 * time through Step. New or copied objects sit dormant in a scene until ActivateBatch awakens and
 * enables them; their Start then waits in startList_ for RunStarts, and ticking follows from the
 * update lists. Destroying with Destroy only marks and queues, and FlushDestroyed later runs the
 * last callbacks, purges the lists and frees the memory. Per-component flags such as awoken_,
 * enabledCalled_ and removed_ record how far each component has come along this path.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameTakeover.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/render/Model.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Preferences.h"
#include "engine/store/Resources.h"
#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// Not an owner: it points at the world constructed or stepped last, and goes back to null when
// that world is destroyed.
World* current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// The assert vanishes when NDEBUG is defined, so code that may run without a world must ask
// HasCurrent first.
World& World::Current() {
    assert(current && "no engine::World exists");
    return *current;
}
bool World::HasCurrent() {
    return current != nullptr;
}

World::World(WorldOptions options) : options_(std::move(options)) {
    current = this;
    // The locator captures nothing and looks the world up at each call, so it follows both a
    // change of current world and a platform replaced through SetPlatform.
    Platform::SetLocator([]() -> Platform& { return World::Current().platform(); });
    if (options_.assetsDir.empty()) options_.assetsDir = Resources::FindAssetsDir("");
    time_ = std::make_unique<Time>();
    scheduler_ = std::make_unique<Scheduler>(*time_);
    input_ = std::make_unique<Input>(*this);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    events_ = std::make_unique<EventSystem>(*this);
    tweens_ = std::make_unique<TweenManager>();
    animation_ = std::make_unique<AnimationSystem>(*this);
    animation_->SetModelClipFinder(
        [](const std::string& model, const std::string& animation) -> std::shared_ptr<const AnimationClip> {
            auto m = Model::Get(model);
            const AnimationClip* clip = m ? m->FindClip(animation) : nullptr;
            // The clip shares the model's lifetime.
            return clip ? std::shared_ptr<const AnimationClip>(m, clip) : nullptr;
        });
    audio_ = std::make_unique<AudioSystem>();
    store_ = std::make_unique<MemoryStore>();
    platform_ = std::make_unique<RecordingPlatform>(options_.dataDir);
    random_ = std::make_unique<Random>(options_.seed);
    resources_ = std::make_unique<Resources>(options_.assetsDir);
    sceneManager_ = std::make_unique<SceneManager>(*this);
    // Without the file the built-in layer names serve.
    std::string layersError;
    if (auto layers = resources_->LoadJson("resources/Layers.json", &layersError))
        Layers::Load(*layers, "resources/Layers.json");
    // Added to scenes_ directly and not through CreateScene, which would make it the active scene,
    // and new objects without a scene of their own would then land among the persistent ones.
    auto p = std::make_unique<Scene>("DontDestroyOnLoad");
    persistent_ = p.get();
    scenes_.push_back(std::move(p));
}

World::~World() {
    // OnDisable and OnDestroy run below and may call World::Current(), which has to answer with
    // this world even if another was stepped last.
    current = this;
    // Remove every object with its lifecycle, persistent ones too, before subsystems go.
    for (auto& s : scenes_)
        for (GameObject* root : s->RootObjects()) destroyNow_.push_back(root);
    // The roots were queued without going through Destroy, so one that was already pending may be
    // in the queue twice; the removed_ check in the flush skips the second entry. Time and
    // scheduler must still exist here, because the flush uses both.
    FlushDestroyed();
    scenes_.clear();
    sceneManager_.reset();
    tweens_.reset();
    scheduler_.reset();
    physics_.reset();
    if (current == this) current = nullptr;
}

RoutineRunner& World::routines() {
    return *scheduler_;
}

void World::SetStore(std::unique_ptr<Store> s) {
    store_ = std::move(s);
}
void World::SetPlatform(std::unique_ptr<Platform> p) {
    platform_ = std::move(p);
}
void World::SetAudio(std::unique_ptr<AudioSystem> a) {
    audio_ = std::move(a);
}
void World::SetPreferences(std::unique_ptr<Preferences> p) {
    preferences_ = std::move(p);
}

// ---------------------------------------------------------------------------------------
// Objects

GameObject* World::NewObject(const std::string& name, Scene* scene) {
    // The fallback is the active scene, then a fresh "Untitled" one. CreateScene makes that one
    // active, so the next object without a scene joins it and no second scene is made.
    if (!scene) scene = activeScene_ ? activeScene_ : &CreateScene("Untitled");
    auto go = std::unique_ptr<GameObject>(new GameObject());
    go->name = name;
    go->world_ = this;
    go->scene_ = scene;
    GameObject* raw = go.get();
    scene->objects_.push_back(std::move(go));
    // The Transform must be the first component attached: CloneTree relies on it sitting at index
    // 0 and starts copying at index 1. The object is not live yet, so callers have to pass it to
    // ActivateBatch once it is set up.
    raw->transform_ = static_cast<Transform*>(
        raw->Attach(std::make_unique<Transform>(), TypeRegistry::Get().Ensure<Transform>()));
    return raw;
}

GameObject* World::CreateGameObject(const std::string& name, Transform* parent, Scene* scene) {
    if (!scene && parent) scene = parent->gameObject().scene();
    GameObject* go = NewObject(name, scene);
    // Parented before activation, because ActivateBatch reads the parent's state to decide whether
    // the object is active at all.
    if (parent) go->transform().SetParent(parent, false);
    ActivateBatch({go});
    return go;
}

Scene& World::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* s = scenes_.back().get();
    if (!activeScene_) activeScene_ = s;
    return *s;
}

// Parents must come before their children in the batch, since a child reads the activeInHierarchy_
// its parent was given earlier in the same loop. CloneTree delivers that order. Every active
// object is awoken before any is enabled, so an OnEnable can count on the Awake of the others in
// the batch; the flag is tested again because an Awake may have deactivated an object further on.
void World::ActivateBatch(const std::vector<GameObject*>& objects) {
    for (GameObject* go : objects) go->live_ = true;
    std::vector<GameObject*> active;
    for (GameObject* go : objects) {
        Transform* p = go->transform().parent();
        bool parentActive = !p || p->gameObject().activeInHierarchy_;
        go->activeInHierarchy_ = go->activeSelf_ && parentActive && !go->removed_;
        if (go->activeInHierarchy_) active.push_back(go);
    }
    for (GameObject* go : active) Awaken(*go);
    for (GameObject* go : active)
        if (go->activeInHierarchy_) EnableComponents(*go);
}

void World::Awaken(GameObject& go) {
    // Awake may add components; walk by index.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        // Awake runs once in a component's life. If the loop stops early because the object was
        // deactivated, the remaining components keep awoken_ false and are picked up here at the
        // next activation.
        if (c->awoken_ || c->removed_) continue;
        c->awoken_ = true;
        c->Awake();
        if (!go.activeInHierarchy_) return;  // Awake deactivated its own object
    }
}

void World::EnableComponents(GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        // enabledCalled_ means that OnEnable has run without a matching OnDisable, which keeps the
        // two strictly paired. A component that has already started gets OnEnable again after
        // being switched off and on, but is not queued for a second Start.
        if (!c->enabled_ || c->enabledCalled_ || c->removed_ || !c->awoken_) continue;
        c->enabledCalled_ = true;
        if (!c->started_ && !c->inStartList_) {
            c->inStartList_ = true;
            startList_.push_back(c);
        }
        c->OnEnable();
        if (!go.activeInHierarchy_) return;
    }
}

void World::OnComponentAdded(Component* c) {
    unsigned m = c->type_->tickMask;
    // Only types whose tickMask has the bit enter a list, so a component without it is never
    // visited for that tick. Registration does not wait for activation; RunList filters out
    // whatever is not started, enabled and active.
    if (m & TickUpdate) updateList_.push_back(c);
    if (m & TickFixedUpdate) fixedList_.push_back(c);
    if (m & TickLateUpdate) lateList_.push_back(c);
    GameObject& go = c->gameObject();
    // On an object that is not live yet, nothing more happens here, and Awake and OnEnable come
    // later from ActivateBatch. On a live, active object both run at once, before this call
    // returns.
    if (go.live_ && go.activeInHierarchy_) {
        c->awoken_ = true;
        c->Awake();
        if (go.activeInHierarchy_ && c->enabled_ && !c->enabledCalled_ && !c->removed_) {
            c->enabledCalled_ = true;
            c->inStartList_ = true;
            startList_.push_back(c);
            c->OnEnable();
        }
    }
}

// Settles the flags of the whole subtree before any callback runs, so callbacks see a consistent
// hierarchy. For example, when a parent is switched on with child A on and child B off by its own
// activeSelf_, the parent and A land in activated, while B and everything below it stay inactive
// and in neither list.
void World::PropagateActive(GameObject& go, bool parentActive, std::vector<GameObject*>& activated,
                            std::vector<GameObject*>& deactivated) {
    bool now = go.live_ && !go.removed_ && go.activeSelf_ && parentActive;
    if (now != go.activeInHierarchy_) {
        go.activeInHierarchy_ = now;
        (now ? activated : deactivated).push_back(&go);
    }
    for (Transform* child : go.transform().children())
        PropagateActive(child->gameObject(), now, activated, deactivated);
}

void World::OnActiveChanged(GameObject& go) {
    if (!go.live_) return;
    Transform* p = go.transform().parent();
    std::vector<GameObject*> activated, deactivated;
    PropagateActive(go, !p || p->gameObject().activeInHierarchy_, activated, deactivated);
    for (GameObject* d : deactivated) {
        for (auto& c : d->components_) {
            // Routines stop even for a component that is itself disabled, as the call stands
            // outside the enabledCalled_ test. CancelInvoke is not called here, only when a
            // component is removed.
            scheduler_->StopAll(c.get());
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* a : activated) {
        // An earlier callback in this loop may have switched this object off again, in which case
        // it must not be awoken.
        if (!a->activeInHierarchy_) continue;
        Awaken(*a);
        if (a->activeInHierarchy_) EnableComponents(*a);
    }
}

// Compares the wanted state with enabledCalled_, so setting the same value twice fires nothing. A
// change made while the object is inactive is only stored in enabled_, and EnableComponents acts
// on it when the object becomes active.
void World::OnEnabledChanged(Component& c) {
    GameObject& go = c.gameObject();
    if (!go.live_ || !go.activeInHierarchy_ || c.removed_) return;
    if (c.enabled_ && !c.enabledCalled_) {
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        c.enabledCalled_ = true;
        if (!c.started_ && !c.inStartList_) {
            c.inStartList_ = true;
            startList_.push_back(&c);
        }
        c.OnEnable();
    } else if (!c.enabled_ && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

GameObject* World::CloneTree(const GameObject& src, Transform* parent, std::vector<GameObject*>& made,
                             std::vector<std::pair<const Component*, Component*>>& pairs) {
    Scene* scene = parent ? parent->gameObject().scene() : activeScene_;
    GameObject* dst = NewObject(src.name, scene);
    dst->tag = src.tag;
    dst->layer = src.layer;
    dst->activeSelf_ = src.activeSelf_;
    Transform& st = src.transform();
    Transform& dt = dst->transform();
    if (parent) {
        dt.parent_ = parent;
        parent->children_.push_back(&dt);
    }
    dt.localPosition_ = st.localPosition_;
    dt.localRotation_ = st.localRotation_;
    dt.localScale_ = st.localScale_;
    dt.PoseChanged();
    pairs.emplace_back(&st, &dt);
    // Index 0 is the Transform, whose pose was copied by hand above. Types without a create
    // function are left out of the copy. Field values are not copied here: pairs records who was
    // copied to whom, so that InstantiateImpl can do it once the whole tree exists.
    for (size_t i = 1; i < src.components_.size(); ++i) {
        const Component& sc = *src.components_[i];
        if (sc.removed_ || !sc.type_->create) continue;
        Component* c = dst->Attach(sc.type_->create(), *sc.type_);
        c->enabled_ = sc.enabled_;
        pairs.emplace_back(&sc, c);
    }
    made.push_back(dst);
    for (Transform* child : st.children())
        if (!child->gameObject().removed_) CloneTree(child->gameObject(), &dt, made, pairs);
    return dst;
}

GameObject* World::InstantiateImpl(const GameObject& original, Transform* parent, const Vec3* position,
                                   const Quat* rotation) {
    std::vector<GameObject*> made;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* root = CloneTree(original, parent, made, pairs);
    root->name = original.name + "(Clone)";

    SaveContext save;
    std::vector<std::pair<Component*, json>> values;
    // All fields are written out before any are read back, because ReadFields may meet a reference
    // to an object further down the tree, and the map from originals to copies must be complete by
    // then.
    for (auto& [src, dst] : pairs)
        if (src != &src->gameObject().transform())
            values.emplace_back(dst, src->type_->WriteFields(src, save));
    LoadContext ctx;
    ctx.file = "Instantiate(" + original.name + ")";
    ctx.remap = save.seen;
    // These entries override those taken from save.seen. A reference from one copied object to
    // another thus ends up at the copy: if A holds its child B, the clone of A holds the clone of
    // B, not B itself.
    for (auto& [src, dst] : pairs) {
        ctx.remap[src->InstanceId()] = dst->Handle();
        ctx.remap[src->gameObject().InstanceId()] = dst->gameObject().Handle();
    }
    for (auto& [c, j] : values) {
        ctx.objectPath = c->gameObject().Path();
        ctx.component = c->type_->name;
        c->type_->ReadFields(c, j, ctx);
    }
    ctx.ResolveDeferred();
    for (auto& e : ctx.Errors()) Log::Error(e);
    Transform& rt = root->transform();
    // Without a parent the copied local pose would lose what the original's ancestors contributed,
    // so the original's world position and rotation become the local ones. An original at local x
    // 2 under a parent at x 3, unrotated and unscaled, gives a copy at x 5. The scale stays the
    // local one.
    if (!parent) {
        rt.localPosition_ = original.transform().position();
        rt.localRotation_ = original.transform().rotation();
        rt.PoseChanged();
    }
    // Placed before activation, so Awake and OnEnable see the final pose.
    if (position) rt.SetPosition(*position);
    if (rotation) rt.SetRotation(*rotation);
    ActivateBatch(made);
    return root;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateImpl(original, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    return InstantiateImpl(original, parent, &position, &rotation);
}

void World::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyPending_) return;
    // A delayed object is not marked pending and stays fully alive until a flush finds it due:
    // with a delay of 2 at game time 10, that is the first flush at 12 or later. Zero and negative
    // delays are queued at once.
    if (delay > 0) {
        pendingDestroy_.push_back({Ref<Object>(obj), time_->gameTime() + delay, false});
        return;
    }
    std::vector<GameObject*> tree;
    CollectSubtree(obj, tree);
    // Marking the whole subtree makes a later Destroy of a child do nothing and hides it from
    // ForEachObject at once. If the child was destroyed first, it has its own entry ahead of the
    // parent's and is detached before the parent's tree is collected.
    for (GameObject* g : tree) {
        g->destroyPending_ = true;
        for (auto& c : g->components_) c->destroyPending_ = true;
    }
    GameObject::StructureChanged();
    destroyNow_.push_back(obj);
}

void World::Destroy(Component* c, float delay) {
    if (!c || c->destroyPending_) return;
    if (c == &c->gameObject().transform()) {
        Log::Error("A Transform cannot be destroyed on its own: " + c->gameObject().Path());
        return;
    }
    if (delay > 0) {
        pendingDestroy_.push_back({Ref<Object>(c), time_->gameTime() + delay, true});
        return;
    }
    c->destroyPending_ = true;
    GameObject::StructureChanged();
    destroyComponentsNow_.push_back(c);
}

void World::DestroyImmediate(GameObject* obj) {
    if (!obj) return;
    Destroy(obj);
    FlushDestroyed();
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject* root = &obj->transform().root()->gameObject();
    if (root->scene_ == persistent_) return;
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree);
    // Moving the owning pointer between scenes leaves the object at its address, so existing
    // pointers stay valid. The whole tree moves from the root down, because a hierarchy split over
    // two scenes would lose part of itself when one is unloaded.
    for (GameObject* g : tree) {
        auto& from = g->scene_->objects_;
        auto it = std::find_if(from.begin(), from.end(), [g](auto& u) { return u.get() == g; });
        if (it == from.end()) continue;
        persistent_->objects_.push_back(std::move(*it));
        from.erase(it);
        g->scene_ = persistent_;
    }
}

void World::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform().children()) CollectSubtree(&c->gameObject(), out);
}

void World::FlushDestroyed() {
    double now = time_->gameTime();
    for (auto& p : pendingDestroy_) {
        Object* o = p.target.get();
        if (!o || p.due > now + 1e-9) continue;
        if (p.isComponent)
            Destroy(static_cast<Component*>(o));
        else
            Destroy(static_cast<GameObject*>(o));
        // Resetting the target marks the entry as handled, and the sweep below drops it together
        // with entries whose object has gone already. Without it, the entry would be looked at
        // again in every flush.
        p.target.Reset();
    }
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.target; });

    std::vector<GameObject*> freed;
    // OnDestroy may destroy more; run until nothing is left.
    while (!destroyNow_.empty() || !destroyComponentsNow_.empty()) {
        // The queue is emptied into a local vector first, so a Destroy called from a callback
        // appends to the member for the next round and does not disturb the vector being walked.
        auto comps = std::move(destroyComponentsNow_);
        destroyComponentsNow_.clear();
        for (Component* c : comps) {
            if (c->removed_) continue;
            RemoveComponentNow(c);
        }
        auto objs = std::move(destroyNow_);
        destroyNow_.clear();
        for (GameObject* g : objs) {
            if (g->removed_) continue;
            std::vector<GameObject*> tree;
            CollectSubtree(g, tree);
            // The whole tree gets OnDisable before any of it gets OnDestroy. Memory is kept until
            // the end of the flush, so the objects of the tree can still reach one another in
            // these callbacks.
            for (GameObject* t : tree)
                for (auto& c : t->components_)
                    if (c->enabledCalled_) {
                        c->enabledCalled_ = false;
                        c->OnDisable();
                    }
            for (GameObject* t : tree) {
                for (auto& c : t->components_) {
                    scheduler_->StopAll(c.get());
                    scheduler_->CancelInvoke(c.get());
                    // A component removed on its own earlier in this flush is still in the vector,
                    // and removed_ keeps it from a second OnDestroy. One that was never awoken
                    // gets none.
                    if (c->awoken_ && !c->removed_) c->OnDestroy();
                    c->removed_ = true;
                }
                t->removed_ = true;
                t->activeInHierarchy_ = false;
                freed.push_back(t);
            }
            // Only the top of the tree is unlinked, since its parent survives; the links inside
            // the tree go away with it.
            if (Transform* p = g->transform().parent()) {
                auto& sib = p->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), &g->transform()), sib.end());
                g->transform().parent_ = nullptr;
                g->transform().PoseChanged();
            }
            listsDirty_ = true;
        }
    }
    const bool anyRemoved = listsDirty_ || !freed.empty();
    // The tick and start lists hold plain pointers, and the test reads removed_ through them, so
    // they must be purged before the components are freed below.
    if (listsDirty_) {
        auto gone = [](Component* c) { return c == nullptr || c->removed_; };
        std::erase_if(updateList_, gone);
        std::erase_if(fixedList_, gone);
        std::erase_if(lateList_, gone);
        std::erase_if(startList_, gone);
        listsDirty_ = false;
    }
    // Free components first (their objects stay intact), then objects, per scene.
    if (!anyRemoved) return;
    GameObject::StructureChanged();
    for (auto& s : scenes_) {
        for (auto& go : s->objects_) {
            if (go->removed_) continue;
            auto& cs = go->components_;
            if (std::any_of(cs.begin(), cs.end(), [](auto& c) { return c->removed_; }))
                std::erase_if(cs, [](auto& c) { return c->removed_; });
        }
        if (anyRemoved) std::erase_if(s->objects_, [](auto& g) { return g->removed_; });
    }
}

void World::RemoveComponentNow(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    scheduler_->StopAll(c);
    scheduler_->CancelInvoke(c);
    if (c->awoken_) c->OnDestroy();
    c->removed_ = true;
    listsDirty_ = true;
}

void World::RemoveNow(GameObject* obj) {
    Destroy(obj);
    FlushDestroyed();
}

void World::UnloadAllScenes() {
    UnloadAllScenesExcept(nullptr);
}

// Flushing before the scenes are erased lets every OnDestroy run while its scene still exists.
// With a null keep no scene is active afterwards, and the next NewObject without a scene creates
// one.
void World::UnloadAllScenesExcept(Scene* keep) {
    for (auto& s : scenes_) {
        if (s.get() == persistent_ || s.get() == keep) continue;
        for (GameObject* root : s->RootObjects()) Destroy(root);
    }
    FlushDestroyed();
    std::erase_if(scenes_, [this, keep](auto& s) { return s.get() != persistent_ && s.get() != keep; });
    activeScene_ = keep;
}

void World::RemoveEmptyScene(Scene* s) {
    if (!s || s == persistent_ || !s->objects_.empty()) return;
    std::erase_if(scenes_, [s](auto& p) { return p.get() == s; });
    if (activeScene_ == s) activeScene_ = nullptr;
}

GameObject* World::Find(const std::string& nameOrPath) const {
    std::string first = nameOrPath, rest;
    if (auto slash = nameOrPath.find('/'); slash != std::string::npos) {
        first = nameOrPath.substr(0, slash);
        rest = nameOrPath.substr(slash + 1);
    }
    GameObject* found = nullptr;
    // A plain name matches at any depth, while a path must begin at a root: "House/Door" looks for
    // a root called House and then for Door beneath it. Inactive objects are never returned, and
    // the search goes on if one root of that name has no such child.
    ForEachObject([&](GameObject& g) {
        if (found || !g.activeInHierarchy_ || g.name != first) return;
        if (rest.empty()) {
            found = &g;
            return;
        }
        if (g.transform().parent()) return;
        if (Transform* t = g.transform().Find(rest); t && t->gameObject().activeInHierarchy_)
            found = &t->gameObject();
    });
    return found;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& g) {
        if (!found && g.activeInHierarchy_ && g.tag == tag) found = &g;
    });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject& g) {
        if (g.activeInHierarchy_ && g.tag == tag) out.push_back(&g);
    });
    return out;
}

Component* World::FindObjectOfType(const std::string& typeName, bool includeInactive) const {
    Component* found = nullptr;
    ForEachObject([&](GameObject& g) {
        if (found || (!includeInactive && !g.activeInHierarchy_)) return;
        found = g.GetComponent(typeName);
    });
    return found;
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    for (auto& s : scenes_) {
        // Index walk: fn may create objects.
        for (size_t i = 0; i < s->objects_.size(); ++i) {
            GameObject* g = s->objects_[i].get();
            if (g->removed_ || g->destroyPending_ || !g->live_) continue;
            fn(*g);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The frame

void World::RunStarts() {
    for (size_t i = 0; i < startList_.size(); ++i) {
        Component* c = startList_[i];
        if (!c || c->removed_) continue;
        if (c->started_) continue;
        // A component switched off before its Start leaves the queue with inStartList_ cleared, so
        // that enabling it again can queue it anew. The size is read afresh on each turn, so
        // components queued by a Start are started in the same pass.
        if (!c->enabled_ || !c->gameObject().activeInHierarchy_) {
            c->inStartList_ = false;
            startList_[i] = nullptr;
            continue;
        }
        c->started_ = true;
        c->inStartList_ = false;
        startList_[i] = nullptr;
        c->Start();
    }
    std::erase_if(startList_, [](Component* c) { return c == nullptr || c->started_; });
}

void World::RunList(std::vector<Component*>& list, void (Component::*fn)()) {
    // New components append to the list; they start ticking next frame (after Start).
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->removed_ || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        (c->*fn)();
    }
}

void World::RunFixedUpdates() {
    RunList(fixedList_, &Component::FixedUpdate);
}

void World::Step(float realDt) {
    current = this;
    // While a takeover is set, the game stands still: no starts, physics, updates or flush, so
    // queued destruction and end-of-frame work wait for the next ordinary frame. Input and
    // interface events still run.
    if (takeover_) {
        inFrame_ = true;
        time_->BeginSuspendedFrame(realDt);
        input_->BeginFrame();
        events_->Process();
        takeover_->TakeoverFrame(std::max(realDt, 0.0f));
        input_->EndFrame();
        inFrame_ = false;
        return;
    }
    inFrame_ = true;
    time_->BeginFrame(realDt);
    input_->BeginFrame();
    platform_->Poll();
    RunStarts();

    int steps = 0;
    // Runs as many fixed steps as game time has moved ahead, which may be none. The small
    // tolerance lets a step that falls exactly on the current time run despite rounding. If 20
    // steps are due, 8 are simulated, and the loop further down moves the fixed clock past the
    // other 12 without physics.
    while (time_->fixedTimeNow() + Time::kFixedDeltaTime <= time_->gameTime() + 1e-9 &&
           steps < kMaxFixedStepsPerFrame) {
        time_->SetInFixedStep(true);
        RunFixedUpdates();
        physics_->Step(Time::kFixedDeltaTime);
        time_->SetInFixedStep(false);
        time_->AdvanceFixed();
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) {
        // Too far behind: drop the backlog instead of spiralling.
        while (time_->fixedTimeNow() + Time::kFixedDeltaTime <= time_->gameTime()) time_->AdvanceFixed();
    }

    events_->Process();
    // A second pass, so that components created by fixed updates or interface events get their
    // Start before the first Update and tick in this same frame.
    RunStarts();
    RunList(updateList_, &Component::Update);
    scheduler_->Tick();
    tweens_->Advance(time_->frameDelta(), time_->frameUnscaledDelta());
    animation_->Evaluate(time_->frameDelta());
    // Runs after tweens and animation, so LateUpdate sees what they set in this frame.
    RunList(lateList_, &Component::LateUpdate);
    audio_->Update(time_->frameUnscaledDelta());
    sceneManager_->Update();
    FlushDestroyed();
    // Taken out of the member first, so a task that calls AtEndOfFrame queues work for the next
    // frame and does not grow the vector being walked. Objects that a task passes to Destroy are
    // freed by the next flush, as this frame's has passed.
    auto tasks = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& t : tasks) t();
    input_->EndFrame();
    inFrame_ = false;
}

void World::StepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) Step(dt);
}

void World::StepSeconds(float seconds, float dt) {
    // The margin absorbs rounding in the summed time: 0.1 seconds at a dt of 0.02 ends after five
    // steps, where a sum just under 0.1 would otherwise cause a sixth. Each step has to move real
    // time forward for the loop to end.
    double end = time_->realTime() + seconds - 1e-6;
    while (time_->realTime() < end) Step(dt);
}

void World::AtEndOfFrame(std::function<void()> fn) {
    // Asked for between frames (a test's or the script runner's click), the work waits for
    // the end of the next frame too: running it at once could free the very object whose
    // call asked for it.
    endOfFrame_.push_back(std::move(fn));
}

}  // namespace engine
