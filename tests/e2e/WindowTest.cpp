// The window's input in-process: SDL events in, touches, host widgets and callbacks out.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/director/Director.h"
#include "host/desktop/Session.h"
#include "host/desktop/Window.h"
#include "support/HostRun.h"
#include "support/TestSupport.h"

using namespace desktop;

namespace {

// SDL copies the event into its queue, so passing the local copy is enough. It returns 1 only when
// the event was queued; 0 means a filter dropped it. The assertion leaves this helper, not the
// calling test.
void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// SDL_Event is a union, so the fields must be those that belong to the type: motion for a move,
// button for a press or release. A move also carries the left button as held, which makes it a
// drag.
void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    push(e);
}

void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    push(e);
}

}  // namespace

// The video subsystem has to be up before the window opens and is closed only after the inner
// block has destroyed the window and the session.
TEST(Window, MouseKeysAndResizeDriveTheGame) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::string dir = testsupport::scratchDir("window-input");
    Options options;
    options.frameWidth = 640;
    options.frameHeight = 480;
    options.trace = dir + "/trace.txt";
    // Kept outside the block because the window that counts the message boxes is gone when the
    // count is checked.
    int shown = 0;
    {
        // The window uses the session, so the session is declared first and therefore destroyed
        // last.
        Session session(options);
        std::string error;
        ASSERT_TRUE(session.setUp("", error)) << error;
        Window window(options, session);
        ASSERT_TRUE(window.open(error)) << error;

        // The mouse is the finger: window pixels become design points (640 x 480 shows 1024 x 768).
        pushMouse(SDL_MOUSEBUTTONDOWN, 320, 240);
        // The factor is 1024 / 640 = 1.6 and y is turned to count from the bottom: x is 480 * 1.6
        // = 768 and y is (480 - 120) * 1.6 = 576, the point the trace must show.
        pushMouse(SDL_MOUSEMOTION, 480, 120);
        pushMouse(SDL_MOUSEBUTTONUP, 480, 120);
        pushKey(SDLK_b);  // banner on
        pushKey(SDLK_v);  // the host's video became available: a message box
        pushKey(SDLK_d);  // the physics debug view on
        EXPECT_TRUE(window.pumpEvents(true));
        EXPECT_TRUE(session.physicsDebugView());
        session.frame(1.0f / 60);
        window.betweenFrames();

        // The new size reaches the game through the event queue, so the events are pumped before
        // the frame and the director's size is read after it.
        SDL_SetWindowSize(window.sdlWindow(), 800, 600);
        window.pumpEvents(true);
        session.frame(1.0f / 60);
        EXPECT_EQ(engine::Director::getInstance()->getWinSizeInPixels(), engine::Size(800, 600));

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
        // A false result is the signal to leave the loop; the earlier pump returned true because
        // no quit event was queued.
        EXPECT_FALSE(window.pumpEvents(true));
        shown = window.messageBoxesShown();
        session.shutdown();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    EXPECT_EQ(shown, 1);
    std::string trace = testsupport::readFile(dir + "/trace.txt");
    // Each wanted text runs from the bracket that closes the time to the line end, so the event
    // must match in full while its time is left open.
    for (const char* want :
         {"] touch began 512 384\n", "] touch moved 768 576\n", "] touch ended 768 576\n",
          "] log 90 View Scale\n", "] log message box: AdColony ad Available: AdColony ad Available\n"})
        EXPECT_NE(trace.find(want), std::string::npos) << want << "in\n" << trace;
}
