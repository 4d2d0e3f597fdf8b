/*
 * Creates RGBA textures in memory, from raw pixels, a solid colour, encoded image data or an asset
 * file, and gives access to single pixels. Load reads the file and passes it to Decode, which
 * checks the size and copies the result through FromPixels. One registry, shared by all textures
 * under a single mutex, holds the load cache, the failed keys and the GPU names waiting to be
 * released.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/Resources.h"
#include "stb_image.h"  // from libstb

namespace engine {

namespace {

// Images beyond this are refused rather than decoded: a damaged or hostile header must not
// make us allocate gigabytes.
constexpr int kMaxSide = 8192;

struct Registry {
    std::mutex mutex;
    std::vector<Texture::ReleasedName> released;
    // Weak pointers let a texture die with its last user; the cache alone does not keep it alive.
    std::map<std::string, std::weak_ptr<Texture>> cache;
    // Keys that failed to load, used both to log once and to skip further attempts.
    std::set<std::string> reported;
};
Registry& TheRegistry() {
    // Never destroyed: textures held by static objects may be freed after it at exit.
    static Registry* r = new Registry;
    return *r;
}

uint8_t ToByte(float f) {
    // Adding 0.5 rounds to nearest instead of truncating: 0.5 gives 127.5 + 0.5 = 128, and 1.0
    // gives 255.
    return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// GL names can only be deleted with a suitable context current, which a destructor cannot count
// on. The name is queued with its context for TakeReleasedGpuNames to hand over.
Texture::~Texture() {
    if (gpuName == 0) return;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.released.push_back({gpuName, gpuContext});
}

std::vector<Texture::ReleasedName> Texture::TakeReleasedGpuNames() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return std::exchange(r.released, {});
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // Filling with 255 makes the texture opaque white when `rgba` is null.
    t->pixels_.assign(bytes, 255);
    if (rgba) std::memcpy(t->pixels_.data(), rgba, bytes);
    return t;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, const Color& c) {
    auto t = FromPixels(width, height, nullptr);
    if (!t) return nullptr;
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < t->pixels_.size(); i += 4) std::memcpy(&t->pixels_[i], px, 4);
    return t;
}

std::shared_ptr<Texture> Texture::Decode(const uint8_t* data, size_t size, std::string* error) {
    // stb_image takes the length as an int, hence the upper limit.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        if (error) *error = "no image data";
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    // Reads the dimensions without decoding the pixels, so the size check below comes before the
    // large allocation.
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &n)) {
        if (error) *error = std::string("not an image (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        if (error) *error = "image of " + std::to_string(w) + "x" + std::to_string(h) + " is too large";
        return nullptr;
    }
    // The final 4 forces RGBA output whatever the source holds; `n` still receives the file's own
    // channel count.
    stbi_uc* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    if (!px) {
        if (error) *error = std::string("cannot decode the image (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto t = FromPixels(w, h, px);
    stbi_image_free(px);
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& assetPath) {
    Registry& r = TheRegistry();
    const std::string dir =
        World::HasCurrent() ? World::Current().resources().assetsDir() : Resources::FindAssetsDir("");
    // The folder is part of the key, so the same asset path under two assets folders gives two
    // entries.
    const std::string key = dir + "/" + assetPath;
    {
        std::lock_guard lock(r.mutex);
        // An expired entry falls through to a fresh load, which overwrites it at the end.
        if (auto it = r.cache.find(key); it != r.cache.end())
            if (auto live = it->second.lock()) return live;
        // After one failure this key returns null without reading the file again.
        if (r.reported.count(key)) return nullptr;
    }
    // The lock is not held while reading and decoding, so a slow image does not block other users
    // of the registry.
    std::string error;
    std::shared_ptr<Texture> t;
    std::filesystem::path p(assetPath);
    bool inside = !assetPath.empty() && !p.is_absolute();
    for (const auto& part : p.lexically_normal())
        if (part == "..") inside = false;
    if (!inside) {
        error = "the path must stay inside the assets folder";
    } else if (auto bytes = Resources(dir).ReadText(assetPath)) {
        t = Decode(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), &error);
    } else {
        error = "no file " + key;
    }
    std::lock_guard lock(r.mutex);
    if (!t) {
        // `second` is true only for the first insertion, so threads failing on the same key
        // together log one line.
        if (r.reported.insert(key).second) Log::Error("Texture \"" + assetPath + "\" not loaded: " + error);
        return nullptr;
    }
    r.cache[key] = t;
    return t;
}

Color Texture::GetPixel(int x, int y) const {
    // Reading outside the image gives the clear colour instead of an error.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Rows are stored one after another, four bytes a pixel: in a texture 4 wide, pixel (1, 2)
    // starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
    // Writes outside the image are ignored, so callers may draw shapes that overlap the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

}  // namespace engine
