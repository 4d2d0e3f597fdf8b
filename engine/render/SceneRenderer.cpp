/*
 * Draws one world through its main camera with OpenGL. Each frame gathers the enabled renderers
 * into instanced batches, lists of skinned draws, decals and sorted see-through surfaces, while
 * casters that the sun sees go into separate lists for the shadow map. The passes then run in a
 * fixed order: sun depth, opaque surfaces, outlines, sky, decals, see-through surfaces, lines and
 * the final smoothing onto the caller's framebuffer. Meshes reach the GPU on first use and are
 * stamped with the frame number, which later decides when they leave. The helpers change shared GL
 * state (bound program, active texture unit, culling, depth writes), so each pass relies on what
 * the one before it left behind.
 */
#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <iterator>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledList.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Meshes unused for this many frames leave the GPU (scene changes, painted meshes let go).
constexpr uint64_t kEvictAfterFrames = 300;
// Half-heights under this (metres) mark surfaces too flat to cast a shadow worth drawing.
constexpr float kFlatBelow = 0.06f;
// Outline thickness as a share of the distance to the eye.
constexpr float kOutlineHull = 0.004f;
// Objects whose bounding sphere is smaller than this on screen (radius, pixels) are drawn
// with the coarse versions of the round primitives.
constexpr float kCoarseBelowPixels = 40.0f;
// A caster that has kept its pose this many frames joins the kept depth picture of the still
// ones; one that moves leaves it at once.
constexpr int kStillAfterFrames = 10;
// The shadow map's square moves in steps of about this many metres, so that walking and
// looking round redraw the still casters' depth a few times a second, not every frame.
constexpr float kShadowStep = 1.0f;

// Scatters the bits of a value so that nearby inputs, such as neighbouring pointers, give
// unrelated results. This lets Render add up the mixed values of a set of casters: the sum is the
// same in any order, yet swapping one member for another is very likely to change it.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

Vec4 ToVec4(const Color& c) {
    return Vec4(c.r, c.g, c.b, c.a);
}

// Normals need the inverse transpose, worked out once per object rather than per vertex.
void SetNormalMatrix(Vec4 (&out)[3], const Mat4& model) {
    // Under uneven scale the model matrix itself would tilt normals off their surface. With a
    // scale of (2, 1, 1) this matrix scales a normal's x by 0.5 instead of 2. The columns are
    // padded to Vec4 so that each fills one vertex attribute.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
    for (int c = 0; c < 3; ++c) out[c] = Vec4(n[c], 0);
}

// The six planes of a view-projection matrix, normals pointing into the view volume.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
    // glm indexes by column, so after the transpose t[i] is row i of the matrix. A point is inside
    // when -w <= x, y, z <= w in clip space, and each sum or difference of rows is one of those
    // inequalities written as a plane.
    const Mat4 t = glm::transpose(m);
    std::array<Vec4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // Dividing by the normal's length makes dot(normal, point) + w a true distance in world units,
    // positive on the inner side.
    for (Vec4& plane : p) plane /= glm::length(Vec3(plane));
    return p;
}

