/*
 * Turns asset names into paths and contents, and keeps a record of names that were not found.
 * Lookups all go through findFile(), which has no side effects; fullPathForFilename() adds the
 * report, and readFile() builds on that. mutex_ guards the reported names and the listeners.
 */
#include "engine/platform/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    paths_ = std::move(paths);
    ++pathsVersion_;
}

void FileUtils::addSearchPathFront(const std::string& path) {
    paths_.insert(paths_.begin(), path);
    ++pathsVersion_;
}

std::string FileUtils::findFile(const std::string& name) const {
    if (name.empty()) return {};
    std::error_code ec;
    fs::path given(name);
    if (given.is_absolute()) return fs::is_regular_file(given, ec) ? name : std::string();
    // With paths "user" and "pack", the name "a/b.png" is tried as user/a/b.png, then
    // pack/a/b.png, then relative to the working directory. The error_code overload makes a file
    // system error count as not found instead of throwing.
    for (const auto& dir : paths_) {
        fs::path candidate = fs::path(dir) / given;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    if (fs::is_regular_file(given, ec)) return name;
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    std::string path = findFile(name);
    if (path.empty()) reportMissing(name);
    return path;
}

std::optional<std::string> FileUtils::readFile(const std::string& name) {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("cannot read %s", path.c_str());
        return std::nullopt;
    }
    std::ostringstream out;
    // An empty file yields an empty string, not nullopt: inserting nothing only sets the fail
    // state of out, which is not consulted.
    out << in.rdbuf();
    return out.str();
}

int FileUtils::addMissingListener(MissingListener listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void FileUtils::removeMissingListener(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

std::vector<std::string> FileUtils::missingFiles() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {missing_.begin(), missing_.end()};
}

void FileUtils::resetMissing() {
    std::lock_guard<std::mutex> lock(mutex_);
    missing_.clear();
}

void FileUtils::reportMissing(const std::string& name) {
    std::vector<std::pair<int, MissingListener>> listeners;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!missing_.insert(name).second) return;
        // Copied so that the listeners run without the lock and may call back into this class. One
        // removed meanwhile by another thread can still get this call.
        listeners = listeners_;
    }
    log("missing asset: %s", name.c_str());
    for (auto& [id, listener] : listeners) listener(name);
}

}  // namespace engine
