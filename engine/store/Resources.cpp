/*
 * Turns relative paths into file text or parsed JSON, and works out where the assets folder is.
 * Exists, ReadText and LoadJson put a path through IsInside before touching the disk; LoadJson
 * then leaves limits and syntax messages to JsonText.
 */
#include "engine/store/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/store/JsonText.h"

namespace engine {

namespace fs = std::filesystem;

bool Resources::Exists(const std::string& relative) const {
    return IsInside(relative) && fs::exists(Path(relative));
}

bool Resources::IsInside(const std::string& relative) {
    if (relative.empty()) return false;
    const fs::path p(relative);
    if (p.is_absolute() || p.has_root_name()) return false;
    int depth = 0;
    // Normalizing folds inner ".." first: "a/../b" becomes "b" and passes, while "a/../../b"
    // becomes "../b", whose first part takes depth to -1.
    for (const auto& part : p.lexically_normal()) {
        if (part == "..")
            --depth;
        else if (part != "." && !part.empty())
            ++depth;
        if (depth < 0) return false;
    }
    return true;
}

std::optional<std::string> Resources::ReadText(const std::string& relative) const {
    if (!IsInside(relative)) return std::nullopt;
    std::ifstream in(Path(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& relative, std::string* error) const {
    // ReadText returns null both for a path outside and for a file that won't open, so checking
    // here first keeps the two messages apart.
    if (!IsInside(relative)) {
        if (error) *error = "\"" + relative + "\" leaves the assets folder; only files inside it are read";
        return std::nullopt;
    }
    auto text = ReadText(relative);
    if (!text) {
        if (error) *error = "no file " + Path(relative);
        return std::nullopt;
    }
    return JsonText::Parse(*text, Path(relative), error);
}

std::string Resources::FindAssetsDir(const std::string& programPath) {
    if (const char* env = std::getenv("ROADSIDE_ASSETS"); env && fs::is_directory(env)) return env;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(programPath), ec);
    if (ec || programPath.empty()) exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path dir = exe.parent_path();
    // For /opt/bin/game these are /opt/bin/assets, /opt/assets and /opt/share/roadside/assets; the
    // first one holding a scenes folder wins.
    for (fs::path candidate :
         {dir / "assets", dir.parent_path() / "assets", dir.parent_path() / "share/roadside/assets"})
        if (fs::is_directory(candidate / "scenes")) return candidate.string();
    return ROADSIDE_SOURCE_ASSETS;
}

}  // namespace engine
