#pragma once

namespace engine {

class World;

// Delivers pointer presses, releases and clicks to interface controls. (Filled in by the ui module.)
class EventSystem {
public:
    explicit EventSystem(World& w) : world_(w) {}
    void Process() {}

private:
    World& world_;
};

}  // namespace engine
