// The application object: launches the game on the host's drawing surface, reacts to the
// application going to the background and back, and owns the design-space modes of the layout.
#pragma once

#include "engine/base/Geometry.h"

class GameApp {
public:
    // The device class decided from the frame size (landscape frames only).
    struct DeviceClass {
        bool isIphone = false;
        bool isIphone5 = false;
        int insetWidth = 0;  // I5_Width
    };

    GameApp();
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
    // The one application object, or null before the host created it.
    static GameApp* getInstance();

    // Called once the frame size is known: device class, design space, language, first scene.
    bool applicationDidFinishLaunching();
    // Pauses the director and the music and silences the effects.
    void applicationDidEnterBackground();
    // Resumes the director and the music; the effects volume follows `effect`.
    void applicationWillEnterForeground();

    // The device class of a frame W x H in pixels (exact sizes; portrait frames have none).
    static DeviceClass classifyFrame(engine::Size framePixels);

    // Design-space modes (no effect on frames that are neither isIphone nor isIphone5, except that
    // leaveSmallFrameMode always puts My_ScreenSize back to 1024 x 768):
    // the close button of activities 3 and 4: My_ScreenSize 480 x 320, design 480 (568 wide) x 320 show-all.
    static void enterSmallFrameMode();
    // activity 4 picked on the selection scene: My_ScreenSize 1024 x 768, design 1024 x 768 exact fit.
    static void leaveSmallFrameMode();
    // activity 3 created: design 1024 x 768 exact fit, My_ScreenSize unchanged.
    static void restoreFullDesignResolution();
    // Whether the device class allows the small-frame mode at all.
    static bool isPhoneFrame();
};
