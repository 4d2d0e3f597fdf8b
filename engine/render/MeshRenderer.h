#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

template <class T>
class TypeBuilder;
class Mesh;
class Texture;

// Draws a mesh with its object's transform. The material's fields sit on the component:
//   {"type": "MeshRenderer", "mesh": "box", "color": "#C03020", "texture": "textures/a.png",
//    "textureOffset": [0, 0], "textureScale": [1, 1], "unlit": false, "outline": false}
// `mesh` is a primitive name ("box", "sphere", "cylinder", "capsule", "plane", "quad") or an
// .obj path under assets. A model node instead: {"model": "models/CarSedan.glb", "node": "Body"}
// draws every primitive of that node's mesh with its own material (the node's own place in
// the model is left to the object's transform); `color` then tints the materials whose name
// starts with "Paint" (a car's bodywork) and its alpha fades them all; a model without
// paint is tinted whole. Without a renderer (headless) this is plain data.
class MeshRenderer final : public Component {
  public:
    std::string mesh = "box";
    std::string model;
    std::string node;
    Color color = Color::White();
    std::string texture;
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    bool unlit = false;
    bool outline = false;
    Color outlineColor{1.0f, 0.85f, 0.2f, 1.0f};

    static void Bind(TypeBuilder<MeshRenderer>& t);

    Material GetMaterial() const;
    // Takes every field of `m`; a texture set through SetTexture stays unless `m` names one.
    void SetMaterial(const Material& m);

    // A texture made at run time (painting) drawn instead of `texture`; null to go back.
    void SetTexture(std::shared_ptr<Texture> t) { runtimeTexture_ = std::move(t); }
    const std::shared_ptr<Texture>& runtimeTexture() const { return runtimeTexture_; }
    // A painted layer drawn over the surface's texture by the mesh's own UVs, blended by its
    // alpha (a wash's clean paint over dirt); null for none.
    void SetPaintTexture(std::shared_ptr<Texture> t) { paintTexture_ = std::move(t); }
    const std::shared_ptr<Texture>& paintTexture() const { return paintTexture_; }
    // Geometry made at run time drawn instead of `mesh`; null to go back.
    void SetMesh(std::shared_ptr<const Mesh> m) { runtimeMesh_ = std::move(m); }
    const std::shared_ptr<const Mesh>& runtimeMesh() const { return runtimeMesh_; }

    // The mesh this draws as one piece (`mesh`, or the model node as "file.glb#node").
    std::string MeshName() const { return model.empty() ? mesh : model + "#" + node; }

    // World-space bounding box of the drawn mesh (loads the mesh when needed).
    bool WorldBounds(Vec3& min, Vec3& max) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<Texture> runtimeTexture_;
    std::shared_ptr<Texture> paintTexture_;
    std::shared_ptr<const Mesh> runtimeMesh_;
};

}  // namespace engine
