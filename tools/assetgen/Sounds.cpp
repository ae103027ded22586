// Voices spoken by festival from the text of each line, effects and music synthesised by sox, everything
// encoded to MP3 by lame. sox runs in repeatable mode (-R) without dither, so the same recipe gives the
// same bytes; festival's HTS voice is deterministic too.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/Sounds.h"

#include "tools/assetgen/Process.h"

namespace assetgen {
namespace {

using Args = std::vector<std::string>;

// festival's female US voice at its own rate and pitch (shifting the pitch of an HTS voice ruins it).
const char* const kVoicePackage = "festvox-us-slt-hts";
const char* const kVoiceSelect = "(voice_cmu_us_slt_arctic_hts)";
// The voice's own pauses are trimmed at both ends and the ends faded, the tail (30 ms) while the line is
// reversed, the head (10 ms) after; then the pack's level: 22.05 kHz, peak at -1 dBFS, 50 ms of silence
// before and 150 ms after.
const std::vector<std::string> kVoiceShaping = {
    "silence", "1",    "0.01", "-55d", "reverse", "silence", "1",    "0.01", "-55d", "fade", "q",   "0.03",
    "reverse", "fade", "q",    "0.01", "rate",    "22050",   "norm", "-1",   "pad",  "0.05", "0.15"};
// The shaping with another silence before the line (kVoiceShaping's own is 0.05 s).
std::vector<std::string> voiceShaping(double pauseBefore) {
    std::vector<std::string> shaping = kVoiceShaping;
    if (pauseBefore != 0.05) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", pauseBefore);
        shaping[shaping.size() - 2] = seconds;
    }
    return shaping;
}
const std::vector<std::string> kLame = {"--quiet", "-b", "96", "--noreplaygain", "-m", "m"};

// Words the voice says wrongly, each with a spelling it says right. Matched as whole words, ignoring
// case; the rest of the line is left as written.
const std::pair<const char*, const char*> kRespellings[] = {
    {"Tumbleroo", "Tumble roo"},  // the game's name; as one word it comes out "tumbl-er-oo"
    {"Hmm", "Hmmm"},              // spelt out as the letters H M M
    {"candies", "candy's"},       // comes out nearer "canteens"; the possessive is said "can-deez"
    {"item", "itemm"},            // heard as "that ten" after "food"
    {"Squirrel", "Squirl"},       // said "squi-rel", heard as "to chrome"
    {"Balance", "Ballance"},      // after "and" it runs into the word before ("and balance" is "allen")
};

std::string lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

bool wordChar(char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '\'';
}

// `text` with every word of kRespellings replaced by its spelling.
std::string respell(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (!wordChar(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && wordChar(text[end])) ++end;
        std::string word = text.substr(i, end - i);
        for (const auto& [from, to] : kRespellings) {
            if (lower(word) == lower(from)) {
                word = to;
                break;
            }
        }
        out += word;
        i = end;
    }
    return out;
}

// The encoder and sox versions key every sound; festival's and the voice's only the voices, so an
// upgrade of either rebuilds the voices and nothing else.
std::string toolVersions() {
    static const std::string versions =
        processFirstLine({"lame", "--version"}) + "|" + processFirstLine({"sox", "--version"});
    return versions;
}

std::string voiceVersions() {
    static const std::string versions =
        processFirstLine({"dpkg-query", "-W", "-f=${Package}=${Version} ", "festival", kVoicePackage});
    return versions;
}

std::string join(const Args& args) {
    std::string s;
    for (const auto& a : args) s += a + " ";
    return s;
}

void encode(const BuildContext& ctx, const std::string& wav, const std::string& name) {
    Args args = {"lame"};
    args.insert(args.end(), kLame.begin(), kLame.end());
    args.push_back(ctx.file(wav).string());
    args.push_back(ctx.file(name).string());
    runProcess(args);
}

}  // namespace

