#pragma once

namespace engine {

class World;

// Keyboard, axes, pointer and back key for one world. (Filled in by the input module.)
class Input {
public:
    explicit Input(World& w) : world_(w) {}
    // Called at the start of each frame, after the frame's events were fed in.
    void BeginFrame() {}
    // Called at the end of each frame: clears the one-frame edges.
    void EndFrame() {}

private:
    World& world_;
};

}  // namespace engine
