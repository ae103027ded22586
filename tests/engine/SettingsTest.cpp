// The settings store: values survive a reload, damaged files read as defaults and are only
// replaced by a real flush, writes from a second thread are not lost, and two processes writing
// one folder never leave a damaged file or stray temporaries.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/Settings.h"
#include "support/TestSupport.h"

using engine::UserDefault;

namespace {

// Exercises the settings store both through its getters and through the bytes it leaves in its
// folder, which these two helpers read and write behind its back. Setters change memory, flush
// writes the file, and reload drops what is in memory and reads the file again, so most checks
// follow that order. The store is one shared instance, and the fixture points it at a scratch
// folder for the length of a test. The concurrency tests add a second thread or forked processes
// working on the same store or folder. The last test covers the message box, which goes either to
// a handler or to the log.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The temporary stream closes at the end of the statement, so the bytes can be read back at once.
// It does not create folders: the parent has to exist, or nothing is written and no error is
// raised.
void writeAll(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::testScratchDir("settings");
        store_ = UserDefault::getInstance();
        // Needed before each test because the instance is shared and would otherwise keep the
        // previous test's folder.
        store_->setDirectory(dir_);
    }
    void TearDown() override {
        // Turns the shared store away from the folder before it is deleted.
        store_->setDirectory({});
        std::error_code ec;
        // The overload with an error code does not throw on a file system error, so a failed
        // clean-up does not end the test with an exception.
        std::filesystem::remove_all(dir_, ec);
    }

    // A good file holding a few values, as the store writes it.
    std::string goodFile() {
        // One value of each kind. The test of damaged files cuts this file up and then expects the
        // first two keys to read as their defaults.
        store_->setBoolForKey("IsLocalAppLanguage", true);
        store_->setIntegerForKey("MyMultiLanguageID", 7);
        store_->setStringForKey("name", "Roo");
        EXPECT_TRUE(store_->flush());
        return readAll(store_->filePath());
    }

    std::string dir_;
    // Borrowed from getInstance, so the fixture does not delete it.
    UserDefault* store_ = nullptr;
};

}  // namespace

TEST_F(SettingsTest, ValuesSurviveAReload) {
    store_->setBoolForKey("isAdColonyAdAvailable", true);
    store_->setBoolForKey("off", false);
    store_->setIntegerForKey("MyMultiLanguageID", -42);
    // The largest value a 32-bit int can hold.
    store_->setIntegerForKey("big", 2147483647);
    // A tab parts key from value and a newline ends an entry, so both have to be escaped in the
    // file. The backslash followed by a plain n must come back as two characters and not as a
    // newline.
    store_->setStringForKey("odd", "tab\there\nnew line \\ back\\n slash = é");
    store_->setStringForKey("key with\ttab and\nnewline", "v");
    store_->setStringForKey("empty", "");
    ASSERT_TRUE(store_->flush());
    // Without this the getters below would answer from memory and prove nothing about the file.
    store_->reload();

    EXPECT_TRUE(store_->getBoolForKey("isAdColonyAdAvailable"));
    // The default is the opposite of the stored value, so a lost key would show.
    EXPECT_FALSE(store_->getBoolForKey("off", true));
    EXPECT_EQ(store_->getIntegerForKey("MyMultiLanguageID"), -42);
    EXPECT_EQ(store_->getIntegerForKey("big"), 2147483647);
    EXPECT_EQ(store_->getStringForKey("odd"), "tab\there\nnew line \\ back\\n slash = é");
    EXPECT_EQ(store_->getStringForKey("key with\ttab and\nnewline"), "v");
    // A stored empty string is a value and wins over the default.
    EXPECT_EQ(store_->getStringForKey("empty", "x"), "");
    // Absent keys and keys of another kind give the default.
    EXPECT_TRUE(store_->getBoolForKey("absent", true));
    EXPECT_EQ(store_->getIntegerForKey("absent", 5), 5);
    EXPECT_EQ(store_->getIntegerForKey("isAdColonyAdAvailable", 3), 3);
    EXPECT_EQ(store_->getStringForKey("MyMultiLanguageID", "d"), "d");
    EXPECT_FALSE(std::filesystem::exists(store_->filePath() + ".tmp"));
}

TEST_F(SettingsTest, UnflushedValuesAreNotOnDisk) {
    store_->setIntegerForKey("a", 1);
    store_->reload();
    EXPECT_EQ(store_->getIntegerForKey("a", 0), 0);
    // Setting a value does not create the file; only a flush does.
    EXPECT_FALSE(std::filesystem::exists(store_->filePath()));
}

