/*
 * Turns printf-style calls into finished strings and hands each to stderr and to the registered
 * sinks. The sink list, the id counter and the stderr switch share one mutex, so lines and sink
 * changes may come from different threads. A capture is an ordinary sink that stores its lines
 * under a mutex of its own.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

namespace {
struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> sinks;
    int nextId = 1;
    bool toStderr = true;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}
}  // namespace

void logLine(const std::string& line) {
    Sinks& s = sinks();
    std::vector<std::pair<int, LogSink>> copy;
    bool toStderr;
    {
        // The lock covers only the copying. Sinks run after it is released, so a sink may itself
        // log, add or remove sinks without deadlocking on this non-recursive mutex.
        std::lock_guard<std::mutex> lock(s.mutex);
        copy = s.sinks;
        toStderr = s.toStderr;
    }
    if (toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    for (auto& [id, sink] : copy) sink(line);
}

void log(const char* format, ...) {
    char stackBuf[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up args, so a second pass over the same arguments needs this copy;
    // every path out must end it.
    va_copy(copy, args);
    int n = std::vsnprintf(stackBuf, sizeof stackBuf, format, args);
    va_end(args);
    if (n < 0) {
        va_end(copy);
        return;
    }
    // n excludes the terminator: 511 characters still fit the stack buffer, while 512 take the
    // second pass with a 513-byte string, cut back to 512 afterwards.
    if (static_cast<size_t>(n) < sizeof stackBuf) {
        va_end(copy);
        logLine(std::string(stackBuf, static_cast<size_t>(n)));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    big.resize(static_cast<size_t>(n));
    logLine(big);
}

int addLogSink(LogSink sink) {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void removeLogSink(int id) {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void setLogToStderr(bool on) {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.toStderr = on;
}

void assertFailed(const char* message, const char* file, const char* function, int line) {
    log("Assert failed: %s", message ? message : "");
    log("  at %s:%d in %s", file, line, function);
}

// The sink locks mutex_ and fills lines_, both declared before id_ and therefore already
// constructed when registration makes the sink reachable.
LogCapture::LogCapture()
    : id_(addLogSink([this](const std::string& line) {
          std::lock_guard<std::mutex> lock(mutex_);
          lines_.push_back(line);
      })) {}

LogCapture::~LogCapture() {
    removeLogSink(id_);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

int LogCapture::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
