#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kits/hudnav/MiniMapShape.h"
#include "kits/hudnav/NavigationMarker.h"

namespace kits {

// The round mini-map of the navigation canvas: a blip for every enabled navigation marker
// that asks for one, placed around the player (at the centre) and turned with the player's
// heading, so "up" on the map is where the player faces. Markers beyond `range` sit on the rim.
// Under the blips lies the ground plan: `shapes` (roads, buildings) drawn to the same scale,
// cut to the map's square when north stays up, and turned with the map otherwise. With north
// up, `playerArrow` turns to show where the player faces.
class MiniMap : public engine::Component {
  public:
    engine::Ref<engine::Transform> player;
    // World units from the centre to the rim.
    float range = 60;
    // Up on the map is the player's heading; otherwise north (-Z) stays up.
    bool rotateWithPlayer = true;
    engine::Vec2 blipSize{12, 12};
    std::vector<MiniMapShape> shapes;
    engine::Ref<engine::Transform> playerArrow;

    static void Bind(engine::TypeBuilder<MiniMap>& t);

    void LateUpdate() override;

    // A target's place on a map of `radius` units, from its centre, y up. `clamped` tells
    // whether it was pulled in to the rim.
    static engine::Vec2 MapPoint(const engine::Vec3& playerPos, float playerYawDegrees,
                                 const engine::Vec3& target, float range, float radius, bool rotate,
                                 bool* clamped = nullptr);

  private:
    struct Blip {
        engine::Ref<NavigationMarker> marker;
        engine::Ref<engine::GameObject> object;
        bool used = false;
    };
    engine::GameObject* BlipFor(NavigationMarker& marker);
    void DrawShapes(const engine::Vec3& playerPos, float yaw, const engine::Vec2& mapSize);

    std::vector<engine::Ref<engine::GameObject>> shapeObjects_;

    std::unordered_map<uint64_t, Blip> blips_;
};

}  // namespace kits
