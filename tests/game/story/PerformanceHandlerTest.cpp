// The station's sectors on the real GamePlay scene: a sector may be off only where none of its
// scenery is in sight, or it would pop into view when the attendant crosses a border. The walls
// and buildings are the only things that hide scenery, and they all carry colliders, so a sight
// line from an eye position to a point of a renderer that reaches the point without meeting a
// solid, unmoving collider means the renderer can be seen from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/story/PerformanceHandler.h"

namespace roadside {
namespace {

using engine::Vec3;

constexpr float kEyeHeight = 1.65f;     // Player/PlayerCam above the attendant's feet
constexpr float kPlayerRadius = 0.35f;  // the attendant's capsule

struct Box {
    Vec3 min, max;
    bool ContainsXZ(const Vec3& p, float grow) const {
        return p.x >= min.x - grow && p.x <= max.x + grow && p.z >= min.z - grow && p.z <= max.z + grow;
    }
};

class StationSectors : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::WorldOptions o;
        o.assetsDir = ROADSIDE_SOURCE_ASSETS;
        world = std::make_unique<engine::World>(o);
        ASSERT_TRUE(world->sceneManager().LoadNow("GamePlay"));
        world->Step(1.0f / 60.0f);  // colliders reach the physics world
        handler = PerformanceHandler::Instance.get();
        ASSERT_NE(handler, nullptr);
    }
    void TearDown() override { engine::Log::SetConsole(true); }

    Box Volume(const std::string& path) {
        engine::GameObject* go = world->Find(path);
        EXPECT_NE(go, nullptr) << path;
        auto* box = go ? go->GetComponent<engine::BoxCollider>() : nullptr;
        EXPECT_TRUE(box && box->isTrigger) << path << " is a trigger volume";
        const engine::Bounds b = box->bounds();
        return {b.center - b.extents, b.center + b.extents};
    }

    // A place the attendant cannot stand: inside a wall, a building or a desk.
    static bool InsideSolid(const Vec3& eye) {
        for (engine::Collider* c : engine::Physics::OverlapSphere(eye, 0.3f, engine::Layers::kAll,
                                                                  engine::QueryTriggerInteraction::Ignore))
            if (!c->attachedRigidbody()) return true;
        Vec3 feet = eye;
        feet.y = 0.5f;
        for (engine::Collider* c : engine::Physics::OverlapSphere(feet, 0.3f, engine::Layers::kAll,
                                                                  engine::QueryTriggerInteraction::Ignore))
            if (!c->attachedRigidbody() && c->gameObject().name != "Ground") return true;
        return false;
    }

    static bool Blocked(const Vec3& eye, const Vec3& point) {
        const Vec3 d = point - eye;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (length < 1e-3f) return false;
        for (const engine::RaycastHit& hit :
             engine::Physics::RaycastAll(eye, d / length, length - 0.02f, engine::Layers::kAll,
                                         engine::QueryTriggerInteraction::Ignore))
            if (!hit.collider->attachedRigidbody())
                return true;  // cars and people do not hide scenery for good
        return false;
    }

    // The first renderer of `sector` seen from `eye`, or empty.
    static std::string SeenFrom(engine::GameObject& sector, const Vec3& eye) {
        for (engine::MeshRenderer* r : sector.GetComponentsInChildren<engine::MeshRenderer>(true)) {
            Vec3 min, max;
            if (!r->WorldBounds(min, max)) continue;
            const Vec3 c = (min + max) * 0.5f, h = (max - min) * 0.5f * 0.95f;
            std::vector<Vec3> points{c};
            for (int i = 0; i < 8; ++i)
                points.push_back(c + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
            for (int axis = 0; axis < 3; ++axis)
                for (float s : {-1.0f, 1.0f}) {
                    Vec3 p = c;
                    p[axis] += s * h[axis];
                    points.push_back(p);
                }
            for (const Vec3& p : points)
                if (!Blocked(eye, p)) return r->gameObject().Path();
        }
        return {};
    }

    std::unique_ptr<engine::World> world;
    PerformanceHandler* handler = nullptr;
};

TEST_F(StationSectors, EachSectorIsSceneryOnly) {
    ASSERT_EQ(handler->environmentSectors.size(), 2u);
    for (const EnvironmentSectors& s : handler->environmentSectors) {
        ASSERT_TRUE(s.sectorObject) << s.desc;
        EXPECT_FALSE(s.sectorObject->GetComponentsInChildren<engine::MeshRenderer>(true).empty()) << s.desc;
        // Switching a sector off must never take a collider, a volume or a body with it.
        EXPECT_TRUE(s.sectorObject->GetComponentsInChildren<engine::Collider>(true).empty()) << s.desc;
        EXPECT_TRUE(s.sectorObject->GetComponentsInChildren<engine::Rigidbody>(true).empty()) << s.desc;
    }
}

// Off outside RestaurantView: from every place outside it the interior dressing is hidden.
TEST_F(StationSectors, InteriorIsHiddenWhereverItIsOff) {
    engine::GameObject* interior = handler->environmentSectors[0].sectorObject.get();
    ASSERT_NE(interior, nullptr);
    const Box view = Volume("Sectors/RestaurantView");
    std::ostringstream seen;
    int places = 0;
    for (float x = -45; x <= 45; x += 1.0f)
        for (float z = -24; z <= 48; z += 1.0f) {
            const Vec3 eye{x, kEyeHeight, z};
            if (view.ContainsXZ(eye, 0) || InsideSolid(eye)) continue;
            ++places;
            const std::string what = SeenFrom(*interior, eye);
            if (!what.empty()) seen << " " << what << " from (" << x << ", " << z << ");";
        }
    EXPECT_GT(places, 1000);
    EXPECT_EQ(seen.str(), "");
}

// Off inside RestaurantBack: from every place there the doorway frames none of the road's scenery.
TEST_F(StationSectors, RoadsideIsHiddenWhereverItIsOff) {
    engine::GameObject* roadside = handler->environmentSectors[1].sectorObject.get();
    ASSERT_NE(roadside, nullptr);
    const Box back = Volume("Sectors/RestaurantBack");
    std::ostringstream seen;
    int places = 0;
    for (float x = back.min.x - kPlayerRadius; x <= back.max.x + kPlayerRadius; x += 0.2f)
        for (float z = back.min.z - kPlayerRadius; z <= back.max.z + kPlayerRadius; z += 0.2f) {
            const Vec3 eye{x, kEyeHeight, z};
            if (InsideSolid(eye)) continue;
            ++places;
            const std::string what = SeenFrom(*roadside, eye);
            if (!what.empty()) seen << " " << what << " from (" << x << ", " << z << ");";
        }
    EXPECT_GT(places, 50);
    EXPECT_EQ(seen.str(), "");
}

}  // namespace
}  // namespace roadside
