/*
 * Holds a queue of capture requests and writes pixel buffers out as PNG files. Capture turns a
 * name into a path and appends it to a list guarded by a mutex; TakeRequests drains that list. The
 * availability flag starts false, so Capture drops requests until SetAvailable(true) is called.
 * WritePng does not touch the queue and works from its arguments alone.
 */
#include "engine/render/ScreenCapture.h"

#include <filesystem>
#include <mutex>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "stb_image_write.h"  // from libstb

namespace engine {

namespace fs = std::filesystem;

namespace {
std::mutex mutex;
std::vector<std::string> requests;
bool available = false;
}  // namespace

void ScreenCapture::Capture(const std::string& file) {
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
    // With no current world, or an empty dataDir, the name is queued as given and stays relative.
    std::string dir = World::HasCurrent() ? World::Current().options().dataDir : std::string();
    std::lock_guard lock(mutex);
    requests.push_back(dir.empty() ? file : (fs::path(dir) / p).string());
}

std::vector<std::string> ScreenCapture::TakeRequests() {
    std::lock_guard lock(mutex);
    return std::exchange(requests, {});
}

void ScreenCapture::SetAvailable(bool on) {
    available = on;
}
bool ScreenCapture::Available() {
    return available;
}

bool ScreenCapture::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                             std::string* error) {
    // Widening to size_t before multiplying avoids int overflow. A 2x2 image needs 16 bytes; a
    // longer buffer is accepted and its tail ignored.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        if (error) *error = "no pixels";
        return false;
    }
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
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
        if (error) *error = "cannot write " + path + " (" + ec.message() + ")";
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