TEST_F(SettingsTest, DamagedFileReadsAsDefaultsAndIsKeptUntilARealFlush) {
    // The text has a header line, one line per entry with a kind letter, key, tab and value, and a
    // trailer that gives the number of entries.
    const std::string good = goodFile();
    struct Case {
        const char* what;
        std::string content;
    };
    // The cuts are measured from the good file: the first newline plus 1 keeps just the header,
    // and plus 8 keeps seven characters of the first entry. The trailer is what reveals a file cut
    // between two entries, and its count of 9 does not match the three entries present.
    // 99999999999 is beyond the int limit of 2147483647.
    std::vector<Case> cases{
        {"empty", ""},
        {"garbage", "\x01\x02\xff binary junk\n\n"},
        {"header only", good.substr(0, good.find('\n') + 1)},
        {"cut inside an entry", good.substr(0, good.find('\n') + 8)},
        {"cut before the trailer", good.substr(0, good.rfind("# end"))},
        {"cut inside the trailer", good.substr(0, good.size() - 2)},
        {"entry count off", good.substr(0, good.rfind("# end")) + "# end 9\n"},
        {"bad integer", "# tumbleroo settings 1\ni MyMultiLanguageID\tseven\n# end 1\n"},
        {"integer too large", "# tumbleroo settings 1\ni MyMultiLanguageID\t99999999999\n# end 1\n"},
        {"unknown kind", "# tumbleroo settings 1\nx k\tv\n# end 1\n"},
        {"bad escape", "# tumbleroo settings 1\ns k\tv\\q\n# end 1\n"},
        {"text after the trailer", good + "s k\tv\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(store_->filePath(), c.content);
        engine::LogCapture log;
        store_->reload();
        EXPECT_EQ(log.count("damaged"), 1);
        // Together with the count above, this shows that the damage is reported once and nothing
        // else is logged.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_FALSE(store_->getBoolForKey("IsLocalAppLanguage"));
        // The good file holds 7, so -1 shows that a damaged file is dropped as a whole, even where
        // its entries are intact.
        EXPECT_EQ(store_->getIntegerForKey("MyMultiLanguageID", -1), -1);
        // Nothing set: a flush leaves the damaged file as it was.
        EXPECT_TRUE(store_->flush());
        // The flush reported success without writing, and the bytes are compared to prove it.
        EXPECT_EQ(readAll(store_->filePath()), c.content);
        // A real value: the next flush writes a good file.
        store_->setIntegerForKey("MyMultiLanguageID", 3);
        ASSERT_TRUE(store_->flush());
        store_->reload();
        EXPECT_EQ(store_->getIntegerForKey("MyMultiLanguageID"), 3);
    }
}

TEST_F(SettingsTest, MissingFileReadsAsDefaultsWithOneLogLine) {
    engine::LogCapture log;
    store_->setDirectory(dir_ + "/not-made-yet");
    // Setting the directory is enough to load from it, since no getter has been called yet.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(store_->getBoolForKey("IsLocalAppLanguage"));
    store_->setBoolForKey("IsLocalAppLanguage", true);
    ASSERT_TRUE(store_->flush());  // makes the folder
    store_->reload();
    EXPECT_TRUE(store_->getBoolForKey("IsLocalAppLanguage"));
}

TEST_F(SettingsTest, WritesFromASecondThreadAreNotLost) {
    constexpr int kEach = 500;
    std::thread host([this] {
        for (int i = 0; i < kEach; ++i) {
            store_->setIntegerForKey("host" + std::to_string(i), i);
            // The last round is 499, an odd number, so the final value is false.
            store_->setBoolForKey("isAdColonyAdAvailable", i % 2 == 0);
            // The two threads flush at different rhythms, every 50 and every 70 rounds, so their
            // flushes can meet each other's writes at varying points.
            if (i % 50 == 0) store_->flush();
        }
    });
    for (int i = 0; i < kEach; ++i) {
        // Each thread has its own key prefix, so every value expected at the end has a single
        // writer.
        store_->setIntegerForKey("game" + std::to_string(i), -i);
        (void)store_->getIntegerForKey("host" + std::to_string(i));
        if (i % 70 == 0) store_->flush();
    }
    // Both threads must be finished before the last flush, or late values could miss the file.
    host.join();
    ASSERT_TRUE(store_->flush());
    store_->reload();
    for (int i = 0; i < kEach; ++i) {
        // The defaults -1 here and 1 below lie outside the ranges written, 0 to 499 and -499 to 0,
        // so a missing key cannot pass as a stored value.
        ASSERT_EQ(store_->getIntegerForKey("host" + std::to_string(i), -1), i);
        ASSERT_EQ(store_->getIntegerForKey("game" + std::to_string(i), 1), -i);
    }
    EXPECT_FALSE(store_->getBoolForKey("isAdColonyAdAvailable", true));
}

TEST_F(SettingsTest, TwoProcessesWritingAtOnceAlwaysLeaveAReadableFile) {
    store_->setStringForKey("writer", "none");
    // Puts a complete file in place before the fork, so even the first read finds a writer name.
    ASSERT_TRUE(store_->flush());
    constexpr int kFlushes = 200;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        // Each child gets its own copy of the store's memory, so the two meet only in the folder.
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            // A second copy of the game writing the same folder; files of changing length.
            bool ok = true;
            for (int i = 0; i < kFlushes; ++i) {
                store_->setStringForKey("writer", w == 0 ? "first" : "second");
                // The length climbs by 7 and wraps at 300: round 42 writes 294 characters and
                // round 43 writes 1. A shorter file written over a longer one would show left-over
                // text.
                store_->setStringForKey("padding", std::string(size_t(i * 7 % 300), char('a' + w)));
                store_->setIntegerForKey("round", i);
                // The flush stands first so that it still runs after an earlier failure.
                ok = store_->flush() && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    // Read the file over and over while both write it.
    engine::LogCapture log;
    int reads = 0, unreadable = 0, running = 2;
    while (running > 0) {
        store_->reload();
        // Adds 1 when the name is empty, as it is when the file could not be read.
        unreadable += store_->getStringForKey("writer").empty();
        ++reads;
        // Counted anew in each pass from the process ids that are still set.
        running = 0;
        for (pid_t& pid : writers) {
            int status = 0;
            // With WNOHANG the call returns 0 while the child runs, so reading goes on. A finished
            // child's id is set to 0 so that it is not waited for again.
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed to flush";
                pid = 0;
            }
            running += pid > 0;
        }
    }
    EXPECT_EQ(unreadable, 0) << "in " << reads << " reads";
    EXPECT_EQ(log.count("damaged"), 0);
    store_->reload();
    // Both writers end on round 199, so the result is the same whichever of them wrote last.
    EXPECT_EQ(store_->getIntegerForKey("round", -1), kFlushes - 1);
    // Only the settings file is left in the folder.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"settings.txt"});
}

TEST_F(SettingsTest, AFlushRemovesTheTemporariesOfWritersThatDied) {
    pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) ::_exit(0);
    // Waiting for the child frees its process id, which then stands for a writer that no longer
    // runs.
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    // The helper that writes the files below cannot make the folder itself.
    std::filesystem::create_directories(dir_);
    const std::string deadWriter = "settings.txt." + std::to_string(dead) + ".a1b2c3";
    // Carries this process's own id, yet no flush is under way, so it can only be a left-over.
    const std::string earlierFlushOfOurs = "settings.txt." + std::to_string(::getpid()) + ".d4e5f6";
    const std::string liveWriter = "settings.txt.1.g7h8i9";  // process 1 always runs
    for (const std::string& name : {deadWriter, earlierFlushOfOurs, liveWriter, std::string("notes.txt")})
        writeAll(dir_ + "/" + name, "# tumbleroo settings 1\n");
    store_->setBoolForKey("IsLocalAppLanguage", true);
    ASSERT_TRUE(store_->flush());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        left.push_back(entry.path().filename());
    // Directory iteration has no fixed order.
    std::sort(left.begin(), left.end());
    // The files of the dead process and of our own earlier flush are gone. The one whose process
    // still runs stays, as it may be in use, and so does the unrelated file.
    EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "settings.txt", liveWriter}));
}

TEST(MessageBoxTest, GoesToTheHostHandlerOrTheLog) {
    {
        // No handler is set yet in this block, so the message ends up in the log.
        engine::LogCapture log;
        engine::messageBox("AdColony ad Available", "AdColony ad Available");
        EXPECT_TRUE(log.contains("AdColony ad Available: AdColony ad Available"));
    }
    std::vector<std::pair<std::string, std::string>> shown;
    engine::setMessageBoxHandler(
        [&](const std::string& text, const std::string& title) { shown.emplace_back(text, title); });
    engine::LogCapture log;
    std::thread host([] { engine::messageBox("text", "title"); });
    // The handler runs on the calling thread and fills the list without a lock, so the thread has
    // to end before the list is read.
    host.join();
    // The handler refers to a local list and would outlive it if it stayed set.
    engine::setMessageBoxHandler({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::make_pair(std::string("text"), std::string("title")));
    // A message that the handler took is not logged as well.
    EXPECT_FALSE(log.contains("text"));
}
