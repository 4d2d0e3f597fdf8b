/*
 * Works out which graphics are drawn, in what order, and which one lies under a point. Canvases
 * gives the root canvases back to front; Graphics walks each one forwards, parents before
 * children, and HitAt walks the same trees backwards so that the topmost graphic is met first.
 * Both walks share the layout frames, hiding rule and viewport clips, and a change to one must be
 * matched in the other or clicks will not land on what is seen.
 */
#include "engine/ui/UIOrder.h"

#include <algorithm>
#include <set>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

void CollectRootCanvases(GameObject& go, std::vector<Canvas*>& out) {
    if (!go.activeInHierarchy()) return;
    auto canvases = go.GetComponents<Canvas>();
    if (!canvases.empty()) {
        // Canvases below belong to this one, shown or not.
        bool shown = std::all_of(canvases.begin(), canvases.end(), [](Canvas* c) { return c->enabled(); });
        if (shown) out.push_back(canvases.front());
        // Stops even when the canvas is disabled, so canvases nested under a disabled one are not
        // promoted to roots.
        return;
    }
    for (GameObject* child : go.ChildObjects()) CollectRootCanvases(*child, out);
}

bool Hidden(const GameObject& go) {
    if (!go.activeInHierarchy()) return true;
    // A disabled canvas hides its object and everything beneath it, since both walks return here
    // before reaching the children. One waiting to be destroyed no longer counts.
    for (auto& c : go.components())
        if (auto* canvas = dynamic_cast<Canvas*>(c.get());
            canvas && !canvas->IsDestroyPending() && !canvas->enabled())
            return true;
    return false;
}

// Walks the components in place: this runs for every object of every canvas each frame.
void CollectGraphics(GameObject& go, const RectLayout::Frame& frame, Canvas* root, Rect clip,
                     const std::set<const GameObject*>& viewports, std::vector<UIOrder::Item>& out) {
    if (Hidden(go)) return;
    const Rect rect = RectLayout::ToScreen(frame);
    // The clip is passed by value, so this narrows it for the object and its descendants but not
    // for its siblings.
    if (!viewports.empty() && viewports.count(&go)) clip = clip.Intersect(rect);
    for (auto& c : go.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->IsDestroyPending() && g->enabled())
            out.push_back({g, root, rect, clip});
    for (Transform* child : go.transform().children()) {
        GameObject& cg = child->gameObject();
        // The root canvas is handed down unchanged: a nested canvas's sortingOrder plays no part
        // in the order.
        CollectGraphics(cg, RectLayout::Child(frame, cg), root, clip, viewports, out);
    }
}

// Draw order backwards: later children before earlier ones, children before their parent.
Graphic* HitIn(GameObject& go, const RectLayout::Frame& frame, Rect clip,
               const std::set<const GameObject*>& viewports, const Vec2& p) {
    if (Hidden(go)) return nullptr;
    const Rect rect = RectLayout::ToScreen(frame);
    if (!viewports.empty() && viewports.count(&go)) clip = clip.Intersect(rect);
    // Clips only shrink downwards, so nothing below can be hit either.
    if (!clip.Contains(p)) return nullptr;
    const auto& children = go.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& cg = (*it)->gameObject();
        if (Graphic* g = HitIn(cg, RectLayout::Child(frame, cg), clip, viewports, p)) return g;
    }
    // The object's own rectangle is tested only after the children, because a child may extend
    // beyond its parent and still be hit there.
    if (!rect.Contains(p)) return nullptr;
    const auto& comps = go.components();
    // Later components draw over earlier ones, hence the reverse order. A graphic with
    // raycastTarget off lets the search go on to what lies behind.
    for (auto it = comps.rbegin(); it != comps.rend(); ++it)
        if (auto* g = dynamic_cast<Graphic*>(it->get());
            g && !g->IsDestroyPending() && g->enabled() && g->raycastTarget)
            return g;
    return nullptr;
}

// Gathered once per canvas, so the walks need only a set lookup per object. An inactive scroll
// view clips nothing; one with no viewport set clips to its own object.
std::set<const GameObject*> Viewports(GameObject& canvasRoot) {
    std::set<const GameObject*> viewports;
    for (ScrollRect* sr : canvasRoot.GetComponentsInChildren<ScrollRect>()) {
        if (!sr->isActiveAndEnabled()) continue;
        RectTransform* v = sr->viewport.get();
        viewports.insert(v ? &v->gameObject() : &sr->gameObject());
    }
    return viewports;
}

}  // namespace

std::vector<Canvas*> UIOrder::Canvases(World& world) {
    std::vector<Canvas*> out;
    // Objects kept across scenes (overlays, the on-screen log) come last in the hierarchy.
    Scene* persistent = &world.persistentScene();
    auto walk = [&](Scene& s) {
        for (GameObject* root : s.RootObjects()) CollectRootCanvases(*root, out);
    };
    for (auto& s : world.scenes())
        if (s.get() != persistent) walk(*s);
    walk(*persistent);
    // The sort must be stable, as ties keep hierarchy order. Scene canvases of order 0 and 1 with
    // a persistent one of order 0 come out as scene 0, persistent 0, scene 1.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<UIOrder::Item> UIOrder::Graphics(World& world) {
    std::vector<Item> out;
    for (Canvas* canvas : Canvases(world)) {
        GameObject& root = canvas->gameObject();
        const auto viewports = Viewports(root);
        // Clipping starts at the canvas's screen rectangle, which the viewports then narrow.
        CollectGraphics(root, RectLayout::Screen(canvas->scaleFactor()), canvas, canvas->ScreenRect(),
                        viewports, out);
    }
    return out;
}

Graphic* UIOrder::HitAt(World& world, const Vec2& p) {
    const auto canvases = Canvases(world);
    // Canvases are sorted back to front, so the last one gets the first chance at the point.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject& root = (*it)->gameObject();
        if (Graphic* g = HitIn(root, RectLayout::Screen((*it)->scaleFactor()), (*it)->ScreenRect(),
                               Viewports(root), p))
            return g;
    }
    return nullptr;
}

}  // namespace engine
