#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Named layers (0..31) from assets/resources/Layers.json; bit masks for ray casts.
class Layers {
  public:
    // Takes the names from the settings file's contents (`source` names it in warnings); the
    // world reads the file, since reading assets belongs to a module above this one.
    static void Load(const nlohmann::json& settings, const std::string& source);
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static unsigned GetMask(std::initializer_list<const char*> names);
    static constexpr unsigned kAll = 0xFFFFFFFFu;
    static const std::vector<std::string>& Names();
};

}  // namespace engine
