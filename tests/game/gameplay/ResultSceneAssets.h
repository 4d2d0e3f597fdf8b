#pragma once

// An assets folder for level-outcome tests: an empty result scene, so the game manager's scene
// change can be seen to happen, and nothing else (the settings assets fall back to defaults).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/shell/PrefsConstants.h"

namespace roadside::testing {

class ResultSceneAssets {
  public:
    ResultSceneAssets() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() / ("roadside-gm-" + std::to_string(::getpid()) + "-" +
                                                         info->test_suite_name() + "-" + info->name());
        std::filesystem::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "scenes" / (PrefsConstants::GAME_COMPLETE_SCENE_NAME() + ".json"))
            << R"({"objects": []})";
    }
    ~ResultSceneAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ResultSceneAssets(const ResultSceneAssets&) = delete;
    ResultSceneAssets& operator=(const ResultSceneAssets&) = delete;

    engine::WorldOptions Options() const {
        engine::WorldOptions o;
        o.assetsDir = dir_.string();
        return o;
    }

  private:
    std::filesystem::path dir_;
};

// Every log line while it lives, with the console copy muted.
class LogLines {
  public:
    LogLines() {
        engine::Log::SetConsole(false);
        id_ = engine::Log::Subscribe(
            [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() {
        engine::Log::Unsubscribe(id_);
        engine::Log::SetConsole(true);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    int Count(const std::string& needle) const {
        int n = 0;
        for (auto& l : lines)
            if (l.find(needle) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::string> lines;

  private:
    int id_ = 0;
};

}  // namespace roadside::testing