// A voice line: festival speaks `text` (respelt, and handed over in a file); sox trims the voice's own
// leading and trailing pause, brings the peak to -1 dBFS, fades the ends and pads a little silence.
void addVoice(Catalogue& c, const std::string& name, const std::string& text, double pauseBefore) {
    const std::string spoken = respell(text);
    const std::vector<std::string> shaping = voiceShaping(pauseBefore);
    Job job;
    job.outputs = {name};
    job.recipe = "voice-3|" + spoken + "|" + kVoiceSelect + voiceVersions() + join(shaping) + join(kLame) +
                 toolVersions();
    job.spoken = text;
    job.cost = 6;
    job.build = [name, spoken, shaping](const BuildContext& ctx) {
        {
            std::ofstream line(ctx.file("line.txt"), std::ios::binary);
            line << spoken << "\n";
            if (!line.flush()) throw std::runtime_error("cannot write " + ctx.file("line.txt").string());
        }
        runProcess({"text2wave", "-eval", kVoiceSelect, ctx.file("line.txt").string(), "-o",
                    ctx.file("raw.wav").string()});
        // festival reports a missing voice on stderr and still exits with status 0
        if (!std::filesystem::exists(ctx.file("raw.wav")))
            throw std::runtime_error(std::string("festival said nothing; is ") + kVoicePackage +
                                     " installed?");
        Args shape = {
            "sox", "-R", "-D", ctx.file("raw.wav").string(), "-c", "1", ctx.file("voice.wav").string()};
        shape.insert(shape.end(), shaping.begin(), shaping.end());
        runProcess(shape);
        encode(ctx, "voice.wav", name);
    };
    c.add(std::move(job));
}

// An effect: sox synthesises `effects` (a "synth ..." chain) from nothing at `channels` channels mixed to
// mono.
void addEffect(Catalogue& c, const std::string& name, int channels, const Args& effects, int cost) {
    Job job;
    job.outputs = {name};
    job.recipe = "effect-1|" + std::to_string(channels) + "|" + join(effects) + join(kLame) + toolVersions();
    job.cost = cost;
    job.build = [name, channels, effects](const BuildContext& ctx) {
        Args args = {"sox",   "-R", "-D", "-c", std::to_string(channels),   "-r",
                     "44100", "-n", "-c", "1",  ctx.file("fx.wav").string()};
        args.insert(args.end(), effects.begin(), effects.end());
        runProcess(args);
        encode(ctx, "fx.wav", name);
    };
    c.add(std::move(job));
}

namespace {

// The home scene's background music: a cheerful 24 s loop at 120 beats per minute in C major, a plucked
// melody over a bouncing bass; every note ends inside the loop so it repeats without a seam.
Args melodyChain(const std::vector<std::string>& notes, double beat, double volume) {
    Args a;
    for (size_t i = 0; i < notes.size(); ++i) {
        if (i) a.push_back(":");
        const std::string& n = notes[i];
        if (n == "-") {
            a.insert(a.end(), {"synth", std::to_string(beat), "sine", "440", "vol", "0"});
        } else {
            char v[16];
            std::snprintf(v, sizeof v, "%.2f", volume);
            a.insert(a.end(), {"synth", std::to_string(beat), "pluck", n, "vol", v});
        }
    }
    return a;
}

void addMusic(Catalogue& c, const std::string& name) {
    // 12 bars of 8 eighth notes; chords C F G C | Am F G C | C F G C
    const std::vector<std::vector<std::string>> bars = {
        {"E5", "G5", "C6", "G5", "E5", "G5", "C6", "E6"}, {"F5", "A5", "C6", "A5", "F5", "A5", "D6", "C6"},
        {"G5", "B5", "D6", "B5", "G5", "D6", "B5", "G5"}, {"C6", "G5", "E5", "G5", "C6", "-", "C6", "-"},
        {"A5", "C6", "E6", "C6", "A5", "E5", "A5", "C6"}, {"F5", "A5", "C6", "F6", "E6", "C6", "A5", "F5"},
        {"G5", "A5", "B5", "D6", "G6", "D6", "B5", "A5"}, {"G5", "E5", "C5", "E5", "G5", "-", "G5", "-"},
        {"E5", "E5", "G5", "G5", "C6", "C6", "G5", "-"},  {"F5", "F5", "A5", "A5", "C6", "C6", "A5", "-"},
        {"G5", "B5", "D6", "G6", "F6", "D6", "B5", "G5"}, {"C6", "E6", "G6", "E6", "C6", "-", "-", "-"},
    };
    const std::vector<std::string> roots = {"C3", "F3", "G3", "C3", "A2", "F3",
                                            "G3", "C3", "C3", "F3", "G3", "C3"};
    const std::vector<std::string> fifths = {"G3", "C4", "D4", "G3", "E3", "C4",
                                             "D4", "G3", "G3", "C4", "D4", "G3"};
    std::vector<std::string> melody, bass;
    for (size_t b = 0; b < bars.size(); ++b) {
        melody.insert(melody.end(), bars[b].begin(), bars[b].end());
        for (int q = 0; q < 4; ++q) bass.push_back(q % 2 ? fifths[b] : roots[b]);
    }
    Args melodyArgs = melodyChain(melody, 0.25, 0.55);
    Args bassArgs = melodyChain(bass, 0.5, 0.8);
    Job job;
    job.outputs = {name};
    job.recipe = "music-1|" + join(melodyArgs) + join(bassArgs) + join(kLame) + toolVersions();
    job.cost = 20;
    job.build = [name, melodyArgs, bassArgs](const BuildContext& ctx) {
        Args m = {"sox", "-R", "-D", "-n", "-r", "44100", "-c", "1", ctx.file("melody.wav").string()};
        m.insert(m.end(), melodyArgs.begin(), melodyArgs.end());
        runProcess(m);
        Args b = {"sox", "-R", "-D", "-n", "-r", "44100", "-c", "1", ctx.file("bass.wav").string()};
        b.insert(b.end(), bassArgs.begin(), bassArgs.end());
        runProcess(b);
        runProcess({"sox", "-R", "-D", "-m", ctx.file("melody.wav").string(), ctx.file("bass.wav").string(),
                    ctx.file("music.wav").string(), "lowpass", "6000", "norm", "-3"});
        encode(ctx, "music.wav", name);
    };
    c.add(std::move(job));
}

}  // namespace

