/*
 * Places blips and ground-plan rectangles around the player once per frame, in LateUpdate. It
 * takes the heading from the player's forward vector, draws the shapes, then asks MapPoint where
 * each marker belongs and BlipFor for the object to show there. Blips are kept in blips_ by the
 * marker's instance id and reused: a frame clears their used flags, sets them for the markers it
 * shows, and finally hides the rest and drops entries whose marker or object is gone.
 */
#include "kits/hudnav/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace kits {

ENGINE_REGISTER(MiniMap);

// The blips and shape objects are not bound: they are made at run time from the marker list and
// the shapes set here.
void MiniMap::Bind(engine::TypeBuilder<MiniMap>& t) {
    t.field("player", &MiniMap::player);
    t.field("range", &MiniMap::range);
    t.field("rotateWithPlayer", &MiniMap::rotateWithPlayer);
    t.field("blipSize", &MiniMap::blipSize);
    t.field("shapes", &MiniMap::shapes);
    t.field("playerArrow", &MiniMap::playerArrow);
}

// Works on the ground plane only, so a difference in height does not move the blip. With range 60,
// radius 50 and a player at the origin at yaw 90, a target at (30, 0, 0) lies straight ahead and
// lands at (0, 25); at (120, 0, 0) it would reach (0, 100) and is pulled in to (0, 50).
engine::Vec2 MiniMap::MapPoint(const engine::Vec3& playerPos, float playerYawDegrees,
                               const engine::Vec3& target, float range, float radius, bool rotate,
                               bool* clamped) {
    const engine::Vec3 rel = target - playerPos;
    engine::Vec2 p;
    if (rotate) {
        // Yaw 0 faces -Z; turning towards +X is positive.
        const float yaw = glm::radians(playerYawDegrees);
        const engine::Vec3 forward{std::sin(yaw), 0, -std::cos(yaw)};
        const engine::Vec3 right{std::cos(yaw), 0, std::sin(yaw)};
        p = {glm::dot(rel, right), glm::dot(rel, forward)};
    } else {
        p = {rel.x, -rel.z};
    }
    // A range of zero or less puts the target at the centre instead of dividing by zero.
    p *= range > 0 ? radius / range : 0.0f;
    const float len = glm::length(p);
    const bool outside = len > radius;
    // Shortens the vector without turning it, so a blip on the rim still shows the right
    // direction.
    if (outside && len > 0) p *= radius / len;
    if (clamped) *clamped = outside;
    return p;
}

// Returns the marker's blip, making it on first use or when the earlier object has been destroyed.
// The name is set only here; LateUpdate renews place, colour and sprite each frame.
engine::GameObject* MiniMap::BlipFor(NavigationMarker& marker) {
    Blip& slot = blips_[marker.InstanceId()];
    if (slot.object) return slot.object.get();
    slot.marker = &marker;
    engine::GameObject* blip = world().CreateGameObject("Blip " + marker.gameObject().name, &transform());
    auto* rect = blip->AddComponent<engine::RectTransform>();
    rect->sizeDelta = blipSize;
    blip->AddComponent<engine::Image>()->raycastTarget = false;
    slot.object = blip;
    return blip;
}

