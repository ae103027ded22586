// The HTTP client against a tiny server on 127.0.0.1 that the test runs: answers, errors,
// refused connections, silence, shutdown in flight, and which thread runs the call-back.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/net/HttpClient.h"
#include "support/Headless.h"
#include "support/LocalHttpServer.h"

using engine::HttpClient;
using engine::HttpEvent;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::closedPort;
using testsupport::httpReply;
using testsupport::LocalHttpServer;

namespace {

// Counts its live instances.
struct Target : engine::Ref {
    static inline int alive = 0;
    Target() { ++alive; }
    ~Target() override { --alive; }
};

// What one call-back saw.
struct Outcome {
    bool called = false;
    // Differs from the 0 reported when no answer came, so an untouched outcome cannot pass for a
    // failed request.
    int code = -1;
    bool succeeded = false;
    std::string error;
    std::string body;
    std::string tag;
    std::thread::id thread;
};

// Gives each test a fresh client and destroys it afterwards, so time limits, listeners and pending
// requests do not leak into the next test. Tests send with get and then drive delivery themselves
// with pumpUntil or director frames.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        client_ = HttpClient::getInstance();
        client_->setTimeoutForConnect(5);
        client_->setTimeoutForRead(10);
        // The listener captures the fixture; that holds because TearDown destroys the client
        // before the fixture itself goes.
        client_->addListener([this](const HttpEvent& e) { events_.push_back(e); });
    }
    void TearDown() override { HttpClient::destroyInstance(); }

    // Sends a GET whose call-back fills outcome.
    void get(const std::string& url, Outcome& outcome, engine::Ref* target = nullptr,
             const std::string& tag = "t") {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setTag(tag);
        // Captures outcome by reference, so the caller's outcome has to stay alive until the
        // response is delivered or the client is destroyed.
        request->setResponseCallback(target, [&outcome](HttpClient*, HttpResponse* response) {
            outcome.called = true;
            outcome.code = response->getResponseCode();
            outcome.succeeded = response->isSucceed();
            outcome.error = response->getErrorBuffer();
            outcome.body = response->getResponseDataString();
            outcome.tag = response->getHttpRequest()->getTag();
            outcome.thread = std::this_thread::get_id();
        });
        client_->send(request);
        // Drops the creation reference; from here on the client alone keeps the request alive.
        request->release();
    }
    // Runs the game side until the outcome arrives (bounded).
    void pumpUntil(const Outcome& outcome) {
        // Twenty seconds is more than the 5 to connect and 10 to read from SetUp together, so a
        // request that times out still reports its own error before this loop gives up.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!outcome.called && std::chrono::steady_clock::now() < deadline) {
            // Waiting only blocks until a response is ready; the call-back runs in
            // dispatchResponses, on this thread. The short wait lets the loop look at its deadline
            // again.
            client_->waitForResponse(0.1f);
            client_->dispatchResponses();
        }
        // A fatal assertion in a helper returns from the helper only, so the calling test carries
        // on with its own checks.
        ASSERT_TRUE(outcome.called) << "no response in time";
    }

    HttpClient* client_ = nullptr;
    std::vector<HttpEvent> events_;
};

}  // namespace

TEST_F(HttpTest, AnswersAndErrorsReachTheCallBackOnTheGameThread) {
    LocalHttpServer ok(httpReply(200, "OK", "hello body"));
    LocalHttpServer missing(httpReply(404, "Not Found", "nope"));
    LocalHttpServer broken(httpReply(500, "Oops", ""));
    struct Case {
        std::string url;
        int code;
        bool succeeded;
        std::string body;
    } cases[] = {
        {ok.url("/collect?v=1&cd=Water Random View&qt=2500"), 200, true, "hello body"},
        {missing.url("/x"), 404, false, "nope"},
        {broken.url("/y"), 500, false, ""},
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/", 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Outcome outcome;
        get(c.url, outcome, nullptr, "POST test1");
        EXPECT_FALSE(outcome.called) << "call-back ran inside send()";
        pumpUntil(outcome);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.succeeded, c.succeeded);
        EXPECT_EQ(outcome.body, c.body);
        EXPECT_EQ(outcome.tag, "POST test1");
        // An error text is expected for the 404 and 500 answers as well, not only for the refused
        // connection.
        EXPECT_EQ(outcome.error.empty(), c.succeeded) << outcome.error;
        EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    }
    // The spaces of the query went out escaped, the rest as given.
    ASSERT_EQ(ok.requestLines().size(), 1u);
    EXPECT_EQ(ok.requestLines()[0], "GET /collect?v=1&cd=Water%20Random%20View&qt=2500 HTTP/1.1");
    // The listener saw each request go out with the URL as given, and come back.
    ASSERT_EQ(events_.size(), 8u);
    // Each request is pumped to its end before the next is sent, so the four requests give strict
    // pairs: even indexes are Sent, odd ones Done, and index 3 is the end of the 404.
    EXPECT_EQ(events_[0].kind, HttpEvent::Kind::Sent);
    EXPECT_EQ(events_[0].method, "GET");
    EXPECT_EQ(events_[0].url, cases[0].url);
    EXPECT_EQ(events_[1].kind, HttpEvent::Kind::Done);
    EXPECT_EQ(events_[1].status, 200);
    EXPECT_EQ(events_[3].status, 404);
    EXPECT_EQ(client_->pendingCount(), 0);
}

