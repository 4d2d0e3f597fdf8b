/*
 * Keeps a Bullet shape and its optional triangle mesh under one owner, and reports a missing shape
 * as not convex.
 */
#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

namespace engine {

ColliderShape::ColliderShape(std::unique_ptr<btCollisionShape> shape, std::unique_ptr<btTriangleMesh> mesh)
    : mesh_(std::move(mesh)), shape_(std::move(shape)) {}

ColliderShape::~ColliderShape() = default;

bool ColliderShape::convex() const {
    return shape_ && shape_->isConvex();
}

}  // namespace engine
