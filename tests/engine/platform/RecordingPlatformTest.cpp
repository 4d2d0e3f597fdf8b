/*
 * Checks the test double itself, so that tests built on it meet the same behaviour as on a real
 * platform. Answers are set per address with SetResponse(), requests wait in a queue, and Poll()
 * runs their callbacks. Size limits and reachability are applied to the canned answers, and the
 * double keeps a record of requested addresses and quit calls for tests to read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/RecordingPlatform.h"

namespace {

using engine::HttpResult;
using engine::RecordingPlatform;

struct CannedCase {
    const char* name;
    std::string url;
    size_t maxBytes;
    int wantStatus;
    std::string wantBody;
    bool wantError;
};

TEST(RecordingPlatform, AnswersFromItsTableOnPollWithTheSameLimitsAsTheDevice) {
    RecordingPlatform platform;
    platform.SetResponse("https://promo.example/list.json", 200, R"({"apps":[]})");
    platform.SetResponse("https://promo.example/missing", 404, "not here");
    platform.SetResponse("https://promo.example/huge", 200, std::string(5000, 'x'));
    // A whole result can be canned too. Only the error is set here, so the status stays 0 and the
    // body empty, as the matching row expects.
    HttpResult<std::string> timedOut;
    timedOut.error = "no complete answer within 5 s";
    platform.SetResponse("https://promo.example/slow", timedOut);

    // The 5000-byte body is asked for twice: a limit of 4999 gives an error and an empty body but
    // keeps status 200, while a limit of 5000 returns it whole. An address with no answer set
    // fails with status 0.
    const std::vector<CannedCase> cases{
        {"answer", "https://promo.example/list.json", 1024, 200, R"({"apps":[]})", false},
        {"error status is an answer", "https://promo.example/missing", 1024, 404, "not here", false},
        {"over the size limit", "https://promo.example/huge", 4999, 200, "", true},
        {"exactly the size limit", "https://promo.example/huge", 5000, 200, std::string(5000, 'x'), false},
        {"canned failure", "https://promo.example/slow", 1024, 0, "", true},
        {"no answer set", "https://elsewhere.example/", 1024, 0, "", true},
    };
    // Sized before the requests are made, as each callback writes to its own slot by index.
    std::vector<HttpResult<std::string>> got(cases.size());
    std::vector<int> calls(cases.size(), 0);
    for (size_t i = 0; i < cases.size(); ++i)
        platform.HttpGet(cases[i].url, cases[i].maxBytes, 5, [&, i](const HttpResult<std::string>& r) {
            got[i] = r;
            ++calls[i];
        });
    EXPECT_EQ(platform.pendingRequests(), cases.size());
    for (int c : calls) EXPECT_EQ(c, 0) << "nothing is answered before Poll";

    platform.Poll();
    // The second Poll() must not run any callback again; the call counts below would show 2.
    platform.Poll();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(calls[i], 1);
        EXPECT_EQ(got[i].status, cases[i].wantStatus);
        EXPECT_EQ(got[i].body, cases[i].wantBody);
        EXPECT_EQ(!got[i].error.empty(), cases[i].wantError) << got[i].error;
    }
    // Requests that end in an error are recorded as well.
    EXPECT_EQ(platform.requestedUrls().size(), cases.size());
}

TEST(RecordingPlatform, NothingIsReachableWhileOffline) {
    RecordingPlatform platform;
    // The explicit length keeps the zero byte and the one after it, which a bare pointer would cut
    // off.
    platform.SetResponse("https://promo.example/icon.png", 200, std::string("\x89PNG\0\x01", 6));
    platform.SetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(platform.InternetReachability(), engine::NetworkReachability::NotReachable);

    std::vector<HttpResult<std::vector<std::uint8_t>>> got;
    // Asks and polls in one go, so each answer reflects the reachability set just before the call.
    // The same canned answer serves both calls: being offline hides it but does not remove it.
    auto ask = [&] {
        platform.HttpGetBytes("https://promo.example/icon.png", 64, 5,
                              [&](const HttpResult<std::vector<std::uint8_t>>& r) { got.push_back(r); });
        platform.Poll();
    };
    ask();
    platform.SetReachability(engine::NetworkReachability::ReachableViaLocalArea);
    ask();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0].error.empty());
    EXPECT_TRUE(got[0].body.empty());
    EXPECT_TRUE(got[1].ok());
    EXPECT_EQ(got[1].body, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0, 1}));
}

TEST(RecordingPlatform, RequestMadeFromACallbackIsAnsweredOnTheFollowingPoll) {
    RecordingPlatform platform;
    platform.SetResponse("https://promo.example/list.json", 200, "list");
    platform.SetResponse("https://promo.example/icon", 200, "icon");
    std::vector<std::string> order;
    platform.HttpGet("https://promo.example/list.json", 64, 5, [&](const HttpResult<std::string>& r) {
        order.push_back(r.body);
        // Queued while Poll() is still running callbacks. It has to wait for the next Poll(),
        // otherwise a callback that always asks again would keep a single Poll() from ending.
        platform.HttpGet("https://promo.example/icon", 64, 5,
                         [&](const HttpResult<std::string>& icon) { order.push_back(icon.body); });
    });
    platform.Poll();
    // Only the outer answer has arrived, which shows that the nested request was left for later.
    EXPECT_EQ(order, std::vector<std::string>{"list"});
    platform.Poll();
    EXPECT_EQ(order, (std::vector<std::string>{"list", "icon"}));
}

TEST(RecordingPlatform, RecordsEveryQuit) {
    RecordingPlatform platform;
    EXPECT_FALSE(platform.quitRequested());
    // Quit() only records the request and returns, so the test can go on and count a second one.
    platform.Quit();
    platform.Quit();
    EXPECT_TRUE(platform.quitRequested());
    EXPECT_EQ(platform.quitCount(), 2);
}

}  // namespace
