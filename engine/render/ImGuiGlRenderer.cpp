/*
 * Draws Dear ImGui output with OpenGL using one vertex array, one streamed vertex buffer and one
 * streamed index buffer. The constructor builds the shader and records the vertex layout; if the
 * shader fails, ok_ stays false and Render does nothing. UploadFonts puts the font atlas in a GL
 * texture and hands its name to ImGui, which gives it back in the draw commands that Render walks.
 * The atlas must therefore be uploaded before ImGui starts its first frame.
 */
#include "engine/render/ImGuiGlRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"

namespace engine {

namespace {}  // namespace

ImGuiGlRenderer::ImGuiGlRenderer() {
    shader_ = std::make_unique<ShaderProgram>();
    const std::string vs = ShaderSources::Desktop("canvas.vert"), fs = ShaderSources::Desktop("canvas.frag");
    // An early return leaves the GL names at zero, which the destructor skips.
    if (!shader_->Build(vs.c_str(), fs.c_str(), &error_)) return;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the index buffer binding and, for each attribute, the array buffer
    // bound at the time of the pointer call, so it has to be bound first.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    ok_ = true;
}

ImGuiGlRenderer::~ImGuiGlRenderer() {
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void ImGuiGlRenderer::UploadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // A repeated call refills the same texture, so the name ImGui already holds stays valid.
    if (!fontTexture_) glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Unpack settings are global GL state; values left by another upload would skew the tightly
    // packed atlas rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
}

void ImGuiGlRenderer::Render(const ImDrawData& data) {
    if (!ok_) return;
    const float fbw = data.DisplaySize.x * data.FramebufferScale.x;
    const float fbh = data.DisplaySize.y * data.FramebufferScale.y;
    // A minimised window can have zero size, which would also divide by zero in the projection
    // below.
    if (fbw <= 0 || fbh <= 0 || data.CmdListsCount == 0) return;

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha uses GL_ONE for the source so that an opaque target stays opaque: 0.5 drawn over 1.0
    // gives 0.5 + 1.0 * 0.5 = 1.0.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glViewport(0, 0, static_cast<GLsizei>(fbw), static_cast<GLsizei>(fbh));

    // Pixels, y down, to clip space.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Written column by column, as GL expects. For a display 800 wide at position 0, x = 0 maps to
    // -1 and x = 800 to 800 * 2/800 - 1 = 1; y is negated so that the top row lands at +1.
    const float projection[4][4] = {{2.0f / (r - l), 0, 0, 0},
                                    {0, 2.0f / (t - b), 0, 0},
                                    {0, 0, -1, 0},
                                    {(r + l) / (l - r), (t + b) / (b - t), 0, 1}};
    shader_->Use();
    glUniform1i(shader_->Uniform("uTexture"), 0);
    glUniformMatrix4fv(shader_->Uniform("uProjection"), 1, GL_FALSE, &projection[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);

    const ImVec2 clipOff = data.DisplayPos, clipScale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        glBufferData(
            GL_ARRAY_BUFFER,
            static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
            list->VtxBuffer.Data, GL_STREAM_DRAW);
        // Both buffers are replaced for each list, so the offsets in its commands count from the
        // start of that list's data.
        glBufferData(
            GL_ELEMENT_ARRAY_BUFFER,
            static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
            list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (int c = 0; c < list->CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list->CmdBuffer[c];
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value, not a function, and must not
                // be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            // ClipRect holds two corners, not a size, in display coordinates. With DisplayPos.x =
            // 100 and a scale of 2, x from 110 to 160 becomes pixels 20 to 120.
            const float x0 = (cmd.ClipRect.x - clipOff.x) * clipScale.x,
                        y0 = (cmd.ClipRect.y - clipOff.y) * clipScale.y;
            const float x1 = (cmd.ClipRect.z - clipOff.x) * clipScale.x,
                        y1 = (cmd.ClipRect.w - clipOff.y) * clipScale.y;
            // A negative width or height would be a GL error in glScissor.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts scissor rows from the bottom: in a 600 pixel high framebuffer, a clip from
            // y 100 to 150 starts at 600 - 150 = 450.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(fbh - y1), static_cast<GLsizei>(x1 - x0),
                      static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // Vertex offsets past 64k vertices with 16-bit indices.
            glDrawElementsBaseVertex(
                GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))),
                static_cast<GLint>(cmd.VtxOffset));
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine
