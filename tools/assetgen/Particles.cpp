// Particle systems as XML property lists, each with its own texture picture (drawn white or light so the
// system's colours tint it). The systems several scenes use are defined here; a scene's own ones sit
// in its art file.
#include "tools/assetgen/Particles.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/assetgen/Draw.h"

namespace assetgen {
namespace {

// Turns particle definitions into catalogue jobs, each making one property list and the PNG it
// refers to. addParticles hands the shared definitions to addParticle, which stores a job with a
// recipe and a build function; nothing is drawn or written until that function runs. The text from
// plist() serves twice, as part of the recipe and as the content of the file, so a new speed or
// colour also changes the recipe. The array below fixes which keys are written and in what order;
// a value set under a key not listed here never reaches the file.
const char* kKeys[] = {"maxParticles",
                       "duration",
                       "emitterType",
                       "particleLifespan",
                       "particleLifespanVariance",
                       "angle",
                       "angleVariance",
                       "speed",
                       "speedVariance",
                       "gravityx",
                       "gravityy",
                       "radialAcceleration",
                       "radialAccelVariance",
                       "tangentialAcceleration",
                       "tangentialAccelVariance",
                       "rotationIsDir",
                       "maxRadius",
                       "maxRadiusVariance",
                       "minRadius",
                       "rotatePerSecond",
                       "rotatePerSecondVariance",
                       "sourcePositionx",
                       "sourcePositiony",
                       "sourcePositionVariancex",
                       "sourcePositionVariancey",
                       "startParticleSize",
                       "startParticleSizeVariance",
                       "finishParticleSize",
                       "finishParticleSizeVariance",
                       "rotationStart",
                       "rotationStartVariance",
                       "rotationEnd",
                       "rotationEndVariance",
                       "startColorRed",
                       "startColorGreen",
                       "startColorBlue",
                       "startColorAlpha",
                       "startColorVarianceRed",
                       "startColorVarianceGreen",
                       "startColorVarianceBlue",
                       "startColorVarianceAlpha",
                       "finishColorRed",
                       "finishColorGreen",
                       "finishColorBlue",
                       "finishColorAlpha",
                       "finishColorVarianceRed",
                       "finishColorVarianceGreen",
                       "finishColorVarianceBlue",
                       "finishColorVarianceAlpha",
                       "blendFuncSource",
                       "blendFuncDestination"};

// Decides the element type plist() uses for a key: integer for these, real for the rest. The
// definitions hold every value as a number that may have a fraction, and the integer branch cuts
// it off, so 2.9 would be written as 2. A new whole-number key has to be added both here and in
// kKeys.
bool isInteger(const std::string& key) {
    return key == "maxParticles" || key == "emitterType" || key == "blendFuncSource" ||
           key == "blendFuncDestination" || key == "rotationIsDir";
}

// Builds the whole property list as text by walking kKeys rather than the definition's own values,
// so every system gets the same keys in the same order however few it sets. It touches no file,
// which lets addParticle use it for the recipe as well.
std::string plist(const ParticleDef& def) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const char* key : kKeys) {
        auto it = def.values.find(key);
        // A key the definition leaves out is written as 0 instead of being skipped. The snow, for
        // example, sets no emitterType and gets 0.
        double v = it == def.values.end() ? 0.0 : it->second;
        // Room enough for one key and its value: the longest key has 26 characters, and with the
        // tags and the number the text stays below 80. snprintf would cut off anything longer.
        char buf[160];
        if (isInteger(key)) {
            std::snprintf(buf, sizeof buf, "\t<key>%s</key>\n\t<integer>%d</integer>\n", key,
                          static_cast<int>(v));
        } else {
            // %g keeps six significant digits and drops trailing zeros, so 0.9 is written as 0.9
            // and 320 as 320.
            std::snprintf(buf, sizeof buf, "\t<key>%s</key>\n\t<real>%g</real>\n", key, v);
        }
        s += buf;
    }
    // The texture is named after the list: toolComplete.plist refers to toolComplete.png.
    // addParticle derives its output name in the same way, and the two must stay in step or the
    // list would point to a picture that isn't made. A name without a dot is kept whole, as rfind
    // then returns npos.
    s += "\t<key>textureFileName</key>\n\t<string>" + def.name.substr(0, def.name.rfind('.')) +
         ".png</string>\n";
    s += "</dict>\n</plist>\n";
    return s;
}

