#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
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
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUv;
layout(location = 9) in vec4 iParams;
layout(location = 10) in vec4 iOutline;
layout(location = 11) in vec4 iNormal0;
layout(location = 12) in vec4 iNormal1;
layout(location = 13) in vec4 iNormal2;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uHull;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec4 vOutline;
out vec2 vPaintUv;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    if (uHull > 0.0) {
        // A hull a fixed fraction of the distance thick reads as the same line width near and far.
        world.xyz += n * uHull * distance(world.xyz, uCameraPosition);
    }
    vWorld = world.xyz;
    vNormal = n;
    vUv = aUv * iUv.zw + iUv.xy;
    vPaintUv = aUv;
    vColor = iColor;
    vParams = iParams;
    vOutline = iOutline;
    gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
in vec4 vOutline;
in vec2 vPaintUv;
uniform sampler2D uTexture;
uniform sampler2D uPaint;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform float uFog;
uniform float uHull;
out vec4 fragColor;
void main() {
    if (uHull > 0.0) {
        fragColor = vec4(vOutline.rgb, 1.0);
        return;
    }
    vec4 base = texture(uTexture, vUv) * vColor;
    if (vParams.z > 0.5) {
        // Paint lies over the surface's own texture by the mesh's UVs, untouched by its tiling.
        vec4 paint = texture(uPaint, vPaintUv);
        base.rgb = mix(base.rgb, paint.rgb, paint.a);
    }
    if (base.a < 0.004) discard;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 colour = base.rgb;
    if (vParams.x < 0.5) {
        float diffuse = max(dot(n, uLightDirection), 0.0);
        float sky = 0.75 + 0.25 * n.y;
        colour = base.rgb * (uAmbient * sky + uLightColor * diffuse);
    }
    if (vParams.y > 0.0) {
        vec3 toEye = normalize(uCameraPosition - vWorld);
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 2.0);
        colour = mix(colour, vOutline.rgb, clamp(0.2 + 0.8 * rim, 0.0, 1.0) * vParams.y);
    }
    if (uFog > 0.5 && vParams.x < 0.5) {
        float d = distance(vWorld, uCameraPosition);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        colour = mix(colour, uFogColor.rgb, f);
    }
    fragColor = vec4(colour, base.a);
}
)";

const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kLineFragment = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform float uFog;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a < 0.004) discard;
    if (uFog > 0.5) {
        float d = distance(vWorld, uCameraPosition);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor.rgb, f);
    }
    fragColor = c;
}
)";

// Meshes unused for this many frames leave the GPU (scene changes, painted meshes let go).
constexpr uint64_t kEvictAfterFrames = 300;
// Outline thickness as a share of the distance to the eye.
constexpr float kOutlineHull = 0.004f;
// Objects whose bounding sphere is smaller than this on screen (radius, pixels) are drawn
// with the coarse versions of the round primitives.
constexpr float kCoarseBelowPixels = 40.0f;

Vec4 ToVec4(const Color& c) {
    return Vec4(c.r, c.g, c.b, c.a);
}

// Normals need the inverse transpose, worked out once per object rather than per vertex.
void SetNormalMatrix(Vec4 (&out)[3], const Mat4& model) {
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
    for (int c = 0; c < 3; ++c) out[c] = Vec4(n[c], 0);
}

// The six planes of a view-projection matrix, normals pointing into the view volume.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
    const Mat4 t = glm::transpose(m);
    std::array<Vec4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vec4& plane : p) plane /= glm::length(Vec3(plane));
    return p;
}

bool BoxVisible(const std::array<Vec4, 6>& planes, const Vec3& mn, const Vec3& mx) {
    for (const Vec4& p : planes) {
        // The box corner furthest along the plane normal.
        Vec3 v(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
        if (glm::dot(Vec3(p), v) + p.w < 0) return false;
    }
    return true;
}

void SetFogUniforms(ShaderProgram& s, const RenderSettings& rs, const Vec3& cameraPos) {
    glUniform3fv(s.Uniform("uCameraPosition"), 1, glm::value_ptr(cameraPos));
    glUniform4f(s.Uniform("uFogColor"), rs.fogColor.r, rs.fogColor.g, rs.fogColor.b, 1);
    glUniform2f(s.Uniform("uFogRange"), rs.fogStart, rs.fogEnd);
    glUniform1f(s.Uniform("uFog"), rs.fog ? 1.0f : 0.0f);
}

}  // namespace

