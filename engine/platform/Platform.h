#pragma once

namespace engine {

// Services of the device: open address, quit, identifiers, HTTP. (Filled in by the platform module.)
class Platform {
public:
    virtual ~Platform() = default;
    // Delivers finished downloads on the main thread; called once a frame.
    virtual void Poll() {}
};

}  // namespace engine