// Rejects a box only when it lies wholly behind a single plane. A box near a corner of the volume
// can be outside and still pass, which costs a needless draw but never drops something that is in
// view.
bool BoxVisible(const std::array<Vec4, 6>& planes, const Vec3& mn, const Vec3& mx) {
    for (const Vec4& p : planes) {
        // The box corner furthest along the plane normal.
        Vec3 v(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
        // If even the corner furthest along the inward normal is behind the plane, the other
        // corners are too.
        if (glm::dot(Vec3(p), v) + p.w < 0) return false;
    }
    return true;
}

// The glUniform calls write to the program in use, so `s` must already be bound; the same holds
// for SetSkyUniforms.
void SetFogUniforms(ShaderProgram& s, const RenderSettings& rs, const Vec3& cameraPos) {
    glUniform3fv(s.Uniform("uCameraPosition"), 1, glm::value_ptr(cameraPos));
    glUniform2f(s.Uniform("uFogRange"), rs.fogStart, rs.fogEnd);
    glUniform1f(s.Uniform("uFog"), rs.fog ? 1.0f : 0.0f);
}

// Builds one program from two named shader sources. `err` must not be null: on failure the pair's
// names are put before the build message, so the text says which program failed. `p` then still
// holds the program object that did not build.
bool BuildProgram(std::unique_ptr<ShaderProgram>& p, const char* vs, const char* fs, std::string* err) {
    p = std::make_unique<ShaderProgram>();
    const std::string v = ShaderSources::Desktop(vs), f = ShaderSources::Desktop(fs);
    if (p->Build(v.c_str(), f.c_str(), err)) return true;
    *err = std::string(vs) + " + " + fs + ": " + *err;
    return false;
}

// Where the sun's shadow map looks: a square of `reach` metres round the part of the view
// nearest the eye, moved in steps of whole texels (about kShadowStep) so that shadow edges
// stay put as the camera moves and the still casters' depth stays valid between steps.
Mat4 LightViewProjection(const Vec3& eye, const Vec3& forward, const Vec3& toSun, float reach, int mapSize) {
    // Only the heading counts, so looking up or down does not shift the square. A view straight up
    // or down has no heading and takes -Z in its place.
    Vec3 flat(forward.x, 0, forward.z);
    flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vec3(0, 0, -1);
    // The square is pushed ahead of the eye, since more of what is seen lies in front. A reach of
    // 22.5 moves its centre 7.875 metres forward and leaves the rest of the square behind that
    // point.
    const Vec3 centre = eye + flat * (reach * 0.35f);
    // lookAt cannot build its axes when the up vector is parallel to the view direction, so a sun
    // almost overhead uses Z as up.
    const Vec3 up = std::abs(toSun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // Looking from the origin makes this a pure rotation that depends on the sun's direction
    // alone. The eye's position enters only through `c`, which is snapped below, so between steps
    // the finished matrix stays identical bit for bit. Render hashes those bits to decide whether
    // the still casters' depth can be kept.
    Mat4 view = glm::lookAt(Vec3(0), -toSun, up);
    Vec4 c = view * Vec4(centre, 1);
    const float texel = 2 * reach / static_cast<float>(mapSize);
    // The step is the whole number of texels nearest to kShadowStep, and at least one. With a
    // reach of 22.5 and a map of 2048 texels, a texel is about 0.022 metres, 1 / 0.022 rounds to
    // 46 texels, and the step is about 1.011 metres.
    const float step = texel * std::max(1.0f, std::round(kShadowStep / texel));
    c.x = std::floor(c.x / step) * step;
    c.y = std::floor(c.y / step) * step;
    // Depth has no texels to line up with, so it moves in plain steps of kShadowStep; without the
    // snap each small move of the camera would change the matrix.
    c.z = std::floor(c.z / kShadowStep) * kShadowStep;
    const float depth = 120.0f;
    // The view looks down -Z, so the centre's distance along the light is -c.z. The range reaches
    // 120 metres to either side of it, so that casters well outside the square's own depth,
    // towards the sun, are still drawn.
    const Mat4 proj =
        glm::ortho(c.x - reach, c.x + reach, c.y - reach, c.y + reach, -c.z - depth, -c.z + depth);
    return proj * view;
}

}  // namespace

// Builds every program first and stops at the first that fails, keeping its message in error_ and
// creating none of the GL objects below. ok_ becomes true on the last line, and Render does no
// more than clear the target while it is false.
SceneRenderer::SceneRenderer(GpuTextureCache& textures) : textures_(textures) {
    std::string err;
    if (!BuildProgram(meshShader_, "mesh.vert", "mesh.frag", &err) ||
        !BuildProgram(meshTexturedShader_, "mesh.vert", "meshTextured.frag", &err) ||
        !BuildProgram(meshPaintedShader_, "mesh.vert", "meshPainted.frag", &err) ||
        !BuildProgram(hullShader_, "mesh.vert", "hull.frag", &err) ||
        !BuildProgram(skinnedShader_, "skinned.vert", "meshTextured.frag", &err) ||
        !BuildProgram(lineShader_, "line.vert", "line.frag", &err) ||
        !BuildProgram(depthShader_, "depth.vert", "depth.frag", &err) ||
        !BuildProgram(depthSkinnedShader_, "depthSkinned.vert", "depth.frag", &err) ||
        !BuildProgram(skyShader_, "sky.vert", "sky.frag", &err) ||
        !BuildProgram(postShader_, "screen.vert", "post.frag", &err)) {
        error_ = err;
        return;
    }
    // This vertex array has no attributes enabled. The sky and the smoothing pass draw three
    // vertices with no buffer behind them, and a core profile still wants some vertex array bound
    // for that.
    glGenVertexArrays(1, &screenVao_);
    // The sun's shadow map: depth compared in the lookup, filtered, so each tap is already soft.
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // The framebuffer holds depth alone, so colour drawing and reading are switched off; some
    // drivers would otherwise treat it as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    // The still casters' depth, copied into the shadow map each frame.
    glGenTextures(1, &stillShadowMap_);
    glBindTexture(GL_TEXTURE_2D, stillShadowMap_);
    // Size and format must stay equal to those of shadowMap_: glBlitFramebuffer copies depth only
    // between matching formats, and the copy in Render covers the same square on both sides.
    // Change the two together.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // This texture is a source for the blit and is never sampled by a shader here, so it needs
    // neither filtering nor a compare mode.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &stillShadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, stillShadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, stillShadowMap_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    // The vertex array remembers the buffer's name and the offsets, not its contents. DrawLines
    // can therefore refill lineVbo_ for each texture without describing the layout again.
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);

    // Decals: a unit square on XZ facing up, scaled per sprite.
    Mesh decal;
    // The corners run counter-clockwise when seen from above: the edges (1, 0, 0) and (1, 0, -1)
    // of the first triangle have the cross product (0, 1, 0), in agreement with the stored
    // normals.
    decal.vertices = {{{-0.5f, 0, 0.5f}, {0, 1, 0}, {0, 1}},
                      {{0.5f, 0, 0.5f}, {0, 1, 0}, {1, 1}},
                      {{0.5f, 0, -0.5f}, {0, 1, 0}, {1, 0}},
                      {{-0.5f, 0, -0.5f}, {0, 1, 0}, {0, 0}}};
    decal.indices = {0, 1, 2, 0, 2, 3};
    decal.ComputeBounds();
    decalMesh_ = std::make_shared<const Mesh>(std::move(decal));
    ok_ = true;
}

