#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
class Mesh;
class Camera;
class GpuTextureCache;
class ShaderProgram;

// Draws the 3D view of a world with OpenGL 3.3: mesh renderers grouped by mesh and texture
// into instanced draws, outlines as an enlarged back-face hull, ground decals, camera-facing
// lines, one directional light, soft ambient and linear fog. Needs a current GL context for
// its whole life; a headless world never makes one.
class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int objects = 0;  // mesh renderers drawn
        int culled = 0;   // mesh renderers outside the view
        int sprites = 0;
        int lines = 0;
        long triangles = 0;
    };

    explicit SceneRenderer(GpuTextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False when the shaders did not build (the message is in `error`).
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Clears the bound framebuffer to the main camera's background colour (black without a
    // camera) and draws the world as that camera sees it.
    void Render(const World& world, int width, int height);
    const Stats& stats() const { return stats_; }

private:
    struct GpuMesh {
        std::shared_ptr<const Mesh> mesh;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        uint64_t lastUsed = 0;
    };
    struct Instance {
        Mat4 model;
        Vec4 color;
        Vec4 uv;         // offset xy, scale zw
        Vec4 params;     // x: unlit, y: outline rim, z: paint layer
        Vec4 outline;    // outline colour
        Vec4 normal[3];  // columns of the inverse transpose of the model's 3x3 part
    };
    struct Batch {
        GpuMesh* mesh;
        unsigned texture;
        std::vector<Instance> instances;
        unsigned paint = 0;  // painted layer over the texture (0: none)
    };
    struct LineVertex {
        Vec3 position;
        Vec2 uv;
        Vec4 color;
    };

    GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    void DrawBatches(std::vector<Batch>& batches, bool hull);
    void DrawLines(const World& world, const Vec3& cameraPos, const Vec3& cameraForward,
                   const Mat4& viewProj);
    void EvictMeshes();

    GpuTextureCache& textures_;
    std::unique_ptr<ShaderProgram> meshShader_, lineShader_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::shared_ptr<const Mesh> decalMesh_;
    unsigned instanceVbo_ = 0;
    unsigned lineVao_ = 0, lineVbo_ = 0;
    bool ok_ = false;
    std::string error_;
    uint64_t frame_ = 0;
    Stats stats_;
    std::vector<Batch> opaque_, transparent_, hull_, decals_;
};

}  // namespace engine