TEST_F(HttpTest, SilentServerTimesOut) {
    LocalHttpServer silent("");
    // Replaces the 10 seconds from SetUp, which keeps the test quick and well inside the limit of
    // pumpUntil.
    client_->setTimeoutForRead(0.3f);
    Outcome outcome;
    get(silent.url("/"), outcome);
    pumpUntil(outcome);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_FALSE(outcome.succeeded);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(outcome.error.find("imed out"), std::string::npos) << outcome.error;
}

TEST_F(HttpTest, RequestKeepsItsTargetUntilTheCallBackHasRun) {
    LocalHttpServer ok(httpReply(200, "OK", "x"));
    const size_t before = engine::Ref::liveCount();
    auto* target = new Target();
    Outcome outcome;
    int aliveInCallBack = 0;
    auto* request = new HttpRequest();
    request->setUrl(ok.url("/"));
    request->setResponseCallback(target, [&](HttpClient*, HttpResponse*) {
        outcome.called = true;
        // Sampled inside the call-back, as that is the last moment the target must exist; by the
        // check after pumping, the request has already let it go.
        aliveInCallBack = Target::alive;
    });
    client_->send(request);
    request->release();
    target->release();  // the game drops its own reference at once
    EXPECT_EQ(Target::alive, 1);
    pumpUntil(outcome);
    EXPECT_EQ(aliveInCallBack, 1);
    EXPECT_EQ(Target::alive, 0);
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(HttpTest, ShutdownWithARequestInFlightReturnsAndFreesEverything) {
    LocalHttpServer silent("");
    client_->setTimeoutForRead(0);  // no limit: only the shutdown can end it
    const size_t before = engine::Ref::liveCount();
    auto* target = new Target();
    Outcome inFlight, queued;
    get(silent.url("/a"), inFlight, target);
    target->release();
    // Without this wait the client might be destroyed before the request reached the server, and
    // the test would not cover a transfer in progress.
    ASSERT_TRUE(silent.waitForRequests(1));
    HttpClient::destroyInstance();
    EXPECT_FALSE(inFlight.called);
    EXPECT_EQ(Target::alive, 0);
    EXPECT_EQ(engine::Ref::liveCount(), before);

    // A finished but undelivered response is dropped as well.
    LocalHttpServer ok(httpReply(200, "OK", "y"));
    // The old pointer dangles after destroyInstance, so the fixture's member is fetched anew.
    client_ = HttpClient::getInstance();
    auto* second = new Target();
    get(ok.url("/b"), queued, second);
    second->release();
    // Returns once the response is ready but does not deliver it, which leaves it waiting when the
    // client is destroyed.
    ASSERT_TRUE(client_->waitForResponse(10));
    HttpClient::destroyInstance();
    EXPECT_FALSE(queued.called);
    EXPECT_EQ(Target::alive, 0);
    EXPECT_EQ(engine::Ref::liveCount(), before);
    // Leaves the member pointing at a live client, which TearDown then destroys.
    client_ = HttpClient::getInstance();
}

TEST_F(HttpTest, DirectorFramesDeliverTheCallBack) {
    testsupport::Headless headless;
    LocalHttpServer ok(httpReply(200, "OK", "frame"));
    Outcome outcome;
    get(ok.url("/"), outcome);
    ASSERT_TRUE(client_->waitForResponse(10));
    EXPECT_FALSE(outcome.called);
    headless.director().pause();
    // The response is already waiting, so only the pause can hold it back; the first frame after
    // resuming must hand it over.
    headless.frame();
    EXPECT_FALSE(outcome.called) << "delivered while the director is paused";
    headless.director().resume();
    headless.frame();
    EXPECT_TRUE(outcome.called);
    EXPECT_EQ(outcome.body, "frame");
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
}
