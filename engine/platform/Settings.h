// The key-value settings store.
//
// Values live in memory; flush() writes them to one small text file in the settings folder:
// $TUMBLEROO_CONFIG_DIR if set, else $XDG_CONFIG_HOME/tumbleroo, else ~/.config/tumbleroo (format:
// SettingsFile.h). The file is replaced atomically (a temporary file of this write's own, fsync,
// rename), so a crash leaves either the old or the new file, and two processes flushing the same
// folder at once leave one of their files whole. Temporaries left by writers that died are removed
// by the next flush. A missing, truncated or unreadable file reads as defaults with one log line,
// and is left as it is until values are set and flushed. Every call takes the store's lock, so the
// host's thread may write while the game thread reads.
#pragma once

#include <mutex>
#include <string>

#include "engine/platform/SettingsFile.h"

namespace engine {

class UserDefault {
public:
    // The store, loading the file on first use.
    static UserDefault* getInstance();

    // Stored value, or def when the key is absent or holds another kind of value.
    bool getBoolForKey(const std::string& key, bool def = false);
    int getIntegerForKey(const std::string& key, int def = 0);
    std::string getStringForKey(const std::string& key, const std::string& def = {});

    // Sets the value in memory; flush() makes it last.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes the values to disk if anything was set since the last load or flush; false (and a
    // log line) when the file cannot be written.
    bool flush();

    // Drops what is in memory and reads the file again (tests; unflushed values are lost).
    void reload();
    // Uses another folder from now on and loads its file; an empty folder means the default one.
    void setDirectory(const std::string& folder);
    // Full path of the settings file.
    std::string filePath() const;

    // The folder the environment asks for (see the top of this file).
    static std::string defaultDirectory();

private:
    UserDefault();
    void loadLocked();
    void setLocked(const std::string& key, SettingKind kind, std::string text);

    mutable std::mutex mutex_;
    std::string folder_;
    SettingValues values_;
    bool dirty_ = false;
};

}  // namespace engine
