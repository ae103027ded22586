/*
 * Parses a script line by line into commands, driven by one table that gives each word its kind,
 * its count of numbers and its usage text. A line is stripped of its comment, split into words,
 * looked up, checked for argument count, converted to numbers and finally checked for value
 * ranges. The order matters, because the range checks index the numbers without testing how many
 * there are. The first error throws away the commands collected so far, so a script is accepted
 * whole or not at all.
 */
#include "host/desktop/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace desktop {

namespace {

struct Shape {
    const char* name;
    CommandKind kind;
    // For screenshot the 0 is not used: its single argument is a name, which parseScript handles
    // on its own.
    int numbers;         // fixed count of numbers; -1 for path
    const char* usage;
};

// A new command needs a row here for both parsing and commandName, and a case in checkValues if
// its numbers have limits.
constexpr Shape kShapes[] = {
    {"wait", CommandKind::Wait, 1, "wait SECONDS"},
    {"tap", CommandKind::Tap, 2, "tap X Y"},
    {"drag", CommandKind::Drag, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"path", CommandKind::Path, -1, "path SECONDS X1 Y1 X2 Y2 ..."},
    {"down", CommandKind::Down, 2, "down X Y"},
    {"move", CommandKind::Move, 2, "move X Y"},
    {"up", CommandKind::Up, 2, "up X Y"},
    {"back", CommandKind::Back, 0, "back"},
    {"banner", CommandKind::Banner, 1, "banner N"},
    {"background", CommandKind::Background, 0, "background"},
    {"foreground", CommandKind::Foreground, 0, "foreground"},
    {"screenshot", CommandKind::Screenshot, 0, "screenshot NAME"},
    {"monkey", CommandKind::Monkey, 2, "monkey N SECONDS"},
    {"quit", CommandKind::Quit, 0, "quit"},
};

const Shape* findShape(const std::string& word) {
    for (const Shape& s : kShapes)
        if (word == s.name) return &s;
    return nullptr;
}

bool parseNumber(const std::string& token, double& out) {
    const char* begin = token.c_str();
    char* end = nullptr;
    out = std::strtod(begin, &end);
    // The whole token must be used up, so "1.5s" fails, and so does a token where strtod finds no
    // number. strtod also reads "inf" and "nan", and turns "1e999" into infinity; the isfinite
    // test refuses these.
    return end != begin && *end == '\0' && std::isfinite(out);
}

bool isWhole(double v) { return v == std::floor(v); }

bool validScreenshotName(const std::string& name) {
    // A leading dot is refused and a slash is not among the allowed characters, so "../a" and
    // "sub/a" both fail and the name stays a plain file name.
    if (name.empty() || name[0] == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Checks the argument values of an already counted command; returns an error message or "".
std::string checkValues(const Command& c) {
    const auto& n = c.numbers;
    switch (c.kind) {
        case CommandKind::Wait:
            if (n[0] < 0) return "wait: SECONDS must not be negative";
            break;
        case CommandKind::Drag:
            if (n[4] < 0) return "drag: SECONDS must not be negative";
            break;
        case CommandKind::Path:
            if (n[0] < 0) return "path: SECONDS must not be negative";
            break;
        case CommandKind::Banner:
            // Numbers arrive as doubles, so wholeness is tested apart from the range: 50 and 100
            // pass, 50.5 and 101 don't.
            if (!isWhole(n[0]) || n[0] < 0 || n[0] > 100) return "banner: N must be a whole number from 0 to 100";
            break;
        case CommandKind::Monkey:
            if (!isWhole(n[0]) || n[0] < 0 || n[0] > 1000000) return "monkey: N must be a whole number from 0 to 1000000";
            if (n[1] < 0) return "monkey: SECONDS must not be negative";
            break;
        default:
            break;
    }
    return "";
}

}  // namespace

const char* commandName(CommandKind kind) {
    for (const Shape& s : kShapes)
        if (s.kind == kind) return s.name;
    return "?";
}

ParsedScript parseScript(const std::string& content, const std::string& name) {
    ParsedScript result;
    std::istringstream in(content);
    std::string raw;
    int lineNo = 0;
    // Captures lineNo by reference, so the message carries the line being read at the time of the
    // call. It returns a copy of the result with the error set and no commands.
    auto fail = [&](const std::string& message) {
        result.error = name + ":" + std::to_string(lineNo) + ": " + message;
        result.commands.clear();
        return result;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A '#' cuts the line wherever it stands, even inside a word: "tap 10 20#30" is read as
        // "tap 10 20".
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> tokens;
        // Splitting on white space also drops the carriage return that Windows line endings leave
        // behind. Blank and comment-only lines give no tokens and are skipped, but still count in
        // lineNo.
        for (std::string t; words >> t;) tokens.push_back(t);
        if (tokens.empty()) continue;

        const Shape* shape = findShape(tokens[0]);
        if (!shape) return fail("unknown command \"" + tokens[0] + "\"");
        Command c{shape->kind, lineNo, {}, {}};
        std::vector<std::string> args(tokens.begin() + 1, tokens.end());

        if (c.kind == CommandKind::Screenshot) {
            if (args.size() != 1) return fail(std::string("expected \"") + shape->usage + "\"");
            if (!validScreenshotName(args[0]))
                return fail("screenshot: NAME may hold letters, digits, '_', '-' and '.' only, got \"" + args[0] + "\"");
            c.text = args[0];
        } else {
            // A path is SECONDS plus at least two points, so its count is odd and 5 or more: 5 and
            // 7 pass, 6 would leave a point without its Y.
            bool countOk = shape->numbers >= 0 ? args.size() == size_t(shape->numbers)
                                               : args.size() >= 5 && args.size() % 2 == 1;
            if (!countOk) return fail(std::string("expected \"") + shape->usage + "\"");
            for (const std::string& a : args) {
                double v = 0;
                if (!parseNumber(a, v)) return fail(std::string(shape->name) + ": \"" + a + "\" is not a number");
                c.numbers.push_back(v);
            }
            if (std::string problem = checkValues(c); !problem.empty()) return fail(problem);
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

}  // namespace desktop
