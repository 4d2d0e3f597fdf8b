/*
 * Checks the rules that the platform base applies on any device: which addresses may be opened or
 * downloaded, when callbacks run, and how the running world exposes and polls its platform. A
 * recording platform replaces the device, keeping the addresses that got through and answering
 * downloads from prepared responses. Refusals are seen from two sides, as a logged warning and as
 * an address missing from the record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingPlatform.h"
#include "support/LogLines.h"

namespace {
using roadside::testing::LogLines;

struct UrlCase {
    // A std::string and not a C string, so that an address can carry a zero byte. The last case
    // counts 19 characters, the zero and 9 more, 29 in all; without the length it would shrink to
    // an accepted address.
    std::string url;
    bool accepted;
};

TEST(Platform, OpensOnlyWebAndStoreAddresses) {
    // Schemes match in any letter case but must match whole, so "httpx" and "xhttp" fail.
    // Something has to follow the "//", and a space, tab, newline or zero byte anywhere rules the
    // address out.
    const std::vector<UrlCase> cases{
        {"http://example.com", true},
        {"https://example.com/privacy?lang=en#top", true},
        {"market://details?id=com.roadside.game", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"Market://details?id=x", true},
        {"", false},
        {"example.com", false},
        {"//example.com", false},
        {"http://", false},
        {"http:/example.com", false},
        {"http:example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"ftp://example.com/file", false},
        {"steam://run/1", false},
        {"httpx://example.com", false},
        {"xhttp://example.com", false},
        {" https://example.com", false},
        {"https://example.com/ --new-window", false},
        {"https://example.com\n--help", false},
        {"https://example.com\t", false},
        {std::string("https://example.com\0file:///x", 29), false},
    };
    engine::RecordingPlatform platform;
    std::vector<std::string> expectedOpened;
    for (const UrlCase& c : cases) {
        // A new collector for each case, so the count below belongs to this address alone.
        LogLines log(engine::LogLevel::Warning);
        EXPECT_EQ(platform.OpenURL(c.url), c.accepted) << '"' << c.url << '"';
        if (c.accepted) {
            expectedOpened.push_back(c.url);
            EXPECT_TRUE(log.lines.empty()) << c.url;
        } else {
            ASSERT_EQ(log.lines.size(), 1u) << "a refusal is logged: " << c.url;
            EXPECT_NE(log.lines[0].find("refused"), std::string::npos);
            EXPECT_EQ(log.lines[0].find('\n'), std::string::npos)
                << "the refused text cannot break the log line";
        }
    }
    // Compares the whole list, so a refused address that still got through would show up as an
    // extra entry.
    EXPECT_EQ(platform.openedUrls(), expectedOpened);
}

TEST(Platform, RefusedDownloadFailsOnTheNextPollNotAtOnce) {
    engine::RecordingPlatform platform;
    std::vector<std::string> errors;
    // The store address is refused here although OpenURL accepts it: it can be opened but not
    // downloaded.
    for (const char* url : {"file:///etc/passwd", "market://details?id=x", "ftp://example.com/a"}) {
        LogLines log(engine::LogLevel::Warning);
        // Runs only at the Poll after the loop, so it captures `errors`, which outlives the loop
        // body.
        platform.HttpGet(url, 1024, 5, [&](const engine::HttpResult<std::string>& r) {
            EXPECT_EQ(r.status, 0);
            EXPECT_TRUE(r.body.empty());
            EXPECT_FALSE(r.ok());
            errors.push_back(r.error);
        });
        EXPECT_EQ(log.lines.size(), 1u) << url;
    }
    EXPECT_TRUE(errors.empty()) << "callbacks never run inside the call that asked";
    EXPECT_TRUE(platform.requestedUrls().empty()) << "nothing refused reaches the device";
    platform.Poll();
    // One poll delivers all three waiting refusals.
    ASSERT_EQ(errors.size(), 3u);
    for (auto& e : errors) EXPECT_FALSE(e.empty());
    platform.Poll();
    EXPECT_EQ(errors.size(), 3u) << "each callback runs once";
}

TEST(Platform, GetReachesTheRunningWorldsPlatform) {
    engine::World world;
    EXPECT_EQ(&engine::Platform::Get(), &world.platform());
    auto fake = std::make_unique<engine::RecordingPlatform>("/tmp/roadside-data", "com.roadside.game");
    // SetPlatform takes ownership, so a plain pointer is kept for reading the record; it stays
    // valid while the world holds this platform.
    auto* raw = fake.get();
    world.SetPlatform(std::move(fake));
    engine::Platform::Get().OpenURL("https://example.com/rate");
    EXPECT_EQ(raw->openedUrls(), std::vector<std::string>{"https://example.com/rate"});
    EXPECT_EQ(engine::Platform::Get().PackageIdentifier(), "com.roadside.game");
    EXPECT_EQ(engine::Platform::Get().DataDirectory(), "/tmp/roadside-data");
}

TEST(Platform, WorldPollsThePlatformEachFrame) {
    engine::World world;
    auto fake = std::make_unique<engine::RecordingPlatform>();
    // The response is set before the move, while the test still has the recording type in hand.
    fake->SetResponse("https://example.com/promo.json", 200, "{}");
    world.SetPlatform(std::move(fake));
    std::string body;
    engine::Platform::Get().HttpGet("https://example.com/promo.json", 1024, 5,
                                    [&](const engine::HttpResult<std::string>& r) { body = r.body; });
    EXPECT_TRUE(body.empty());
    // Nothing here calls Poll directly, so the body can arrive only through the world's own frame.
    world.StepFrames(1);
    EXPECT_EQ(body, "{}");
}

}  // namespace