void MiniMap::DrawShapes(const engine::Vec3& playerPos, float yaw, const engine::Vec2& mapSize) {
    // Objects are rebuilt only when the number of shapes changes. Moving, resizing or recolouring
    // a shape needs no rebuild, as the loop below reads those values each time.
    if (shapeObjects_.size() != shapes.size()) {
        for (auto& o : shapeObjects_)
            if (o) engine::Destroy(o.get());
        shapeObjects_.clear();
        for (size_t i = 0; i < shapes.size(); ++i) {
            engine::GameObject* go = world().CreateGameObject("Shape " + std::to_string(i), &transform());
            go->AddComponent<engine::RectTransform>();
            go->AddComponent<engine::Image>()->raycastTarget = false;
            // Under everything else on the map: the player's dot and the blips stay on top.
            go->transform().SetSiblingIndex(static_cast<int>(i));
            shapeObjects_.emplace_back(go);
        }
    }
    const float scale = range > 0 ? std::min(mapSize.x, mapSize.y) * 0.5f / range : 0.0f;
    const engine::Vec2 half = mapSize * 0.5f;
    for (size_t i = 0; i < shapes.size(); ++i) {
        engine::GameObject* go = shapeObjects_[i].get();
        // An object destroyed from elsewhere leaves its shape undrawn until the count changes
        // again.
        if (!go) continue;
        const MiniMapShape& shape = shapes[i];
        auto* rect = go->GetComponent<engine::RectTransform>();
        go->GetComponent<engine::Image>()->color = shape.color;
        // Map units, y up (north is -Z).
        const engine::Vec2 centre{(shape.centre.x - playerPos.x) * scale,
                                  -(shape.centre.y - playerPos.z) * scale};
        const engine::Vec2 size = shape.size * scale;
        if (!rotateWithPlayer) {
            // North up, the rectangle is cut to the map's square. On a 100 by 100 map, a shape
            // centred at (45, 0) and 20 by 10 in size runs from x 35 to 55, is cut at 50, and is
            // drawn 15 wide around x 42.5.
            const engine::Vec2 lo = glm::max(centre - size * 0.5f, -half);
            const engine::Vec2 hi = glm::min(centre + size * 0.5f, half);
            // A shape wholly off the map ends up with its low edge at or past its high one and is
            // hidden.
            const bool shown = hi.x > lo.x && hi.y > lo.y;
            go->SetActive(shown);
            if (!shown) continue;
            rect->anchoredPosition = (lo + hi) * 0.5f;
            rect->sizeDelta = hi - lo;
            // Clears a turn left over from when the map was rotating with the player.
            go->transform().SetLocalEulerAngles(engine::Vec3(0));
            continue;
        }
        // Turned with the player: only what lies wholly on the map is drawn.
        const float r = glm::radians(yaw);
        // The same turn MapPoint makes with its right and forward vectors, written for a point
        // that is already in map axes.
        const engine::Vec2 turned{centre.x * std::cos(r) - centre.y * std::sin(r),
                                  centre.x * std::sin(r) + centre.y * std::cos(r)};
        // Distance of the centre plus half the diagonal bounds the rectangle at whatever angle it
        // stands. A 12 by 16 shape 30 units out reaches 40, so it is drawn on a map whose half
        // side is 50.
        const float reach = glm::length(turned) + glm::length(size) * 0.5f;
        go->SetActive(reach <= std::min(half.x, half.y));
        rect->anchoredPosition = turned;
        rect->sizeDelta = size;
        go->transform().SetLocalEulerAngles(engine::Vec3(0, 0, yaw));
    }
}

void MiniMap::LateUpdate() {
    // Without a player no flag is set again, so the sweep at the end hides the blips.
    for (auto& [id, slot] : blips_) slot.used = false;
    if (player) {
        const engine::Vec3 f = player->forward();
        // Gives 0 when facing -Z and 90 when facing +X, the convention MapPoint expects.
        const float yaw = glm::degrees(std::atan2(f.x, -f.z));
        engine::Vec2 size{100, 100};
        if (auto* own = GetComponent<engine::RectTransform>()) size = own->RectSize();
        // Half a blip is taken off so that a blip on the rim stays inside the map: a 100 unit map
        // with 12 unit blips gives 44. The floor of 1 keeps the radius positive on a tiny map.
        const float radius = std::max(std::min(size.x, size.y) * 0.5f - blipSize.x * 0.5f, 1.0f);
        DrawShapes(player->position(), yaw, size);
        // North up: the arrow turns clockwise as the player turns towards +X.
        if (playerArrow) playerArrow->SetLocalEulerAngles(engine::Vec3(0, 0, rotateWithPlayer ? 0.0f : -yaw));
        for (NavigationMarker* marker : NavigationMarker::Active()) {
            // The list of active markers can hold those of other worlds, which do not belong on
            // this map.
            if (&marker->gameObject().world() != &world() || !marker->showOnMiniMap) continue;
            engine::GameObject* blip = BlipFor(*marker);
            blip->SetActive(true);
            if (auto* rect = blip->GetComponent<engine::RectTransform>())
                rect->anchoredPosition = MapPoint(player->position(), yaw, marker->TrackedPoint(), range,
                                                  radius, rotateWithPlayer);
            if (auto* image = blip->GetComponent<engine::Image>()) {
                image->color = marker->color;
                image->sprite = marker->icon;
            }
            blips_[marker->InstanceId()].used = true;
        }
    }
    // Runs after the marker loop, when the used flags are final. Erasing moves on through the
    // returned iterator, as the erased one is no longer valid.
    for (auto it = blips_.begin(); it != blips_.end();) {
        if (!it->second.marker || !it->second.object) {
            if (it->second.object) engine::Destroy(it->second.object.get());
            it = blips_.erase(it);
            continue;
        }
        if (!it->second.used) it->second.object->SetActive(false);
        ++it;
    }
}

}  // namespace kits
