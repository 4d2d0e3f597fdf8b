#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine {

// Releases in reverse order of creation and checks each part, since Open also destroys half-built
// windows this way.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string* error) {
    // The reason is stored before `w` is destroyed, so clean-up cannot disturb SDL's error text.
    // `error` may be null.
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
    std::unique_ptr<Window> w(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no display (") + SDL_GetError() + ")");
    w->ownsVideo_ = true;
    // SDL falls back to drawing into memory when there is no display; a player would see
    // nothing, so that counts as no display unless someone asked for it by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    if (driver &&
        (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy") ||
         !std::strcmp(driver, "evdev")) &&
        !(wanted && !std::strcmp(wanted, driver)))
        return fail("no display (SDL found only its \"" + std::string(driver) + "\" video driver)");

    // SDL reads these when it creates the window and the context, so they come before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width, config.height, flags);
    if (!w->window_) return fail(std::string("cannot open a window (") + SDL_GetError() + ")");
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail(std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
    // epoxy reports 10 * major + minor, so 33 is version 3.3. It needs a current context, which
    // SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33)
        return fail("OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version()));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->rendererName_ = renderer ? renderer : "?";
    w->SetVsync(config.vsync);
    if (config.fullscreen) w->SetFullscreen(true);
    return w;
}

uint32_t Window::id() const {
    return SDL_GetWindowID(window_);
}

// In pixels, which on high-density displays can exceed the screen units of WindowSize.
void Window::DrawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
}
void Window::WindowSize(int& w, int& h) const {
    SDL_GetWindowSize(window_, &w, &h);
}

void Window::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (on) {
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        // Fullscreen is a request to the window manager, and SDL reports the display's size
        // whether or not one answers it. Where none runs (a bare X server, a kiosk), the window
        // would stay as it was while the game lays itself out for the whole display, drawing
        // into a corner of it. So the window is first made to cover the display itself.
        SDL_Rect display;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        }
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Fullscreen not changed: ") + SDL_GetError());
        if (on) RestoreWindowed();
        return;
    }
    fullscreen_ = on;
    if (!on) RestoreWindowed();
}

void Window::RestoreWindowed() {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    if (windowedW_ > 0 && windowedH_ > 0) {
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
}

void Window::SetVsync(bool on) {
    // Records the request, even when the driver accepts neither interval.
    vsync_ = on;
    // Adaptive sync first, then plain; some drivers (software GL) offer neither.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

// Reads the back buffer, so call it before Swap, after which its contents are undefined. On
// failure `rgba` keeps its old contents, though w and h are already set.
bool Window::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) const {
    DrawableSize(w, h);
    if (w <= 0 || h <= 0) return false;
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> flipped(row * static_cast<size_t>(h));
    while (glGetError() != GL_NO_ERROR) {
    }  // earlier errors are not this read's
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // With a leftover alignment of 8, a row of 3 pixels (12 bytes) would be padded to 16 and
    // overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL's rows start at the bottom.
    rgba.resize(flipped.size());
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &flipped[static_cast<size_t>(h - 1 - y) * row], row);
    // The window is opaque whatever the blending left in the alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace engine
