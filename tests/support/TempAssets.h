#pragma once

// A temporary assets folder for one test: an empty scene for every name asked for (so scene
// changes can be seen to happen), and optionally the packaged settings and sounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace roadside::testing {

class TempAssets {
  public:
    TempAssets(const std::string& prefix, const std::vector<std::string>& scenes, bool packagedSettings) {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               (prefix + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        if (packagedSettings)
            for (const char* shared : {"resources", "audio"})
                fs::create_directory_symlink(fs::path(ROADSIDE_SOURCE_ASSETS) / shared, dir_ / shared);
        for (const std::string& s : scenes)
            std::ofstream(dir_ / "scenes" / (s + ".json")) << R"({"objects": []})";
    }
    ~TempAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    engine::WorldOptions Options() const {
        engine::WorldOptions o;
        o.assetsDir = dir_.string();
        return o;
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace roadside::testing
