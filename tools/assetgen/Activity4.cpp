// Activity 4, arrange number blocks: the building site (sky, hills, the ground the tower stands on),
// the frame, the side panel with its five shelves, the five blocks with their dark windows, the lit
// window, the bear, the rabbit and the elephant peeking out of a window (21 frames each), the shape
// file of the blocks' bodies and the activity's voices and effects.
//
// The blocks, the shape file and the shelves all come from the scene's own table
// (Classes/ArrangeBlocks_blocks.h): each block picture fills exactly the outline its body gets, its
// windows sit at the window points, the ground's edge is the floor the bodies rest on.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>

#include "Classes/ArrangeBlocks_blocks.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Sounds.h"

namespace assetgen {
namespace {

namespace blocks = ArrangeBlocks_blocks;

constexpr int kScreenW = 1024, kScreenH = 768;

// A design point (y up) in a 1024 x 768 picture (y down).
double screenY(double designY) {
    return kScreenH - designY;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// ---- the scene ----------------------------------------------------------------------------------

// Sky, sun and clouds, green hills with trees, and the ground whose edge is the blocks' floor.
void buildingSite(cairo_t* cr, int w, int h) {
    const double floorLeft = screenY(blocks::kFloorFrom.y), floorRight = screenY(blocks::kFloorTo.y);
    verticalGradient(cr, 0, 0, w, floorLeft, hex("#5cbcff"), hex("#d9f2ff"));
    drawSun(cr, 620, 110, 46);
    for (auto [x, y, s] :
         {std::tuple{380.0, 120.0, 1.0}, std::tuple{820.0, 200.0, 0.8}, std::tuple{520.0, 260.0, 0.6}})
        fluffyCloud(cr, x, y, 220 * s, 90 * s, hex("#ffffff"), 3);

    // Far hills, then near hills with round trees.
    auto hill = [&](double y, double swing, double period, double phase, Rgb colour) {
        cairo_move_to(cr, 0, y);
        for (int x = 0; x <= w; x += 16) cairo_line_to(cr, x, y - swing * std::sin(x / period + phase));
        cairo_line_to(cr, w, floorRight);
        cairo_line_to(cr, 0, floorLeft);
        cairo_close_path(cr);
        fillStroke(cr, colour, 4);
    };
    hill(450, 40, 170, 0.6, hex("#9fe07a"));
    for (auto [x, r] : {std::pair{300.0, 34.0}, std::pair{700.0, 44.0}, std::pair{860.0, 30.0}}) {
        const double base = 520 - 30 * std::sin(x / 120.0);
        cairo_rectangle(cr, x - 6, base - r * 1.2, 12, r * 1.2);
        fillStroke(cr, hex("#8a5a2b"), 3);
        cairo_arc(cr, x, base - r * 1.5, r, 0, 2 * M_PI);
        fillStroke(cr, hex("#3fae3a"), 4);
    }
    hill(575, 22, 110, 2, hex("#6fd04f"));
    for (int i = 0; i < 24; ++i) {  // flowers in the grass
        const double x = std::fmod(i * 157.0 + 40, w), y = 600 + std::fmod(i * 37.0, 60);
        drawFlower(cr, x, y, 6.3, hex(i % 3 == 0 ? "#ff7ad1" : i % 3 == 1 ? "#fff05a" : "#ffffff"));
    }

    // The ground: its top edge is the floor (a line from kFloorFrom to kFloorTo).
    cairo_move_to(cr, 0, floorLeft);
    cairo_line_to(cr, w, floorRight);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#b07a45"), 0);
    cairo_move_to(cr, 0, floorLeft + 16);
    cairo_line_to(cr, w, floorRight + 16);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, hex("#8f5e32"), 0);
    for (int i = 0; i < 40; ++i) {  // pebbles
        const double x = std::fmod(i * 97.0 + 13, w),
                     y = floorLeft + 26 + std::fmod(i * 23.0, h - floorLeft - 34);
        ellipsePath(cr, x, y, 7 + i % 3 * 2, 4 + i % 2 * 2);
        fillStroke(cr, hex("#c49a6c"), 2);
    }
    cairo_move_to(cr, 0, floorLeft);
    cairo_line_to(cr, w, floorRight);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// The side panel: a wooden board off the left edge with a shelf under each panel slot.
constexpr int kPanelW = 400, kPanelH = 700;
constexpr double kPanelCentreX = 94, kPanelCentreY = 383;

void sidePanel(cairo_t* cr, int w, int h) {
    const double left = kPanelCentreX - w / 2.0, top = kPanelCentreY + h / 2.0;  // design units
    roundedRect(cr, -40, 4, w + 40 - 4, h - 8, 28);
    fillStroke(cr, hex("#d8995a"), 5);
    roundedRect(cr, -40, 18, w + 40 - 18, h - 36, 20);
    fillStroke(cr, hex("#e8b57a"), 3);
    for (const blocks::Point slot : blocks::kPanelSlots) {
        const double y = top - (slot.y - 0.75 * blocks::kBottom);  // under a block at panel scale
        const double x0 = slot.x - 0.75 * blocks::kHalfWidth - 10 - left;
        const double x1 = slot.x + 0.75 * blocks::kHalfWidth + 10 - left;
        roundedRect(cr, x0, y, x1 - x0, 14, 5);
        fillStroke(cr, hex("#a4662f"), 3);
        for (double x : {x0 + 18, x1 - 18}) {
            cairo_move_to(cr, x, y + 14);
            cairo_line_to(cr, x + (x < (x0 + x1) / 2 ? 10 : -10), y + 30);
        }
        setColor(cr, kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

// ---- windows and blocks -------------------------------------------------------------------------

constexpr double kWindowW = 64, kWindowH = 48, kWindowFrame = 5;

// A window centred on (cx, cy): its frame, the pane dark or lit, a curtain in each upper corner.
void windowPane(cairo_t* cr, double cx, double cy, bool lit) {
    roundedRect(cr, cx - kWindowW / 2 + 2, cy - kWindowH / 2 + 2, kWindowW - 4, kWindowH - 4, 7);
    fillStroke(cr, hex("#ffffff"), 3);
    const double x = cx - kWindowW / 2 + kWindowFrame, y = cy - kWindowH / 2 + kWindowFrame;
    const double pw = kWindowW - 2 * kWindowFrame, ph = kWindowH - 2 * kWindowFrame;
    roundedRect(cr, x, y, pw, ph, 4);
    if (lit) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 2, cx, cy, pw * 0.7);
        cairo_pattern_add_color_stop_rgb(glow, 0, 1, 0.98, 0.75);
        cairo_pattern_add_color_stop_rgb(glow, 1, 1, 0.78, 0.2);
        cairo_set_source(cr, glow);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(glow);
    } else {
        verticalGradient(cr, x, y, pw, ph, hex("#23305e"), hex("#3d528c"));
        roundedRect(cr, x, y, pw, ph, 4);
    }
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const Rgb curtain = lit ? hex("#ff6f91") : hex("#7b4a8c");
    for (int side : {-1, 1}) {
        const double edge = side < 0 ? x : x + pw;
        cairo_move_to(cr, edge, y);
        cairo_line_to(cr, edge - side * pw * 0.32, y);
        cairo_curve_to(cr, edge - side * pw * 0.22, y + ph * 0.4, edge - side * pw * 0.1, y + ph * 0.55, edge,
                       y + ph * 0.62);
        cairo_close_path(cr);
        fillStroke(cr, curtain, 2);
    }
    if (!lit) {  // a glint on the dark glass
        cairo_move_to(cr, x + pw * 0.55, y + ph * 0.2);
        cairo_line_to(cr, x + pw * 0.7, y + ph * 0.2);
        cairo_line_to(cr, x + pw * 0.5, y + ph * 0.75);
        cairo_line_to(cr, x + pw * 0.35, y + ph * 0.75);
        cairo_close_path(cr);
        setColor(cr, {1, 1, 1, 0.25});
        cairo_fill(cr);
    }
}

// The sill under a window centred on (cx, cy).
void sill(cairo_t* cr, double cx, double cy) {
    roundedRect(cr, cx - kWindowW / 2 - 4, cy + kWindowH / 2 - 3, kWindowW + 8, 8, 3);
    fillStroke(cr, hex("#f4f0e6"), 2.5);
}

const Rgb kBlockColours[blocks::kBlocks] = {hex("#ff5a5f"), hex("#ff9f1c"), hex("#ffd23f"), hex("#4cc96b"),
                                            hex("#4aa8ff")};

// The outline of block k in its picture (y down, the centre at the picture's centre).
void outlinePath(cairo_t* cr, int k, int w, int h) {
    const blocks::Outline outline = blocks::outlineOf(k);
    cairo_new_path(cr);
    for (const blocks::Point p : outline.points) cairo_line_to(cr, w / 2.0 + p.x, h / 2.0 - p.y);
    cairo_close_path(cr);
}

void block(cairo_t* cr, int k, int w, int h) {
    const Rgb colour = kBlockColours[k];
    outlinePath(cr, k, w, h);
    setColor(cr, colour);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Bricks: mortar rows and staggered joints, a light band on top and a shade at the foot.
    setColor(cr, darker(colour, 0.14));
    cairo_set_line_width(cr, 2);
    const double top = h / 2.0 - blocks::topOf(k), bottom = h / 2.0 + blocks::kBottom;
    int row = 0;
    for (double y = top + 16; y < bottom; y += 17, ++row) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        for (double x = (row % 2) * 20.0 + 10; x < w; x += 40) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - 17);
        }
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, top, w, 9);
    setColor(cr, lighter(colour, 0.35));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, bottom - 9, w, 9);
    setColor(cr, darker(colour, 0.22));
    cairo_fill(cr);
    // The ink line lies inside the outline: the picture's edge is the body's edge.
    outlinePath(cr, k, w, h);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_restore(cr);

