/*
 * Writes stamped event lines to a file, and builds the text of each kind of event. Callers make a
 * text with one of the event functions and hand it to write, which adds the time last set. The
 * mutex guards the file, while the clock is atomic so that it can be set without taking the lock.
 */
#include "host/desktop/Trace.h"

#include <cmath>

namespace desktop {

Trace::~Trace() {
    close();
}

bool Trace::open(const std::string& path) {
    // close takes the mutex itself, and std::mutex cannot be locked twice by one thread, so this
    // has to come before the lock below. If fopen then fails, the trace stays closed.
    close();
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::lock_guard lock(mutex_);
    file_ = f;
    return true;
}

void Trace::close() {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

// The time is padded to nine characters so that the events line up: 1.5 gives "[    1.500] ".
std::string Trace::stamp(double seconds, const std::string& event) {
    char head[48];
    std::snprintf(head, sizeof head, "[%9.3f] ", seconds);
    return head + event;
}

void Trace::write(const std::string& event) {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    // The line is put together with its newline and written in one call under the lock, so events
    // from two threads do not mix.
    std::string line = stamp(time_.load(), event);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushed line by line so that a run that dies still leaves its trace up to the last event.
    std::fflush(file_);
}

namespace event {

// Infinity and NaN become "0". Otherwise two decimals are printed and then trimmed: 0.5 goes from
// "0.50" to "0.5", and 100 from "100.00" over "100." to "100".
std::string number(double v) {
    if (!std::isfinite(v)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A small negative such as -0.001 rounds to "-0.00" and would be left as "-0".
    if (s == "-0") s = "0";
    return s;
}

std::string scene(const std::string& className) {
    return "scene " + className;
}
std::string log(const std::string& text) {
    return "log " + text;
}
std::string soundPlay(const std::string& file, unsigned handle) {
    return "sound play \"" + file + "\" #" + std::to_string(handle);
}
std::string soundStop(unsigned handle) {
    return "sound stop #" + std::to_string(handle);
}
std::string soundStopAll() {
    return "sound stop-all";
}
std::string soundVolume(float volume) {
    return "sound volume " + number(volume);
}
std::string musicPlay(const std::string& file, bool loop) {
    return "music play \"" + file + "\" " + (loop ? "loop" : "once");
}
std::string musicPause() {
    return "music pause";
}
std::string musicResume() {
    return "music resume";
}
std::string musicVolume(float volume) {
    return "music volume " + number(volume);
}
// Null means no argument; an empty argument is still written, as "".
std::string host(const std::string& method, const std::string* arg) {
    return arg ? "host " + method + " \"" + *arg + "\"" : "host " + method;
}
std::string httpRequest(const std::string& method, const std::string& url) {
    return "http " + (method.empty() ? std::string("GET") : method) + " " + url;
}
std::string httpDone(int status) {
    return "http done " + std::to_string(status);
}
std::string missing(const std::string& file) {
    return "missing \"" + file + "\"";
}
std::string touch(TouchPhase phase, double x, double y) {
    const char* name = phase == TouchPhase::Began ? "began" : phase == TouchPhase::Moved ? "moved" : "ended";
    return std::string("touch ") + name + " " + number(x) + " " + number(y);
}

}  // namespace event

}  // namespace desktop
