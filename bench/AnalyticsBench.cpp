// Cost of posting one analytics event, as the fuel flows do on every sale: through the game's
// handler into the desktop file (one line appended and handed to the system), and the file's
// write alone. With an upload address the posting thread must not slow the writes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "kits/analytics/JsonLinesAnalytics.h"

namespace {

namespace fs = std::filesystem;

struct BenchDir {
    std::string path;
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "roadside-bench-events-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_FileWrite(benchmark::State& state) {
    BenchDir dir;
    kits::JsonLinesAnalytics::Options o;
    if (state.range(0)) o.uploadUrl = "http://127.0.0.1:9/events";  // nobody listens: retries
    kits::JsonLinesAnalytics sdk(dir.path, o);
    sdk.SetUserId("0123456789abcdef0123456789abcdef");
    const kits::AnalyticsSdk::Parameters params = {{"userId", "x"}, {"Car_Count", "12"}};
    for (auto _ : state) sdk.LogEvent("Patrol_Filling_Complete", params);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FileWrite)->Arg(0)->Arg(1)->ArgName("upload");

void BM_HandlerPostEvent(benchmark::State& state) {
    BenchDir dir;
    kits::AnalyticsSdk::Install(
        std::make_unique<kits::JsonLinesAnalytics>(dir.path, kits::JsonLinesAnalytics::Options{}));
    {
        engine::World world;
        auto* handler = world.CreateGameObject("Analytics")->AddComponent<roadside::FlurryEventsHandler>();
        handler->PostEvent(roadside::GameEvent::GameStart);
        world.StepFrames(2);  // the agent has started, as in play after the first frame
        for (auto _ : state)
            handler->PostEvent(roadside::GameEvent::Patrol_Filling_Complete,
                               {{roadside::EventParameter::Car_Count, "12"}});
        state.SetItemsProcessed(state.iterations());
    }
    kits::AnalyticsSdk::Install(nullptr);
}
BENCHMARK(BM_HandlerPostEvent);

}  // namespace

BENCHMARK_MAIN();
