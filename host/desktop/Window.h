// The desktop host's window: an SDL window drawn by the engine's SdlRenderer, the mouse as the
// finger, Escape/Backspace as the back key, B for the banner, F11 for full screen, V/W/S for the
// host's advertising-video and sharing callbacks; message boxes and the leave question between
// frames.
#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "host/desktop/Options.h"
#include "host/desktop/Script.h"
#include "host/desktop/Session.h"

namespace engine {
class SdlRenderer;
}

namespace desktop {

// Message boxes may be asked for from the host's thread; the window shows them between frames.
class MessageBoxQueue {
public:
    void push(const std::string& title, const std::string& text);
    // Takes the waiting boxes out of the queue.
    std::vector<std::pair<std::string, std::string>> take();

private:
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> boxes_;
};

class Window {
public:
    // Neither is owned; both must outlive the window. SDL's video system must be initialised.
    Window(const Options& options, Session& session);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and launches the game in it; false (error set) when it cannot.
    bool open(std::string& error);

    // Handles the waiting events (input only when withInput); false once the window is closed.
    bool pumpEvents(bool withInput);
    // What the host does between frames: message boxes, the leave question.
    void betweenFrames();
    // Plays on the real clock until the window closes.
    void play();
    // Plays a script in the window, on virtual time (60 frames a second), at the speed of the real clock;
    // returns the number of failed commands.
    int playScript(const ParsedScript& script);

    SDL_Window* sdlWindow() const { return window_; }
    // Message boxes shown so far (title, text), for tests and the log.
    int messageBoxesShown() const { return boxesShown_; }

private:
    engine::Vec2 toPixels(int x, int y) const;
    void windowEvent(const SDL_WindowEvent& w);
    void keyDown(SDL_Keycode key);
    void pace();

    const Options& options_;
    Session& session_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    MessageBoxQueue boxes_;
    int boxesShown_ = 0;
    bool quit_ = false;
    std::chrono::steady_clock::time_point lastFrame_;
};

}  // namespace desktop