void drawTexture(ParticleTexture t, int size, const std::filesystem::path& file) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    double m = size / 2.0;
    switch (t) {
        case ParticleTexture::Star:
            starPath(cr, m, m, m * 0.95, m * 0.42, 5);
            fillStroke(cr, hex("#ffffff"), 0);
            starPath(cr, m, m, m * 0.5, m * 0.22, 5);
            fillStroke(cr, {1, 1, 0.85, 1}, 0);
            break;
        case ParticleTexture::Sparkle: {
            // A glow that fades from the centre to nothing at distance m. With size 64, m is 32:
            // the alpha is 0.8 at 8 pixels, 0.4 at 20 and 0 at 32. The corners lie further out and
            // stay clear, because cairo extends the last stop of a gradient.
            cairo_pattern_t* p = cairo_pattern_create_radial(m, m, 0, m, m, m);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 1, 1, 0.8);
            cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
            cairo_set_source(cr, p);
            cairo_paint(cr);
            // The context holds its own reference to the pattern while it is the source, so this
            // gives up only the one from the create call.
            cairo_pattern_destroy(p);
            starPath(cr, m, m, m, m * 0.12, 4);
            fillStroke(cr, {1, 1, 1, 1}, 0);
            break;
        }
        case ParticleTexture::Leaf:
            cairo_move_to(cr, m, size * 0.05);
            cairo_curve_to(cr, size * 0.95, size * 0.3, size * 0.8, size * 0.8, m, size * 0.95);
            // The way back to the tip uses the first curve's control points mirrored about the
            // middle (0.8 becomes 0.2, 0.95 becomes 0.05), which makes the two halves symmetrical.
            cairo_curve_to(cr, size * 0.2, size * 0.8, size * 0.05, size * 0.3, m, size * 0.05);
            fillStroke(cr, hex("#8fd14f"), size * 0.05, hex("#2f6b1f"));
            cairo_move_to(cr, m, size * 0.12);
            cairo_line_to(cr, m, size * 0.9);
            setColor(cr, hex("#2f6b1f"));
            cairo_set_line_width(cr, size * 0.04);
            cairo_stroke(cr);
            break;
        case ParticleTexture::Snowflake:
            cairo_arc(cr, m, m, m * 0.35, 0, 2 * M_PI);
            fillStroke(cr, {1, 1, 1, 1}, 0);
            // Six spokes 60 degrees apart. Each begins with its own move_to, so they are separate
            // lines in one path and the single stroke below draws them all.
            for (int i = 0; i < 6; ++i) {
                double a = i * M_PI / 3;
                cairo_move_to(cr, m, m);
                cairo_line_to(cr, m + std::cos(a) * m * 0.92, m + std::sin(a) * m * 0.92);
            }
            setColor(cr, {1, 1, 1, 1});
            cairo_set_line_width(cr, size * 0.1);
            cairo_stroke(cr);
            break;
        case ParticleTexture::Bubble:
            // a clear ring with a bright highlight
            cairo_arc(cr, m, m, m * 0.8, 0, 2 * M_PI);
            setColor(cr, {1, 1, 1, 0.22});
            // Keeps the circle as the current path so the stroke below can draw the ring on it; a
            // plain cairo_fill would clear it. The ring is 0.2 m wide and so covers 0.7 m to 0.9 m
            // from the centre.
            cairo_fill_preserve(cr);
            setColor(cr, {1, 1, 1, 0.95});
            cairo_set_line_width(cr, size * 0.1);
            cairo_stroke(cr);
            // The highlight sits up and to the left, since y grows downwards. Its far edge is
            // about 0.65 m from the centre, just inside the ring.
            cairo_arc(cr, m * 0.68, m * 0.68, m * 0.2, 0, 2 * M_PI);
            fillStroke(cr, {1, 1, 1, 1}, 0);
            break;
        case ParticleTexture::Drop:
            // a round water drop with a gleam, light so that the system's colours tint it
            cairo_arc(cr, m, m, m * 0.8, 0, 2 * M_PI);
            fillStroke(cr, {0.85, 0.95, 1, 0.95}, 0);
            cairo_arc(cr, m * 0.75, m * 0.7, m * 0.25, 0, 2 * M_PI);
            fillStroke(cr, {1, 1, 1, 1}, 0);
            break;
        case ParticleTexture::Confetti:
            // The margins are equal on opposite sides (0.2 left and right, 0.32 above and below),
            // so the strip is centred and turns about its own middle.
            roundedRect(cr, size * 0.2, size * 0.32, size * 0.6, size * 0.36, size * 0.06);
            fillStroke(cr, {1, 1, 1, 1}, 0);
            break;
    }
    c.save(file);
}

