// The analytics screen-view hit against a real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/GameApp.h"
#include "Classes/GoogleAnalytics.h"
#include "GameFixture.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "support/LocalHttpServer.h"

namespace {

using gametest::GameTest;
using testsupport::LocalHttpServer;

// Follows a screen-view hit from the built URL to the logged answer. sendHit points the sender at
// an endpoint through the environment, drops its own reference at once and then pumps HttpClient
// until nothing is pending; after that a test can read the server's records and the captured log.
// The fixture sets the tracking identifier before the game launches and clears both variables
// afterwards. The query below is compared as a whole, once against the built URL and once against
// what the server received, so the order and escaping of its keys count.
constexpr const char* kWaterQuery =
    "?v=1&ul=en-us&t=appview&sr=1024x768&an=Tumbleroo&a=448166238&tid=UA-00000000-1"
    "&aid=com.vorkane.tumbleroo&cid=TumblerooUA-00000000-1&_u=.sB&av=1.0.2&_v=ma1b3"
    "&cd=Water%20Random%20View&qt=2500&z=185";

TEST(AnalyticsUrl, KeysInOrderWithEscapedValues) {
    // The size becomes sr=1024x768 and the two blanks in the screen name become %20.
    EXPECT_EQ(GoogleAnalytics::hitUrl("http://127.0.0.1:9/collect", "UA-00000000-1", {1024, 768},
                                      "Water Random View"),
              std::string("http://127.0.0.1:9/collect") + kWaterQuery);
    // Escaping works byte by byte: é is two bytes in UTF-8 and gives %C3%A9. A blank gives %20,
    // not a plus sign.
    EXPECT_EQ(GoogleAnalytics::urlEscape("a&b=c d/é"), "a%26b%3Dc%20d%2F%C3%A9");
    EXPECT_EQ(GoogleAnalytics::urlEscape("UA-1.2_x~"), "UA-1.2_x~");
}

class AnalyticsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ::setenv("TUMBLEROO_ANALYTICS_TID", "UA-00000000-1", 1);
        // The identifier is already in the environment when the game starts.
        launch();
    }
    void TearDown() override {
        ::unsetenv("TUMBLEROO_ANALYTICS_ENDPOINT");
        ::unsetenv("TUMBLEROO_ANALYTICS_TID");
        // The variables go first, so a later test in the same process does not inherit them.
        GameTest::TearDown();
    }
    // Sends one hit through a sender that nothing else holds, and delivers its answer.
    void sendHit(const std::string& endpoint, const std::string& screen) {
        ::setenv("TUMBLEROO_ANALYTICS_ENDPOINT", endpoint.c_str(), 1);
        auto* sender = new GoogleAnalytics();
        sender->call_google_analytics(screen);
        sender->release();  // the request keeps it alive until the call-back has run
        auto* http = engine::HttpClient::getInstance();
        // Call-backs run inside dispatchResponses, on this thread, so waiting and dispatching
        // alternate until no request is left.
        while (http->pendingCount() > 0) {
            // A failed ASSERT leaves sendHit but not the calling test, whose own expectations
            // still run.
            ASSERT_TRUE(http->waitForResponse(20.0f)) << "no answer from " << endpoint;
            http->dispatchResponses();
        }
    }
};

TEST_F(AnalyticsTest, SuccessfulHit) {
    LocalHttpServer server(200, "thanks");
    engine::LogCapture log;
    // The answer's body is dumped to standard output and not looked for in the log, so both are
    // captured, and both captures start before the hit.
    testing::internal::CaptureStdout();
    sendHit(server.url("/collect"), "Water Random View");
    const std::string out = testing::internal::GetCapturedStdout();

    // The request is a GET although its tag says POST.
    EXPECT_EQ(server.methods(), std::vector<std::string>{"GET"});
    EXPECT_EQ(server.targets(), std::vector<std::string>{std::string("/collect") + kWaterQuery});
    EXPECT_TRUE(log.contains("POST test1 completed"));
    EXPECT_TRUE(log.contains("response code: 200"));
    EXPECT_TRUE(log.contains("response code: HTTP Status Code: 200, tag = POST test1"));
    EXPECT_EQ(log.count("Success. Thank You"), 1);
    EXPECT_FALSE(log.contains("response failed"));
    EXPECT_NE(out.find("Http Test, dump data: thanks\n"), std::string::npos);
}

