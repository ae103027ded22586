/*
 * Keeps typed values as text in a map and moves them between memory and one file. Construction,
 * reload() and setDirectory() go through loadLocked(), which replaces the map; the setters go
 * through setLocked(), which marks it dirty; flush() writes only a dirty map. The methods ending
 * in Locked expect the caller to hold mutex_, which is not recursive, so code holding it must not
 * call the public methods that lock.
 */
#include "engine/platform/Settings.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.txt";

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // write() may take fewer bytes than asked, so the loop goes on from where it stopped; a
        // call interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename in the folder last through a power loss, since the new directory entry is not
// covered by the file's own fsync. Failure is ignored: the file is already in place by then.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Temporaries are named "settings.txt.<pid>.<random>", so each write has its own and a later
// flush can tell whose they are.
std::string temporaryPrefix() {
    return std::string(kFileName) + ".";
}

// Removes the temporaries of writers that no longer run (and this process's own: its flushes hold
// the store's lock, so none of them is being written now).
void removeStaleTemporaries(const std::string& folder) {
    const std::string prefix = temporaryPrefix();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // For "settings.txt.4242.a1B2c3" the prefix ends after "settings.txt.", the next dot
        // follows 4242, and the text between is the process id. Names without that second dot or
        // with a non-numeric part are left alone.
        const size_t dot = name.find('.', prefix.size());
        long long pid = 0;
        if (dot == std::string::npos || !parseDecimal(name.substr(prefix.size(), dot - prefix.size()), pid) ||
            pid <= 0 || pid > INT32_MAX)
            continue;
        // Signal 0 sends nothing and only tests whether the process exists. Just ESRCH proves it
        // gone; EPERM means it runs under another user, so its file stays. The range check above
        // matters here, as zero and negative ids address process groups.
        if (pid == ::getpid() || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)) fs::remove(entry.path(), ec);
    }
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault store;
    return &store;
}

UserDefault::UserDefault() : folder_(defaultDirectory()) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
}

std::string UserDefault::defaultDirectory() {
    // A variable that is set but empty counts as unset, and the next choice is tried.
    if (const char* dir = std::getenv("TUMBLEROO_CONFIG_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "tumbleroo").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".config" / "tumbleroo").string();
    return "tumbleroo-config";
}

std::string UserDefault::filePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return (fs::path(folder_) / kFileName).string();
}

// --- reading ---------------------------------------------------------------------------------------

bool UserDefault::getBoolForKey(const std::string& key, bool def) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end() || found->second.kind != SettingKind::Bool) return def;
    return found->second.text == "1";
}

int UserDefault::getIntegerForKey(const std::string& key, int def) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end() || found->second.kind != SettingKind::Integer) return def;
    long long value = 0;
    // The cast loses nothing: the text comes from std::to_string of an int or from
    // parseSettings(), which refuses numbers outside int32.
    return parseDecimal(found->second.text, value) ? static_cast<int>(value) : def;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end() || found->second.kind != SettingKind::String) return def;
    return found->second.text;
}

// --- writing ---------------------------------------------------------------------------------------

void UserDefault::setLocked(const std::string& key, SettingKind kind, std::string text) {
    values_[key] = SettingValue{kind, std::move(text)};
    // Set even when the value is unchanged, so the next flush() rewrites the file.
    dirty_ = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, SettingKind::Bool, value ? "1" : "0");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, SettingKind::Integer, std::to_string(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, SettingKind::String, value);
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!dirty_) return true;
    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, creating the temporary
    // below fails and is logged.
    fs::create_directories(folder_, ec);
    removeStaleTemporaries(folder_);
    // Built here rather than taken from filePath(), which would lock mutex_ a second time.
    std::string path = (fs::path(folder_) / kFileName).string();
    std::string temp =
        (fs::path(folder_) / (temporaryPrefix() + std::to_string(::getpid()) + ".XXXXXX")).string();
    // Replaces the X's in temp with a unique suffix, so temp afterwards holds the real name for
    // rename and unlink. Being in the same folder as the target keeps the rename within one file
    // system, where it is atomic.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        log("settings: cannot write %s (%s)", temp.c_str(), std::strerror(errno));
        return false;
    }
    // mkostemp() creates the file with mode 0600, hence the fchmod. The fsync has to come before
    // the rename, or a crash could leave the final name pointing at incomplete data.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, formatSettings(values_)) && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is closed even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        log("settings: cannot write %s (%s)", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        // dirty_ stays true on failure, so a later flush() tries again.
        return false;
    }
    syncFolder(folder_);
    dirty_ = false;
    return true;
}

// --- loading ---------------------------------------------------------------------------------------

void UserDefault::loadLocked() {
    // Cleared first, so both early returns below leave an empty map, in which every getter finds
    // its default. With dirty_ false, flush() then leaves a damaged file untouched until something
    // is set.
    values_.clear();
    dirty_ = false;
    std::string path = (fs::path(folder_) / kFileName).string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("settings: no settings file at %s, using defaults", path.c_str());
        return;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // Parsed into a separate map because a failed parse may leave some entries behind.
    SettingValues loaded;
    if (!parseSettings(content.str(), loaded)) {
        log("settings: %s is damaged, using defaults (it is kept until new values are flushed)",
            path.c_str());
        return;
    }
    values_ = std::move(loaded);
}

void UserDefault::reload() {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
}

void UserDefault::setDirectory(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    folder_ = folder.empty() ? defaultDirectory() : folder;
    // Replaces the values in memory, so anything not flushed to the previous folder is lost.
    loadLocked();
}

}  // namespace engine