// The GL context that made these objects must be current. Names are tested because the constructor
// may have returned early, and the scene targets exist only after EnsureTargets has run.
SceneRenderer::~SceneRenderer() {
    for (auto& [key, gm] : meshes_) {
        glDeleteVertexArrays(1, &gm.vao);
        glDeleteBuffers(1, &gm.vbo);
        glDeleteBuffers(1, &gm.ibo);
    }
    for (auto& [key, gm] : meshes_)
        if (gm.skinVbo) glDeleteBuffers(1, &gm.skinVbo);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    if (stillShadowFbo_) glDeleteFramebuffers(1, &stillShadowFbo_);
    if (stillShadowMap_) glDeleteTextures(1, &stillShadowMap_);
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteTextures(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    if (screenVao_) glDeleteVertexArrays(1, &screenVao_);
    if (lineVbo_) glDeleteBuffers(1, &lineVbo_);
    if (lineVao_) glDeleteVertexArrays(1, &lineVao_);
}

// Gives the GPU copy of a mesh, making it on first use. The lookup goes by the mesh's address and
// never compares contents, so changed geometry has to arrive as a new Mesh object to be uploaded.
// Each call also stamps the entry with the current frame, which is what keeps EvictMeshes from
// removing it.
SceneRenderer::GpuMesh* SceneRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    GpuMesh gm;
    gm.mesh = mesh;
    gm.indexCount = static_cast<int>(mesh->indices.size());
    gm.lastUsed = frame_;
    glGenVertexArrays(1, &gm.vao);
    glGenBuffers(1, &gm.vbo);
    glGenBuffers(1, &gm.ibo);
    glBindVertexArray(gm.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // The index buffer binding is part of the vertex array's state, so it has to be made while
    // gm.vao is bound; the draw calls never bind the index buffer themselves.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    if (!mesh->skin.empty()) {
        // Skinned: joints and weights per vertex; the object's values come as uniforms.
        gm.skinned = true;
        glGenBuffers(1, &gm.skinVbo);
        glBindBuffer(GL_ARRAY_BUFFER, gm.skinVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->skin.size() * sizeof(SkinVertex)),
                     mesh->skin.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(3);
        glEnableVertexAttribArray(4);
        // Joint numbers are bytes passed without normalising, so joint 7 reaches the shader as 7.0
        // and a vertex can name joints 0 to 255.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(SkinVertex),
                              reinterpret_cast<void*>(offsetof(SkinVertex, joints)));
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                              reinterpret_cast<void*>(offsetof(SkinVertex, weights)));
    } else {
        // Per-instance attributes come from the shared instance buffer, pointed at per draw.
        for (GLuint a = 3; a <= 15; ++a) {
            // Attributes 3 to 15 hold the instance: model matrix 3 to 6, colour 7, uv 8, params 9,
            // outline 10, normal matrix 11 to 13, emissive 14, extra 15. With the mesh's own 0 to
            // 2 that uses all 16 attributes that GL guarantees, so a new per-instance value has to
            // share a vector that has room, such as `extra`.
            glEnableVertexAttribArray(a);
            // A divisor of 1 moves the attribute on once per instance rather than once per vertex.
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
    return &meshes_.emplace(mesh.get(), std::move(gm)).first->second;
}

// Forgets caster poses and deletes GPU meshes that have gone unused for more than
// kEvictAfterFrames. Render calls this on frames divisible by 120, so a mesh last used on frame
// 100 passes the limit at 401 and goes at 480. Batches hold plain pointers to these entries, so it
// must not run between gathering and drawing.
void SceneRenderer::EvictMeshes() {
    for (auto it = casterPoses_.begin(); it != casterPoses_.end();)
        it = it->second.seen + kEvictAfterFrames < frame_ ? casterPoses_.erase(it) : std::next(it);
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        GpuMesh& gm = it->second;
        if (frame_ - gm.lastUsed > kEvictAfterFrames) {
            glDeleteVertexArrays(1, &gm.vao);
            glDeleteBuffers(1, &gm.vbo);
            glDeleteBuffers(1, &gm.ibo);
            if (gm.skinVbo) glDeleteBuffers(1, &gm.skinVbo);
            // erase returns the next entry, so the iterator moves on by itself in this branch.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Picks the cheapest program that can show the batch. Paint wins over all else; a cutout batch
// goes to the textured program even when its texture is the plain white one; an opaque batch with
// the white texture needs no texture program at all.
ShaderProgram& SceneRenderer::SurfaceProgram(const Batch& b) const {
    if (b.paint) return *meshPaintedShader_;
    if (b.cutout || b.texture != textures_.White()) return *meshTexturedShader_;
    return *meshShader_;
}

// Draws a whole pass. With a `shader` each batch uses it; with null each batch picks its own
// through SurfaceProgram, so the uniforms of every surface program must have been set beforehand.
// Batches and the instances within them are drawn in list order, which the far-to-near sorting of
// see-through surfaces depends on.
void SceneRenderer::DrawBatches(std::vector<Batch>& batches, ShaderProgram* shader) {
    // One upload of every instance of the pass, then one instanced draw per batch.
    size_t total = 0;
    for (const Batch& b : batches) total += b.instances.size();
    if (total == 0) return;
    std::vector<Instance> all;
    all.reserve(total);
    for (const Batch& b : batches) all.insert(all.end(), b.instances.begin(), b.instances.end());
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Handing over fresh storage each time lets the driver keep the old contents for draws still
    // in flight instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Instance)), all.data(),
                 GL_STREAM_DRAW);
    size_t first = 0;
    ShaderProgram* bound = shader;
    if (shader) shader->Use();
    for (const Batch& b : batches) {
        if (b.instances.empty()) continue;
        // `bound` starts as null when no shader is given, so the first batch with instances always
        // binds its program; later ones switch only when the choice differs.
        if (!shader && bound != &SurfaceProgram(b)) {
            bound = &SurfaceProgram(b);
            bound->Use();
        }
        glBindVertexArray(b.mesh->vao);
        // glVertexAttribPointer records whichever array buffer is bound at the time, and stores it
        // in the bound vertex array. Both bindings must therefore be in place before the pointers
        // below.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // All batches share one buffer, so each has its pointers shifted to its first instance.
        // After a batch of 3 the next starts at 3 * sizeof(Instance). The order here must match
        // the order in which `all` was filled.
        const size_t base = first * sizeof(Instance);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(
                3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<void*>(base + offsetof(Instance, model) + c * sizeof(Vec4)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, uv)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, params)));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, outline)));
        for (GLuint c = 0; c < 3; ++c)
            glVertexAttribPointer(
                11 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * sizeof(Vec4)));
        glVertexAttribPointer(14, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, emissive)));
        glVertexAttribPointer(15, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, extra)));
        glBindTexture(GL_TEXTURE_2D, b.texture);
        if (b.paint) {
            // Paint goes on unit 2, the unit given to uPaint. Unit 0 is made active again at once
            // because every other glBindTexture in the drawing helpers counts on it.
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, b.paint);
            glActiveTexture(GL_TEXTURE0);
        }
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        stats_.drawCalls++;
        // Three indices make a triangle: 36 indices drawn for 10 instances add 120.
        stats_.triangles += static_cast<long>(b.mesh->indexCount / 3) * static_cast<long>(b.instances.size());
        first += b.instances.size();
    }
    glBindVertexArray(0);
}

