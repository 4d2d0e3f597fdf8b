#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Screen capture to PNG files. Game code asks with Capture(file) at any time; the window
// writes the file right after the frame has been drawn. A relative name lands in the data
// directory, and a name that would leave it is refused. Without a window nothing is written
// (one log line says so).
class ScreenCapture {
public:
    static void Capture(const std::string& file);
    // The window's side: requests made since the last call, as full paths.
    static std::vector<std::string> TakeRequests();
    // Whether a window will serve requests.
    static void SetAvailable(bool on);
    static bool Available();

    // Writes RGBA pixels (top row first) as a PNG, creating missing folders.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                         std::string* error);
};

}  // namespace engine