SceneRenderer::SceneRenderer(GpuTextureCache& textures) : textures_(textures) {
    meshShader_ = std::make_unique<ShaderProgram>();
    lineShader_ = std::make_unique<ShaderProgram>();
    std::string err;
    if (!meshShader_->Build(kMeshVertex, kMeshFragment, &err) ||
        !lineShader_->Build(kLineVertex, kLineFragment, &err)) {
        error_ = err;
        return;
    }
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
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
    decal.vertices = {{{-0.5f, 0, 0.5f}, {0, 1, 0}, {0, 1}},
                      {{0.5f, 0, 0.5f}, {0, 1, 0}, {1, 1}},
                      {{0.5f, 0, -0.5f}, {0, 1, 0}, {1, 0}},
                      {{-0.5f, 0, -0.5f}, {0, 1, 0}, {0, 0}}};
    decal.indices = {0, 1, 2, 0, 2, 3};
    decal.ComputeBounds();
    decalMesh_ = std::make_shared<const Mesh>(std::move(decal));
    ok_ = true;
}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, gm] : meshes_) {
        glDeleteVertexArrays(1, &gm.vao);
        glDeleteBuffers(1, &gm.vbo);
        glDeleteBuffers(1, &gm.ibo);
    }
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (lineVbo_) glDeleteBuffers(1, &lineVbo_);
    if (lineVao_) glDeleteVertexArrays(1, &lineVao_);
}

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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    // Per-instance attributes come from the shared instance buffer, pointed at per draw.
    for (GLuint a = 3; a <= 13; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return &meshes_.emplace(mesh.get(), std::move(gm)).first->second;
}

void SceneRenderer::EvictMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        GpuMesh& gm = it->second;
        if (frame_ - gm.lastUsed > kEvictAfterFrames) {
            glDeleteVertexArrays(1, &gm.vao);
            glDeleteBuffers(1, &gm.vbo);
            glDeleteBuffers(1, &gm.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneRenderer::DrawBatches(std::vector<Batch>& batches, bool hull) {
    // One upload of every instance of the pass, then one instanced draw per batch.
    size_t total = 0;
    for (const Batch& b : batches) total += b.instances.size();
    if (total == 0) return;
    std::vector<Instance> all;
    all.reserve(total);
    for (const Batch& b : batches) all.insert(all.end(), b.instances.begin(), b.instances.end());
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Instance)), all.data(),
                 GL_STREAM_DRAW);
    glUniform1f(meshShader_->Uniform("uHull"), hull ? kOutlineHull : 0.0f);
    size_t first = 0;
    for (const Batch& b : batches) {
        if (b.instances.empty()) continue;
        glBindVertexArray(b.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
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
        glBindTexture(GL_TEXTURE_2D, b.texture);
        if (b.paint) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, b.paint);
            glActiveTexture(GL_TEXTURE0);
        }
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        stats_.drawCalls++;
        stats_.triangles += static_cast<long>(b.mesh->indexCount / 3) * static_cast<long>(b.instances.size());
        first += b.instances.size();
    }
    glBindVertexArray(0);
}

