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
    struct Request {
        std::string path;  // full path
        int scale = 1;     // the picture's size in multiples of the window's
    };
    static constexpr int kMaxScale = 8;

    // `scale` (1 to kMaxScale; other values are brought into that range) asks for a picture
    // that many times the window's size in each direction.
    static void Capture(const std::string& file, int scale = 1);
    // The window's side: requests made since the last call.
    static std::vector<Request> TakeRequests();
    // RGBA pixels enlarged `scale` times each way, smoothly (bilinear).
    static std::vector<uint8_t> Enlarge(const std::vector<uint8_t>& rgba, int width, int height, int scale);
    // Whether a window will serve requests.
    static void SetAvailable(bool on);
    static bool Available();

    // Writes RGBA pixels (top row first) as a PNG, creating missing folders.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                         std::string* error);
};

}  // namespace engine