// Keeps an off-screen colour texture and depth buffer the size of the view. The object names are
// made once; a change of size gives the same names new storage, so a window being resized leaks
// nothing.
bool SceneRenderer::EnsureTargets(int width, int height) {
    if (sceneFbo_ && width == targetW_ && height == targetH_) return true;
    if (!sceneFbo_) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenTextures(1, &sceneColor_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    targetW_ = width;
    targetH_ = height;
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindTexture(GL_TEXTURE_2D, 0);
    return complete;
}

// Fills in the sky, sun and exposure values for a program that is already in use. Surfaces, lines
// and the sky itself all take them from here, so that fog and background agree in colour.
void SceneRenderer::SetSkyUniforms(ShaderProgram& s, const World& world, const Vec3& sunDirection,
                                   const Vec3& sunColor, const Vec3& eye) {
    const RenderSettings* rsp = RenderSettings::Active(world);
    const RenderSettings& rs = rsp ? *rsp : RenderSettings::Defaults();
    auto set = [&](const char* name, const Color& c) { glUniform3f(s.Uniform(name), c.r, c.g, c.b); };
    if (rs.sky) {
        set("uSkyZenith", rs.skyZenithColor);
        set("uSkyHorizon", rs.skyHorizonColor);
        set("uSkyGround", rs.skyGroundColor);
        glUniform3fv(s.Uniform("uSunColor"), 1, glm::value_ptr(sunColor));
    } else {
        // No sky: fog is one flat colour in every direction.
        set("uSkyZenith", rs.fogColor);
        set("uSkyHorizon", rs.fogColor);
        set("uSkyGround", rs.fogColor);
        glUniform3f(s.Uniform("uSunColor"), 0, 0, 0);
    }
    glUniform3fv(s.Uniform("uSunDirection"), 1, glm::value_ptr(sunDirection));
    glUniform1f(s.Uniform("uExposure"), rs.exposure);
    glUniform3fv(s.Uniform("uCameraPosition"), 1, glm::value_ptr(eye));
}

// Draws skinned primitives one at a time, since their joint matrices travel as uniforms and cannot
// be instanced. The caller binds `shader` and sets the values shared by the pass. With `depthOnly`
// the colour, material and texture values are left out, as the depth program gets no use from
// them.
void SceneRenderer::DrawSkinned(const std::vector<SkinnedDraw>& draws, ShaderProgram& shader,
                                bool depthOnly) {
    for (const SkinnedDraw& d : draws) {
        glUniformMatrix4fv(shader.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(d.instance.model));
        // All of a renderer's primitives share one run of jointMatrices_. The draw stores an index
        // rather than a pointer because the vector may move its storage while gathering goes on.
        glUniformMatrix4fv(shader.Uniform("uJoints"), d.jointCount, GL_FALSE,
                           glm::value_ptr(jointMatrices_[d.firstJoint]));
        if (!depthOnly) {
            // Instance keeps the normal matrix in padded Vec4 columns to suit vertex attributes;
            // the uniform wants a plain 3x3 matrix.
            const glm::mat3 n(Vec3(d.instance.normal[0]), Vec3(d.instance.normal[1]),
                              Vec3(d.instance.normal[2]));
            glUniformMatrix3fv(shader.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(n));
            glUniform4fv(shader.Uniform("uColor"), 1, glm::value_ptr(d.instance.color));
            glUniform4fv(shader.Uniform("uUv"), 1, glm::value_ptr(d.instance.uv));
            glUniform4fv(shader.Uniform("uParams"), 1, glm::value_ptr(d.instance.params));
            glUniform4fv(shader.Uniform("uOutline"), 1, glm::value_ptr(d.instance.outline));
            glUniform4fv(shader.Uniform("uEmissive"), 1, glm::value_ptr(d.instance.emissive));
            glBindTexture(GL_TEXTURE_2D, d.texture);
        }
        glBindVertexArray(d.mesh->vao);
        glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        stats_.drawCalls++;
        stats_.triangles += d.mesh->indexCount / 3;
    }
    glBindVertexArray(0);
}

// Draws `world` into whichever framebuffer is bound on entry. It gathers first and draws
// afterwards, so sizes and sort orders are known before any pass starts. Depth testing, blending
// and culling are left switched off at the end.
void SceneRenderer::Render(const World& world, int width, int height) {
    // The count moves on before anything else because Upload and the caster poses stamp their
    // entries with it.
    ++frame_;
    stats_ = {};
    GLint target = 0;
    // The shadow and scene passes bind framebuffers of their own, so the caller's is noted now to
    // be returned to at the end.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glViewport(0, 0, width, height);
    Camera* cam = Camera::MainIn(world);
    const Color bg = cam ? cam->backgroundColor : Color::Black();
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the depth and colour masks; a mask left off by earlier drawing would keep the
    // old picture in place.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepth(1.0);
    // Leaving here also protects the aspect ratio below from a division by zero height. Without a
    // camera the target is cleared to black.
    if (!ok_ || !cam || width <= 0 || height <= 0) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 viewProj = cam->ProjectionMatrix(aspect) * cam->ViewMatrix();
    const Vec3 eye = cam->transform().position();
    const Vec3 eyeForward = cam->transform().forward();
    const auto planes = FrustumPlanes(viewProj);
    // Screen pixels per unit of (size / distance), for choosing coarse meshes.
    const float pixelsPerRadian =
        static_cast<float>(height) * 0.5f /
        std::tan(glm::radians(std::clamp(cam->EffectiveFieldOfView(), 1.0f, 179.0f)) * 0.5f);
    const RenderSettings* rsp = RenderSettings::Active(world);
    const RenderSettings& rs = rsp ? *rsp : RenderSettings::Defaults();

    // Light.
    Vec3 lightDir = glm::normalize(Vec3(0.35f, 1.0f, 0.25f));
    // This light colour and the direction above apply when the world has no active light.
    // DrawLines repeats the same values, so change both places together.
    Vec3 lightColor(0.9f);
    float shadowStrength = 0;
    Light* light = Light::Active(world);
    if (light) {
        // A light shines along its forward axis; lightDir is the opposite, from the surface
        // towards the sun.
        lightDir = -light->transform().forward();
        lightColor = Vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        // A sun less than about 1.1 degrees above the horizon (sine 0.02), or below it, casts no
        // shadows. shadowStrength stays 0, and then no casters are gathered at all.
        if (light->shadows && lightDir.y > 0.02f)
            shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    }
    const Mat4 lightViewProj =
        LightViewProjection(eye, eyeForward, lightDir, rs.shadowDistance * 0.5f, shadowSize_);
    const auto lightPlanes = FrustumPlanes(lightViewProj);

    // Gather: opaque batches keyed by (mesh, texture); see-through instances sorted far to near.
    std::map<std::tuple<const GpuMesh*, unsigned, unsigned, bool>, size_t> opaqueIndex;
    // The index maps find a mesh's batch in the matching list, so instances of one mesh end up in
    // one draw however the renderers are ordered.
    std::map<const GpuMesh*, size_t> casterIndex, stillCasterIndex;
    uint64_t stillKey = 0;
    // Last frame's batches point at GpuMesh entries that EvictMeshes may since have deleted, so
    // every list is emptied before use.
    opaque_.clear();
    hull_.clear();
    decals_.clear();
    transparent_.clear();
    casters_.clear();
    stillCasters_.clear();
    skinnedOpaque_.clear();
    skinnedCasters_.clear();
    jointMatrices_.clear();
    // See-through surfaces wait here one by one with their distance, because they can be put into
    // batches only after sorting.
    struct SeeThrough {
        float distance;
        GpuMesh* mesh;
        unsigned texture;
        unsigned paint;
        Instance instance;
    };
    std::vector<SeeThrough> seeThrough;
    std::map<const GpuMesh*, size_t> hullIndex;

    auto worldBox = [](const Mesh& mesh, const Mat4& model, Vec3& wc, Vec3& we) {
        // The world box is worked out from centre and half-size instead of eight corners. Taking
        // absolute values of the matrix gives the furthest reach along each axis: a unit cube
        // turned 45 degrees about Y gets 0.707 * 0.5 + 0.707 * 0.5 = 0.707 in x and z, and keeps
        // 0.5 in y.
        const Vec3 c = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
        const Vec3 e = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
        wc = Vec3(model * Vec4(c, 1));
        we = Vec3(0);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) we[i] += std::abs(model[j][i]) * e[j];
    };
    // One surface of a mesh renderer: into the view's batches, the hull and the shadow casters.
    auto add = [&](const MeshRenderer* r, std::shared_ptr<const Mesh> mesh, const Mat4& model, const Vec3& wc,
                   const Vec3& we, bool visible, unsigned tex, const Color& color,
                   const Model::Material* mat) {
        // An alpha of nearly 1 still counts as opaque, so rounding in the colour product does not
        // send a solid surface to the slower sorted path. Blended surfaces cast no shadow.
        const bool blend = color.a < 0.999f || (mat && mat->alphaMode == Model::AlphaMode::Blend);
        // Flat things (ground, road, markings) would fill the whole shadow map and shade
        // nothing: they only receive.
        if (!r->unlit && !blend && shadowStrength > 0 && we.y > kFlatBelow &&
            BoxVisible(lightPlanes, wc - we, wc + we)) {
            GpuMesh* gm = Upload(mesh);
            // Poses are kept per renderer and mesh, so each surface of a model has its own count,
            // and a change to the coarse mesh goes by a separate entry.
            CasterPose& pose = casterPoses_[{r, mesh.get()}];
            // The count grows only if the caster was also gathered on the previous frame with
            // exactly the same matrix; a gap or any movement returns it to 0. One first met on
            // frame 101 has 0 there, reaches 10 on frame 111 and joins the still list then.
            pose.stillFrames = pose.seen + 1 == frame_ && pose.model == model ? pose.stillFrames + 1 : 0;
            pose.model = model;
            pose.seen = frame_;
            const bool still = pose.stillFrames >= kStillAfterFrames;
            std::vector<Batch>& list = still ? stillCasters_ : casters_;
            auto [it, added] = (still ? stillCasterIndex : casterIndex).try_emplace(gm, list.size());
            if (added) list.push_back({gm, 0, {}});
            Instance ci{};
            ci.model = model;
            list[it->second].instances.push_back(ci);
            stats_.shadowCasters++;
            if (still) {
                // Which still surfaces there are, in any order (their poses are their last ones).
                stillKey +=
                    Mix(reinterpret_cast<uintptr_t>(r) * 31 + reinterpret_cast<uintptr_t>(mesh.get()));
                stats_.stillCasters++;
            }
        }
        // The view is tested only now, because an object outside the picture can still throw its
        // shadow into it.
        if (!visible) return;
        GpuMesh* gm = Upload(mesh);
        const unsigned paint = r->paintTexture() ? textures_.Name(*r->paintTexture()) : 0;
        // The packing must match what the shaders read. Params are unlit, outline, metallic and
        // roughness, with 0 and 0.85 for the last two without a material. The w of the emissive
        // vector carries the alpha cutoff, which is 0 unless the material is a mask, and extra.x
        // says whether paint is present.
        Instance inst{model,
                      ToVec4(color),
                      Vec4(r->textureOffset, r->textureScale),
                      Vec4(r->unlit ? 1.0f : 0.0f, r->outline ? 1.0f : 0.0f, mat ? mat->metallic : 0.0f,
                           mat ? mat->roughness : 0.85f),
                      ToVec4(r->outlineColor),
                      {},
                      Vec4(mat ? mat->emissive : Vec3(0),
                           mat && mat->alphaMode == Model::AlphaMode::Mask ? mat->alphaCutoff : 0.0f),
                      Vec4(paint ? 1.0f : 0.0f, 0, 0, 0)};
        SetNormalMatrix(inst.normal, model);
        stats_.objects++;
        if (r->outline) {
            // Outline copies are grouped by mesh alone: the batch has the white texture, and the
            // outline's colour travels in the instance.
            auto [hit, added] = hullIndex.try_emplace(gm, hull_.size());
            if (added) hull_.push_back({gm, textures_.White(), {}});
            hull_[hit->second].instances.push_back(inst);
        }
        const float distance = glm::distance(eye, wc);
        if (blend) {
            seeThrough.push_back({distance, gm, tex, paint, inst});
            return;
        }
        const bool cutout = mat && mat->alphaMode == Model::AlphaMode::Mask;
        // Everything that has to be bound or chosen per draw is in the key; what may differ
        // between instances, such as colour, uv and material numbers, is not, so differently
        // coloured copies of a mesh still share a draw.
        auto [it, added] = opaqueIndex.try_emplace({gm, tex, paint, cutout}, opaque_.size());
        if (added) opaque_.push_back({gm, tex, {}, paint, cutout});
        Batch& b = opaque_[it->second];
        b.instances.push_back(inst);
        // One instance that stands up is enough to take the whole batch out of the flat group,
        // which is drawn last among the opaque ones.
        b.flat = b.flat && we.y <= kFlatBelow;
        b.nearest = std::min(b.nearest, distance);
    };

    for (MeshRenderer* r : EnabledList<MeshRenderer>::All()) {
        if (&r->world() != &world) continue;
        // A layer the camera leaves out (the player's own body for the first-person view).
        if (!cam->Draws(r->gameObject().layer)) continue;
        const Mat4 model = r->transform().LocalToWorld();
        // A mesh made at run time takes precedence over the model's name.
        if (!r->model.empty() && !r->runtimeMesh()) {
            auto m = Model::Get(r->model);
            const int node = m ? m->FindNode(r->node) : -1;
            // A missing model gives node -1, so this test also keeps `m` from being used when it
            // is null. Nodes without a mesh have nothing to draw.
            if (node < 0 || m->nodes[static_cast<size_t>(node)].mesh < 0) continue;
            const Model::MeshData& md =
                m->meshes[static_cast<size_t>(m->nodes[static_cast<size_t>(node)].mesh)];
            // If any material of this mesh has a name starting with "Paint", the renderer's colour
            // tints just those materials; otherwise it tints them all. A car body named
            // "PaintBody" thus changes colour while its tyres keep theirs.
            bool anyPaint = false;
            for (const Model::Primitive& p : md.primitives)
                if (p.material >= 0 &&
                    m->materials[static_cast<size_t>(p.material)].name.rfind("Paint", 0) == 0)
                    anyPaint = true;
            for (const Model::Primitive& p : md.primitives) {
                // Skinned primitives belong to SkinnedMeshRenderer. Their vertex arrays use
                // attributes 3 and 4 for joints and weights, which DrawBatches would point at
                // instance data.
                if (!p.mesh->skin.empty() || p.mesh->indices.empty()) continue;
                Vec3 wc, we;
                worldBox(*p.mesh, model, wc, we);
                const bool visible = BoxVisible(planes, wc - we, wc + we);
                if (!visible) stats_.culled++;
                const Model::Material* mat =
                    p.material >= 0 ? &m->materials[static_cast<size_t>(p.material)] : nullptr;
                Color c = mat ? mat->baseColor : Color::White();
                const bool tinted = !anyPaint || (mat && mat->name.rfind("Paint", 0) == 0);
                if (tinted) c = Color(c.r * r->color.r, c.g * r->color.g, c.b * r->color.b, c.a);
                // Alpha is multiplied whether or not the material takes the tint, so fading a
                // renderer fades all of it.
                c.a *= r->color.a;
                // A texture set at run time wins over the material's, and plain white stands in
                // where there is neither.
                unsigned tex = r->runtimeTexture()   ? textures_.Name(*r->runtimeTexture())
                               : mat && mat->texture ? textures_.Name(*mat->texture)
                                                     : textures_.White();
                add(r, p.mesh, model, wc, we, visible, tex, c, mat);
            }
            continue;
        }
        std::shared_ptr<const Mesh> mesh = r->runtimeMesh() ? r->runtimeMesh() : Mesh::Get(r->mesh);
        if (!mesh || mesh->indices.empty()) continue;
        Vec3 wc, we;
        worldBox(*mesh, model, wc, we);
        const bool visible = BoxVisible(planes, wc - we, wc + we);
        if (!visible) stats_.culled++;
        // Round primitives that cover few pixels lose facets nobody could see.
        if (visible && !r->runtimeMesh()) {
            const float dist = std::max(glm::distance(eye, wc), 1e-3f);
            // Half the box's diagonal over the distance, in pixels. At a height of 1080 and a
            // field of view of 60 degrees, pixelsPerRadian is about 935: a radius of 1 metre
            // covers about 47 pixels at 20 metres and keeps the full mesh, but about 37 at 25
            // metres and gets the coarse one. The shadow map then uses the coarse mesh too.
            if (glm::length(we) / dist * pixelsPerRadian < kCoarseBelowPixels)
                mesh = Mesh::GetCoarse(r->mesh);
        }
        unsigned tex =
            r->runtimeTexture() ? textures_.Name(*r->runtimeTexture()) : textures_.NameForPath(r->texture);
        add(r, mesh, model, wc, we, visible, tex, r->color, nullptr);
    }

    // Skinned meshes: joint matrices only for what the view or the shadow map sees.
    std::vector<Mat4> joints;
    for (SkinnedMeshRenderer* r : EnabledList<SkinnedMeshRenderer>::All()) {
        if (&r->world() != &world || !cam->Draws(r->gameObject().layer)) continue;
        auto m = r->GetModel();
        if (!m) continue;
        const Mat4 model = r->transform().LocalToWorld();
        // People are under two metres tall: a generous box round the object decides.
        const Vec3 wc = Vec3(model * Vec4(0, 1, 0, 1)), we(1.5f);
        const bool visible = BoxVisible(planes, wc - we, wc + we);
        const bool casts = shadowStrength > 0 && BoxVisible(lightPlanes, wc - we, wc + we);
        if (!visible && !casts) continue;
        // A renderer that cannot supply its joint matrices is left out of this frame altogether.
        if (!r->JointMatrices(joints)) continue;
        // The start of this renderer's run is taken before the matrices are appended; each of its
        // draws refers to it.
        const size_t first = jointMatrices_.size();
        jointMatrices_.insert(jointMatrices_.end(), joints.begin(), joints.end());
        stats_.skinned++;
        for (const std::string& name : r->nodes) {
            const int node = m->FindNode(name);
            if (node < 0 || m->nodes[static_cast<size_t>(node)].mesh < 0) continue;
            for (const Model::Primitive& p :
                 m->meshes[static_cast<size_t>(m->nodes[static_cast<size_t>(node)].mesh)].primitives) {
                if (p.mesh->skin.empty()) continue;
                GpuMesh* gm = Upload(p.mesh);
                const Model::Material* mat =
                    p.material >= 0 ? &m->materials[static_cast<size_t>(p.material)] : nullptr;
                const Color c = mat ? r->MaterialColor(mat->name, mat->baseColor) : Color::White();
                Instance inst{model,
                              ToVec4(c),
                              Vec4(0, 0, 1, 1),
                              Vec4(0, 0, mat ? mat->metallic : 0.0f, mat ? mat->roughness : 0.85f),
                              Vec4(0),
                              {},
                              Vec4(mat ? mat->emissive : Vec3(0), 0),
                              Vec4(0)};
                SetNormalMatrix(inst.normal, model);
                const unsigned tex = mat && mat->texture ? textures_.Name(*mat->texture) : textures_.White();
                // One draw record may go to both lists. Skinned casters never enter the still
                // casters' picture; they are drawn over its copy every frame.
                SkinnedDraw d{gm, tex, inst, first, static_cast<int>(joints.size())};
                if (visible) skinnedOpaque_.push_back(d);
                if (casts) skinnedCasters_.push_back(d);
                if (visible) stats_.objects++;
            }
        }
    }
    // Near surfaces first, and the ground (which hides little) after everything standing on
    // it: the depth test then spares the shading of what they hide.
    for (Batch& b : opaque_)
        std::sort(b.instances.begin(), b.instances.end(), [&eye](const Instance& x, const Instance& y) {
            // Column 3 of the model matrix is the object's origin, which is near enough for an
            // order that affects speed and not the picture.
            return glm::distance(eye, Vec3(x.model[3])) < glm::distance(eye, Vec3(y.model[3]));
        });
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Batch& x, const Batch& y) {
        // false sorts before true, so upright batches come first, and within each group the batch
        // with the nearest instance leads.
        return std::tie(x.flat, x.nearest) < std::tie(y.flat, y.nearest);
    });
    std::sort(seeThrough.begin(), seeThrough.end(),
              [](const SeeThrough& a, const SeeThrough& b) { return a.distance > b.distance; });
    // Only neighbours in the sorted order are merged. Surfaces in the order A, A, B, A become
    // three batches; joining the last A to the first two would draw it before the B that lies
    // behind it.
    for (const SeeThrough& s : seeThrough) {
        if (transparent_.empty() || transparent_.back().mesh != s.mesh ||
            transparent_.back().texture != s.texture || transparent_.back().paint != s.paint)
            transparent_.push_back({s.mesh, s.texture, {}, s.paint});
        transparent_.back().instances.push_back(s.instance);
    }

    GpuMesh* decalMesh = nullptr;
    std::map<unsigned, size_t> decalIndex;
    for (SpriteRenderer* s : EnabledList<SpriteRenderer>::All()) {
        if (&s->world() != &world) continue;
        // The square is uploaded when the world has a sprite, and asking again each frame keeps it
        // from being evicted. decalMesh_ holds the source, so it can be uploaded anew after a long
        // absence.
        if (!decalMesh) decalMesh = Upload(decalMesh_);
        const Mat4 model = glm::scale(s->transform().LocalToWorld(), Vec3(s->size.x, 1, s->size.y));
        const Vec3 centre(model[3]);
        // The lengths of the X and Z columns are the sprite's full sides, so their sum is a
        // generous bound at any rotation: 2 by 1 metres gives 3, where the half diagonal is about
        // 1.12.
        const float radius = glm::length(Vec3(model[0])) + glm::length(Vec3(model[2]));
        if (!BoxVisible(planes, centre - Vec3(radius), centre + Vec3(radius))) continue;
        unsigned tex = textures_.NameForPath(s->texture);
        auto [it, added] = decalIndex.try_emplace(tex, decals_.size());
        // The last value is the cutout flag, which makes SurfaceProgram choose the textured
        // program for decals whatever their texture.
        if (added) decals_.push_back({decalMesh, tex, {}, 0, true});
        Instance inst{
            model, ToVec4(s->color), Vec4(0, 0, 1, 1), Vec4(s->unlit ? 1.0f : 0.0f, 0, 0, 0.9f), Vec4(0),
            {},    Vec4(0),          Vec4(0)};
        SetNormalMatrix(inst.normal, model);
        decals_[it->second].instances.push_back(inst);
        stats_.sprites++;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);

    // 1. The sun's depth, seen from the sun: the still casters' kept picture (drawn again when
    // they or the square changed), then what moves over a copy of it.
    if (shadowStrength > 0 && (!casters_.empty() || !stillCasters_.empty() || !skinnedCasters_.empty())) {
        glViewport(0, 0, shadowSize_, shadowSize_);
        // Slope-scaled offset keeps surfaces grazed by the sun from shadowing themselves.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        // Both sides are drawn so that thin, one-sided surfaces also block the sun from behind.
        glDisable(GL_CULL_FACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        depthShader_->Use();
        glUniformMatrix4fv(depthShader_->Uniform("uLightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(lightViewProj));
        if (stillCasters_.empty()) {
            // Key 0 stands for no kept picture, so the next still caster is sure to cause a
            // redraw. With nothing to copy, the shadow map is simply cleared.
            stillShadowKey_ = 0;
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
            glClear(GL_DEPTH_BUFFER_BIT);
        } else {
            // The key covers which still surfaces there are, how many, and every bit of the
            // light's matrix. A caster that joins or leaves, a turn of the sun or a step of the
            // square each changes it and brings a redraw.
            uint64_t key = Mix(stillKey ^ static_cast<uint64_t>(stats_.stillCasters));
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) {
                    uint32_t bits = 0;
                    std::memcpy(&bits, &lightViewProj[c][r], sizeof bits);
                    key = Mix(key ^ bits);
                }
            // Setting the lowest bit keeps a real key from ever being 0.
            key |= 1;
            if (key != stillShadowKey_) {
                glBindFramebuffer(GL_FRAMEBUFFER, stillShadowFbo_);
                glClear(GL_DEPTH_BUFFER_BIT);
                DrawBatches(stillCasters_, depthShader_.get());
                stillShadowKey_ = key;
                stats_.stillShadowsRedrawn = true;
            }
            // The copy lets moving casters be drawn on top without spoiling the kept picture.
            // Depth can be blitted only with GL_NEAREST.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, stillShadowFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
            glBlitFramebuffer(0, 0, shadowSize_, shadowSize_, 0, 0, shadowSize_, shadowSize_,
                              GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        }
        // The depth test still applies over the copied values, so each texel ends with the surface
        // nearest the sun, whether still or moving.
        DrawBatches(casters_, depthShader_.get());
        if (!skinnedCasters_.empty()) {
            depthSkinnedShader_->Use();
            glUniformMatrix4fv(depthSkinnedShader_->Uniform("uLightViewProjection"), 1, GL_FALSE,
                               glm::value_ptr(lightViewProj));
            DrawSkinned(skinnedCasters_, *depthSkinnedShader_, true);
        }
        // The view needs colour writes, culling and no depth offset again, so the changes made for
        // the shadow pass are undone here.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_CULL_FACE);
    } else {
        // No shadow map was drawn this frame, so the strength handed to the shaders must not refer
        // to an older one.
        shadowStrength = 0;
    }

    // 2. The view into an off-screen picture, smoothed onto the target at the end.
    const bool offscreen = EnsureTargets(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? sceneFbo_ : static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Sets everything a surface program needs for the frame. Texture units are fixed here: 0 for
    // the surface, 1 for the shadow map, 2 for paint, matching the binds in this function and
    // DrawBatches. uHull is above 0 for the outline program alone, where 0.004 makes 4 centimetres
    // at 10 metres.
    auto surfaceUniforms = [&](ShaderProgram& s) {
        s.Use();
        glUniformMatrix4fv(s.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(s.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
        glUniform1i(s.Uniform("uTexture"), 0);
        glUniform1i(s.Uniform("uShadowMap"), 1);
        glUniform1i(s.Uniform("uPaint"), 2);
        glUniform1f(s.Uniform("uShadowStrength"), shadowStrength);
        glUniform2f(s.Uniform("uShadowTexel"), 1.0f / static_cast<float>(shadowSize_),
                    1.0f / static_cast<float>(shadowSize_));
        glUniform3fv(s.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
        glUniform3f(s.Uniform("uAmbient"), rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b);
        glUniform1f(s.Uniform("uHull"), &s == hullShader_.get() ? kOutlineHull : 0.0f);
        SetSkyUniforms(s, world, lightDir, lightColor, eye);
        SetFogUniforms(s, rs, eye);
    };
    // The shadow map stays on unit 1 for the whole view pass; unit 0 must be active again for the
    // per-batch binds.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glActiveTexture(GL_TEXTURE0);

    if (!skinnedOpaque_.empty()) {
        surfaceUniforms(*skinnedShader_);
        DrawSkinned(skinnedOpaque_, *skinnedShader_, false);
    }
    // DrawBatches switches among these three by itself, so all need their values first. Decals and
    // see-through surfaces use the same values later.
    for (ShaderProgram* s : {meshShader_.get(), meshTexturedShader_.get(), meshPaintedShader_.get()})
        surfaceUniforms(*s);
    DrawBatches(opaque_, nullptr);
    if (!hull_.empty()) {
        surfaceUniforms(*hullShader_);
        // With front faces culled, what remains of the swollen copy is its far side. The object
        // already drawn hides the middle of it through the depth test, and a rim is left showing
        // round the silhouette.
        glCullFace(GL_FRONT);
        DrawBatches(hull_, hullShader_.get());
        glCullFace(GL_BACK);
    }

    // The sky last among the opaque things, only where nothing was drawn (at the far plane),
    // so software GL shades no sky pixel twice.
    if (rs.sky) {
        // The sky lies exactly at the cleared depth of 1, which GL_LESS would reject. Depth writes
        // are off because it has nothing to hide.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        skyShader_->Use();
        SetSkyUniforms(*skyShader_, world, lightDir, lightColor, eye);
        const Mat4 inv = glm::inverse(viewProj);
        glUniformMatrix4fv(skyShader_->Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inv));
        glBindVertexArray(screenVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        meshShader_->Use();
    }

    // Decals and see-through surfaces blend over what is already there.
    glEnable(GL_BLEND);
    // Alpha is blended apart from colour so that the picture stays opaque: over a target alpha of
    // 1, a source of 0.25 gives 0.25 + 1 * 0.75 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so solid things hide these surfaces, but not written, so see-through
    // surfaces do not cut holes in one another.
    glDepthMask(GL_FALSE);
    if (!decals_.empty()) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // A negative offset pulls decals towards the eye, so that one lying on the ground wins the
        // depth test instead of flickering against it. The shadow pass uses a positive offset to
        // push the other way.
        glPolygonOffset(-1.0f, -4.0f);
        glDisable(GL_CULL_FACE);
        DrawBatches(decals_, nullptr);
        glEnable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    DrawBatches(transparent_, nullptr);
    DrawLines(world, eye, eyeForward, viewProj);

    // Depth writes come back on for whatever draws next, and the smoothing pass needs no blending,
    // depth test or culling.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);

    // 3. Edge smoothing onto the target.
    if (offscreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(0, 0, width, height);
        postShader_->Use();
        glUniform1i(postShader_->Uniform("uScene"), 0);
        // The last valid pixel in each direction: a view of 1920 by 1080 passes 1919 and 1079.
        glUniform2i(postShader_->Uniform("uLast"), width - 1, height - 1);
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        glBindVertexArray(screenVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
    glBindVertexArray(0);
    // Clean-up runs after all drawing, when no batch is going to be used again before the next
    // frame empties the lists.
    if (frame_ % 120 == 0) {
        EvictMeshes();
        Mesh::TrimCache();
    }
}

// Turns each enabled line into a ribbon facing the eye and draws one buffer per texture. Render
// calls it while blending is on and depth writes are off, so lines blend over the finished scene
// and come after the see-through surfaces.
void SceneRenderer::DrawLines(const World& world, const Vec3& eye, const Vec3& eyeForward,
                              const Mat4& viewProj) {
    std::map<unsigned, std::vector<LineVertex>> byTexture;
    for (LineRenderer* lr : EnabledList<LineRenderer>::All()) {
        if (&lr->world() != &world || lr->positions.size() < 2) continue;
        std::vector<Vec3> pts = lr->WorldPositions();
        // Repeating the first point adds the closing segment, and lets the texture run on along
        // it.
        if (lr->loop) pts.push_back(pts.front());
        const Vec4 col = ToVec4(lr->color);
        const float half = lr->width * 0.5f;
        std::vector<LineVertex>& out = byTexture[textures_.NameForPath(lr->texture)];
        float along = 0;
        // Each point gets a pair of vertices offset sideways, across both the line and the view.
        std::vector<std::pair<Vec3, Vec3>> edge;
        std::vector<float> dist;
        for (size_t i = 0; i < pts.size(); ++i) {
            if (i > 0) along += glm::distance(pts[i], pts[i - 1]);
            // Inner points take the direction from the previous point to the next, so both
            // segments at a corner share one pair of vertices and no gap opens. The ends have one
            // neighbour, and the clamped indices use the point itself for the other.
            Vec3 tangent = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
            if (glm::length(tangent) < 1e-6f) tangent = eyeForward;
            Vec3 toEye = eye - pts[i];
            Vec3 side = glm::cross(glm::normalize(tangent),
                                   glm::length(toEye) > 1e-6f ? glm::normalize(toEye) : -eyeForward);
            // The cross product vanishes when the line points straight at the eye. World up is
            // tried next, and a line that is also vertical takes the X axis, so the normalize
            // below never receives a zero vector.
            if (glm::length(side) < 1e-6f) side = glm::cross(glm::normalize(tangent), Vec3(0, 1, 0));
            if (glm::length(side) < 1e-6f) side = Vec3(1, 0, 0);
            // Half the width to each side: a width of 0.2 puts the pair 0.1 either side of the
            // point.
            side = glm::normalize(side) * half;
            edge.emplace_back(pts[i] + side, pts[i] - side);
            dist.push_back(along);
        }
        const Vec2 off = lr->textureOffset, sc = lr->textureScale;
        for (size_t i = 0; i + 1 < edge.size(); ++i) {
            // u follows the distance along the line, not the point's number, so uneven spacing
            // does not stretch the texture. With a scale of 0.5, a segment from 2 to 4 metres runs
            // from u = 1 to u = 2. v goes across the ribbon.
            float u0 = dist[i] * sc.x + off.x, u1 = dist[i + 1] * sc.x + off.x;
            float v0 = off.y, v1 = sc.y + off.y;
            LineVertex a{edge[i].first, {u0, v0}, col}, b{edge[i].second, {u0, v1}, col};
            LineVertex c{edge[i + 1].first, {u1, v0}, col}, d{edge[i + 1].second, {u1, v1}, col};
            // Two triangles share the edge b-c to make up the segment's quad.
            out.insert(out.end(), {a, b, c, c, b, d});
        }
        stats_.lines++;
    }
    // Nothing to draw, so the GL state is left as it was.
    if (byTexture.empty()) return;
    lineShader_->Use();
    glUniformMatrix4fv(lineShader_->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(lineShader_->Uniform("uTexture"), 0);
    const RenderSettings* rsp = RenderSettings::Active(world);
    Vec3 sun = glm::normalize(Vec3(0.35f, 1.0f, 0.25f)), sunColor(0.9f);
    if (Light* l = Light::Active(world)) {
        // The sun is worked out as in Render, so that sky-coloured fog on lines matches that on
        // surfaces.
        sun = -l->transform().forward();
        sunColor = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
    }
    SetSkyUniforms(*lineShader_, world, sun, sunColor, eye);
    SetFogUniforms(*lineShader_, rsp ? *rsp : RenderSettings::Defaults(), eye);
    // A ribbon may show either side to the eye depending on the direction of its points, so
    // culling is off while lines are drawn.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    for (auto& [tex, verts] : byTexture) {
        if (verts.empty()) continue;
        // The same buffer is refilled for each texture. Each draw is issued before the next
        // refill, and GL keeps the earlier data until that draw is done.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(LineVertex)),
                     verts.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, tex);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
        stats_.drawCalls++;
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
