#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

// A flat ribbon through `positions`, turned to face the camera. The texture repeats
// `textureScale.x` times per metre along the line (u = metres * textureScale.x +
// textureOffset.x) and once across it, so moving textureOffset.x each frame scrolls arrows
// along a path.
class LineRenderer final : public Component {
  public:
    std::vector<Vec3> positions;
    float width = 0.2f;
    Color color = Color::White();
    std::string texture;
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    bool useWorldSpace = true;  // false: positions are local to the object
    bool loop = false;

    static void Bind(TypeBuilder<LineRenderer>& t);

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
    void SetPosition(int i, const Vec3& p);
    Vec3 GetPosition(int i) const;
    void SetPositions(std::vector<Vec3> p) { positions = std::move(p); }
    // The points in world space.
    std::vector<Vec3> WorldPositions() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
