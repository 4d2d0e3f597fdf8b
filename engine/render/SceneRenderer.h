#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
class Mesh;
class Camera;
class GpuTextureCache;
class ShaderProgram;

// Draws the 3D view of a world with OpenGL 3.3: mesh renderers (primitives and model nodes
// with their materials) grouped by mesh and texture into instanced draws, skinned meshes one
// draw each with their joint matrices, outlines as an enlarged back-face hull, ground decals,
// camera-facing lines. One directional light with a soft shadow map that follows the camera,
// a sky with the sun's disc, fog that fades into it, a filmic tone curve, and edge smoothing
// on the finished picture (cheaper than multisampling on software GL). The sun's depth of the
// casters that stand still is kept between frames and drawn again only when they or the
// shadow map's square change; what moves is drawn over a copy of it each frame. Needs a
// current GL context for its whole life; a headless world never makes one.
class SceneRenderer {
  public:
    struct Stats {
        int drawCalls = 0;
        int objects = 0;  // mesh renderers drawn
        int culled = 0;   // mesh renderers outside the view
        int sprites = 0;
        int lines = 0;
        int skinned = 0;
        int shadowCasters = 0;
        int stillCasters = 0;              // casters kept in the still depth picture
        bool stillShadowsRedrawn = false;  // that picture was drawn again this frame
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
        unsigned vao = 0, vbo = 0, ibo = 0, skinVbo = 0;
        bool skinned = false;
        int indexCount = 0;
        uint64_t lastUsed = 0;
    };
    struct Instance {
        Mat4 model;
        Vec4 color;
        Vec4 uv;         // offset xy, scale zw
        Vec4 params;     // x: unlit, y: outline rim, z: metallic, w: roughness
        Vec4 outline;    // outline colour
        Vec4 normal[3];  // columns of the inverse transpose of the model's 3x3 part
        Vec4 emissive;   // rgb glow, a alpha cut-off
        Vec4 extra;      // x: paint layer
    };
    struct SkinnedDraw {
        GpuMesh* mesh;
        unsigned texture;
        Instance instance;
        size_t firstJoint;
        int jointCount;
    };
    struct Batch {
        GpuMesh* mesh;
        unsigned texture;
        std::vector<Instance> instances;
        unsigned paint = 0;     // painted layer over the texture (0: none)
        bool cutout = false;    // a material cut out by its alpha
        bool flat = true;       // every instance lies flat (ground, road, markings)
        float nearest = 1e30f;  // distance from the eye to the nearest instance
    };
    struct LineVertex {
        Vec3 position;
        Vec2 uv;
        Vec4 color;
    };

    GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    // `shader` draws every batch; without one, each batch takes the surface program its
    // texture and paint need (SurfaceProgram).
    void DrawBatches(std::vector<Batch>& batches, ShaderProgram* shader);
    ShaderProgram& SurfaceProgram(const Batch& b) const;
    void DrawSkinned(const std::vector<SkinnedDraw>& draws, ShaderProgram& shader, bool depthOnly);
    bool EnsureTargets(int width, int height);
    void SetSkyUniforms(ShaderProgram& s, const World& world, const Vec3& sunDirection, const Vec3& sunColor,
                        const Vec3& eye);
    void DrawLines(const World& world, const Vec3& cameraPos, const Vec3& cameraForward,
                   const Mat4& viewProj);
    void EvictMeshes();

    GpuTextureCache& textures_;
    std::unique_ptr<ShaderProgram> meshShader_, meshTexturedShader_, meshPaintedShader_, hullShader_,
        skinnedShader_, lineShader_, depthShader_, depthSkinnedShader_, skyShader_, postShader_;
    unsigned shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = 1024;
    unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0, screenVao_ = 0;
    int targetW_ = 0, targetH_ = 0;
    std::vector<Mat4> jointMatrices_;
    std::vector<SkinnedDraw> skinnedOpaque_, skinnedCasters_;
    std::vector<Batch> casters_, stillCasters_;
    // Each caster surface (renderer and mesh) with the pose it had when last drawn and for
    // how many frames in a row it has kept it.
    struct CasterPose {
        Mat4 model{0.0f};
        int stillFrames = 0;
        uint64_t seen = 0;
    };
    std::map<std::pair<const void*, const Mesh*>, CasterPose> casterPoses_;
    unsigned stillShadowFbo_ = 0, stillShadowMap_ = 0;
    uint64_t stillShadowKey_ = 0;  // what the kept depth shows (0: nothing)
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
