// Asset files: search paths and reading.
//
// A name is looked up in each search path in order (the user override folder first, then the
// generated pack), then as given. Every name that is asked for and not found is reported once per
// run to the missing-asset listeners (the desktop trace writes them as `missing "FILE"`).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // Replaces the search paths, tried in order (folders; a trailing '/' is optional).
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const { return paths_; }
    // Puts one folder before all others (a user override folder).
    void addSearchPathFront(const std::string& path);
    // Goes up by one whenever the search paths change (caches that depend on them compare it).
    uint64_t searchPathsVersion() const { return pathsVersion_; }

    // The first existing file for name; an empty string, and a missing-asset report, when there is none.
    std::string fullPathForFilename(const std::string& name);
    // Same lookup without reporting (for optional files).
    std::string findFile(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !findFile(name).empty(); }
    // Whole content of a found file; nullopt (reported as missing) when not found or unreadable.
    std::optional<std::string> readFile(const std::string& name);

    // Listener called once per missing name, on the thread that asked.
    using MissingListener = std::function<void(const std::string& name)>;
    int addMissingListener(MissingListener listener);
    void removeMissingListener(int id);
    // Names reported missing so far.
    std::vector<std::string> missingFiles() const;
    // Forgets the reported names (a new run, or a test).
    void resetMissing();

private:
    void reportMissing(const std::string& name);

    std::vector<std::string> paths_;
    uint64_t pathsVersion_ = 0;
    mutable std::mutex mutex_;
    std::set<std::string> missing_;
    std::vector<std::pair<int, MissingListener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
