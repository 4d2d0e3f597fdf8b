/*
 * Keeps one process-wide list of layer names in which a name's index is its layer number and its
 * bit in a mask. Loading replaces the whole list, so numbers and masks obtained earlier are not
 * remapped.
 */
#include "engine/core/Layers.h"

#include "engine/platform/Log.h"

namespace engine {

namespace {
std::vector<std::string>& table() {
    static std::vector<std::string> t = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return t;
}
}  // namespace

void Layers::Load(const nlohmann::json& settings, const std::string& source) {
    if (!settings.is_object() || !settings.contains("layers") || !settings["layers"].is_array()) {
        Log::Warning(source + ": expected {\"layers\": [names]}");
        return;
    }
    std::vector<std::string> names;
    // A non-string entry becomes an empty name rather than being dropped, so the names after it
    // keep their numbers.
    for (auto& n : settings["layers"]) names.push_back(n.is_string() ? n.get<std::string>() : "");
    // The shift in GetMask needs a number below 32.
    if (names.size() > 32) names.resize(32);
    table() = names;
}

int Layers::NameToLayer(const std::string& name) {
    auto& t = table();
    for (size_t i = 0; i < t.size(); ++i)
        if (!name.empty() && t[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    auto& t = table();
    return layer >= 0 && layer < static_cast<int>(t.size()) ? t[layer] : "";
}

unsigned Layers::GetMask(std::initializer_list<const char*> names) {
    unsigned m = 0;
    for (const char* n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

const std::vector<std::string>& Layers::Names() {
    return table();
}

}  // namespace engine