    for (const blocks::Point p : blocks::kWindows[k]) {
        windowPane(cr, p.x, h - p.y, false);
        sill(cr, p.x, h - p.y);
    }
    // The badge the number label stands on.
    cairo_arc(cr, w / 2.0, h / 2.0, 27, 0, 2 * M_PI);
    fillStroke(cr, hex("#3d2c63"), 3);
    cairo_arc(cr, w / 2.0, h / 2.0, 22, 0, 2 * M_PI);
    setColor(cr, lighter(colour, 0.2));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// ---- the animals --------------------------------------------------------------------------------

// An animal picture is kAnimalW x kAnimalH with the window's centre at its centre (the bear's
// kBearDrop above it: the scene shows the bear that much lower).
constexpr int kAnimalW = 96, kAnimalH = 112;

enum class Kind { Bear, Rabbit, Elephant };

void eyes(cairo_t* cr, double cx, double cy, double gap, double r) {
    for (int side : {-1, 1}) {
        cairo_arc(cr, cx + side * gap, cy, r, 0, 2 * M_PI);
        setColor(cr, kInk);
        cairo_fill(cr);
        cairo_arc(cr, cx + side * gap + r * 0.35, cy - r * 0.35, r * 0.35, 0, 2 * M_PI);
        setColor(cr, hex("#ffffff"));
        cairo_fill(cr);
    }
}

void smile(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0.15 * M_PI, 0.85 * M_PI);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

// The head of the animal centred on (cx, cy), radius about 21.
void head(cairo_t* cr, Kind kind, double cx, double cy, double t) {
    switch (kind) {
        case Kind::Bear: {
            for (int side : {-1, 1}) {
                cairo_arc(cr, cx + side * 16, cy - 16, 8, 0, 2 * M_PI);
                fillStroke(cr, hex("#a0642f"), 2.5);
                cairo_arc(cr, cx + side * 16, cy - 16, 4, 0, 2 * M_PI);
                fillStroke(cr, hex("#f2b8a0"), 0);
            }
            cairo_arc(cr, cx, cy, 21, 0, 2 * M_PI);
            fillStroke(cr, hex("#b5753a"), 3);
            ellipsePath(cr, cx, cy + 8, 11, 8);
            fillStroke(cr, hex("#f1d1a6"), 2);
            ellipsePath(cr, cx, cy + 4, 4.5, 3);
            setColor(cr, kInk);
            cairo_fill(cr);
            eyes(cr, cx, cy - 5, 8, 2.8);
            smile(cr, cx, cy + 6, 5);
            break;
        }
        case Kind::Rabbit: {
            const double flop = 0.25 * std::sin(t * M_PI);  // the ears open as it comes up
            for (int side : {-1, 1}) {
                cairo_save(cr);
                cairo_translate(cr, cx + side * 8, cy - 16);
                cairo_rotate(cr, side * (0.15 + flop));
                ellipsePath(cr, 0, -16, 6.5, 18);
                fillStroke(cr, hex("#f4f4f8"), 2.5);
                ellipsePath(cr, 0, -16, 3, 13);
                fillStroke(cr, hex("#ffb3c8"), 0);
                cairo_restore(cr);
            }
            cairo_arc(cr, cx, cy, 19, 0, 2 * M_PI);
            fillStroke(cr, hex("#f4f4f8"), 3);
            for (int side : {-1, 1}) {
                cairo_arc(cr, cx + side * 11, cy + 5, 4, 0, 2 * M_PI);
                setColor(cr, hex("#ffc2d1"));
                cairo_fill(cr);
            }
            eyes(cr, cx, cy - 4, 7, 2.8);
            ellipsePath(cr, cx, cy + 3, 3.5, 2.5);
            fillStroke(cr, hex("#ff7aa2"), 0);
            cairo_rectangle(cr, cx - 3, cy + 8, 6, 5);
            fillStroke(cr, hex("#ffffff"), 1.5);
            smile(cr, cx, cy + 5, 4);
            break;
        }
        case Kind::Elephant: {
            for (int side : {-1, 1}) {
                ellipsePath(cr, cx + side * 19, cy - 2, 12, 16);
                fillStroke(cr, hex("#98a9c9"), 2.5);
                ellipsePath(cr, cx + side * 19, cy - 2, 7, 10);
                fillStroke(cr, hex("#f2b8c6"), 0);
            }
            cairo_arc(cr, cx, cy, 19, 0, 2 * M_PI);
            fillStroke(cr, hex("#aebbd8"), 3);
            // The trunk curls up once the elephant is out.
            const double lift = t * 10;
            cairo_move_to(cr, cx - 5, cy + 4);
            cairo_curve_to(cr, cx - 6, cy + 16, cx - 2, cy + 22 - lift, cx + 8, cy + 22 - lift * 1.6);
            cairo_line_to(cr, cx + 10, cy + 15 - lift * 1.6);
            cairo_curve_to(cr, cx + 4, cy + 16 - lift, cx + 4, cy + 12, cx + 5, cy + 4);
            cairo_close_path(cr);
            fillStroke(cr, hex("#aebbd8"), 2.5);
            eyes(cr, cx, cy - 5, 8, 2.6);
            break;
        }
    }
}

// Frame i (1 to 21): the lit window with the animal's head rising from behind the sill; from the
// middle on its paws rest on the sill.
void peek(cairo_t* cr, Kind kind, int frame, int w, int h) {
    const double wx = w / 2.0, wy = h / 2.0 - (kind == Kind::Bear ? blocks::kBearDrop : 0);
    windowPane(cr, wx, wy, true);
    const double t = (frame - 1) / double(blocks::kPeekFrames - 1);
    const double rise = 1 - (1 - t) * (1 - t);
    const double paneBottom = wy + kWindowH / 2 - kWindowFrame, paneTop = wy - kWindowH / 2 + kWindowFrame;
    const double hidden = paneBottom + 48, shown = wy - 6;
    const double cy = hidden + (shown - hidden) * rise;

    // Inside the pane, or above the window: the frame's sides and the sill stay in front.
    cairo_save(cr);
    cairo_rectangle(cr, wx - kWindowW / 2 + kWindowFrame, paneTop, kWindowW - 2 * kWindowFrame,
                    paneBottom - paneTop);
    cairo_rectangle(cr, 0, 0, w, paneTop);
    cairo_clip(cr);
    head(cr, kind, wx, cy, t);
    cairo_restore(cr);

    sill(cr, wx, wy);
    if (t >= 0.5) {
        const Rgb paw = kind == Kind::Bear     ? hex("#b5753a")
                        : kind == Kind::Rabbit ? hex("#f4f4f8")
                                               : hex("#aebbd8");
        for (int side : {-1, 1}) {
            ellipsePath(cr, wx + side * 13, wy + kWindowH / 2 - 2, 7, 5);
            fillStroke(cr, paw, 2);
        }
    }
}

void addPeek(Catalogue& c, Kind kind, const char* name) {
    for (int i = 1; i <= blocks::kPeekFrames; ++i)
        picture(c, std::string("P4_") + name + "_" + std::to_string(i) + ".png",
                std::string("peek-1|") + name + "|" + std::to_string(i) + "|" + number(blocks::kBearDrop),
                kAnimalW, kAnimalH, [kind, i](cairo_t* cr, int w, int h) { peek(cr, kind, i, w, h); });
}

// ---- the shape file -----------------------------------------------------------------------------

// "blockShape.plist": one body "P4_block<k+1>" per block, one polygon fixture each: the outline in
// pixels about the block's centre (y up), 32 pixels per metre.
std::string shapeFile() {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>bodies</key>\n<dict>\n";
    for (int k = 0; k < blocks::kBlocks; ++k) {
        s += "<key>P4_block" + std::to_string(k + 1) + "</key>\n<dict>\n";
        s += "<key>anchorpoint</key><string>{0.5,0.5}</string>\n";
        s += "<key>fixtures</key>\n<array>\n<dict>\n";
        s += "<key>density</key><real>" + number(blocks::kDensity) + "</real>\n";
        s += "<key>filter_categoryBits</key><integer>1</integer>\n";
        s += "<key>filter_groupIndex</key><integer>0</integer>\n";
        s += "<key>filter_maskBits</key><integer>65535</integer>\n";
        s += "<key>fixture_type</key><string>POLYGON</string>\n";
        s += "<key>friction</key><real>" + number(blocks::kFriction) + "</real>\n";
        s += "<key>isSensor</key><false/>\n";
        s += "<key>polygons</key>\n<array>\n<array>\n";
        for (const blocks::Point p : blocks::outlineOf(k).points)
            s += "<string>{" + number(p.x) + "," + number(p.y) + "}</string>\n";
        s += "</array>\n</array>\n";
        s += "<key>restitution</key><real>" + number(blocks::kRestitution) + "</real>\n";
        s += "<key>userdataCbValue</key><integer>0</integer>\n";
        s += "</dict>\n</array>\n</dict>\n";
    }
    s += "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>1</integer>\n"
         "<key>ptm_ratio</key><real>32</real>\n</dict>\n</dict>\n</plist>\n";
    return s;
}

void addShapeFile(Catalogue& c) {
    Job job;
    job.outputs = {"blockShape.plist"};
    job.recipe = "block-shapes-1|" + shapeFile();
    job.build = [](const BuildContext& ctx) { std::ofstream(ctx.file("blockShape.plist")) << shapeFile(); };
    c.add(std::move(job));
}

// ---- sounds -------------------------------------------------------------------------------------

void addBlockSounds(Catalogue& c) {
    addVoice(c, "PLACE THE NUMBERS AS PER THE CORRECT ORDER.mp3",
             "Place the numbers as per the correct order!");
    addVoice(c, "VERY SMART .mp3", "Very smart!");
    addVoice(c, "animal cheer.mp3", "Hip hip hooray!");
    // A wooden knock: a low falling thump with a short rattle of noise.
    addEffect(c, "blocks put down sound.mp3", 2,
              {"synth", "0.22", "sine", "210-70", "brownnoise", "lowpass", "900", "fade", "q", "0.002",
               "0.22", "0.18", "norm", "-2"});
    // A switch click, then a warm two-note glow.
    addEffect(c, "light on.mp3", 2,
              {"synth", "0.03", "square", "2400",  "fade",  "q",    "0.001", "0.03", "0.02",  "vol",
               "0.5",   ":",    "synth",  "0.5",   "pluck", "G5",   "pluck", "D6",   "delay", "0",
               "0.07",  "fade", "q",      "0.005", "0.5",   "0.35", "norm",  "-4"});
    // A soft pop for letting a block go.
    addEffect(c, "put button.mp3", 1,
              {"synth", "0.12", "sine", "520-260", "fade", "q", "0.002", "0.12", "0.09", "gain", "-3"});
}

}  // namespace