// The systems of more than one scene.
std::vector<ParticleDef> sharedDefinitions() {
    // Each entry gives the list's file name, the texture, its size in pixels and the values that
    // differ from 0. A variance spreads a value to both sides: angle 90 with variance 180 covers
    // every direction, and a start colour of 0.6 with variance 0.4 ranges from 0.2 to 1, which
    // makes the digit burst many-coloured.
    return {
        // A short golden star burst around a pressed button or picked page.
        {"toolComplete.plist",
         ParticleTexture::Star,
         48,
         {{"maxParticles", 70},
          {"duration", 0.25},
          {"particleLifespan", 0.9},
          {"particleLifespanVariance", 0.3},
          {"angle", 90},
          {"angleVariance", 180},
          {"speed", 320},
          {"speedVariance", 120},
          {"gravityy", -250},
          {"sourcePositionVariancex", 30},
          {"sourcePositionVariancey", 30},
          {"startParticleSize", 46},
          {"startParticleSizeVariance", 16},
          {"finishParticleSize", 12},
          {"rotatePerSecond", 180},
          {"rotatePerSecondVariance", 90},
          {"rotationEnd", 360},
          {"startColorRed", 1},
          {"startColorGreen", 0.9},
          {"startColorBlue", 0.3},
          {"startColorAlpha", 1},
          {"startColorVarianceGreen", 0.1},
          {"finishColorRed", 1},
          {"finishColorGreen", 0.5},
          {"finishColorBlue", 0.1},
          {"finishColorAlpha", 0},
          {"blendFuncSource", 770},
          {"blendFuncDestination", 1}}},
        // Snow across the whole screen, falling for ever.
        {"Bg_Snow.plist",
         ParticleTexture::Snowflake,
         32,
         {{"maxParticles", 140},
          {"duration", -1},
          {"particleLifespan", 9},
          {"particleLifespanVariance", 3},
          {"angle", 270},
          {"angleVariance", 15},
          {"speed", 45},
          {"speedVariance", 15},
          {"gravityx", 4},
          {"gravityy", -12},
          {"sourcePositionVariancex", 560},
          {"sourcePositionVariancey", 400},
          {"startParticleSize", 16},
          {"startParticleSizeVariance", 8},
          {"finishParticleSize", 10},
          {"rotatePerSecond", 30},
          {"rotatePerSecondVariance", 30},
          {"startColorRed", 1},
          {"startColorGreen", 1},
          {"startColorBlue", 1},
          {"startColorAlpha", 0.9},
          {"finishColorRed", 0.9},
          {"finishColorGreen", 0.95},
          {"finishColorBlue", 1},
          {"finishColorAlpha", 0},
          {"blendFuncSource", 770},
          {"blendFuncDestination", 771}}},
        // A colourful star burst when a digit is finished.
        {"no_done.plist",
         ParticleTexture::Star,
         48,
         {{"maxParticles", 120},
          {"duration", 0.35},
          {"particleLifespan", 1.4},
          {"particleLifespanVariance", 0.4},
          {"angle", 90},
          {"angleVariance", 180},
          {"speed", 430},
          {"speedVariance", 160},
          {"gravityy", -420},
          {"sourcePositionVariancex", 60},
          {"sourcePositionVariancey", 60},
          {"startParticleSize", 44},
          {"startParticleSizeVariance", 14},
          {"finishParticleSize", 20},
          {"rotatePerSecond", 200},
          {"rotatePerSecondVariance", 120},
          {"startColorRed", 0.6},
          {"startColorGreen", 0.6},
          {"startColorBlue", 0.6},
          {"startColorAlpha", 1},
          {"startColorVarianceRed", 0.4},
          {"startColorVarianceGreen", 0.4},
          {"startColorVarianceBlue", 0.4},
          {"finishColorRed", 0.7},
          {"finishColorGreen", 0.7},
          {"finishColorBlue", 0.7},
          {"finishColorAlpha", 0.2},
          {"finishColorVarianceRed", 0.3},
          {"finishColorVarianceGreen", 0.3},
          {"finishColorVarianceBlue", 0.3},
          {"blendFuncSource", 770},
          {"blendFuncDestination", 771}}},
        // The big celebration: firework sparkles filling the screen. Scenes that add it without a
        // position get the middle of the screen from the file.
        {"PhaseCompleteParticle.plist",
         ParticleTexture::Sparkle,
         64,
         {{"maxParticles", 150},
          {"sourcePositionx", 512},
          {"sourcePositiony", 384},
          {"duration", 1.6},
          {"particleLifespan", 2.0},
          {"particleLifespanVariance", 0.6},
          {"angle", 90},
          {"angleVariance", 180},
          {"speed", 520},
          {"speedVariance", 220},
          {"gravityy", -260},
          {"radialAcceleration", -60},
          {"sourcePositionVariancex", 200},
          {"sourcePositionVariancey", 120},
          {"startParticleSize", 44},
          {"startParticleSizeVariance", 16},
          {"finishParticleSize", 8},
          {"startColorRed", 0.75},
          {"startColorGreen", 0.45},
          {"startColorBlue", 0.35},
          {"startColorAlpha", 1},
          {"startColorVarianceRed", 0.25},
          {"startColorVarianceGreen", 0.45},
          {"startColorVarianceBlue", 0.45},
          {"finishColorRed", 1},
          {"finishColorGreen", 0.7},
          {"finishColorBlue", 0.2},
          {"finishColorAlpha", 0},
          {"blendFuncSource", 770},
          {"blendFuncDestination", 1}}},
    };
}

}  // namespace

