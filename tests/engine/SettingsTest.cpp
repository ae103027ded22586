// The settings store: values survive a reload, damaged files read as defaults and are only
// replaced by a real flush, and writes from a second thread are not lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/Settings.h"
#include "support/TestSupport.h"

using engine::UserDefault;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeAll(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::testScratchDir("settings");
        store_ = UserDefault::getInstance();
        store_->setDirectory(dir_);
    }
    void TearDown() override {
        store_->setDirectory({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A good file holding a few values, as the store writes it.
    std::string goodFile() {
        store_->setBoolForKey("IsLocalAppLanguage", true);
        store_->setIntegerForKey("MyMultiLanguageID", 7);
        store_->setStringForKey("name", "Roo");
        EXPECT_TRUE(store_->flush());
        return readAll(store_->filePath());
    }

    std::string dir_;
    UserDefault* store_ = nullptr;
};

}  // namespace

TEST_F(SettingsTest, ValuesSurviveAReload) {
    store_->setBoolForKey("isAdColonyAdAvailable", true);
    store_->setBoolForKey("off", false);
    store_->setIntegerForKey("MyMultiLanguageID", -42);
    store_->setIntegerForKey("big", 2147483647);
    store_->setStringForKey("odd", "tab\there\nnew line \\ back\\n slash = é");
    store_->setStringForKey("key with\ttab and\nnewline", "v");
    store_->setStringForKey("empty", "");
    ASSERT_TRUE(store_->flush());
    store_->reload();

    EXPECT_TRUE(store_->getBoolForKey("isAdColonyAdAvailable"));
    EXPECT_FALSE(store_->getBoolForKey("off", true));
    EXPECT_EQ(store_->getIntegerForKey("MyMultiLanguageID"), -42);
    EXPECT_EQ(store_->getIntegerForKey("big"), 2147483647);
    EXPECT_EQ(store_->getStringForKey("odd"), "tab\there\nnew line \\ back\\n slash = é");
    EXPECT_EQ(store_->getStringForKey("key with\ttab and\nnewline"), "v");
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
    EXPECT_FALSE(std::filesystem::exists(store_->filePath()));
}

TEST_F(SettingsTest, DamagedFileReadsAsDefaultsAndIsKeptUntilARealFlush) {
    const std::string good = goodFile();
    struct Case {
        const char* what;
        std::string content;
    };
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
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_FALSE(store_->getBoolForKey("IsLocalAppLanguage"));
        EXPECT_EQ(store_->getIntegerForKey("MyMultiLanguageID", -1), -1);
        // Nothing set: a flush leaves the damaged file as it was.
        EXPECT_TRUE(store_->flush());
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
            store_->setBoolForKey("isAdColonyAdAvailable", i % 2 == 0);
            if (i % 50 == 0) store_->flush();
        }
    });
    for (int i = 0; i < kEach; ++i) {
        store_->setIntegerForKey("game" + std::to_string(i), -i);
        (void)store_->getIntegerForKey("host" + std::to_string(i));
        if (i % 70 == 0) store_->flush();
    }
    host.join();
    ASSERT_TRUE(store_->flush());
    store_->reload();
    for (int i = 0; i < kEach; ++i) {
        ASSERT_EQ(store_->getIntegerForKey("host" + std::to_string(i), -1), i);
        ASSERT_EQ(store_->getIntegerForKey("game" + std::to_string(i), 1), -i);
    }
    EXPECT_FALSE(store_->getBoolForKey("isAdColonyAdAvailable", true));
}

TEST(MessageBoxTest, GoesToTheHostHandlerOrTheLog) {
    {
        engine::LogCapture log;
        engine::messageBox("AdColony ad Available", "AdColony ad Available");
        EXPECT_TRUE(log.contains("AdColony ad Available: AdColony ad Available"));
    }
    std::vector<std::pair<std::string, std::string>> shown;
    engine::setMessageBoxHandler(
        [&](const std::string& text, const std::string& title) { shown.emplace_back(text, title); });
    engine::LogCapture log;
    std::thread host([] { engine::messageBox("text", "title"); });
    host.join();
    engine::setMessageBoxHandler({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::make_pair(std::string("text"), std::string("title")));
    EXPECT_FALSE(log.contains("text"));
}