void addActivity4(Catalogue& c) {
    picture(c, "P4_ipad_bg.png",
            "building-site-2|" + number(blocks::kFloorFrom.y) + "|" + number(blocks::kFloorTo.y), kScreenW,
            kScreenH, buildingSite);
    picture(c, "P4_border_i-pad.png", "activity-frame-1", kScreenW, kScreenH,
            [](cairo_t* cr, int w, int h) { drawActivityFrame(cr, w, h); });
    picture(c, "P4_side_panel.png", "block-shelves-1|" + number(blocks::kBottom), kPanelW, kPanelH,
            sidePanel);
    for (int k = 0; k < blocks::kBlocks; ++k) {
        std::string recipe = "number-block-1|" + std::to_string(k);
        for (const blocks::Point p : blocks::outlineOf(k).points)
            recipe += "|" + number(p.x) + "," + number(p.y);
        for (const blocks::Point p : blocks::kWindows[k]) recipe += "|w" + number(p.x) + "," + number(p.y);
        picture(c, "P4_block" + std::to_string(k + 1) + ".png", recipe, blocks::kBlockWidth,
                blocks::kBlockHeight, [k](cairo_t* cr, int w, int h) { block(cr, k, w, h); });
    }
    picture(c, "P4_light_window.png", "lit-window-1", static_cast<int>(kWindowW), static_cast<int>(kWindowH),
            [](cairo_t* cr, int w, int h) { windowPane(cr, w / 2.0, h / 2.0, true); });
    addPeek(c, Kind::Bear, "bear");
    addPeek(c, Kind::Rabbit, "rabbit");
    addPeek(c, Kind::Elephant, "elephant");
    addShapeFile(c);
    addBlockSounds(c);
}

}  // namespace assetgen
