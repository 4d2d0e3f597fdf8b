/*
 * Turns scene and prefab JSON into objects of a World, or into a list of errors with the new
 * objects taken out again. A load runs in two phases: Build walks the JSON tree, lets ExpandPrefab
 * merge placed prefabs with their overrides, creates the objects and queues the fields of their
 * components; Finish then reads the queued fields, when references between objects can be
 * resolved. The phases share created_, pending_, errors_ and built_, so Reset has to run before
 * the first Build of a load and Finish after the last. Errors are gathered rather than stopping at
 * the first, and a single one makes Finish refuse the whole load; otherwise the new objects are
 * activated in one batch.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <set>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Model.h"
#include "engine/store/Resources.h"

namespace engine {

using nlohmann::json;

namespace {
constexpr int kMaxPrefabDepth = 16;
// Limits that keep a bad file an error instead of a stack overflow or an endless load.
constexpr int kMaxObjectDepth = 64;
constexpr size_t kMaxObjects = 100000;

// Lays override components over those of a prefab, matched by "type". Keys are replaced whole and
// keys the override leaves out keep the prefab's value: {"type": "Light", "range": 5} over
// {"type": "Light", "range": 2, "color": "red"} gives range 5 and still red. With several
// components of one type in the base, the first takes the override; a type the base lacks is
// added.
void MergeComponents(json& base, const json& over) {
    for (const json& oc : over) {
        if (!oc.is_object() || !oc.contains("type")) {
            // Kept in the list although it has no type to match, so that Build reports it.
            base.push_back(oc);
            continue;
        }
        bool merged = false;
        for (json& bc : base)
            if (bc.is_object() && bc.contains("type") && bc["type"] == oc["type"]) {
                for (auto& [k, v] : oc.items()) bc[k] = v;
                merged = true;
                break;
            }
        if (!merged) base.push_back(oc);
    }
}

}  // namespace

SceneLoader::SceneLoader(World& world) : world_(world) {}

// The name MergeObject matches overrides against. It can read a prefab file through PrefabJson,
// and so may add to errors_. A plain child without a name gives an empty string, while a prefab
// root without one gives "GameObject", the same default Build uses.
std::string SceneLoader::ChildName(const json& child) {
    if (!child.is_object()) return {};
    if (auto it = child.find("name"); it != child.end() && it->is_string()) return it->get<std::string>();
    // A placed prefab without a name of its own is called after the prefab's root.
    if (auto it = child.find("prefab"); it != child.end() && it->is_string())
        if (const json* p = PrefabJson(it->get<std::string>())) {
            const json& root = p->is_object() && p->contains("root") ? (*p)["root"] : *p;
            if (root.is_object()) {
                auto name = root.find("name");
                return name != root.end() && name->is_string() ? name->get<std::string>() : "GameObject";
            }
        }
    return {};
}

// Merges `over` into `base` in place. Components merge by type and children by name; any other
// key, such as "position", is replaced as a whole. "prefab" is skipped because the base is that
// prefab's content already, and copying the key would mark it for expansion again.
void SceneLoader::MergeObject(json& base, const json& over) {
    for (auto& [k, v] : over.items()) {
        if (k == "prefab") continue;
        // Lists of the wrong kind are copied over as they stand, for Build to name.
        if (k == "components" && base.contains("components") && base["components"].is_array() && v.is_array())
            MergeComponents(base["components"], v);
        else if (k == "children" && base.contains("children") && base["children"].is_array() &&
                 v.is_array()) {
            for (const json& oc : v) {
                bool merged = false;
                // An override names the child it changes; a child that is itself a placed
                // prefab keeps its own overrides, and these are laid over them when it is built.
                if (oc.is_object() && oc.contains("name") && oc["name"].is_string() && !oc.contains("prefab"))
                    for (json& bc : base["children"])
                        if (ChildName(bc) == oc["name"].get<std::string>()) {
                            // With a child "Wheel" in the base, {"name": "Wheel", "scale": [2, 2,
                            // 2]} changes its scale alone. If the child places a prefab, the keys
                            // join its overrides and take effect when Build expands it.
                            MergeObject(bc, oc);
                            merged = true;
                            break;
                        }
                // A name that matches no child is not an error: the entry becomes an additional
                // child.
                if (!merged) base["children"].push_back(oc);
            }
        } else
            base[k] = v;
    }
}

std::string SceneLoader::ErrorText() const {
    std::string out;
    for (auto& e : errors_) out += e + "\n";
    return out;
}

// Returns a pointer to the cached JSON itself, so whoever wants to change it has to copy it first,
// as ExpandPrefab does. Null means the file did not load and the reason is in errors_. A failure
// is not cached, so asking again tries the file again and adds another error.
const json* SceneLoader::PrefabJson(const std::string& file) {
    if (auto it = prefabCache_.find(file); it != prefabCache_.end()) return &it->second;
    std::string error;
    auto j = world_.resources().LoadJson(file, &error);
    if (!j) {
        errors_.push_back(error);
        return nullptr;
    }
    return &(prefabCache_[file] = std::move(*j));
}

// Replaces `obj` with the prefab's content, the object's own keys laid on top. An object without
// "prefab" is left alone and counts as success. On false an error has been recorded and `obj` is
// unchanged.
bool SceneLoader::ExpandPrefab(json& obj, const std::string& file, int depth) {
    if (!obj.contains("prefab")) return true;
    if (!obj["prefab"].is_string()) {
        errors_.push_back(file + ": prefab: expected the path of a prefab file, got " +
                          JsonShort(obj["prefab"]));
        return false;
    }
    std::string pf = obj["prefab"].get<std::string>();
    // The stack holds the prefabs being expanded and those whose children are being built. If
    // a.json has a child placing b.json and that one places a.json again, the stack is a, b and
    // the message reads "a.json -> b.json -> a.json".
    if (std::find(prefabStack_.begin(), prefabStack_.end(), pf) != prefabStack_.end()) {
        std::string cycle;
        for (auto it = std::find(prefabStack_.begin(), prefabStack_.end(), pf); it != prefabStack_.end();
             ++it)
            cycle += *it + " -> ";
        errors_.push_back(file + ": prefab cycle: " + cycle + pf);
        return false;
    }
    if (depth > kMaxPrefabDepth) {
        errors_.push_back(file + ": prefabs nested more than " + std::to_string(kMaxPrefabDepth) + " deep");
        return false;
    }
    const json* p = PrefabJson(pf);
    if (!p) return false;
    if (!p->is_object() || (p->contains("root") && !(*p)["root"].is_object())) {
        errors_.push_back(pf + ": a prefab file holds one object (or {\"root\": {...}}), not " +
                          std::string(p->type_name()));
        return false;
    }
    // A copy, because the merging below would otherwise change the cached prefab for every later
    // use.
    json base = p->contains("root") ? (*p)["root"] : *p;
    // A prefab whose root is itself a placed prefab expands that one first.
    prefabStack_.push_back(pf);
    // The inner prefab is expanded before this object's overrides are merged, so the outermost
    // placement has the last word.
    const bool ok = ExpandPrefab(base, pf, depth + 1);
    prefabStack_.pop_back();
    if (!ok) return false;
    MergeObject(base, obj);
    // Written after the merge, so it replaces the mark of an inner prefab: the object counts as
    // coming from the file that was placed, not from the one that file builds on.
    base["$prefab"] = pf;
    obj = std::move(base);
    return true;
}

// Creates one object with its components and, by recursion, its children and model nodes. Null
// means the node was refused; an object returned may still have errors in errors_, so success is
// decided in Finish. `scope` is the root of the nearest enclosing prefab, null outside prefabs,
// and is handed on for resolving paths.
GameObject* SceneLoader::Build(const json& in, Transform* parent, Scene& scene, const std::string& file,
                               const GameObject* scope, int depth) {
    const std::string parentPath = parent ? parent->gameObject().Path() + "/" : "";
    if (!in.is_object()) {
        errors_.push_back(file + ": " + parentPath + ": an object must be a JSON object, not " +
                          JsonShort(in));
        return nullptr;
    }
    if (depth > kMaxObjectDepth) {
        errors_.push_back(file + ": " + parentPath + ": children nested more than " +
                          std::to_string(kMaxObjectDepth) + " levels deep");
        return nullptr;
    }
    // Counts calls over the whole load, including templates built during Finish. Call 100001
    // reports the error; later ones return silently, so the list is not flooded while the
    // recursion unwinds.
    if (++built_ > kMaxObjects) {
        if (built_ == kMaxObjects + 1)
            errors_.push_back(file + ": more than " + std::to_string(kMaxObjects) +
                              " objects (prefabs that place each other many times over?)");
        return nullptr;
    }
    json obj = in;
    std::string objFile = file;
    // Has to be noted before the expansion, which removes the "prefab" key.
    bool isPrefabRoot = obj.contains("prefab");
    if (!ExpandPrefab(obj, file, depth)) return nullptr;
    // From here on, errors and child objects are attributed to the prefab's file instead of the
    // one that placed it.
    if (isPrefabRoot) objFile = obj["$prefab"].get<std::string>();

    // Wrong-typed keys are errors naming the key; the object is still built so that every
    // error of the file is listed at once.
    std::vector<std::string> keyErrors;
    auto text = [&](const char* key, const std::string& def) {
        auto it = obj.find(key);
        if (it == obj.end()) return def;
        if (it->is_string()) return it->get<std::string>();
        keyErrors.push_back(std::string(key) + ": expected a text, got " + JsonShort(*it));
        return def;
    };
    GameObject* go = world_.NewObject(text("name", "GameObject"), &scene);
    // Finish uses this list both to activate the objects and to remove them after an error, so
    // each new object must be in it.
    created_.push_back(go);
    if (parent) {
        go->transform().parent_ = parent;
        parent->children_.push_back(&go->transform());
    }
    // A placed prefab starts a scope of its own, so paths inside it are looked up among its own
    // objects first, even when the same prefab is placed many times.
    const GameObject* myScope = isPrefabRoot ? go : scope;
    std::string where = objFile + ": " + go->Path();
    go->tag = text("tag", "Untagged");
    if (auto it = obj.find("active"); it != obj.end()) {
        if (it->is_boolean())
            go->activeSelf_ = it->get<bool>();
        else
            keyErrors.push_back("active: expected true or false, got " + JsonShort(*it));
    }
    if (obj.contains("layer")) {
        const json& l = obj["layer"];
        // Accepts a name or a number. Both end in the same range check: 31 is the last valid
        // layer, 32 or a value that is no integer is reported and the object keeps its default.
        int layer = -1;
        if (l.is_string())
            layer = Layers::NameToLayer(l.get<std::string>());
        else if (!JsonToInt(l, layer))
            layer = -1;
        if (layer < 0 || layer > 31)
            keyErrors.push_back("unknown layer " + JsonShort(l));
        else
            go->layer = layer;
    }
    for (const std::string& e : keyErrors) errors_.push_back(where + ": " + e);
    // The pose is read at once, unlike component fields, since it refers to no other object.
    LoadContext tmp;
    tmp.file = objFile;
    tmp.objectPath = go->Path();
    Transform& t = go->transform();
    if (obj.contains("position")) FieldCodec<Vec3>::Read(t.localPosition_, obj["position"], tmp, "position");
    if (obj.contains("rotation")) FieldCodec<Quat>::Read(t.localRotation_, obj["rotation"], tmp, "rotation");
    if (obj.contains("scale")) FieldCodec<Vec3>::Read(t.localScale_, obj["scale"], tmp, "scale");
    // The values above were written straight into the members, so the transform has to be told.
    t.PoseChanged();
    for (auto& e : tmp.Errors()) errors_.push_back(e);
    // Any other key is an error, so a misspelt "postion" is reported instead of ignored. "comment"
    // is accepted and has no effect.
    static const std::set<std::string> known = {"name",     "tag",     "layer",      "active",   "position",
                                                "rotation", "scale",   "components", "children", "prefab",
                                                "$prefab",  "comment", "model"};
    for (auto& [k, v] : obj.items())
        if (!known.count(k)) errors_.push_back(where + ": unknown key \"" + k + "\"");

    if (obj.contains("components") && !obj["components"].is_array())
        errors_.push_back(where + ": components: expected an array, got " + JsonShort(obj["components"]));
    else if (obj.contains("components")) {
        for (const json& c : obj["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                errors_.push_back(where + ": a component needs a \"type\"");
                continue;
            }
            std::string type = c["type"].get<std::string>();
            const TypeInfo* info = TypeRegistry::Get().Find(type);
            if (!info || !info->create) {
                errors_.push_back(where + ": unknown component type " + type);
                continue;
            }
            Component* comp = nullptr;
            // The object has its Transform from the start, so an entry for it sets up that one
            // instead of attaching a second.
            if (type == "Transform")
                comp = &go->transform();
            else
                comp = go->Attach(info->create(), *info);
            if (c.contains("enabled")) {
                if (c["enabled"].is_boolean())
                    comp->enabled_ = c["enabled"].get<bool>();
                else
                    errors_.push_back(where + ": " + type + ".enabled: expected true or false, got " +
                                      JsonShort(c["enabled"]));
            }
            // Only queued here: a field may refer to an object further down the file that does not
            // exist yet.
            pending_.push_back({comp, c, objFile, myScope});
        }
    }
    if (obj.contains("children") && !obj["children"].is_array())
        errors_.push_back(where + ": children: expected an array, got " + JsonShort(obj["children"]));
    else if (obj.contains("children")) {
        // Keeps the prefab on the stack while its children are built, so that a child placing the
        // same file is caught as a cycle.
        if (isPrefabRoot) prefabStack_.push_back(objFile);
        for (const json& child : obj["children"]) {
            if (built_ > kMaxObjects) break;
            Build(child, &go->transform(), scene, objFile, myScope, depth + 1);
        }
        if (isPrefabRoot) prefabStack_.pop_back();
    }
    if (obj.contains("model")) {
        // A model's node tree becomes child objects, each drawing its own node.
        if (!obj["model"].is_string()) {
            errors_.push_back(where + ": \"model\" must name a .glb file");
        } else if (auto model = Model::Get(obj["model"].get<std::string>())) {
            const std::string modelFile = obj["model"].get<std::string>();
            // Writes a node and its subtree in the same JSON form a scene file uses, so Build
            // applies its limits and checks to model nodes as well. The lambda receives itself as
            // `rec` because it cannot call itself by name.
            auto nodeJson = [&](auto&& rec, int n) -> json {
                const Model::Node& node = model->nodes[static_cast<size_t>(n)];
                json j = {{"name", node.name},
                          {"position", {node.translation.x, node.translation.y, node.translation.z}},
                          {"rotation",
                           {math::ToEuler(node.rotation).x, math::ToEuler(node.rotation).y,
                            math::ToEuler(node.rotation).z}},
                          {"scale", {node.scale.x, node.scale.y, node.scale.z}}};
                // Nodes without a mesh, and those with a skin, become objects without a renderer;
                // they still carry the pose their children hang from.
                if (node.mesh >= 0 && node.skin < 0)
                    j["components"] =
                        json::array({{{"type", "MeshRenderer"}, {"model", modelFile}, {"node", node.path}}});
                for (int c : node.children) j["children"].push_back(rec(rec, c));
                return j;
            };
            for (int r : model->roots)
                Build(nodeJson(nodeJson, r), &go->transform(), scene, objFile, myScope, depth + 1);
        } else {
            errors_.push_back(where + ": model " + obj["model"].get<std::string>() + " did not load");
        }
    }
    return go;
}

// Looks below the scope first: "." is the scope itself and "./Door" the same as "Door". A path not
// found there is tried again from the root objects.
GameObject* SceneLoader::FindPath(const std::string& path, const GameObject* scope) const {
    if (scope) {
        if (path == ".") return const_cast<GameObject*>(scope);
        std::string rel = path.rfind("./", 0) == 0 ? path.substr(2) : path;
        if (Transform* t = scope->transform().Find(rel)) return &t->gameObject();
    }
    // "Car/Body/Door" splits into the root name "Car" and the rest "Body/Door"; without a slash
    // the root itself is the result.
    std::string first = path, rest;
    if (auto slash = path.find('/'); slash != std::string::npos) {
        first = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    // Objects of the file being loaded first, then every loaded scene (inactive ones count).
    auto match = [&](GameObject* g) -> GameObject* {
        if (g->removed_ || g->transform().parent() || g->name != first) return nullptr;
        if (rest.empty()) return g;
        Transform* t = g->transform().Find(rest);
        return t ? &t->gameObject() : nullptr;
    };
    for (GameObject* g : created_)
        if (GameObject* m = match(g)) return m;
    for (auto& s : world_.scenes())
        for (auto& g : s->objects())
            if (GameObject* m = match(g.get())) return m;
    return nullptr;
}

// Builds a prefab once per file and returns that same object afterwards. A null result of Build is
// remembered too, so a broken prefab is not built again for each reference to it.
GameObject* SceneLoader::TemplateFor(const std::string& prefabFile) {
    if (auto it = templates_.find(prefabFile); it != templates_.end()) return it->second;
    if (!templateHolder_) {
        // Templates live under an inactive holder: they never run, Instantiate copies them.
        templateHolder_ = world_.NewObject("Prefabs", scene_);
        templateHolder_->activeSelf_ = false;
        // Listed like any other new object, so a refused load removes the holder along with its
        // templates.
        created_.push_back(templateHolder_);
    }
    GameObject* t =
        Build(json{{"prefab", prefabFile}}, &templateHolder_->transform(), *scene_, prefabFile, nullptr, 0);
    if (t && prefabCache_.count(prefabFile)) t->name = ChildName(json{{"prefab", prefabFile}});
    templates_[prefabFile] = t;
    return t;
}

// Second phase of a load. On success it calls `beforeActivate`, if there is one, and then
// activates the objects; on failure the callback is not called, so the caller can leave replacing
// older content to it.
bool SceneLoader::Finish(LoadContext& ctx, const std::function<void()>& beforeActivate) {
    ctx.findPath = [this](const std::string& p, const GameObject* s) { return FindPath(p, s); };
    ctx.loadPrefab = [this](const std::string& f) {
        GameObject* t = nullptr;
        BuildGuarded(f, [&] { t = TemplateFor(f); });
        return t;
    };
    // Fields are read once every object exists; a prefab template loaded while resolving
    // adds components of its own, so read until none are left.
    size_t done = 0;
    do {
        while (done < pending_.size()) {
            // A copy, not a reference: reading the fields can load a template, whose Build appends
            // to pending_ and may move its elements. With 3 entries queued and a template bringing
            // 2 more, the loop runs on to the fifth.
            PendingFields pf = pending_[done++];
            ctx.file = pf.file;
            ctx.objectPath = pf.component->gameObject().Path();
            ctx.component = pf.component->TypeName();
            ctx.scope = pf.scope;
            try {
                pf.component->type().ReadFields(pf.component, pf.fields, ctx);
            } catch (const json::exception& e) {
                ctx.Error("fields", e.what());
            }
        }
        // Resolving can load templates as well, hence the outer loop.
        ctx.ResolveDeferred();
    } while (done < pending_.size());
    for (auto& e : ctx.Errors()) errors_.push_back(e);

    // Checked only now, since a reference may stay null until the deferred ones are resolved.
    for (auto& pf : pending_)
        for (auto& f : pf.component->type().fields)
            if (f.required && f.isNull && f.isNull(pf.component))
                errors_.push_back(pf.file + ": " + pf.component->gameObject().Path() + ": " +
                                  pf.component->TypeName() + "." + f.name +
                                  ": required reference is not set");

    if (!errors_.empty()) {
        // Nothing of a refused file stays; these objects never ran, so no lifecycle.
        for (GameObject* g : created_) {
            g->removed_ = true;
            for (auto& c : g->components_) c->removed_ = true;
        }
        // Matters where the parent is older than this load, as with the one given to
        // InstantiatePrefab: it stays and must not keep a pointer to a removed child.
        for (GameObject* g : created_)
            if (Transform* p = g->transform().parent(); p && !p->gameObject().removed_)
                std::erase(p->children_, &g->transform());
        world_.listsDirty_ = true;
        world_.FlushDestroyed();
        created_.clear();
        return false;
    }
    if (beforeActivate) beforeActivate();
    world_.ActivateBatch(created_);
    return true;
}

// Clears what belongs to a single load. The parsed prefabs and the templates are kept.
void SceneLoader::Reset(Scene& scene) {
    scene_ = &scene;
    errors_.clear();
    created_.clear();
    pending_.clear();
    prefabStack_.clear();
    built_ = 0;
}

bool SceneLoader::BuildGuarded(const std::string& file, const std::function<void()>& build) {
    // Every value is type-checked before use; this catches what a check missed, so a bad
    // file is still an error and never ends the program.
    try {
        build();
    } catch (const json::exception& e) {
        errors_.push_back(file + ": " + e.what());
    }
    // Looks at the whole error list, so it is false as well when an earlier step of the same load
    // failed.
    return errors_.empty();
}

bool SceneLoader::LoadDocument(const json& doc, const std::string& file, Scene& scene,
                               const std::function<void()>& beforeActivate) {
    Reset(scene);
    templates_.clear();
    templateHolder_ = nullptr;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        errors_.push_back(file + ": a scene file needs {\"objects\": [...]}");
        return false;
    }
    // The result is ignored on purpose. Finish has to run even after an error, both to report bad
    // fields along with the rest and to remove the objects already built.
    BuildGuarded(file, [&] {
        for (const json& o : doc["objects"]) {
            if (built_ > kMaxObjects) break;
            Build(o, nullptr, scene, file, nullptr, 0);
        }
    });
    LoadContext ctx;
    return Finish(ctx, beforeActivate);
}

bool SceneLoader::LoadFile(const std::string& file, Scene& scene) {
    std::string error;
    auto doc = world_.resources().LoadJson(file, &error);
    if (!doc) {
        // Replaces the list, because Reset has not run yet and the errors of an earlier load may
        // still be in it.
        errors_ = {error};
        return false;
    }
    return LoadDocument(*doc, file, scene);
}

// Builds an object that is nothing but a placement of the prefab, without overrides. With a null
// `parent` it becomes a root object of the scene.
GameObject* SceneLoader::InstantiatePrefab(const std::string& file, Scene& scene, Transform* parent) {
    Reset(scene);
    GameObject* go = nullptr;
    BuildGuarded(file, [&] { go = Build(json{{"prefab", file}}, parent, scene, file, nullptr, 0); });
    LoadContext ctx;
    // After a failure `go` refers to an object Finish has removed, so it must not be returned.
    if (!Finish(ctx)) return nullptr;
    return go;
}

}  // namespace engine
