/*
 * Turns a model's skin into the matrices that bend its mesh, and picks the colour each named
 * material is drawn with. GetModel reloads when the path differs from the one last tried and drops
 * the joint tables, and JointMatrices goes through it first, so those tables always belong to the
 * model in use. Both are const yet write mutable caches, so calls on one component must not
 * overlap between threads.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Model.h"

namespace engine {

void SkinnedMeshRenderer::Bind(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.field("model", &SkinnedMeshRenderer::model);
    t.field("nodes", &SkinnedMeshRenderer::nodes);
    t.field("shirtColor", &SkinnedMeshRenderer::shirtColor);
    t.field("trousersColor", &SkinnedMeshRenderer::trousersColor);
    t.field("skinColor", &SkinnedMeshRenderer::skinColor);
    t.field("hairColor", &SkinnedMeshRenderer::hairColor);
}
ENGINE_REGISTER(SkinnedMeshRenderer);

void SkinnedMeshRenderer::OnEnable() {
    EnabledList<SkinnedMeshRenderer>::Add(this);
}
void SkinnedMeshRenderer::OnDisable() {
    EnabledList<SkinnedMeshRenderer>::Remove(this);
}

std::shared_ptr<const Model> SkinnedMeshRenderer::GetModel() const {
    // The path is noted even when the load gives null, so a model that failed is not asked for
    // again until the path changes.
    if (loadedPath_ != model || (!model_ && !model.empty() && loadedPath_.empty())) {
        loadedPath_ = model;
        model_ = model.empty() ? nullptr : Model::Get(model);
        joints_.clear();
        resolved_.clear();
    }
    return model_;
}

Color SkinnedMeshRenderer::MaterialColor(const std::string& name, const Color& authored) const {
    const Color* over = name == "Shirt"      ? &shirtColor
                        : name == "Trousers" ? &trousersColor
                        : name == "Skin"     ? &skinColor
                        : name == "Hair"     ? &hairColor
                                             : nullptr;
    // Alpha is only a switch here: an override above zero replaces red, green and blue whole,
    // while the opacity stays the authored one.
    if (!over || over->a <= 0) return authored;
    return Color(over->r, over->g, over->b, authored.a);
}

bool SkinnedMeshRenderer::JointMatrices(std::vector<Mat4>& out) const {
    auto m = GetModel();
    if (!m) return false;
    int skinIndex = -1;
    for (const std::string& n : nodes) {
        const int node = m->FindNode(n);
        if (node >= 0 && m->nodes[static_cast<size_t>(node)].skin >= 0) {
            skinIndex = m->nodes[static_cast<size_t>(node)].skin;
            break;
        }
    }
    if (skinIndex < 0) return false;
    const Model::Skin& skin = m->skins[static_cast<size_t>(skinIndex)];
    const size_t count = m->nodes.size();
    // A size mismatch means first use or a new model. A differing owner means this component was
    // copied together with joints that belong to the source object.
    if (joints_.size() != count || resolvedFor_ != this) {
        resolvedFor_ = this;
        joints_.assign(count, nullptr);
        resolved_.assign(count, false);
    }
    nodeWorld_.resize(count);
    nodeDone_.assign(count, 0);
    const Mat4 self = transform().LocalToWorld();
    const Mat4 toSelf = glm::inverse(self);
    // A joint's world matrix: its child object's when there is one, else its rest pose below
    // its parent joint (or below the object, for the topmost joints).
    auto world = [&](auto&& rec, int node) -> Mat4 {
        // The skeleton node stands for this object itself, so its own rest transform is left out,
        // and so is its name in the paths below.
        if (node < 0 || node == skin.skeleton) return self;
        const size_t i = static_cast<size_t>(node);
        if (nodeDone_[i]) return nodeWorld_[i];
        if (!resolved_[i]) {
            // Marked before the search, so a joint without a child object costs one search and not
            // one per draw; a child added later goes unnoticed until the tables are reset.
            resolved_[i] = true;
            std::string path;
            for (int n = node; n >= 0 && n != skin.skeleton; n = m->nodes[static_cast<size_t>(n)].parent)
                path = path.empty() ? m->nodes[static_cast<size_t>(n)].name
                                    : m->nodes[static_cast<size_t>(n)].name + "/" + path;
            joints_[i] = transform().Find(path);
        }
        Mat4 w;
        if (Transform* t = joints_[i].get())
            w = t->LocalToWorld();
        else
            w = rec(rec, m->nodes[i].parent) * m->nodes[i].LocalMatrix();
        nodeWorld_[i] = w;
        nodeDone_[i] = 1;
        return w;
    };
    // Joints beyond the limit get no matrix: a skin of 70 yields 64.
    const size_t n = std::min(skin.joints.size(), static_cast<size_t>(kMaxJoints));
    out.resize(n);
    // Read from the right: bind space to joint space, out to the world by the joint's present
    // pose, then back into this object's space.
    for (size_t j = 0; j < n; ++j) out[j] = toSelf * world(world, skin.joints[j]) * skin.inverseBind[j];
    return true;
}

}  // namespace engine