void SceneRenderer::Render(const World& world, int width, int height) {
    ++frame_;
    stats_ = {};
    glViewport(0, 0, width, height);
    Camera* cam = Camera::MainIn(world);
    const Color bg = cam ? cam->backgroundColor : Color::Black();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ok_ || !cam || width <= 0 || height <= 0) return;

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

    // Gather: opaque batches keyed by (mesh, texture); see-through instances sorted far to near.
    std::map<std::tuple<const GpuMesh*, unsigned, unsigned>, size_t> opaqueIndex;
    opaque_.clear();
    hull_.clear();
    decals_.clear();
    transparent_.clear();
    struct SeeThrough {
        float distance;
        GpuMesh* mesh;
        unsigned texture;
        unsigned paint;
        Instance instance;
    };
    std::vector<SeeThrough> seeThrough;
    std::map<const GpuMesh*, size_t> hullIndex;

    for (MeshRenderer* r : EnabledList<MeshRenderer>::All()) {
        if (&r->world() != &world) continue;
        std::shared_ptr<const Mesh> mesh = r->runtimeMesh() ? r->runtimeMesh() : Mesh::Get(r->mesh);
        if (!mesh || mesh->indices.empty()) continue;
        const Mat4 model = r->transform().LocalToWorld();
        const Vec3 c = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
        const Vec3 e = (mesh->boundsMax - mesh->boundsMin) * 0.5f;
        const Vec3 wc = Vec3(model * Vec4(c, 1));
        Vec3 we(0);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) we[i] += std::abs(model[j][i]) * e[j];
        if (!BoxVisible(planes, wc - we, wc + we)) {
            stats_.culled++;
            continue;
        }
        // Round primitives that cover few pixels lose facets nobody could see.
        if (!r->runtimeMesh()) {
            const float dist = std::max(glm::distance(eye, wc), 1e-3f);
            if (glm::length(we) / dist * pixelsPerRadian < kCoarseBelowPixels)
                mesh = Mesh::GetCoarse(r->mesh);
        }
        GpuMesh* gm = Upload(mesh);
        unsigned tex =
            r->runtimeTexture() ? textures_.Name(*r->runtimeTexture()) : textures_.NameForPath(r->texture);
        const unsigned paint = r->paintTexture() ? textures_.Name(*r->paintTexture()) : 0;
        Instance inst{model,
                      ToVec4(r->color),
                      Vec4(r->textureOffset, r->textureScale),
                      Vec4(r->unlit ? 1.0f : 0.0f, r->outline ? 1.0f : 0.0f, paint ? 1.0f : 0.0f, 0),
                      ToVec4(r->outlineColor),
                      {}};
        SetNormalMatrix(inst.normal, model);
        stats_.objects++;
        if (r->outline) {
            auto [hit, added] = hullIndex.try_emplace(gm, hull_.size());
            if (added) hull_.push_back({gm, textures_.White(), {}});
            hull_[hit->second].instances.push_back(inst);
        }
        if (r->color.a < 0.999f) {
            seeThrough.push_back({glm::distance(eye, Vec3(model[3])), gm, tex, paint, inst});
            continue;
        }
        auto [it, added] = opaqueIndex.try_emplace({gm, tex, paint}, opaque_.size());
        if (added) opaque_.push_back({gm, tex, {}, paint});
        opaque_[it->second].instances.push_back(inst);
    }
    // Near surfaces first: the depth test then spares the shading of what they hide.
    for (Batch& b : opaque_)
        std::sort(b.instances.begin(), b.instances.end(), [&eye](const Instance& x, const Instance& y) {
            return glm::distance(eye, Vec3(x.model[3])) < glm::distance(eye, Vec3(y.model[3]));
        });
    std::sort(seeThrough.begin(), seeThrough.end(),
              [](const SeeThrough& a, const SeeThrough& b) { return a.distance > b.distance; });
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
        if (!decalMesh) decalMesh = Upload(decalMesh_);
        const Mat4 model = glm::scale(s->transform().LocalToWorld(), Vec3(s->size.x, 1, s->size.y));
        const Vec3 centre(model[3]);
        const float radius = glm::length(Vec3(model[0])) + glm::length(Vec3(model[2]));
        if (!BoxVisible(planes, centre - Vec3(radius), centre + Vec3(radius))) continue;
        unsigned tex = textures_.NameForPath(s->texture);
        auto [it, added] = decalIndex.try_emplace(tex, decals_.size());
        if (added) decals_.push_back({decalMesh, tex, {}});
        Instance inst{
            model, ToVec4(s->color), Vec4(0, 0, 1, 1), Vec4(s->unlit ? 1.0f : 0.0f, 0, 0, 0), Vec4(0), {}};
        SetNormalMatrix(inst.normal, model);
        decals_[it->second].instances.push_back(inst);
        stats_.sprites++;
    }

    // Light.
    Vec3 lightDir = glm::normalize(Vec3(0.35f, 1.0f, 0.25f));
    Vec3 lightColor(0.9f);
    if (Light* l = Light::Active(world)) {
        lightDir = -l->transform().forward();
        lightColor = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);

    meshShader_->Use();
    glUniformMatrix4fv(meshShader_->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(meshShader_->Uniform("uTexture"), 0);
    glUniform1i(meshShader_->Uniform("uPaint"), 1);
    glUniform3fv(meshShader_->Uniform("uLightDirection"), 1, glm::value_ptr(lightDir));
    glUniform3fv(meshShader_->Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3f(meshShader_->Uniform("uAmbient"), rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b);
    SetFogUniforms(*meshShader_, rs, eye);

    DrawBatches(opaque_, false);
    if (!hull_.empty()) {
        glCullFace(GL_FRONT);
        DrawBatches(hull_, true);
        glCullFace(GL_BACK);
    }

    // Decals and see-through surfaces blend over what is already there.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!decals_.empty()) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        glDisable(GL_CULL_FACE);
        DrawBatches(decals_, false);
        glEnable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    DrawBatches(transparent_, false);
    DrawLines(world, eye, eyeForward, viewProj);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(0);
    glBindVertexArray(0);
    if (frame_ % 120 == 0) {
        EvictMeshes();
        Mesh::TrimCache();
    }
}

void SceneRenderer::DrawLines(const World& world, const Vec3& eye, const Vec3& eyeForward,
                              const Mat4& viewProj) {
    std::map<unsigned, std::vector<LineVertex>> byTexture;
    for (LineRenderer* lr : EnabledList<LineRenderer>::All()) {
        if (&lr->world() != &world || lr->positions.size() < 2) continue;
        std::vector<Vec3> pts = lr->WorldPositions();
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
            Vec3 tangent = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
            if (glm::length(tangent) < 1e-6f) tangent = eyeForward;
            Vec3 toEye = eye - pts[i];
            Vec3 side = glm::cross(glm::normalize(tangent),
                                   glm::length(toEye) > 1e-6f ? glm::normalize(toEye) : -eyeForward);
            if (glm::length(side) < 1e-6f) side = glm::cross(glm::normalize(tangent), Vec3(0, 1, 0));
            if (glm::length(side) < 1e-6f) side = Vec3(1, 0, 0);
            side = glm::normalize(side) * half;
            edge.emplace_back(pts[i] + side, pts[i] - side);
            dist.push_back(along);
        }
        const Vec2 off = lr->textureOffset, sc = lr->textureScale;
        for (size_t i = 0; i + 1 < edge.size(); ++i) {
            float u0 = dist[i] * sc.x + off.x, u1 = dist[i + 1] * sc.x + off.x;
            float v0 = off.y, v1 = sc.y + off.y;
            LineVertex a{edge[i].first, {u0, v0}, col}, b{edge[i].second, {u0, v1}, col};
            LineVertex c{edge[i + 1].first, {u1, v0}, col}, d{edge[i + 1].second, {u1, v1}, col};
            out.insert(out.end(), {a, b, c, c, b, d});
        }
        stats_.lines++;
    }
    if (byTexture.empty()) return;
    lineShader_->Use();
    glUniformMatrix4fv(lineShader_->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(lineShader_->Uniform("uTexture"), 0);
    const RenderSettings* rsp = RenderSettings::Active(world);
    SetFogUniforms(*lineShader_, rsp ? *rsp : RenderSettings::Defaults(), eye);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    for (auto& [tex, verts] : byTexture) {
        if (verts.empty()) continue;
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
