#pragma once

#include <memory>

class btCollisionShape;
class btTriangleMesh;

namespace engine {

// A collider's Bullet shape together with the triangle data a mesh shape points into but
// does not own. Physics sources only.
class ColliderShape {
  public:
    explicit ColliderShape(std::unique_ptr<btCollisionShape> shape,
                           std::unique_ptr<btTriangleMesh> mesh = nullptr);
    ~ColliderShape();
    ColliderShape(const ColliderShape&) = delete;
    ColliderShape& operator=(const ColliderShape&) = delete;

    btCollisionShape* get() const { return shape_.get(); }
    bool convex() const;

  private:
    std::unique_ptr<btTriangleMesh> mesh_;  // declared first, so it outlives the shape
    std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace engine
