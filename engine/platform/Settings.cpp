#include "engine/platform/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

// File layout: a header line, one "<kind> <key>\t<value>" line per entry (kind b, i or s; key and
// value escaped), and a trailer "# end <count>" that tells a complete file from a truncated one.
namespace {

constexpr const char* kFileName = "settings.txt";
constexpr const char* kHeader = "# tumbleroo settings 1";
constexpr const char* kTrailer = "# end ";

std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            default:
                return false;
        }
    }
    return true;
}

bool parseInt(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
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

void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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
    if (found == values_.end() || found->second.kind != Kind::Bool) return def;
    return found->second.text == "1";
}

int UserDefault::getIntegerForKey(const std::string& key, int def) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end() || found->second.kind != Kind::Integer) return def;
    long long value = 0;
    return parseInt(found->second.text, value) ? static_cast<int>(value) : def;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end() || found->second.kind != Kind::String) return def;
    return found->second.text;
}

// --- writing ---------------------------------------------------------------------------------------

void UserDefault::setLocked(const std::string& key, Kind kind, std::string text) {
    values_[key] = Entry{kind, std::move(text)};
    dirty_ = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, Kind::Bool, value ? "1" : "0");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, Kind::Integer, std::to_string(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, Kind::String, value);
}

std::string UserDefault::serializeLocked() const {
    std::string out = kHeader;
    out += '\n';
    for (const auto& [key, entry] : values_) {
        out += static_cast<char>(entry.kind);
        out += ' ';
        out += escape(key);
        out += '\t';
        out += escape(entry.text);
        out += '\n';
    }
    out += kTrailer + std::to_string(values_.size()) + "\n";
    return out;
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!dirty_) return true;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::string path = (fs::path(folder_) / kFileName).string();
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("settings: cannot write %s (%s)", temp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, serializeLocked()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        log("settings: cannot write %s (%s)", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folder_);
    dirty_ = false;
    return true;
}

// --- loading ---------------------------------------------------------------------------------------

bool UserDefault::parse(const std::string& content, std::map<std::string, Entry>& out) const {
    std::istringstream in(content);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    bool ended = false;
    while (std::getline(in, line)) {
        if (ended) return false;  // nothing may follow the trailer
        if (line.rfind(kTrailer, 0) == 0) {
            long long count = -1;
            if (!parseInt(line.substr(std::strlen(kTrailer)), count) ||
                count != static_cast<long long>(out.size()))
                return false;
            ended = true;
            continue;
        }
        if (line.size() < 3 || line[1] != ' ') return false;
        Kind kind = static_cast<Kind>(line[0]);
        size_t tab = line.find('\t', 2);
        if (tab == std::string::npos) return false;
        std::string key, value;
        if (!unescape(line.substr(2, tab - 2), key) || !unescape(line.substr(tab + 1), value)) return false;
        long long number = 0;
        switch (kind) {
            case Kind::Bool:
                if (value != "0" && value != "1") return false;
                break;
            case Kind::Integer:
                if (!parseInt(value, number) || number < INT32_MIN || number > INT32_MAX) return false;
                break;
            case Kind::String:
                break;
            default:
                return false;
        }
        out[key] = Entry{kind, value};
    }
    return ended;
}

void UserDefault::loadLocked() {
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
    std::map<std::string, Entry> loaded;
    if (!parse(content.str(), loaded)) {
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
    loadLocked();
}

}  // namespace engine
