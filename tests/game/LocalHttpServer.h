// A tiny HTTP server on 127.0.0.1 for the tests: answers every request with one fixed status and
// records the request targets ("/collect?v=1&...").
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gametest {

// Serves fixed answers on the loopback address from one background thread, a connection at a time.
// The constructor binds and listens before it starts the thread, so the port is known and clients
// can queue as soon as it returns. The thread notes the method and target of a request under the
// mutex before it replies, so a client that has its answer will find them recorded. The destructor
// shuts the listening socket, which ends the thread's loop, and joins it.
class LocalHttpServer {
  public:
    explicit LocalHttpServer(int status, std::string body = "ok") : status_(status), body_(std::move(body)) {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one; getsockname below reads back which.
        addr.sin_port = 0;
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(listenFd_, 8);
        // Started last, because serve() uses the listening socket without a lock.
        thread_ = std::thread([this] { serve(); });
    }
    ~LocalHttpServer() {
        ::shutdown(listenFd_, SHUT_RDWR);
        ::close(listenFd_);
        // The shut socket makes a waiting accept fail, so serve() returns and the join ends.
        // Destroying a thread that was not joined would terminate the program.
        thread_.join();
    }
    // The thread holds this object's address, so the object must not be copied.
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Returns a copy made under the lock, since the thread may be appending.
    std::vector<std::string> targets() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }
    std::vector<std::string> methods() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return methods_;
    }

    // A port on 127.0.0.1 where nothing listens (connections are refused).
    static int closedPort() {
        // Bound to learn a free port but never set to listen, then closed.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

  private:
    void serve() {
        for (;;) {
            int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0) return;
            std::string request;
            char buffer[4096];
            // The head may come in several pieces, so the blank line that ends it is sought in
            // everything received so far.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // For "GET /a HTTP/1.1" the blanks are at 3 and 6, giving the method "GET" and a
            // target of 6 - 3 - 1 = 2 characters, "/a". Without two blanks nothing is recorded,
            // but the reply still goes out.
            const auto firstSpace = request.find(' ');
            const auto secondSpace = request.find(' ', firstSpace + 1);
            if (firstSpace != std::string::npos && secondSpace != std::string::npos) {
                std::lock_guard<std::mutex> lock(mutex_);
                methods_.push_back(request.substr(0, firstSpace));
                targets_.push_back(request.substr(firstSpace + 1, secondSpace - firstSpace - 1));
            }
            // The length is the body's own size, so an empty body announces 0, and the connection
            // closes after this one answer.
            const std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                                      " Status\r\nContent-Length: " + std::to_string(body_.size()) +
                                      "\r\nConnection: close\r\n\r\n" + body_;
            ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(fd);
        }
    }

    int status_;
    std::string body_;
    int listenFd_ = -1;
    int port_ = 0;
    // Mutable so that the const getters can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> targets_, methods_;
    std::thread thread_;
};

}  // namespace gametest
