#include "engine/store/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

bool Resources::Exists(const std::string& relative) const {
    return fs::exists(Path(relative));
}

std::optional<std::string> Resources::ReadText(const std::string& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& relative, std::string* error) const {
    auto text = ReadText(relative);
    if (!text) {
        if (error) *error = "no file " + Path(relative);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = Path(relative) + ": " + e.what();
        return std::nullopt;
    }
}

std::string Resources::FindAssetsDir(const std::string& programPath) {
    if (const char* env = std::getenv("ROADSIDE_ASSETS"); env && fs::is_directory(env)) return env;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(programPath), ec);
    if (ec || programPath.empty()) exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path dir = exe.parent_path();
    for (fs::path candidate :
         {dir / "assets", dir.parent_path() / "assets", dir.parent_path() / "share/roadside/assets"})
        if (fs::is_directory(candidate / "scenes")) return candidate.string();
    return ROADSIDE_SOURCE_ASSETS;
}

}  // namespace engine
