#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture;

// GL textures for the renderers: uploads a Texture when first drawn and after each Apply(),
// keeps textures named by asset path alive while they are drawn, and deletes the GL names of
// freed textures. Needs a current GL context for its whole life.
class GpuTextureCache {
  public:
    GpuTextureCache();
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // The GL name holding `t`'s current pixels.
    unsigned Name(Texture& t);
    // The texture at an asset path (empty or unloadable: the white texture).
    unsigned NameForPath(const std::string& path);
    std::shared_ptr<Texture> TextureForPath(const std::string& path);
    unsigned White() const { return white_; }
    // Deletes GL names of freed textures and forgets path textures unused for a while.
    void EndFrame();

  private:
    struct PathEntry {
        std::shared_ptr<Texture> texture;  // null: the file could not be loaded
        uint64_t lastUsed = 0;
    };
    unsigned white_ = 0;
    uint64_t context_ = 0;  // tells our GL names from those of an earlier context
    uint64_t frame_ = 0;
    std::map<std::string, PathEntry> byPath_;
};

}  // namespace engine
