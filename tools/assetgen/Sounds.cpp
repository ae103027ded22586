// Voices spoken by espeak-ng from the text of their file names, effects and music synthesised by sox,
// everything encoded to MP3 by lame. sox runs in repeatable mode (-R) without dither, so the same recipe
// gives the same bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/assetgen/Sounds.h"

#include "tools/assetgen/Process.h"

namespace assetgen {
namespace {

using Args = std::vector<std::string>;

const std::vector<std::string> kVoice = {"-v", "en-us+f3", "-s", "135", "-p", "60", "-a", "170"};
const std::vector<std::string> kLame = {"--quiet", "-b", "96", "--noreplaygain", "-m", "m"};

std::string toolVersions() {
    static const std::string versions = processFirstLine({"espeak-ng", "--version"}) + "|" +
                                        processFirstLine({"lame", "--version"}) + "|" +
                                        processFirstLine({"sox", "--version"});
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

// A voice line: espeak-ng speaks `text`; sox levels it and pads a little silence at both ends.
void addVoice(Catalogue& c, const std::string& name, const std::string& text) {
    Job job;
    job.outputs = {name};
    job.recipe = "voice-2|" + text + "|" + join(kVoice) + join(kLame) + toolVersions();
    job.cost = 5;
    job.build = [name, text](const BuildContext& ctx) {
        Args speak = {"espeak-ng"};
        speak.insert(speak.end(), kVoice.begin(), kVoice.end());
        speak.insert(speak.end(), {"-w", ctx.file("raw.wav").string(), "--", text});
        runProcess(speak);
        runProcess({"sox", "-R", "-D", ctx.file("raw.wav").string(), "-r", "22050", "-c", "1",
                    ctx.file("voice.wav").string(), "norm", "-1", "pad", "0.05", "0.15"});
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

    // Voice lines say their file name; the title voice is spelt the way it is spoken.
    addVoice(c, "TRACE ON THE NUMBER AND LEARN ABOUT THEM.mp3", "Trace on the number, and learn about them!");
    addVoice(c, "that's a wrong way.mp3", "That's a wrong way!");
    addVoice(c, "tumbleroo.mp3", "Tumble roo!");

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
