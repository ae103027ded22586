/*
 * Listens on a loopback port and serves connections one at a time on its own thread: accept, read
 * the request head, record its first line, then reply or hold the connection. The test thread
 * reads the recorded lines under the same mutex and can wait on the condition variable for them to
 * arrive. The destructor stops the thread through an atomic flag that the polling loops check.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

namespace testsupport {

namespace {

// Bound on the loopback interface at a port the system picks; -1 when that fails.
int bindLoopback(int fd) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname then tells which one it chose.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

}  // namespace

std::string httpReply(int status, const std::string& reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The socket is bound but never listens, and closing it gives the port back.
    int port = bindLoopback(fd);
    ::close(fd);
    return port;
}

LocalHttpServer::LocalHttpServer(int status, const std::string& body)
    : LocalHttpServer(httpReply(status, "Status", body)) {}

LocalHttpServer::LocalHttpServer(std::string rawReply) : reply_(std::move(rawReply)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    port_ = bindLoopback(listen_);
    // A failure marks the test as failed but does not throw. No thread is started then, which is
    // why the destructor checks joinable().
    if (port_ < 0 || ::listen(listen_, 8) != 0) {
        ADD_FAILURE() << "cannot listen on loopback";
        port_ = 0;
        return;
    }
    // Started last, when the reply and the listening socket are in place for the thread to use.
    thread_ = std::thread([this] { run(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The thread notices the flag after a poll of at most 20 ms. It is joined before the listening
    // socket closes, so it does not poll a closed descriptor.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(listen_);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool LocalHttpServer::waitForRequests(int n) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is tested before waiting, so requests that arrived earlier count too.
    return cv_.wait_for(lock, std::chrono::seconds(10),
                        [&] { return static_cast<int>(requests_.size()) >= n; });
}

std::vector<std::string> LocalHttpServer::requestLines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<std::string> LocalHttpServer::methods() const {
    return requestLineParts(0);
}

std::vector<std::string> LocalHttpServer::targets() const {
    return requestLineParts(1);
}

// Field `part` (0 method, 1 target) of each request line that has all three fields.
std::vector<std::string> LocalHttpServer::requestLineParts(int part) const {
    std::vector<std::string> parts;
    // requestLines() takes the mutex itself and returns a copy; the mutex is not recursive, so it
    // must not be held here.
    for (const std::string& line : requestLines()) {
        const auto first = line.find(' ');
        const auto second = first == std::string::npos ? first : line.find(' ', first + 1);
        if (second == std::string::npos) continue;
        // In "GET /a HTTP/1.1" the spaces are at 3 and 6: part 0 is the 3 characters from 0, part
        // 1 the 2 characters from 4.
        parts.push_back(part == 0 ? line.substr(0, first) : line.substr(first + 1, second - first - 1));
    }
    return parts;
}

void LocalHttpServer::run() {
    std::vector<int> held;
    while (!stop_) {
        pollfd pfd{listen_, POLLIN, 0};
        if (::poll(&pfd, 1, 20) <= 0) continue;
        int fd = ::accept(listen_, nullptr, nullptr);
        if (fd < 0) continue;
        std::string request = readRequest(fd);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before the reply goes out, so a client that has its answer finds its
            // request in the list. A head cut short is recorded too, as far as it came.
            requests_.push_back(request.substr(0, request.find("\r\n")));
        }
        cv_.notify_all();
        if (reply_.empty()) {
            // Kept open so that the client waits for an answer instead of seeing the connection
            // close; all are closed when the loop ends.
            held.push_back(fd);
            continue;
        }
        ::send(fd, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        ::close(fd);
    }
    for (int fd : held) ::close(fd);
}

// The request head (up to the blank line, at most 64 KiB); stops early when the server stops.
std::string LocalHttpServer::readRequest(int fd) {
    std::string data;
    char buffer[1024];
    while (data.find("\r\n\r\n") == std::string::npos && data.size() < 65536 && !stop_) {
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, 20) <= 0) continue;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // Zero means the peer closed its side, a negative value an error; what was read so far is
        // returned.
        if (n <= 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

}  // namespace testsupport
