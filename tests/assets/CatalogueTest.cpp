// The generated pack: complete for the names the game asks for, byte-for-byte repeatable, incremental,
// and its tracing pictures agree with the checkpoint tables.
#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/P1_number_paths.h"

// Handed to the child process, so a PATH changed with setenv reaches the generator.
extern char** environ;

namespace fs = std::filesystem;
namespace paths = P1_number_paths;

namespace {

// A status of -1 means the generator did not start or did not exit normally, for example because a
// signal ended it.
struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs the generator with `args`, capturing its standard output.
ToolRun assetgen(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {ASSETGEN_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    // These pointers lead into argv's strings, so argv must not change from here until the process
    // is spawned. The null pointer added below ends the list, as the spawn call requires.
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end, and the read end, which only the
    // parent uses, is closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ) != 0) return run;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its own write end: while any copy is open, the read loop below gets no
    // end of file and would hang.
    close(fds[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) run.out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waiting comes after the output has been drained. In the other order, a child with more
    // output than the pipe holds would block on writing while the parent blocked on waiting.
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Blank lines and lines starting with '#' are dropped, so both the generator's list and the
// expected-files list may carry comments.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') out.push_back(line);
    }
    return out;
}

// Binary mode keeps the bytes as they are for comparison. A file that cannot be opened reads as
// empty.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A scratch directory path, unique by tag and process id so that test processes running side by
// side do not collide. The constructor only clears leftovers and does not create the directory;
// the destructor removes it with its contents.
class TempDir {
public:
    explicit TempDir(const std::string& tag)
        : path_(fs::temp_directory_path() / ("assetgen-test-" + tag + "-" + std::to_string(getpid()))) {
        fs::remove_all(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A small subset covering every kind of recipe: picture, digit, skeleton, particle, fonts, voice, effect.
const std::string kSubset =
    "Level1.png,p1_img_dot_0.png,p1_img_dot_1.png,p1_img_dot_2.png,p1_img_dot_3.png,p1_img_dot_4.png,"
    "p1_img_dot_5.png,p1_img_dot_6.png,p1_img_dot_7.png,p1_img_dot_8.png,p1_img_dot_9.png,p1_yellow_button."
    "png,"
    "bear_main.json,no_done.plist,Bg_Snow.plist,fontwhite.fnt,BEBAS_0.ttf,p1_7.mp3,Sparkle.mp3";

// Returns bare names, so packs in different directories can be compared, and sorts them because
// directory iteration has no fixed order. Names starting with a dot are left out.
std::vector<fs::path> packFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.is_regular_file() && e.path().filename().string()[0] != '.') out.push_back(e.path().filename());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The subset generated once for the tests that only read it.
const fs::path& subsetPack() {
    static TempDir dir("subset");
    static bool made = false;
    if (!made) {
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
        // made is set even after a failure, so generation is tried once per process and the tests
        // that follow work with whatever was written.
        EXPECT_EQ(assetgen({"--out", dir.path().string(), "--only", kSubset}).status, 0);
        made = true;
    }
    return dir.path();
}

}  // namespace

TEST(Catalogue, ListsEveryFileTheGameAsksFor) {
    ToolRun list = assetgen({"--list"});
    ASSERT_EQ(list.status, 0);
    std::vector<std::string> names = lines(list.out);
    std::set<std::string> catalogue(names.begin(), names.end());
    // The set drops repeats, so a size below the list's length means a name was listed twice.
    EXPECT_EQ(catalogue.size(), names.size()) << "a file name is listed twice";
    // Checked in one direction only: the generator may list more than the expected files.
    for (const std::string& expected : lines(readFile(EXPECTED_FILES))) {
        EXPECT_TRUE(catalogue.count(expected)) << expected << " is not made by the generator";
    }
}

TEST(Catalogue, FilesNamedInsideThePackAreMadeToo) {
    const fs::path& pack = subsetPack();
    // particle textures and atlas pages are looked up by the names written in these files
    std::string plist = readFile(pack / "no_done.plist");
    auto key = plist.find("<key>textureFileName</key>");
    ASSERT_NE(key, std::string::npos);
    // The search starts at the key, so it finds that key's value and not an earlier string; 8 is
    // the length of "<string>".
    auto start = plist.find("<string>", key) + 8;
    EXPECT_TRUE(fs::exists(pack / plist.substr(start, plist.find("</string>", start) - start)));
    std::istringstream atlas(readFile(pack / "bear_main.atlas"));
    std::string blank, page;
    // The atlas file is expected to open with an empty line, with the page's file name on the
    // second.
    std::getline(atlas, blank);
    std::getline(atlas, page);
    EXPECT_TRUE(blank.empty());
    EXPECT_TRUE(fs::exists(pack / page)) << page;
    std::string fnt = readFile(pack / "fontwhite.fnt");
    EXPECT_NE(fnt.find("page id=0 file=\"fontwhite.png\""), std::string::npos);
    EXPECT_TRUE(fs::exists(pack / "fontwhite.png"));
}

TEST(Catalogue, TwoRunsGiveTheSameBytes) {
    TempDir other("again");
    ASSERT_EQ(assetgen({"--out", other.path().string(), "--only", kSubset}).status, 0);
    const fs::path& pack = subsetPack();
    std::vector<fs::path> a = packFiles(pack), b = packFiles(other.path());
    // The names must match before the contents are compared, as the loop walks only the first
    // list.
    ASSERT_EQ(a, b);
    // Without a minimum, two empty packs would pass as identical.
    EXPECT_GE(a.size(), 13u);
    for (const fs::path& name : a) {
        // Compared inside EXPECT_TRUE so that a mismatch prints the file name and not the binary
        // contents of both files.
        EXPECT_TRUE(readFile(pack / name) == readFile(other.path() / name))
            << name << " differs between runs";
    }
}

TEST(Catalogue, UnchangedRerunRebuildsOnlyWhatIsMissing) {
    TempDir dir("rerun");
    const std::string only = "Level2.png,Level3.png,p1_3.mp3";
    ASSERT_EQ(assetgen({"--out", dir.path().string(), "--only", only}).status, 0);
    auto stamp = [&](const char* name) { return fs::last_write_time(dir.path() / name); };
    // The write times are taken before the second run. If they are equal afterwards, the files
    // were not rewritten, which comparing bytes could not show, since a rebuild gives the same
    // bytes.
    auto level2 = stamp("Level2.png"), voice = stamp("p1_3.mp3");
    // One file is removed so that the second run has something to make; a run that did nothing at
    // all would otherwise pass.
    fs::remove(dir.path() / "Level3.png");
    ASSERT_EQ(assetgen({"--out", dir.path().string(), "--only", only}).status, 0);
    EXPECT_TRUE(fs::exists(dir.path() / "Level3.png"));
    EXPECT_EQ(stamp("Level2.png"), level2);
    EXPECT_EQ(stamp("p1_3.mp3"), voice);
}

// A new festival or voice package (seen through dpkg-query, here a stand-in first on PATH) remakes the
// voices and leaves pictures and effects alone.
TEST(Catalogue, VoiceUpgradeRebuildsOnlyTheVoices) {
    TempDir dir("upgrade");
    const fs::path pack = dir.path() / "pack", bin = dir.path() / "bin";
    const std::string only = "Level2.png,Sparkle.mp3,p1_3.mp3";
    ASSERT_EQ(assetgen({"--out", pack.string(), "--only", only}).status, 0);
    auto stamp = [&](const char* name) { return fs::last_write_time(pack / name); };
    auto picture = stamp("Level2.png"), effect = stamp("Sparkle.mp3"), voice = stamp("p1_3.mp3");

    fs::create_directories(bin);
    {
        std::ofstream fake(bin / "dpkg-query");
        // The script ignores its arguments and gives the same made-up versions to any query.
        fake << "#!/bin/sh\nprintf 'festival=9:9.9 festvox-us-slt-hts=9.9 '\n";
    }
    // A newly written file is not executable, and the PATH search would pass over it.
    fs::permissions(bin / "dpkg-query", fs::perms::owner_all);
    const char* inherited = getenv("PATH");
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    const std::string path = inherited ? inherited : "/usr/bin:/bin";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    ToolRun upgraded = assetgen({"--out", pack.string(), "--only", only});
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(upgraded.status, 0);
    EXPECT_NE(stamp("p1_3.mp3"), voice);
    EXPECT_EQ(stamp("Level2.png"), picture);
    EXPECT_EQ(stamp("Sparkle.mp3"), effect);
}

namespace {

// Owns a cairo surface loaded from a PNG. On failure cairo returns an error surface and not null,
// so the destructor works either way, but ok() must be checked before the pixels are read.
struct Picture {
    cairo_surface_t* surface;
    explicit Picture(const fs::path& file) : surface(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Picture() { cairo_surface_destroy(surface); }
    bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // premultiplied ARGB of pixel (x, y), y down
    uint32_t at(int x, int y) const {
        // The stride is in bytes and may be more than 4 times the width, so the row is found by
        // bytes first and then indexed as 32-bit pixels.
        auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
    // Dark means nearly opaque with a colour average below 90: an opaque (80, 80, 80) sums to 240,
    // under 270, and counts, while (100, 100, 100) sums to 300 and does not. A point outside the
    // picture is not dark, so callers may probe past the edge.
    bool darkAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width() || y >= height()) return false;
        uint32_t p = at(x, y);
        unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        return a > 200 && r + g + b < 3 * 90;
    }
};

}  // namespace

TEST(DottedDigits, EveryCheckpointOfEveryDigitLiesOnTheDots) {
    const fs::path& pack = subsetPack();
    Picture guide(pack / "p1_yellow_button.png");
    ASSERT_TRUE(guide.ok());
    // the tolerance zone of a checkpoint: the guide picture at scale 2, centred on it
    const int half = guide.width();
    for (int digit = 0; digit < paths::kDigitCount; ++digit) {
        Picture pic(pack / ("p1_img_dot_" + std::to_string(digit) + ".png"));
        ASSERT_TRUE(pic.ok());
        ASSERT_EQ(pic.width(), paths::kDottedDigitWidth);
        ASSERT_EQ(pic.height(), paths::kDottedDigitHeight);
        // the sprite is centred on kDottedDigitCentre at scale 1, so design (x, y) is pixel (x - 0, 768 - y)
        const double left = paths::kDottedDigitCentre.x - paths::kDottedDigitWidth / 2.0;
        const double top = paths::kDottedDigitCentre.y + paths::kDottedDigitHeight / 2.0;
        const paths::Point* pts = paths::checkpoints(digit);
        for (int i = 0; i < paths::checkpointCount(digit); ++i) {
            int x = static_cast<int>(std::lround(pts[i].x - left)),
                y = static_cast<int>(std::lround(top - pts[i].y));
            EXPECT_TRUE(x - half >= 0 && y - half >= 0 && x + half < pic.width() && y + half < pic.height())
                << "digit " << digit << " checkpoint " << i << ": its zone leaves the picture";
            // the dot under the checkpoint, and a little around it: a finger in the middle of the
            // zone is on ink
            int inked = 0;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) inked += pic.darkAt(x + dx, y + dy);
            // 49 is the whole 7 by 7 square, so one light pixel is enough to fail.
            EXPECT_EQ(inked, 49) << "digit " << digit << " checkpoint " << i << " is not on a dot";
        }
        // Guards against a picture that is dark all over, which would pass the ink checks above.
        EXPECT_FALSE(pic.darkAt(60, 60)) << "digit " << digit << " has ink far from its path";
        EXPECT_FALSE(pic.darkAt(512, 384) && digit == 0) << "the hole of 0 is inked";
    }
}

TEST(DottedDigits, NeighbouringCheckpointZonesOverlapWithinAStroke) {
    // A marker is the guide picture at scale 2; the finger must be able to move from one zone into the
    // next without leaving the current one, except across the deliberate stroke breaks of 1 and 4.
    Picture guide(subsetPack() / "p1_yellow_button.png");
    ASSERT_TRUE(guide.ok());
    // The zone's full width. A step shorter than half of it puts the next centre inside the
    // current zone: a guide 50 pixels wide gives a zone of 100, and steps must stay below 50 on
    // each axis.
    const double zone = 2.0 * guide.width();
    for (int digit = 0; digit < paths::kDigitCount; ++digit) {
        const paths::Point* pts = paths::checkpoints(digit);
        for (int i = 0; i + 1 < paths::checkpointCount(digit); ++i) {
            // i is the last checkpoint of the first stroke here, so the pair (i, i + 1) spans the
            // gap where the finger is lifted.
            if ((digit == 4 && i == paths::kDigit4FirstStrokeEnd) ||
                (digit == 1 && i == paths::kDigit1FirstStrokeEnd))
                continue;
            EXPECT_LT(std::abs(pts[i + 1].x - pts[i].x), zone / 2)
                << "digit " << digit << " checkpoint " << i;
            EXPECT_LT(std::abs(pts[i + 1].y - pts[i].y), zone / 2)
                << "digit " << digit << " checkpoint " << i;
        }
    }
}

TEST(NumberPaths, CountsEndsAndSpacing) {
    struct Case {
        int digit, count;
        paths::Point first, last;
    };
    const Case cases[] = {
        {0, 47, {465, 622}, {462, 626}},         {1, 53, {391, 542}, {599, 135}},
        {2, 53, {386, 523}, {627, 135}},         {3, 71, {383, 540}, {370, 259}},
        {4, 58, {347, 600}, {583, 147}},         {5, 64, {607, 634}, {369, 210}},
        {6, 60, {660, 583}, {424.13f, 368.92f}}, {7, 54, {373, 629}, {454, 147}},
        {8, 72, {504, 650}, {538.91f, 651.43f}}, {9, 52, {642.84f, 546.61f}, {581.88f, 174.29f}},
    };
    for (const Case& c : cases) {
        // Stops the test on a wrong count, because the checks below index the last point with
        // c.count.
        ASSERT_EQ(paths::checkpointCount(c.digit), c.count) << c.digit;
        const paths::Point* pts = paths::checkpoints(c.digit);
        EXPECT_FLOAT_EQ(pts[0].x, c.first.x) << c.digit;
        EXPECT_FLOAT_EQ(pts[0].y, c.first.y) << c.digit;
        EXPECT_FLOAT_EQ(pts[c.count - 1].x, c.last.x) << c.digit;
        EXPECT_FLOAT_EQ(pts[c.count - 1].y, c.last.y) << c.digit;
        if (c.digit == 0 || c.digit == 1 || c.digit == 4) continue;  // given in full
        double total = 0;
        for (int i = 0; i + 1 < c.count; ++i) {
            // Straight-line distance between neighbours. Single gaps may range from 10 to 35, but
            // their mean must lie between 15 and 30, so a path made up mostly of extreme gaps
            // fails.
            double d = std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y);
            EXPECT_GE(d, 10.0) << "digit " << c.digit << " checkpoint " << i;
            EXPECT_LE(d, 35.0) << "digit " << c.digit << " checkpoint " << i;
            total += d;
        }
        // There is one gap fewer than there are points: 53 checkpoints give 52 gaps.
        double mean = total / (c.count - 1);
        EXPECT_GE(mean, 15.0) << c.digit;
        EXPECT_LE(mean, 30.0) << c.digit;
    }
    // Digits outside 0 to 9 are answered with null and a count of 0, so a loop over the count does
    // nothing.
    EXPECT_EQ(paths::checkpoints(10), nullptr);
    EXPECT_EQ(paths::checkpointCount(-1), 0);
    // the two-stroke points the tracing rule jumps to
    EXPECT_FLOAT_EQ(paths::checkpoints(4)[paths::kDigit4SecondStrokeGuide].y, 638.0f);
    EXPECT_FLOAT_EQ(paths::checkpoints(1)[paths::kDigit1SecondStrokeGuide].x, 390.0f);
}

TEST(NumberPaths, ArrowTableIsGroupedByDigit) {
    int perDigit[paths::kDigitCount] = {};
    int previous = 0;
    for (const paths::Arrow& a : paths::arrows) {
        // Digits may repeat but not go down, which keeps each digit's arrows together. As previous
        // starts at 0, a negative digit fails as well; with the upper check below, this keeps the
        // perDigit index in range.
        ASSERT_GE(a.digit, previous);
        ASSERT_LT(a.digit, paths::kDigitCount);
        previous = a.digit;
        ++perDigit[a.digit];
        std::string image = a.image;
        EXPECT_TRUE(image == "p1_arrow.png" || image == "p1_arrow (2).png") << image;
    }
    // Arrows per digit from 0 to 9, 32 in all; adding or removing an arrow in the table means
    // changing this row too.
    const int expected[paths::kDigitCount] = {2, 3, 3, 2, 3, 4, 4, 2, 6, 3};
    for (int d = 0; d < paths::kDigitCount; ++d) EXPECT_EQ(perDigit[d], expected[d]) << d;
}
