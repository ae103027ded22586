/*
 * Runs the desktop host as a child process through the shell, waits for it, and gathers its exit
 * status, stderr and parsed trace into a HostRun. Each run writes into its own scratch folder, and
 * the screenshots are found there by name. The picture helpers load those PNG files through
 * SDL_image and report an unreadable file as an empty result.
 */
#include "support/HostRun.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/TestSupport.h"

namespace testsupport {

// Within single quotes the shell takes everything literally except the quote itself, so that one
// closes the string, adds an escaped quote and opens it again. An empty s still yields one (empty)
// argument.
std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<TraceLine> Trace::events(const std::string& prefix) const {
    std::vector<TraceLine> out;
    for (const TraceLine& l : lines)
        if (l.event.starts_with(prefix)) out.push_back(l);
    return out;
}

bool Trace::has(const std::string& event) const {
    for (const TraceLine& l : lines)
        if (l.event == event) return true;
    return false;
}

// Times come out with six decimals, as in "1.500000: missing ...". Other log lines are not counted
// as problems.
std::vector<std::string> Trace::problems() const {
    std::vector<std::string> out;
    for (const TraceLine& l : lines)
        if (l.event.starts_with("missing ") || l.event.starts_with("log Assert failed"))
            out.push_back(std::to_string(l.time) + ": " + l.event);
    return out;
}

// Pass the last result plus one to go on to the next match. After a -1 that means 0, which
// searches from the start again.
int Trace::find(const std::string& prefix, int from) const {
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
        if (lines[i].event.starts_with(prefix)) return i;
    return -1;
}

std::vector<std::string> Trace::texts() const {
    std::vector<std::string> out;
    for (const TraceLine& l : lines) out.push_back(l.event);
    return out;
}

Trace readTrace(const std::string& path) {
    // Static, so the pattern is compiled once. Group 1 is the time and group 2 the whole event; a
    // new kind of event needs an alternative here or its lines land in badLines.
    static const std::regex line(
        R"(\[ *(\d+\.\d{3})\] ((scene \S+)|(log .*)|(sound play ".*" #\d+)|(sound stop #\d+)|(sound stop-all)|)"
        R"((sound volume [-0-9.]+)|(music play ".*" (loop|once))|(music pause)|(music resume)|(music volume [-0-9.]+)|)"
        R"((host \w+( ".*")?)|(http GET \S+)|(http done -?\d+)|(missing ".*")|(touch (began|moved|ended) [-0-9.]+ [-0-9.]+)))");
    Trace trace;
    std::istringstream in(readFile(path));
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        // The length test comes first so that text[10] exists. The bracket must close at index 10,
        // which fixes the time field at nine characters; the pattern alone would accept any
        // padding.
        if (text.size() < 12 || text[10] != ']' || !std::regex_match(text, m, line)) {
            trace.badLines.push_back(text);
            continue;
        }
        trace.lines.push_back({std::stod(m[1]), m[2]});
    }
    return trace;
}

namespace {
// Expects dir to exist already, because the shell opens stderr.txt in it before the host starts.
HostRun run(const std::string& binary, const std::string& dir, const std::string& scriptFile,
            const std::vector<std::string>& extra, bool windowed) {
    HostRun run;
    run.dir = dir;
    // The variable assignment in front applies to this one command and leaves the test's own
    // environment alone.
    std::string command = (windowed ? "SDL_VIDEODRIVER=dummy " : "") + shellQuote(binary) +
                          (windowed ? "" : " --headless") + " --script " + shellQuote(scriptFile) +
                          " --trace " + shellQuote(dir + "/trace.txt") + " --screenshots " +
                          shellQuote(dir + "/shots");
    for (const std::string& a : extra) command += " " + shellQuote(a);
    command += " 2>" + shellQuote(dir + "/stderr.txt");
    const int status = std::system(command.c_str());
    // A shell reports a child killed by signal 11 as exit status 139; if the signal ended the
    // shell process itself, 128 + 11 gives the same number.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.errors = readFile(dir + "/stderr.txt");
    run.trace = readTrace(dir + "/trace.txt");
    return run;
}
}  // namespace

HostRun runHost(const std::string& binary, const std::string& name, const std::string& script,
                const std::vector<std::string>& extra, bool windowed) {
    const std::string dir = scratchDir("e2e-" + name);
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the host reads it.
    std::ofstream(dir + "/test.script") << script;
    return run(binary, dir, dir + "/test.script", extra, windowed);
}

HostRun runHostScript(const std::string& binary, const std::string& name, const std::string& scriptFile,
                      const std::vector<std::string>& extra) {
    return run(binary, scratchDir("e2e-" + name), scriptFile, extra, false);
}

std::optional<engine::Color4B> pixelOf(const std::string& pngFile, int x, int y) {
    SDL_Surface* s = IMG_Load(pngFile.c_str());
    if (!s) return std::nullopt;
    std::optional<engine::Color4B> out;
    if (x >= 0 && y >= 0 && x < s->w && y < s->h) {
        Uint32 value = 0;
        // Rows are pitch bytes apart, which can be more than the width times the pixel size.
        auto* at = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
        // Copies only as many bytes as a pixel has; the rest of value stays zero.
        std::memcpy(&value, at, s->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
        out = engine::Color4B(r, g, b, a);
    }
    SDL_FreeSurface(s);
    return out;
}

std::optional<std::pair<int, int>> pictureSize(const std::string& pngFile) {
    SDL_Surface* s = IMG_Load(pngFile.c_str());
    if (!s) return std::nullopt;
    std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

std::vector<std::string> HostRun::badShots(const std::vector<std::string>& names, int width,
                                           int height) const {
    std::vector<std::string> bad;
    for (const auto& name : names) {
        const auto size = pictureSize(shot(name));
        if (!size || size->first != width || size->second != height) bad.push_back(name);
    }
    return bad;
}

std::optional<int> largestLevelDifference(const std::string& pngA, const std::string& pngB) {
    const auto rgba = [](const std::string& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return static_cast<SDL_Surface*>(nullptr);
        // Both pictures are brought to the byte order R, G, B, A, so files stored in different
        // pixel formats can be compared byte by byte.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return converted;
    };
    SDL_Surface* a = rgba(pngA);
    SDL_Surface* b = rgba(pngB);
    std::optional<int> out;
    if (a && b && a->w == b->w && a->h == b->h) {
        int largest = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const auto* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            // Stops at w * 4 bytes and so leaves out row padding. Levels 200 and 197 differ by 3.
            for (int i = 0; i < a->w * 4; ++i) largest = std::max(largest, std::abs(rowA[i] - rowB[i]));
        }
        out = largest;
    }
    // SDL_FreeSurface accepts null, so this also serves when a file failed to load.
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return out;
}

}  // namespace testsupport
