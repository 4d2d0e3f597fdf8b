#pragma once

// A hidden GL 3.3 window for renderer tests. SDL's offscreen driver needs no X server, so
// these tests run wherever Mesa's software GL is installed; elsewhere they are skipped.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Window.h"

namespace rendertest {

// Mesa unloads its software rasteriser when the last display closes, and with it the names
// of a few blocks it never frees; kept loaded, those stay reachable instead of showing up as
// anonymous leaks in the sanitizer's report of our own tests. Call after a window opened.
inline void PinSoftwareRasteriser() {
    for (const char* lib : {"swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

inline std::unique_ptr<engine::Window> OpenOffscreen(int w, int h, std::string* why) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowConfig cfg;
    cfg.width = w;
    cfg.height = h;
    cfg.hidden = true;
    cfg.vsync = false;
    cfg.resizable = false;
    auto window = engine::Window::Open(cfg, why);
    if (window) PinSoftwareRasteriser();
    return window;
}

struct Pixel {
    int r, g, b;
};

inline Pixel At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

}  // namespace rendertest
