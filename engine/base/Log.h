// printf-style log lines and the assertion log.
//
// Every line goes to stderr and to each installed sink; tests install a LogCapture to read them.
// Assertions report "Assert failed: <message>" followed by file, function and line, and go on.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Writes one log line built from a printf format (no trailing newline needed).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes one already formatted line.
void logLine(const std::string& line);

// A receiver of log lines; returned id removes it again.
using LogSink = std::function<void(const std::string& line)>;
int addLogSink(LogSink sink);
void removeLogSink(int id);

// Silences or restores the copy of every line on stderr (headless runs keep the trace instead).
void setLogToStderr(bool on);

// Reports a failed assertion: logs "Assert failed: <message>" and then "  at file:line in function".
void assertFailed(const char* message, const char* file, const char* function, int line);

// Collects the lines logged while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy of the lines so far (lines may arrive from worker threads).
    std::vector<std::string> lines() const;
    // Number of captured lines that contain text.
    int count(const std::string& text) const;
    bool contains(const std::string& text) const { return count(text) > 0; }
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int id_;
};

}  // namespace engine

// Reports (and continues) when cond is false. Use for programming mistakes, not for bad files.
#define ENGINE_ASSERT(cond, message)                                                  \
    do {                                                                              \
        if (!(cond)) ::engine::assertFailed((message), __FILE__, __func__, __LINE__); \
    } while (0)
