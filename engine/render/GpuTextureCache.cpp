/*
 * Maps Texture objects to OpenGL names, uploading pixels only when the texture is new to this
 * context or its version has changed. The name, version and owning context are stored on the
 * Texture itself, while this cache holds the path table and the white fallback. EndFrame advances
 * the clock behind path expiry and deletes released names, so it must run once per frame.
 */
#include "engine/render/GpuTextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

namespace {
// Path textures nobody drew for this many frames are let go (a scene change).
constexpr uint64_t kForgetAfterFrames = 600;
uint64_t nextContext = 1;
}  // namespace

GpuTextureCache::GpuTextureCache() : context_(nextContext++) {
    const unsigned char px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuTextureCache::~GpuTextureCache() {
    // Dropping the path textures first lets EndFrame collect the names they release while the
    // context is still current.
    byPath_.clear();
    EndFrame();
    glDeleteTextures(1, &white_);
}

unsigned GpuTextureCache::Name(Texture& t) {
    if (t.gpuContext != context_) t.gpuName = 0;  // made by a context that is gone
    if (t.gpuName != 0 && t.gpuVersion == t.version()) return t.gpuName;
    const bool fresh = t.gpuName == 0;
    if (fresh) {
        glGenTextures(1, &t.gpuName);
        t.gpuContext = context_;
    }
    glBindTexture(GL_TEXTURE_2D, t.gpuName);
    // Unpack settings are context-wide state, so they are set here for tightly packed rows
    // whatever earlier code left behind.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Ground and road textures seen at a glancing angle stay sharp where the driver can.
        if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
            epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
            GLfloat most = 1;
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(most, 8.0f));
        }
    } else {
        // Overwrites the storage made by the first upload, so it relies on the size being
        // unchanged since then.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        t.pixels().data());
    }
    glGenerateMipmap(GL_TEXTURE_2D);
    t.gpuVersion = t.version();
    return t.gpuName;
}

std::shared_ptr<Texture> GpuTextureCache::TextureForPath(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = byPath_.find(path);
    // A failed load is stored as null too, which avoids trying the file again on each draw while
    // the entry lasts.
    if (it == byPath_.end()) it = byPath_.emplace(path, PathEntry{Texture::Load(path), 0}).first;
    it->second.lastUsed = frame_;
    return it->second.texture;
}

unsigned GpuTextureCache::NameForPath(const std::string& path) {
    auto t = TextureForPath(path);
    return t ? Name(*t) : white_;
}

void GpuTextureCache::EndFrame() {
    ++frame_;
    // The sweep runs every 120 frames. A texture last used at frame 0 survives the sweep at 600,
    // since 600 is not greater than 600, and goes at 720.
    if (frame_ % 120 == 0)
        std::erase_if(byPath_,
                      [this](const auto& e) { return frame_ - e.second.lastUsed > kForgetAfterFrames; });
    // Names from another context are skipped because the same number could belong to a live
    // texture in this one.
    for (const Texture::ReleasedName& r : Texture::TakeReleasedGpuNames())
        if (r.context == context_) glDeleteTextures(1, &r.name);
}

}  // namespace engine
