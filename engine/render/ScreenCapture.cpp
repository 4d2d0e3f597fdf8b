/*
 * Queues screenshot requests and turns pixels into PNG files. Capture checks the name and adds to
 * a list; TakeRequests hands over the whole list, after which pixels can go through Enlarge and
 * then WritePng. The list is shared under one mutex, and requests are dropped with a warning until
 * SetAvailable(true) has been called.
 */
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "stb_image_write.h"  // from libstb

namespace engine {

namespace fs = std::filesystem;

namespace {
std::mutex mutex;
std::vector<ScreenCapture::Request> requests;
bool available = false;
}  // namespace

void ScreenCapture::Capture(const std::string& file, int scale) {
    if (!available) {
        Log::Warning("Screen capture \"" + file + "\" skipped: no window");
        return;
    }
    fs::path p(file);
    bool inside = !file.empty() && !p.is_absolute();
    // Normalising folds inner steps first: "a/../b.png" becomes "b.png" and passes, while
    // "a/../../b.png" becomes "../b.png" and is refused.
    for (const auto& part : p.lexically_normal())
        if (part == "..") inside = false;
    if (!inside) {
        Log::Error("Screen capture \"" + file + "\" refused: the name must stay inside the data folder");
        return;
    }
    std::string dir = World::HasCurrent() ? World::Current().options().dataDir : std::string();
    std::lock_guard lock(mutex);
    // With no current world or an empty data folder the name is kept as given, so it is relative
    // to the working directory. A scale of 0 becomes 1, and 20 becomes 8.
    requests.push_back({dir.empty() ? file : (fs::path(dir) / p).string(), std::clamp(scale, 1, kMaxScale)});
}

std::vector<ScreenCapture::Request> ScreenCapture::TakeRequests() {
    std::lock_guard lock(mutex);
    // Reading and emptying happen under one lock, so a request is handed out once and a later one
    // waits for the next call.
    return std::exchange(requests, {});
}

void ScreenCapture::SetAvailable(bool on) {
    available = on;
}
bool ScreenCapture::Available() {
    return available;
}

std::vector<uint8_t> ScreenCapture::Enlarge(const std::vector<uint8_t>& rgba, int width, int height,
                                            int scale) {
    if (scale <= 1 || width <= 0 || height <= 0) return rgba;
    const int w2 = width * scale, h2 = height * scale;
    std::vector<uint8_t> out(static_cast<size_t>(w2) * static_cast<size_t>(h2) * 4);
    // Repeats the border pixels, because samples near an edge reach one pixel outside the picture.
    auto at = [&](int x, int y, int c) {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return static_cast<float>(
            rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                 static_cast<size_t>(c)]);
    };
    for (int y = 0; y < h2; ++y) {
        // Sample at pixel centres so the picture does not shift by half a pixel.
        const float sy = (static_cast<float>(y) + 0.5f) / static_cast<float>(scale) - 0.5f;
        // Floor, not a plain cast, which would round towards zero: at scale 2, row 0 gives sy =
        // -0.25, so y0 = -1 and fy = 0.75.
        const int y0 = static_cast<int>(std::floor(sy));
        const float fy = sy - static_cast<float>(y0);
        for (int x = 0; x < w2; ++x) {
            const float sx = (static_cast<float>(x) + 0.5f) / static_cast<float>(scale) - 0.5f;
            const int x0 = static_cast<int>(std::floor(sx));
            const float fx = sx - static_cast<float>(x0);
            for (int c = 0; c < 4; ++c) {
                const float top = at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx;
                const float bottom = at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx;
                out[(static_cast<size_t>(y) * static_cast<size_t>(w2) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(c)] = static_cast<uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    }
    return out;
}

bool ScreenCapture::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                             std::string* error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        if (error) *error = "no pixels";
        return false;
    }
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    // An error here is not reported at once; the write below then fails and returns the message.
    if (!parent.empty()) fs::create_directories(parent, ec);
    // Written beside the target and renamed, so a reader never sees half a file.
    const std::string tmp = path + ".part";
    if (!stbi_write_png(tmp.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot write " + path;
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        // The message is built before the removal, which overwrites ec.
        if (error) *error = "cannot write " + path + " (" + ec.message() + ")";
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
