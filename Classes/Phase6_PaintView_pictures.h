// The five pictures of the paint-by-number activity as data: for every part its outline, the number
// that paints it, where it is placed and where its number is shown. The one source of the pictures'
// geometry, read by the scene (placement, labels, tap targets) and by the asset generator (each
// part drawn as its own picture from its outline, so the parts fit together into one drawing on
// screen). Plain data and geometry, no engine dependency. Points are design units of the 1024 x 768
// layout, y up.
//
// An outline is a list of shapes, each a letter and its numbers, in design units:
//   E cx cy rx ry       ellipse                     R x y w h r   rounded rectangle (x, y: lower left)
//   P x1 y1 x2 y2 ...   polygon                     S x1 y1 ...   smooth closed curve through the points
//   D x1 y1 x2 y2 ...   a drawn line over the part (smooth, open)
//   G cx cy r           a white glint (eyes)
// The filled shapes (E, R, P, S) make one area with one outline around it.
//
// A part's picture is a canvas centred on the part's point, just big enough for its outline (plus
// the outline's width), drawn smaller by the part's scale and mirrored when the part is, so that the
// placed, scaled and mirrored sprite shows the outline at its design units.
#pragma once

#include <string>
#include <vector>

namespace Phase6_PaintView_pictures {

struct Point {
    float x;
    float y;
};

struct Box {
    float x0, y0, x1, y1;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

inline constexpr int kPictureCount = 5;
inline constexpr int kPencilCount = 10;
inline constexpr int kMaxParts = 35;
// Pixels the drawn outline adds around a part's shapes, on each side of its canvas.
inline constexpr float kCanvasMargin = 6;

// Where a part's number label goes, in the part's own node space (unscaled).
enum class LabelAt {
    None,            // the part shows no number
    Design,          // labelPoint is a design point, turned into the part's space
    Local,           // labelPoint is already a point of the part's space
    Centre,          // the centre of the part
    HalfAndQuarter,  // x half the part's width, y a quarter of the height of part 1
};

struct Part {
    int needs = 0;               // the number (1 to 10) that paints it; 0: it is never painted
    const char* shape = "";      // outline (see above)
    const char* fill = nullptr;  // "#rrggbb" of a part that is never painted; null: white, to be tinted
    LabelAt label = LabelAt::None;
    Point labelPoint{0, 0};
    Point at{0, 0};         // the part's design point; {0, 0}: the centre of its outline's box
    float scale = 0;        // a plain scale given after placing, instead of the layout factors (0: none)
    bool mirrored = false;  // flipped horizontally
    bool parked = false;    // left off screen at (10000, 10000), unscaled; its copy is never placed
    int z = 10;             // z-order in the layer
    int labelZ = 0;         // z-order of its label in the part
    float labelScale = 1;
};

enum class TapTarget {
    Part,  // the part's own box
    Copy,  // the box of an invisible copy of the part, scaled down about the part's point
};

struct Picture {
    const char* partFile;  // printf pattern of the part pictures, filled with the part number
    int partCount;
    const Part* parts;  // parts[0] is part 1
    TapTarget target;
    float copyScale;       // Copy: the copies' scale
    float copyScaleWide;   // Copy: on the wide frames
    float firstCopyScale;  // Copy: part 1's copy (0: as the others)
    bool tagOnCopy;        // the required number is kept on the copy, not on the part
    bool searchDown;       // candidates from part N down to part 1 (else 1 to N)
    bool stopAtFirst;      // one tap paints at most one part
    int needed;            // painted parts that complete the picture
    const char* completionLine;
    float fontSize;         // of the number labels
    const int* labelParts;  // label k (1 to labelCount) goes to part labelParts[k - 1]
    int labelCount;
};

// Picture 1 to 5; null for any other number.
const Picture* picture(int imageNo);
// Part i (1 to partCount) of the picture; null outside.
const Part* part(const Picture& picture, int i);
// The file of part i: partFile filled with i.
std::string partFileName(const Picture& picture, int i);

// The colour of pencil k (1 to 10) as red, green, blue bytes; black outside 1 to 10.
struct Rgb8 {
    unsigned char r, g, b;
};
Rgb8 pencilColor(int k);

// --- geometry of the outlines ---------------------------------------------------------------------
// One shape of an outline, flattened to points (design units).
struct Shape {
    enum Kind { Area, Line, Glint } kind;
    std::vector<Point> points;  // Area: a closed polygon; Line: an open polyline; Glint: the centre
    float radius = 0;           // Glint
};
// The outline's shapes, flattened; shapes with too few numbers are skipped.
std::vector<Shape> shapes(const char* outline);
// The box of every point of the outline (empty box at 0, 0 when it has none).
Box outlineBox(const char* outline);
// Where the part is placed: its point, or the centre of its outline's box.
Point partPoint(const Part& part);
// The size of the part's picture in pixels (the canvas the generator draws).
void canvasSize(const Part& part, int* width, int* height);
// A design point as a point of the part's own node space (unscaled, y up), for a part picture of
// w x h pixels.
Point designToPart(const Part& part, Point design, float w, float h);
// A design point as a pixel of the part's picture (x right, y down), mirrored for a mirrored part.
Point designToPixel(const Part& part, Point design, float w, float h);

}  // namespace Phase6_PaintView_pictures
