#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class Resources;

// Named layers (0..31) from assets/resources/Layers.json; bit masks for ray casts.
class Layers {
  public:
    static void Load(const Resources& r);
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static unsigned GetMask(std::initializer_list<const char*> names);
    static constexpr unsigned kAll = 0xFFFFFFFFu;
    static const std::vector<std::string>& Names();
};

}  // namespace engine