// Adds one job with two outputs, the list and its texture. The catalogue stamps it with the group
// and cluster set at that moment, so setGroup has to come before this call.
void addParticle(Catalogue& c, const ParticleDef& def) {
    std::string texture = def.name.substr(0, def.name.rfind('.')) + ".png";
    Job job;
    job.outputs = {def.name, texture};
    // The recipe holds the full list text, the texture's enum number and its size, but nothing of
    // how drawTexture paints. After a change to the drawing code, raise the number in "particle-1"
    // so that existing pictures are rebuilt. Reordering ParticleTexture changes the numbers and so
    // the recipes too.
    job.recipe = "particle-1|" + plist(def) + std::to_string(static_cast<int>(def.texture)) + "|" +
                 std::to_string(def.textureSize);
    // Captures copies because the job runs later: def may refer to an element of the temporary
    // vector in addParticles, which is gone once that loop ends. The names written here must match
    // job.outputs, as the runner moves the files by those names.
    job.build = [def, texture](const BuildContext& ctx) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement.
        std::ofstream(ctx.file(def.name)) << plist(def);
        drawTexture(def.texture, def.textureSize, ctx.file(texture));
    };
    c.add(std::move(job));
}

void addParticles(Catalogue& c) {
    // The returned vector lives until the loop ends, which is long enough because addParticle
    // keeps its own copy of each definition.
    for (const ParticleDef& def : sharedDefinitions()) addParticle(c, def);
}

}  // namespace assetgen
