// Every file name the game's sources spell out is made by the generator: the string literals of
// Classes/ ending in a pack extension, the names composed as "prefix" + std::to_string(x) + ".ext"
// (expanded over the values x takes), printf patterns with %d, and names built from a variable
// plus an extension literal (expanded over the literal arguments of the calls, in any source, of
// the function doing it).
// One font name is excused: "font.fnt", which TrueType labels ask for and the engine replaces by
// its default font (kFontFallbacks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/ArrangeBlocks_blocks.h"
#include "Classes/P1_number_paths.h"
#include "Classes/P7_food_view_tables.h"
#include "Classes/Phase6_PaintView_pictures.h"

namespace fs = std::filesystem;

namespace {

const char* const kExtensions[] = {".png", ".mp3", ".plist", ".json", ".atlas", ".fnt", ".ttf"};
// Font names of TrueType labels that are no TrueType file: the engine draws them with its default font.
const char* const kFontFallbacks[] = {"font.fnt"};

struct Literal {
    std::string text;
    std::size_t offset;  // of the opening quote, in the comment-free code
};

struct Source {
    std::string file;
    std::string code;  // comments blanked out, literals kept
    std::vector<Literal> literals;
};

// Blanks comments (so names quoted in them do not count) and collects the string literals.
Source lex(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    Source out;
    out.file = path.filename().string();
    out.code = text;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n') out.code[i++] = ' ';
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = std::min(text.find("*/", i + 2), text.size() - 2) + 2;
            for (; i < end; ++i)
                if (out.code[i] != '\n') out.code[i] = ' ';
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i];
            const std::size_t start = i++;
            std::string value;
            for (; i < text.size() && text[i] != quote; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                value += text[i];
            }
            ++i;
            if (quote == '"') out.literals.push_back({value, start});
        } else {
            ++i;
        }
    }
    return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool hasPackExtension(const std::string& s) {
    for (const char* ext : kExtensions)
        if (endsWith(s, ext)) return true;
    return false;
}

// The values a composed index takes, by the expression the game converts.
std::vector<int> rangeOf(const std::string& expression, const std::string& classesDir) {
    std::vector<int> values;
    auto span = [&](int from, int to) {
        for (int v = from; v <= to; ++v) values.push_back(v);
    };
    if (expression == "digit_") {
        span(0, P1_number_paths::kDigitCount - 1);  // the tracing's current digit
    } else if (expression == "pencil") {
        span(1, Phase6_PaintView_pictures::kPencilCount);  // the paint-by-number pencils
    } else if (expression == "n") {
        // The level screen's pages, kFirstActivity to kLastActivity of the activity table.
        std::ifstream in(fs::path(classesDir) / "ActivityTable.h");
        std::ostringstream s;
        s << in.rdbuf();
        std::smatch first, last;
        const std::string table = s.str();
        if (std::regex_search(table, first, std::regex(R"(kFirstActivity\s*=\s*(\d+))")) &&
            std::regex_search(table, last, std::regex(R"(kLastActivity\s*=\s*(\d+))")))
            span(std::stoi(first[1]), std::stoi(last[1]));
    } else if (expression == "food") {
        span(1, P7_food_tables::kFoods);  // the food activity's foods
    } else if (expression == "blockNo") {
        span(1, ArrangeBlocks_blocks::kBlocks);  // the number blocks' pictures
    } else if (expression == "blockNumber") {
        span(1, ArrangeBlocks_blocks::kBlocks * ArrangeBlocks_blocks::kSteps);  // the numbers they carry
    } else if (expression == "peekFrame") {
        span(1, ArrangeBlocks_blocks::kPeekFrames);  // the animals' peeking pictures
    } else if (expression == "LanguageID") {
        // The default language (read from its definition) and whatever id the settings stored; the
        // stored id has no fixed range, so at least 0 to 9 are required next to the default.
        std::ifstream in(fs::path(classesDir) / "AppGlobals.cpp");
        std::ostringstream s;
        s << in.rdbuf();
        std::smatch m;
        const std::string globals = s.str();
        if (std::regex_search(globals, m, std::regex(R"(int\s+LanguageID\s*=\s*(\d+))")))
            values.push_back(std::stoi(m[1]));
        span(0, 9);
    } else {
        span(0, 9);  // a range this test cannot tell: at least 0 to 9
    }
    return values;
}

// The values a printf pattern is filled with: a paint-by-number picture's part files take its part
// numbers; any other pattern what rangeOf cannot tell.
std::vector<int> printfRange(const std::string& pattern, const std::string& classesDir) {
    namespace pics = Phase6_PaintView_pictures;
    for (int n = 1; n <= pics::kPictureCount; ++n) {
        if (pattern != pics::picture(n)->partFile) continue;
        std::vector<int> parts;
        for (int i = 1; i <= pics::picture(n)->partCount; ++i) parts.push_back(i);
        return parts;
    }
    return rangeOf("", classesDir);
}

