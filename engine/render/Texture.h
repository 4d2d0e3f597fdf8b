#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// An RGBA8 image kept on the CPU, rows top to bottom. The renderer uploads it when it is
// first drawn and again after each Apply(), so painted textures work the same with or
// without a window; headless runs never touch the GPU.
class Texture {
  public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Copies `rgba` (width * height * 4 bytes). Null when the size is not positive.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba);
    static std::shared_ptr<Texture> Solid(int width, int height, const Color& c);
    // PNG, JPEG, BMP or TGA bytes (downloaded images). Null with the reason in `error`.
    static std::shared_ptr<Texture> Decode(const uint8_t* data, size_t size, std::string* error);
    // An image file relative to the assets folder, shared and cached by path. Null (with one
    // log line per path) when it is missing, unreadable or outside the assets folder.
    static std::shared_ptr<Texture> Load(const std::string& assetPath);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    Color GetPixel(int x, int y) const;
    // Edits stay on the CPU until Apply().
    void SetPixel(int x, int y, const Color& c);
    std::vector<uint8_t>& MutablePixels() { return pixels_; }
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }

    // Renderer bookkeeping: the GL texture name, the version it holds, and which GL context
    // (texture cache) made it, since a texture may outlive the context that drew it.
    unsigned gpuName = 0;
    uint64_t gpuVersion = 0;
    uint64_t gpuContext = 0;
    struct ReleasedName {
        unsigned name;
        uint64_t context;
    };
    // GL names of textures freed since the last call; the renderer deletes those of its own
    // context while it is current.
    static std::vector<ReleasedName> TakeReleasedGpuNames();

  private:
    Texture() = default;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace engine