void addSounds(Catalogue& c) {
    addMusic(c, "main_screen_BG_music.mp3");

    // Voice lines say their file name.
    addVoice(c, "TRACE ON THE NUMBER AND LEARN ABOUT THEM.mp3", "Trace on the number, and learn about them!");
    addVoice(c, "that's a wrong way.mp3", "That's a wrong way!");
    addVoice(c, "tumbleroo.mp3", "Tumbleroo!");
    // Praise and try-again lines of several activities.
    addVoice(c, "WOW .mp3", "Wow!");
    addVoice(c, "VERY GOOD .mp3", "Very good!");
    addVoice(c, "A AW.mp3", "Uh oh!");
    addVoice(c, "NO THAT'S WRONG .mp3", "No! That's wrong!");
    addVoice(c, "YES YOU DID IT .mp3", "Yes, you did it!");
    addVoice(c, "TRY AGAIN .mp3", "Try again!");

    // Number voices: each file says its number.
    for (int n = 0; n <= 20; ++n) addVoice(c, "p1_" + std::to_string(n) + ".mp3", std::to_string(n));
    for (int n = 0; n <= 10; ++n) addVoice(c, "p2_voice" + std::to_string(n) + ".mp3", std::to_string(n));
    for (int n = 0; n <= 30; ++n) addVoice(c, "Number_Vocal" + std::to_string(n) + ".mp3", std::to_string(n));
    for (int n = 0; n <= 10; ++n) addVoice(c, std::to_string(n) + ".mp3", std::to_string(n));

    // A short soft click.
    addEffect(c, "Other button.mp3", 1,
              {"synth", "0.09", "sine", "1400-500", "fade", "q", "0.002", "0.09", "0.07", "gain", "-2"});
    // A bright shimmer: four high partials with a fast tremolo, dying away.
    addEffect(c, "Sparkle.mp3", 4,
              {"synth",   "1.3", "sine", "2093", "sine", "2637", "sine", "3136", "sine", "4186",
               "tremolo", "14",  "70",   "fade", "q",    "0.01", "1.3",  "1.0",  "norm", "-4"});
    // A whoosh: filtered noise swelling and fading.
    addEffect(c, "particle 1.mp3", 1,
              {"synth", "0.7", "pinknoise", "highpass", "400", "lowpass", "3500", "fade", "h", "0.3", "0.7",
               "0.4", "norm", "-4"});
    // A light tick for touching something that can be picked up.
    addEffect(c, "Tap button.mp3", 1,
              {"synth", "0.07", "sine", "900-1600", "fade", "q", "0.002", "0.07", "0.05", "gain", "-3"});
    // A rising run of bright tones for a finished round.
    addEffect(c, "particle 2.mp3", 3,
              {"synth", "1.2", "sine", "523-1047", "sine", "659-1319", "sine", "784-1568", "tremolo", "9",
               "40", "fade", "q", "0.01", "1.2", "0.6", "norm", "-4"});
    // A springy boing for tapping a character.
    addEffect(c, "character tap.mp3", 1,
              {"synth", "0.6", "sine", "260-820", "tremolo", "16", "60", "fade", "q", "0.01", "0.6", "0.35",
               "norm", "-3"});
    // A soft pencil scribble, as long as the drag sound's 14 s gate, with even level so it can loop.
    addEffect(c, "Button drag on number new.mp3", 1,
              {"synth", "14", "brownnoise", "highpass", "900", "lowpass", "3200", "tremolo", "6.5", "75",
               "norm", "-11", "fade", "q", "0.05", "14", "0.05"},
              8);
}

}  // namespace assetgen
