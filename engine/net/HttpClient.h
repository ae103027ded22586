// Asynchronous HTTP requests.
//
// send() hands a request to one worker thread, which performs it (several at once) with the
// connect and total time-outs of the client. Finished requests wait in a queue until the game
// thread calls dispatchResponses(), which runs each call-back there; the client puts that call on
// the director's scheduler as a per-frame update (so call-backs wait while the director is paused). Requests,
// responses and targets are retained and released on the game thread only. destroyInstance() aborts what is
// still in flight at once, drops the waiting call-backs unrun and releases their targets.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// What the listeners are told: a request going out, or its response being delivered.
struct HttpEvent {
    enum class Kind { Sent, Done };
    Kind kind;
    std::string method;
    std::string url;
    std::string tag;
    int status = 0;          // Done: HTTP status code, 0 when none came
    bool succeeded = false;  // Done: 2xx
};

class HttpClient {
public:
    // The client, starting its worker on first use.
    static HttpClient* getInstance();
    // Aborts requests in flight, drops undelivered responses, stops the worker. Game thread.
    static void destroyInstance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request (retained until its call-back has run). Game thread.
    void send(HttpRequest* request);

    // Time-outs in seconds for requests sent from now on: establishing the connection, and the
    // whole exchange. 0 means no limit.
    void setTimeoutForConnect(float seconds) { connectTimeout_ = seconds; }
    float getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(float seconds) { totalTimeout_ = seconds; }
    float getTimeoutForRead() const { return totalTimeout_; }

    // Runs the call-backs of every finished request; returns how many. Game thread.
    int dispatchResponses();
    // Blocks until a finished request waits for dispatch or seconds have passed; true if one waits.
    // For tests and tools that have no frame loop.
    bool waitForResponse(float seconds);
    // Requests sent and not yet dispatched.
    int pendingCount() const;

    // Listener for sent and delivered requests (game thread); the returned id removes it.
    using Listener = std::function<void(const HttpEvent&)>;
    int addListener(Listener listener);
    void removeListener(int id);

private:
    struct Job;

    HttpClient();
    ~HttpClient();
    void workerLoop();
    void notify(const HttpEvent& event);
    void attachToFrameLoop();

    float connectTimeout_ = 10.0f;
    float totalTimeout_ = 30.0f;

    mutable std::mutex mutex_;
    std::condition_variable finishedCv_;
    std::deque<Job*> incoming_;
    std::deque<Job*> finished_;
    int pending_ = 0;
    bool stopping_ = false;
    void* multi_ = nullptr;  // the worker's transfer set
    std::thread worker_;

    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
