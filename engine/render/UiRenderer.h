#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine {

class World;
class GpuTextureCache;
class ImGuiGlRenderer;
class Graphic;
class Image;
class Text;
struct Rect;

// Draws every shown canvas over the 3D view through Dear ImGui draw lists, bottom first in
// the same order the pointer hit test uses (UIOrder), so what the player sees on top is what
// a click reaches. Images (plain, sprite, sliced, horizontal/vertical/radial fills), labels
// with rich-text runs, the state tints of controls, the caret of a focused input field,
// shadows and outlines, and the clipping of scroll views. Needs a current GL context.
class UiRenderer {
  public:
    struct Stats {
        int graphics = 0;
        int drawCommands = 0;
        int vertices = 0;
    };

    explicit UiRenderer(GpuTextureCache& textures);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Draws the canvases of `world`, then `overlay` lines (statistics) in the top-left corner.
    void Render(World& world, int width, int height, float dt, const std::vector<std::string>& overlay = {});
    const Stats& stats() const { return stats_; }

  private:
    struct Fonts;
    void DrawGraphic(ImDrawList& dl, Graphic& g, const Rect& rect, const Color& tint, const Vec2& offset);
    void DrawImage(ImDrawList& dl, Image& img, const Rect& rect, const Color& color);
    void DrawText(ImDrawList& dl, Text& text, const Rect& rect, const Color& tint, bool shadowPass);
    void DrawOverlay(ImDrawList& dl, const std::vector<std::string>& lines);
    ImFont* FontFor(float pixels, bool bold, bool italic, float* bakedScale) const;
    unsigned SpriteTexture(const std::string& sprite, int* width, int* height);

    GpuTextureCache& textures_;
    ImGuiContext* context_ = nullptr;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<ImGuiGlRenderer> gl_;
    bool ok_ = false;
    std::string error_;
    Stats stats_;
};

}  // namespace engine
