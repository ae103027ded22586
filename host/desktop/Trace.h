// The run trace: one event a line, "[%9.3f] " virtual seconds, then the event.
//
// Events and their spelling (tools outside the project read these, so they do not change):
//   scene CLASS · log TEXT · sound play "FILE" #HANDLE · sound stop #HANDLE · sound stop-all ·
//   sound volume V · music play "FILE" loop|once · music pause · music resume · music volume V ·
//   host METHOD · host METHOD "ARG" · http GET URL · http done STATUS · missing "FILE" ·
//   touch began|moved|ended X Y
// Numbers are written with at most two decimals and no trailing zeros ("512", "0.5", "523.33").
#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace desktop {

class Trace {
public:
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Starts writing to path (truncating it); false when it cannot be created.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    void close();

    // The virtual clock that stamps the following events, in seconds.
    void setTime(double seconds) { time_.store(seconds); }
    double time() const { return time_.load(); }

    // Writes one event stamped with the current time; safe from any thread; no-op when closed.
    void write(const std::string& event);

    // The stamped line as it appears in the file (without the newline).
    static std::string stamp(double seconds, const std::string& event);

private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::atomic<double> time_{0.0};
};

// Event texts, one function per kind.
namespace event {
std::string number(double v);
std::string scene(const std::string& className);
std::string log(const std::string& text);
std::string soundPlay(const std::string& file, unsigned handle);
std::string soundStop(unsigned handle);
std::string soundStopAll();
std::string soundVolume(float volume);
std::string musicPlay(const std::string& file, bool loop);
std::string musicPause();
std::string musicResume();
std::string musicVolume(float volume);
std::string host(const std::string& method, const std::string* arg);
// "http GET URL" (the game sends only GET; another method is written as it is named).
std::string httpRequest(const std::string& method, const std::string& url);
std::string httpDone(int status);
std::string missing(const std::string& file);
enum class TouchPhase { Began, Moved, Ended };
std::string touch(TouchPhase phase, double x, double y);
}  // namespace event

}  // namespace desktop
