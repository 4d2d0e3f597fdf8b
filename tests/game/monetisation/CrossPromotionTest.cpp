/*
 * Runs the cross promotion panel and its data handler from download to click, and the offline
 * dialog at the end. Online worlds fetch over real HTTP from PromoHost, a local server whose first
 * path segment chooses how it behaves; Answered worlds get canned replies from the recording
 * platform, so they need no waiting on sockets. In both, the address and the replies are set up
 * before a Panel is built, because its controller brings the data handler to life. The handler
 * outlives scene changes and is reached through its static Instance, while timeouts and the base
 * address are static too and are put back by Fresh.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/monetisation/CrossPromotionController.h"
#include "game/monetisation/CrossPromotionDataHandler.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/monetisation/InternetCheck.h"
#include "game/monetisation/PromotionDefiners.h"
#include "game/shell/BuildSettings.h"
#include "tests/support/LogLines.h"

namespace {

namespace fs = std::filesystem;
using roadside::CrossPromotionController;
using roadside::CrossPromotionDataHandler;
using roadside::Promotion_Object;
using roadside::PromotionDefiners;

// Returns an empty string when the file can't be opened, which PromoHost relies on to answer 404
// for an icon that does not exist.
std::string IconBytes(const std::string& name) {
    std::ifstream in(fs::path(ROADSIDE_SOURCE_ASSETS) / "promo" / "icons" / (name + ".png"),
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The hosted content on 127.0.0.1: documents, icons and the ways a host goes wrong.
class PromoHost {
  public:
    PromoHost() {
        // The first path segment names the behaviour and the file name is the application id that
        // Online gives its platform. A segment with no branch, such as "gone", ends in a 404. The
        // counter goes up for failing kinds too, so it counts requests, not good answers.
        server_.Get(R"(/([\w-]+)/com\.roadside\.test\.json)", [this](const httplib::Request& req,
                                                                     httplib::Response& res) {
            ++documents;
            const std::string kind = req.matches[1];
            if (kind == "good")
                res.set_content(Document({"harbour-haul", "missing", "orchard-run"}), "application/json");
            else if (kind == "none")
                res.set_content(R"({"CrossPromoUnits": [], "Other": 1})", "application/json");
            else if (kind == "bad")
                res.set_content("<html>not a document</html>", "text/html");
            else if (kind == "huge")
                res.set_content(std::string(10 * 1024 * 1024, ' '), "application/json");
            else if (kind == "file")
                res.set_redirect("file:///etc/passwd");
            else if (kind == "stall") {
                // Holds the answer back until the destructor sets release_, or for 20 s at most.
                // That outlasts the one second timeout of the test that uses it, so the client
                // gives up first.
                std::unique_lock<std::mutex> lock(mutex_);
                released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
                res.set_content(Document({"night-bus"}), "application/json");
            } else if (kind == "notimage")
                res.set_content(Document({"text", "night-bus"}), "application/json");
            else
                res.status = 404;
        });
        server_.Get(R"(/icons/([\w-]+)\.png)", [](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            // Labelled as a PNG but with a body that is plain text, so the client can find out
            // only by decoding it.
            if (name == "text") return res.set_content("hello, not a picture", "image/png");
            std::string bytes = IconBytes(name);
            if (bytes.empty())
                res.status = 404;
            else
                res.set_content(bytes, "image/png");
        });
        // Binding before the thread starts means port_ is written once, before any handler reads
        // it to build icon addresses. The wait below keeps a test from connecting, or the
        // destructor from stopping the server, before it is running.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PromoHost() {
        {
            // The flag is set under the mutex so a stalled handler can't miss it between its check
            // and its wait. Handlers are released before the server is stopped, or shutting down
            // could wait out the rest of the 20 s.
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Base(const std::string& kind) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + kind + "/";
    }
    std::string Icon(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/icons/" + name + ".png";
    }
    // Writes one unit per name, in the order given, so a name's position is the index the tests
    // expect in sprites and shownIndex. Names go into the JSON unescaped and must hold no quotes
    // or backslashes.
    std::string Document(const std::vector<std::string>& icons) const {
        std::string units;
        for (auto& i : icons)
            units += std::string(units.empty() ? "" : ",") +
                     R"({"GameUrl": "market://details?id=com.roadside.)" + i + R"(", "IconUrl": ")" +
                     Icon(i) + R"("})";
        return R"({"CrossPromoUnits": [)" + units + "]}";
    }
    // Atomic because the server's threads raise it while the test thread reads it.
    std::atomic<int> documents{0};

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A menu scene with the panel's parts, as the scenes lay them out.
struct Panel {
    engine::GameObject* parent;
    engine::Image* icon;
    engine::Button* cross;
    engine::Button* click;
    CrossPromotionController* controller;

    // Parts are recognised by their PromotionDefiners tag; none is handed to the controller. It is
    // created last so that the tagged parts exist when it starts, which matters because a panel
    // built when data is already there is shown before any frame is stepped.
    explicit Panel(engine::World& w) {
        parent = w.CreateGameObject("CrossPromotion");
        parent->AddComponent<PromotionDefiners>()->promotion_Object = Promotion_Object::Parent;
        engine::GameObject* iconObj = w.CreateGameObject("GameIcon", &parent->transform());
        icon = iconObj->AddComponent<engine::Image>();
        iconObj->AddComponent<PromotionDefiners>()->promotion_Object = Promotion_Object::GameIcon;
        click = iconObj->AddComponent<engine::Button>();
        engine::GameObject* clickObj = w.CreateGameObject("ClickArea", &parent->transform());
        clickObj->AddComponent<PromotionDefiners>()->promotion_Object = Promotion_Object::ClickBtn;
        click = clickObj->AddComponent<engine::Button>();
        engine::GameObject* crossObj = w.CreateGameObject("CrossBtn", &parent->transform());
        crossObj->AddComponent<PromotionDefiners>()->promotion_Object = Promotion_Object::CrossBtn;
        cross = crossObj->AddComponent<engine::Button>();
        controller = w.CreateGameObject("Promotion")->AddComponent<CrossPromotionController>();
    }
    bool shown() const { return parent->activeSelf(); }
};

// The handler lives for the run; each test starts without one.
struct Fresh {
    // These are static values that would carry over from one test to the next. They are reset at
    // both ends, so neither an earlier test's settings nor this one's survive.
    Fresh() {
        roadside::BuildSettings::crossPromotionBaseOverride.clear();
        CrossPromotionDataHandler::timeoutSeconds = 10;
        engine::EventLog::Clear();
    }
    ~Fresh() {
        roadside::BuildSettings::crossPromotionBaseOverride.clear();
        CrossPromotionDataHandler::timeoutSeconds = 10;
    }
};

// The process id keeps parallel runs apart and the test name keeps tests apart. Worlds made within
// one test share the directory; creating it again is harmless.
std::string TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path p =
        fs::temp_directory_path() / ("roadside-promo-" + std::to_string(::getpid()) + "-" + info->name());
    fs::create_directories(p);
    return p.string();
}

// A world whose downloads are real (libcurl), stepped as the frame loop would be.
struct Online {
    Fresh fresh;
    engine::World world;
    // The override is set in the body, after the fresh member has cleared it, and before any panel
    // can ask for the document.
    Online(const std::string& base) {
        roadside::BuildSettings::crossPromotionBaseOverride = base;
        world.SetPlatform(std::make_unique<engine::DesktopPlatform>(TempDir(), "com.roadside.test", "true"));
    }
    // Steps one frame per round and sleeps 2 ms of real time between rounds, since the transfers
    // need the wall clock to move. The limit is wall time as well. The condition is checked once
    // more at the deadline, so a result on the last round still counts.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            world.StepFrames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
};

TEST(CrossPromotion, DownloadsTheDocumentAndIconsAndRotatesPastAFailedOne) {
    PromoHost host;
    Online net(host.Base("good"));
    Panel panel(net.world);
    EXPECT_FALSE(panel.shown()) << "hidden until there is data";
    auto* handler = CrossPromotionDataHandler::Instance.get();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->gameObject().name, "CrossPromotionData");
    ASSERT_TRUE(net.StepUntil([&] { return panel.shown(); }));
    EXPECT_EQ(handler->downloadCount, 2) << "the second icon is missing on the host";
    // A failed icon keeps its slot as a null sprite, so indexes still match the units of the
    // document: three slots, two downloads, slot 1 empty.
    ASSERT_EQ(handler->sprites.size(), 3u);
    EXPECT_EQ(handler->sprites[1], nullptr);
    ASSERT_NE(panel.icon->texture, nullptr);
    EXPECT_EQ(panel.icon->texture->width(), 128);
    EXPECT_EQ(panel.controller->shownIndex(), 0);

    // The first icon gives way at the next frame, then every 5 s, never to the empty one.
    net.world.StepFrames(2);
    EXPECT_EQ(panel.controller->shownIndex(), 2);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // Slightly more than the 5 s period, so each step crosses one change: from 2 the panel
        // goes to 0, 2, 0, 2, passing over 1 each time.
        net.world.StepSeconds(5.01f);
        seen.push_back(panel.controller->shownIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 0, 2}));
    EXPECT_EQ(host.documents, 1) << "fetched once per run";
}

TEST(CrossPromotion, AHostThatFailsIsOneLogLineAndARetryAfterAMinute) {
    // In order: a body that is not JSON, a 404, 10 MiB of spaces, a redirect to a file address,
    // and an answer that comes after the timeout.
    const char* kinds[] = {"bad", "gone", "huge", "file", "stall"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        PromoHost host;
        Online net(host.Base(kind));
        // Has to follow Online, whose Fresh member sets the timeout back to 10 s. With 1 s the
        // stalled host fails well inside the 10 s that StepUntil allows.
        CrossPromotionDataHandler::timeoutSeconds = 1;
        roadside::testing::LogLines log;
        Panel panel(net.world);
        auto* handler = CrossPromotionDataHandler::Instance.get();
        // Both parts are needed: one attempt made and a wait in progress mean that the first
        // attempt is over and the retry is pending.
        ASSERT_TRUE(net.StepUntil([&] { return handler->downloadWaiting() && handler->attempts() == 1; }));
        EXPECT_EQ(log.CountContaining("Cross promotion:"), 1);
        EXPECT_EQ(log.CountContaining("trying again in 60 s"), 1);
        EXPECT_FALSE(panel.shown());
        EXPECT_EQ(handler->downloadCount, 0);
        // 60 s of real time later the next attempt goes out.
        net.world.StepSeconds(59);
        EXPECT_EQ(handler->attempts(), 1);
        // 59 s plus 1.1 s is 60.1 s, just past the retry time.
        net.world.StepSeconds(1.1f);
        EXPECT_EQ(handler->attempts(), 2);
    }
}

TEST(CrossPromotion, AnIconThatIsNoPictureIsSkippedAndADocumentWithoutUnitsShowsNothing) {
    {
        // The blocks give each half its own host and world, all destroyed at the closing brace.
        PromoHost host;
        Online net(host.Base("notimage"));
        Panel panel(net.world);
        ASSERT_TRUE(net.StepUntil([&] { return panel.shown(); }));
        auto* handler = CrossPromotionDataHandler::Instance.get();
        // The units are "text" and "night-bus". The first can't be decoded and leaves slot 0 null,
        // so the panel opens on index 1 rather than 0.
        EXPECT_EQ(handler->downloadCount, 1);
        EXPECT_EQ(handler->sprites[0], nullptr);
        EXPECT_EQ(panel.controller->shownIndex(), 1);
    }
    {
        PromoHost host;
        Online net(host.Base("none"));
        Panel panel(net.world);
        auto* handler = CrossPromotionDataHandler::Instance.get();
        ASSERT_TRUE(net.StepUntil([&] { return handler->attempts() == 1 && !handler->downloadWaiting(); }));
        net.world.StepSeconds(2);
        EXPECT_FALSE(panel.shown());
        EXPECT_FALSE(handler->downloadWaiting()) << "an empty document is no failure";
    }
}

// Offline-answered worlds for the panel's own behaviour.
struct Answered {
    Fresh fresh;
    engine::World world;
    engine::RecordingPlatform& platform;
    // A new world comes with a RecordingPlatform; were it another kind, the reference cast would
    // throw here. The world is declared before the reference, so it exists by the time the cast
    // runs.
    Answered() : platform(dynamic_cast<engine::RecordingPlatform&>(world.platform())) {
        // The reply is keyed by the full address, so this must match what the handler puts
        // together from the base address and the application id.
        const std::string doc =
            roadside::BuildSettings::Current().crossPromotionBaseUrl + "com.roadside.test.json";
        platform.SetResponse(doc, 200,
                             R"J({"CrossPromoUnits": [
                                 {"GameUrl": "market://details?id=one", "IconUrl": "http://icons/one.png"},
                                 {"GameUrl": "javascript:alert(1)", "IconUrl": "http://icons/two.png"},
                                 {"GameUrl": "https://www.example.com/three", "IconUrl": "http://icons/three.png"}]})J");
        platform.SetResponse("http://icons/one.png", 200, IconBytes("harbour-haul"));
        platform.SetResponse("http://icons/two.png", 200, IconBytes("night-bus"));
        platform.SetResponse("http://icons/three.png", 200, IconBytes("orchard-run"));
    }
};

TEST(CrossPromotion, TheCrossHidesThePanelUntilTheNextIconThirtySecondsLater) {
    Answered a;
    a.world.CreateGameObject("Analytics")->AddComponent<roadside::FlurryEventsHandler>();
    Panel panel(a.world);
    a.world.StepFrames(10);
    ASSERT_TRUE(panel.shown());
    // Read here rather than assumed, because the rotation has already moved during the ten frames.
    const int before = panel.controller->shownIndex();
    panel.controller->HideCrossPromotion();
    EXPECT_FALSE(panel.shown());
    EXPECT_EQ(engine::EventLog::Count("Cross_Promotion_AD_Crossed"), 1);
    // 29.9 s and then 0.2 s bracket the 30 s return. The next index wraps round, so after 2 comes
    // 0.
    a.world.StepSeconds(29.9f);
    EXPECT_FALSE(panel.shown());
    a.world.StepSeconds(0.2f);
    EXPECT_TRUE(panel.shown());
    EXPECT_EQ(panel.controller->shownIndex(), (before + 1) % 3);

    panel.controller->closeCrossPromotion();
    // Longer than the 30 s after which a panel hidden by its cross comes back, which shows that
    // closing leaves no such return pending. Forcing it still works.
    a.world.StepSeconds(40);
    EXPECT_FALSE(panel.shown()) << "closed for the rest of the scene";
    panel.controller->forceShowPromotion();
    EXPECT_TRUE(panel.shown());
}

TEST(CrossPromotion, AClickOpensOnlyStoreAndWebAddresses) {
    Answered a;
    a.world.CreateGameObject("Analytics")->AddComponent<roadside::FlurryEventsHandler>();
    Panel panel(a.world);
    a.world.StepFrames(10);
    ASSERT_TRUE(panel.shown());
    // Walk the rotation through all three units and click each.
    for (int i = 0; i < 3; ++i) {
        // The rotation has left unit 0 by now, so the clicks land on units 1, 2 and 0. Unit 1 has
        // the javascript: address and opens nothing, which leaves "three" before "one" in the
        // list. The refused click is still counted as an event, hence three.
        panel.controller->ClickIcon();
        a.world.StepSeconds(5.01f);
    }
    EXPECT_EQ(engine::EventLog::Count("Cross_Promotion_AD_Clicked"), 3);
    EXPECT_EQ(a.platform.openedUrls(),
              (std::vector<std::string>{"https://www.example.com/three", "market://details?id=one"}))
        << "the javascript: address is refused";
}

TEST(CrossPromotion, APanelInALaterSceneShowsAtOnceWithTheDataOfTheRun) {
    Answered a;
    {
        // Scoped so that the panel's pointers are gone before the scenes they point into are
        // unloaded.
        Panel first(a.world);
        a.world.StepFrames(10);
        ASSERT_TRUE(first.shown());
    }
    // Taken before the scene change, so any further request by the later panel would raise the
    // number.
    const size_t requests = a.platform.requestedUrls().size();
    a.world.UnloadAllScenes();
    CrossPromotionController::Instance = nullptr;
    Panel later(a.world);
    EXPECT_TRUE(later.shown()) << "no waiting for a download";
    EXPECT_EQ(later.controller->shownIndex(), 0);
    a.world.StepFrames(5);
    EXPECT_EQ(a.platform.requestedUrls().size(), requests) << "nothing downloaded again";
}

TEST(CrossPromotion, AHandlerPlacedInTheFirstSceneServesLaterScenesAndACopyLeaves) {
    Answered a;
    engine::GameObject* placed = a.world.CreateGameObject("CrossPromotionData");
    placed->AddComponent<CrossPromotionDataHandler>();
    a.world.StepFrames(10);
    CrossPromotionDataHandler* handler = CrossPromotionDataHandler::Instance.get();
    ASSERT_NE(handler, nullptr);
    // All three icons count, including the one whose unit has an address that a click refuses:
    // that check belongs to the click, not to the download.
    EXPECT_EQ(handler->downloadCount, 3) << "downloaded before any panel asked";

    a.world.UnloadAllScenes();
    ASSERT_EQ(CrossPromotionDataHandler::Instance.get(), handler) << "kept through the scene change";
    // A later scene that places one too: its copy removes itself and the panel shows the data.
    a.world.CreateGameObject("CrossPromotionData")->AddComponent<CrossPromotionDataHandler>();
    Panel later(a.world);
    EXPECT_TRUE(later.shown());
    // Gives the copy's removal time to take effect before the handlers are counted.
    a.world.StepFrames(2);
    EXPECT_EQ(a.world.FindObjectsOfType<CrossPromotionDataHandler>(true).size(), 1u);
    EXPECT_EQ(CrossPromotionDataHandler::Instance.get(), handler);
}

TEST(InternetCheck, ShowsTheDialogWhileOfflineOnly) {
    engine::World world;
    auto& platform = dynamic_cast<engine::RecordingPlatform&>(world.platform());
    engine::GameObject* dialog = world.CreateGameObject("NoInternetDialog");
    dialog->SetActive(false);
    auto* check = world.CreateGameObject("Check")->AddComponent<roadside::InternetCheck>();
    check->isToCheckInternetConnection = true;
    check->noInternetDialog = dialog;
    // The recording platform counts as online until told otherwise, so these frames show that
    // being online brings up no dialog.
    world.StepFrames(2);
    EXPECT_EQ(check->shownDialog(), nullptr);
    platform.SetReachability(engine::NetworkReachability::NotReachable);
    world.StepFrames(2);
    ASSERT_NE(check->shownDialog(), nullptr);
    EXPECT_TRUE(check->shownDialog()->activeSelf());
    // Kept to compare by address after three more offline frames; a dialog made anew in each frame
    // would give a different pointer.
    engine::GameObject* shown = check->shownDialog();
    world.StepFrames(3);
    EXPECT_EQ(check->shownDialog(), shown) << "one dialog, not one a frame";
    platform.SetReachability(engine::NetworkReachability::ReachableViaLocalArea);
    world.StepFrames(2);
    EXPECT_EQ(check->shownDialog(), nullptr);
}

}  // namespace