TEST_F(AnalyticsTest, AnEmptyAnswerDumpsAnEmptyLine) {
    LocalHttpServer server(200, "");
    engine::LogCapture log;
    testing::internal::CaptureStdout();
    sendHit(server.url("/collect"), "Number View");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.count("Success. Thank You"), 1);
    // The newline in the search text proves that nothing follows the label.
    EXPECT_NE(out.find("Http Test, dump data: \n"), std::string::npos);
}

TEST_F(AnalyticsTest, NotFoundLogsTheStatusButNoThanks) {
    LocalHttpServer server(404, "missing");
    engine::LogCapture log;
    sendHit(server.url("/collect"), "Number View");
    // Makes sure the 404 came from this server before the log is judged.
    ASSERT_EQ(server.targets().size(), 1u);
    EXPECT_TRUE(log.contains("response code: 404"));
    EXPECT_TRUE(log.contains("response code: HTTP Status Code: 404, tag = POST test1"));
    EXPECT_FALSE(log.contains("Success. Thank You"));
}

TEST_F(AnalyticsTest, RefusedConnectionLogsTheFailure) {
    engine::LogCapture log;
    sendHit("http://127.0.0.1:" + std::to_string(testsupport::closedPort()) + "/collect", "Paint View");
    // No HTTP answer arrived, so the status stays 0.
    EXPECT_TRUE(log.contains("response code: 0"));
    EXPECT_TRUE(log.contains("response failed"));
    EXPECT_TRUE(log.contains("error buffer: "));
    EXPECT_FALSE(log.contains("Success. Thank You"));
}

TEST_F(AnalyticsTest, SmallFrameModeReportsItsWindow) {
    // SetUp has launched the game at its default size, so it is stopped before the launch at
    // another one.
    tumbleroo::shutdown();
    launch(1136, 640);
    GameApp::enterSmallFrameMode();
    LocalHttpServer server(200);
    sendHit(server.url("/collect"), "Arrange Block View");
    ASSERT_EQ(server.targets().size(), 1u);
    // 568x320 is half of 1136x640 in both directions. The ampersands on both sides pin the whole
    // value.
    EXPECT_NE(server.targets()[0].find("&sr=568x320&"), std::string::npos);
}

TEST_F(AnalyticsTest, WithoutEndpointTheHitIsOnlyLogged) {
    ::setenv("TUMBLEROO_ANALYTICS_ENDPOINT", "", 1);
    std::vector<engine::HttpEvent> events;
    auto* http = engine::HttpClient::getInstance();
    const int id = http->addListener([&](const engine::HttpEvent& e) { events.push_back(e); });
    engine::LogCapture log;
    auto* sender = new GoogleAnalytics();
    sender->call_google_analytics("Food View");
    sender->release();
    // The listener refers to the local vector, so it must be gone before the test returns; the
    // client outlives both.
    http->removeListener(id);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(http->pendingCount(), 0);
    EXPECT_TRUE(log.contains("analytics endpoint not set"));
    EXPECT_TRUE(log.contains("cd=Food%20View"));
}

TEST_F(AnalyticsTest, TrackingIdentifierFromTheEnvironment) {
    ::setenv("TUMBLEROO_ANALYTICS_TID", "UA-12345-6", 1);
    // SetUp launched with another identifier, so this also shows that the variable is read at the
    // call and not kept from launch.
    EXPECT_EQ(GoogleAnalytics::trackingId(), "UA-12345-6");
    ::unsetenv("TUMBLEROO_ANALYTICS_TID");
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(GoogleAnalytics::trackingId().rfind("UA-", 0), 0u);  // the build's setting
}

}  // namespace