std::string expand(const std::string& pattern, int value) {
    std::string out = pattern;
    const std::size_t at = out.find("%d");
    if (at != std::string::npos) out.replace(at, 2, std::to_string(value));
    return out;
}

// The function a position lies in: the nearest line before it that starts a definition at column 0.
std::string enclosingFunction(const std::string& code, std::size_t offset) {
    std::size_t lineStart = code.rfind('\n', offset);
    while (lineStart != std::string::npos && lineStart > 0) {
        const std::size_t prev = code.rfind('\n', lineStart - 1);
        const std::size_t begin = prev == std::string::npos ? 0 : prev + 1;
        const std::string line = code.substr(begin, lineStart - begin);
        std::smatch m;
        if (!line.empty() && !std::isspace(static_cast<unsigned char>(line[0])) &&
            std::regex_search(line, m, std::regex(R"((\w+)\([^;]*\)\s*(const\s*)?\{\s*$)")))
            return m[1];
        if (prev == std::string::npos) break;
        lineStart = prev;
    }
    return {};
}

struct Wanted {
    std::string name;
    std::string where;  // file and the literal it came from
};

// Every name the sources ask for.
std::vector<Wanted> namesAskedFor(const std::string& classesDir, std::vector<std::string>* unresolved) {
    std::vector<Wanted> out;
    std::vector<Source> sources;
    for (const auto& entry : fs::directory_iterator(classesDir)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".cpp" || ext == ".h") sources.push_back(lex(entry.path()));
    }
    for (const Source& src : sources) {
        for (const Literal& lit : src.literals) {
            if (!hasPackExtension(lit.text)) continue;
            const std::string where = src.file + ": \"" + lit.text + "\"";
            const std::string before = src.code.substr(0, lit.offset);
            std::smatch m;
            if (lit.text.front() != '.') {
                if (lit.text.find("%d") == std::string::npos) {
                    out.push_back({lit.text, where});
                } else {
                    for (int v : printfRange(lit.text, classesDir))
                        out.push_back({expand(lit.text, v), where});
                }
            } else if (std::regex_search(
                           before, m,
                           std::regex(R"x("([^"]*)"\s*\+\s*std::to_string\(\s*([^()]*?)\s*\)\s*\+\s*$)x"))) {
                // "prefix" + std::to_string(expression) + ".ext"
                const std::string pattern = std::string(m[1]) + "%d" + lit.text;
                for (int v : rangeOf(m[2], classesDir))
                    out.push_back({expand(pattern, v), where + " (" + pattern + ")"});
            } else if (std::regex_search(before, m, std::regex(R"((\w+)\s*\+\s*$)"))) {
                // variable + ".ext" inside f(...): the names are the literal first arguments of the
                // calls of f, in whichever source they are (a shared helper is called elsewhere).
                const std::string function = enclosingFunction(src.code, lit.offset);
                const std::regex call("\\b" + function + R"x(\(\s*"([^"]+)")x");
                int calls = 0;
                for (const Source& caller : sources)
                    for (std::sregex_iterator it(caller.code.begin(), caller.code.end(), call), end;
                         it != end; ++it, ++calls)
                        out.push_back({(*it)[1].str() + lit.text, where + " (in " + function + ")"});
                if (function.empty() || calls == 0) unresolved->push_back(where);
            } else {
                unresolved->push_back(where);
            }
        }
    }
    return out;
}

std::set<std::string> catalogue() {
    std::set<std::string> names;
    FILE* pipe = popen((std::string("'") + ASSETGEN_EXE + "' --list").c_str(), "r");
    if (!pipe) return names;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string name(line);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        if (!name.empty() && name[0] != '#') names.insert(name);
    }
    pclose(pipe);
    return names;
}

}  // namespace

TEST(GameLiterals, EveryFileNamedInTheSourcesIsInTheCatalogue) {
    const std::set<std::string> made = catalogue();
    ASSERT_FALSE(made.empty()) << "assetgen --list printed nothing";
    std::vector<std::string> unresolved;
    const std::vector<Wanted> wanted = namesAskedFor(GAME_SOURCES, &unresolved);
    EXPECT_TRUE(unresolved.empty()) << "composed names this test cannot expand: "
                                    << ::testing::PrintToString(unresolved);

    std::set<std::string> checked;
    for (const Wanted& w : wanted) {
        checked.insert(w.name);
        if (std::find(std::begin(kFontFallbacks), std::end(kFontFallbacks), w.name) !=
            std::end(kFontFallbacks))
            continue;
        EXPECT_TRUE(made.count(w.name)) << w.name << " (from " << w.where << ") is not made by the generator";
    }
    // The scan found the composed families, not only plain names.
    for (const char* sample :
         {"p1_img_dot_9.png", "p1_img_num_0.png", "p1_9.mp3", "Level9.png", "title10.png", "Baby.json",
          "bear_main.atlas", "dot_round.png", "p7_shadow6.png", "phase6_pencle10.png", "partsNew2_35.png",
          "P4_elephant_21.png", "p1_20.mp3"})
        EXPECT_TRUE(checked.count(sample)) << sample << " was not derived from the sources";
}
