#pragma once

#include <memory>
#include <string>

struct ImDrawData;

namespace engine {

class ShaderProgram;

// Turns Dear ImGui draw data into OpenGL 3.3 draws through our own GL loader. (The OpenGL
// backend shipped with the packaged ImGui 1.86 writes past the end of its function table,
// so we do not use it.) Uploads the current ImGui context's font atlas. Needs a current GL
// context for its whole life.
class ImGuiGlRenderer {
  public:
    ImGuiGlRenderer();
    ~ImGuiGlRenderer();
    ImGuiGlRenderer(const ImGuiGlRenderer&) = delete;
    ImGuiGlRenderer& operator=(const ImGuiGlRenderer&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Builds and uploads the font atlas of the current ImGui context.
    void UploadFonts();
    // Draws with blending over the bound framebuffer; leaves depth test and culling off.
    void Render(const ImDrawData& data);

  private:
    std::unique_ptr<ShaderProgram> shader_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, fontTexture_ = 0;
    bool ok_ = false;
    std::string error_;
};

}  // namespace engine
