// Activity 6, paint by number: the art-room wall, the picture frame and its paper (tablet and wide
// variants), the pencil tray, the ten pencils in their colours, the voice lines and effects. The
// pictures' parts are in PaintPictures.cpp.
#include <cmath>
#include <string>

#include "Classes/Phase6_PaintView_pictures.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Sounds.h"

namespace assetgen {
namespace {

namespace pics = Phase6_PaintView_pictures;

constexpr int kWideShift = 44;  // the wide frames' pictures sit under a layer moved right by 44
constexpr int kWideWidth = 1112;

// The paper's sheet in the frame's window, right of the pencil tray: pixels of a 1024 x 768 picture
// centred on the screen (y down).
constexpr double kSheetX0 = 152, kSheetX1 = 994, kSheetY0 = 30, kSheetY1 = 738;

Rgb pencilRgb(int k) {
    const pics::Rgb8 c = pics::pencilColor(k);
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0, 1};
}

// A sunny wall with paint splashes in the pencils' colours and a wooden floor strip.
void wall(cairo_t* cr, int w, int h, double shift) {
    verticalGradient(cr, 0, 0, w, h, hex("#fff1c9"), hex("#ffd9a0"));
    for (int i = 0; i < 26; ++i) {
        const double x = shift + std::fmod(i * 197.0 + 40, 1024), y = std::fmod(i * 131.0 + 30, h - 90);
        heartPath(cr, x, y, 10 + (i % 3) * 4);
        Rgb c = lighter(pencilRgb(1 + i % pics::kPencilCount), 0.35);
        c.a = 0.55;
        setColor(cr, c);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, h - 70, w, 70);
    fillStroke(cr, hex("#c98a4b"), 0);
    for (double x = 0; x < w; x += 96) {
        cairo_move_to(cr, x, h - 70);
        cairo_line_to(cr, x, h);
    }
    setColor(cr, hex("#a86d35"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The sheet of paper the picture is drawn on, with a soft shadow.
void paper(cairo_t* cr, int w, int h, double shift) {
    (void)w;
    // this picture is centred 8 units higher than the frame
    const double dy = h / 2.0 - 384 + 8;
    roundedRect(cr, shift + kSheetX0 + 4, kSheetY0 + dy + 5, kSheetX1 - kSheetX0, kSheetY1 - kSheetY0, 16);
    setColor(cr, {0, 0, 0, 0.18});
    cairo_fill(cr);
    roundedRect(cr, shift + kSheetX0, kSheetY0 + dy, kSheetX1 - kSheetX0, kSheetY1 - kSheetY0, 16);
    fillStroke(cr, hex("#fffdf6"), 3);
}

// The tray the pencils lie in: a blue box with a slot under each pencil.
void tray(cairo_t* cr, int w, int h) {
    roundedRect(cr, 6, 6, w - 12, h - 12, 22);
    fillStroke(cr, hex("#4aa3df"), 5);
    roundedRect(cr, 18, 18, w - 36, h - 36, 14);
    fillStroke(cr, hex("#7cc4f0"), 0);
    for (int k = 1; k <= pics::kPencilCount; ++k) {
        // the pencils lie at y 640 - 60 (k - 1) around the tray's centre at 385
        const double y = h / 2.0 - (640 - 60.0 * (k - 1) - 385);
        roundedRect(cr, 22, y - 16, w - 44, 32, 14);
        setColor(cr, {0.1, 0.3, 0.5, 0.25});
        cairo_fill(cr);
    }
}

// A pencil lying with its tip to the right: cap, painted body, wooden cone and coloured lead.
void pencil(cairo_t* cr, int w, int h, Rgb color) {
    const double y0 = 5, y1 = h - 5, cy = h / 2.0;
    const double cone = w - 30;
    // body
    roundedRect(cr, 4, y0, cone - 2, y1 - y0, 8);
    fillStroke(cr, color, 3);
    cairo_rectangle(cr, 14, y0 + 3, cone - 20, (y1 - y0) * 0.22);
    setColor(cr, {1, 1, 1, 0.3});
    cairo_fill(cr);
    // metal band by the cap
    cairo_rectangle(cr, 4, y0, 12, y1 - y0);
    fillStroke(cr, hex("#cfd8dc"), 3);
    // wooden cone and lead
    cairo_move_to(cr, cone, y0);
    cairo_line_to(cr, w - 4, cy);
    cairo_line_to(cr, cone, y1);
    cairo_close_path(cr);
    fillStroke(cr, hex("#f5d19a"), 3);
    cairo_move_to(cr, w - 14, cy - 5);
    cairo_line_to(cr, w - 4, cy);
    cairo_line_to(cr, w - 14, cy + 5);
    cairo_close_path(cr);
    fillStroke(cr, color, 2);
}

void addArt(Catalogue& c) {
    picture(c, "Phase6_bg.png", "paint-wall-1", 1024, 768,
            [](cairo_t* cr, int w, int h) { wall(cr, w, h, 0); });
    picture(c, "Phase6_iphone_BG.png", "paint-wall-1", kWideWidth, 768,
            [](cairo_t* cr, int w, int h) { wall(cr, w, h, kWideShift); });
    // The tablet's frame is the activities' shared "popup1.png" (Shell.cpp); the wide one is drawn alike.
    picture(c, "Phase_6_i-phone.png", "activity-frame-1", kWideWidth, 768,
            [](cairo_t* cr, int w, int h) { drawActivityFrame(cr, w, h); });
    picture(c, "phase6_popup_bg.png", "paint-paper-2", 1024, 768,
            [](cairo_t* cr, int w, int h) { paper(cr, w, h, 0); });
    picture(c, "Phase_6_popup_bg-i-phone.png", "paint-paper-2", kWideWidth, 768,
            [](cairo_t* cr, int w, int h) { paper(cr, w, h, kWideShift); });
    picture(c, "panel.png", "paint-tray-1", 140, 650, tray);
    for (int k = 1; k <= pics::kPencilCount; ++k) {
        const Rgb color = pencilRgb(k);
        picture(c, "phase6_pencle" + std::to_string(k) + ".png", "pencil-1|" + std::to_string(k), 120, 44,
                [color](cairo_t* cr, int w, int h) { pencil(cr, w, h, color); });
    }
}

void addVoices(Catalogue& c) {
    addVoice(c, "FILL THE COLORS AS PER THE NUMBER INDICATED.mp3",
             "Fill in the colors, as the numbers show!");
    addVoice(c, "WOW.mp3", "Wow!");
    addVoice(c, "THAT'S SO PERFECT .mp3", "That's so perfect!");
    addVoice(c, "GOOD 1 .mp3", "Good one!");
    addVoice(c, "WOW IT LOOKS BEAUTIFUL .mp3", "Wow, it looks beautiful!");
    addVoice(c, "GOOD JOB IT LOOKS NICE .mp3", "Good job! It looks nice!");
    addVoice(c, "THAT'S CUTE DRAWING .mp3", "That's a cute drawing!");
    addVoice(c, "THAT'S SO WONDERFUL PICTURE.mp3", "That's such a wonderful picture!");
    addVoice(c, "WOW I LOVED YOUR DRAWING AND PAINTING .mp3", "Wow! I loved your drawing and painting!");
    addVoice(c, "AW THE PICTURE LOOKS AWESOME .mp3", "Aw, the picture looks awesome!");
}

void addEffects(Catalogue& c) {
    // Picking a pencil: a light wooden tick.
    addEffect(c, "color tap.mp3", 1,
              {"synth", "0.08", "pluck", "1200", "fade", "q", "0.002", "0.08", "0.06", "norm", "-4"});
    // Colour flowing into a part: a soft rising bloop.
    addEffect(c, "Color fill tap.mp3", 2,
              {"synth", "0.35", "sine", "320-760", "sine", "480-1140", "tremolo", "22", "30", "fade", "q",
               "0.01", "0.35", "0.22", "norm", "-4"});
}

}  // namespace

void addActivity6(Catalogue& c) {
    addArt(c);
    addPaintPictures(c);
    addVoices(c);
    addEffects(c);
}

}  // namespace assetgen
