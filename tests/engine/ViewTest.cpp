// The view: exact fit and show all, and the pixel <-> design conversions.
#include <gtest/gtest.h>

#include "engine/render/View.h"

using namespace engine;

namespace {

// Scales are frame pixels per design unit, and viewPort is the drawn area in frame pixels, bars
// excluded.
struct ViewCase {
    const char* name;
    Size frame, design;
    ResolutionPolicy policy;
    float scaleX, scaleY;
    Rect viewPort;
};

TEST(View, PoliciesFitTheDesignIntoTheFrame) {
    // ShowAll uses the smaller of the two axis ratios for both axes and centres the rest. For 568
    // x 320 in 1024 x 768 the ratios are about 1.803 and 2.4; 1.803 wins, the picture is about
    // 576.9 high and each bar about 95.5.
    const ViewCase cases[] = {
        {"exact fit stretches each axis",
         {1334, 750},
         {1024, 768},
         ResolutionPolicy::ExactFit,
         1334.0f / 1024,
         750.0f / 768,
         {0, 0, 1334, 750}},
        {"show all, same aspect",
         {1136, 640},
         {568, 320},
         ResolutionPolicy::ShowAll,
         2,
         2,
         {0, 0, 1136, 640}},
        {"show all, bars above and below",
         {1024, 768},
         {568, 320},
         ResolutionPolicy::ShowAll,
         1024.0f / 568,
         1024.0f / 568,
         {0, (768 - 320 * 1024.0f / 568) / 2, 1024, 320 * 1024.0f / 568}},
        {"show all, bars left and right",
         {1136, 640},
         {1024, 768},
         ResolutionPolicy::ShowAll,
         640.0f / 768,
         640.0f / 768,
         {(1136 - 1024 * 640.0f / 768) / 2, 0, 1024 * 640.0f / 768, 640}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        View v;
        v.setFrameSize(c.frame);
        v.setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_FLOAT_EQ(v.getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(v.getScaleY(), c.scaleY);
        Rect r = v.getViewPortRect();
        EXPECT_NEAR(r.origin.x, c.viewPort.origin.x, 1e-3);
        EXPECT_NEAR(r.origin.y, c.viewPort.origin.y, 1e-3);
        EXPECT_NEAR(r.size.width, c.viewPort.size.width, 1e-3);
        EXPECT_NEAR(r.size.height, c.viewPort.size.height, 1e-3);

        // The top-left corner of the drawn area is the design space's top-left corner.
        Vec2 topLeft = v.convertToGL(r.origin);
        // Window y grows downwards and design y upwards, so the top edge maps to the full design
        // height, not to 0.
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, c.design.height, 1e-3);
        // With bars, the frame's corners lie outside the drawn area, so the round trip also covers
        // points beyond the design space: conversions must not clamp.
        const Vec2 pixels[] = {{0, 0}, {c.frame.width, c.frame.height}, {123.5f, 77}, {c.frame.width / 2, 3}};
        for (Vec2 p : pixels) {
            Vec2 back = v.convertToWindow(v.convertToGL(p));
            EXPECT_NEAR(back.x, p.x, 1e-2);
            EXPECT_NEAR(back.y, p.y, 1e-2);
        }
    }
}

TEST(View, ChangesApplyAtOnceAndBadSizesAreRefused) {
    View v;
    v.setFrameSize(Size(1024, 768));
    v.setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    Vec2 p = v.convertToGL(Vec2(512, 0));
    EXPECT_FLOAT_EQ(p.y, 768);
    v.setDesignResolutionSize(480, 320, ResolutionPolicy::ExactFit);
    // The same pixel is converted again without setting the frame anew: 512 * 480 / 1024 = 240,
    // and the top edge is now 320.
    p = v.convertToGL(Vec2(512, 0));
    EXPECT_FLOAT_EQ(p.x, 240);
    EXPECT_FLOAT_EQ(p.y, 320);
    // A zero width refuses the whole call: the valid height and the new policy are dropped with
    // it, leaving 480 x 320 and ExactFit.
    v.setDesignResolutionSize(0, 320, ResolutionPolicy::ShowAll);
    EXPECT_EQ(v.getDesignResolutionSize(), Size(480, 320));
    EXPECT_EQ(v.getResolutionPolicy(), ResolutionPolicy::ExactFit);
}

}  // namespace
