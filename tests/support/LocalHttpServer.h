// A tiny HTTP server on 127.0.0.1 for tests: answers every request with one fixed reply, or holds
// each connection open without answering, and records the request lines it read.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A whole HTTP/1.1 response with Content-Length and "Connection: close".
std::string httpReply(int status, const std::string& reason, const std::string& body);

// A port on 127.0.0.1 where nothing listens (bound, then closed), so connections are refused.
int closedPort();

class LocalHttpServer {
public:
    // Answers with this raw response; an empty one means never answer (the connection is held).
    explicit LocalHttpServer(std::string rawReply);
    // Answers with this status and body.
    explicit LocalHttpServer(int status, const std::string& body = "ok");
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port><path>".
    std::string url(const std::string& path) const;
    // Waits, at most ten seconds, until n requests have been read; false when they did not come.
    bool waitForRequests(int n);
    // The first line of each request read so far ("GET /path HTTP/1.1").
    std::vector<std::string> requestLines() const;
    // The method of each request ("GET").
    std::vector<std::string> methods() const;
    // The target of each request ("/collect?v=1&...").
    std::vector<std::string> targets() const;

private:
    void run();
    std::string readRequest(int fd);
    std::vector<std::string> requestLineParts(int part) const;

    std::string reply_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::string> requests_;
};

}  // namespace testsupport
