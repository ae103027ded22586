/*
 * Runs the game in an SDL window, on the real clock or from a script. open() has to succeed first:
 * it makes the window and renderer, sends the engine's message boxes into a locked queue and
 * launches the session at the drawable size. Each turn of play() then feeds SDL events to the
 * session, advances it by the time passed, shows queued boxes and the leave question, and sleeps
 * to hold the frame rate. A script run takes the same steps from a callback, without the mouse and
 * keys. A Leave answer reaches both loops through quit_.
 */
#include "host/desktop/Window.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/SdlRenderer.h"
#include "host/desktop/ScriptPlayer.h"
#include "jni/GameHost.h"

namespace desktop {

using engine::Vec2;
using event::TouchPhase;

namespace {

// Blocks until the player answers. Escape means Stay and Return means Leave; a failed call counts
// as staying, since only button 1 gives true.
bool askToLeave(SDL_Window* window) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Stay"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Leave"},
    };
    SDL_MessageBoxData box{
        SDL_MESSAGEBOX_INFORMATION, window, "Tumbleroo", "Leave the game?", 2, buttons, nullptr};
    int pressed = 0;
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == 1;
}

}  // namespace

void MessageBoxQueue::push(const std::string& title, const std::string& text) {
    std::lock_guard lock(mutex_);
    boxes_.emplace_back(title, text);
}

std::vector<std::pair<std::string, std::string>> MessageBoxQueue::take() {
    // The list is swapped out under the lock and shown after it is released, so a thread pushing a
    // box does not wait for the player to dismiss one.
    std::lock_guard lock(mutex_);
    return std::exchange(boxes_, {});
}

Window::Window(const Options& options, Session& session) : options_(options), session_(session) {}

// The handler captures this, so it is removed before the members it uses. The renderer is reset by
// hand because member destruction would come only after SDL_DestroyWindow, and it must go before
// its window.
Window::~Window() {
    engine::setMessageBoxHandler({});
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

bool Window::open(std::string& error) {
    window_ = SDL_CreateWindow("Tumbleroo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.frameWidth, options_.frameHeight, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<engine::SdlRenderer>(window_);
    // A renderer that failed to start is still a non-null pointer, so isValid() decides. The
    // window stays open for the destructor to destroy.
    if (!renderer_->isValid()) {
        error = "cannot draw into the window";
        return false;
    }
    renderer_->setKeepLastFrame(!options_.script.empty());
    // This can run on the host's thread, so it only logs and queues; betweenFrames() shows the
    // box. The engine passes the text first, the queue takes the title first.
    engine::setMessageBoxHandler([this](const std::string& text, const std::string& title) {
        engine::log("message box: %s: %s", title.c_str(), text.c_str());
        boxes_.push(title, text);
    });
    int w = 0, h = 0;
    // The session is given pixels, not the window points asked for above: an 800-point window on a
    // double-density screen launches at 1600.
    SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &w, &h);
    return session_.launch(renderer_.get(), w, h, error);
}

bool Window::pumpEvents(bool withInput) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        if (e.type == SDL_WINDOWEVENT) windowEvent(e.window);
        // Window events are handled above this line, so resizing and minimising still work while a
        // script plays.
        if (!withInput) continue;
        // Key repeats are dropped; otherwise holding a toggle key such as B would keep flipping
        // it.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) keyDown(e.key.keysym.sym);
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
            session_.touchAtPixel(TouchPhase::Began, toPixels(e.button.x, e.button.y));
        // Motion counts as a finger only while the left button is held, so hovering sends nothing.
        if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK))
            session_.touchAtPixel(TouchPhase::Moved, toPixels(e.motion.x, e.motion.y));
        if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT)
            session_.touchAtPixel(TouchPhase::Ended, toPixels(e.button.x, e.button.y));
    }
    return !quit_;
}

void Window::betweenFrames() {
    // Each box blocks until it is dismissed. take() is evaluated once, so boxes pushed meanwhile
    // wait for the next frame.
    for (const auto& [title, text] : boxes_.take()) {
        ++boxesShown_;
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window_);
    }
    if (session_.host().takeLeaveRequest() && askToLeave(window_)) quit_ = true;
}

void Window::pace() {
    // Frames no faster than the game asked for (1/60 s unless it set another interval).
    float interval = std::clamp(engine::Director::getInstance()->getAnimationInterval(), 1.0f / 240, 1.0f);
    // An interval of 1/60 s becomes 16666 microseconds; a game asking for 0 is held to 1/240 s by
    // the clamp.
    auto next = lastFrame_ + std::chrono::microseconds(long(interval * 1e6f));
    auto now = std::chrono::steady_clock::now();
    // The test keeps a negative wait out of the unsigned delay. The cast drops the part below a
    // millisecond, so a wait of 16.6 ms asks for 16.
    if (now < next)
        SDL_Delay(Uint32(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()));
    // Read after the sleep, so a late frame is not made up for by hurrying the next ones.
    lastFrame_ = std::chrono::steady_clock::now();
}

void Window::play() {
    auto last = std::chrono::steady_clock::now();
    lastFrame_ = last;
    while (pumpEvents(true)) {
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // Time spent in a message box counts towards the next dt. The cap makes a five-second
        // pause advance the game by only 0.1 s.
        session_.frame(std::min(dt, 0.1f));
        betweenFrames();
        if (quit_) break;
        pace();
    }
}

int Window::playScript(const ParsedScript& script) {
    lastFrame_ = std::chrono::steady_clock::now();
    ScriptPlayer player(session_, options_.screenshots, [this] {
        // The result is kept so that waiting boxes are still shown after a close; quit_ is read
        // last because betweenFrames() may set it.
        bool open = pumpEvents(false);
        betweenFrames();
        pace();
        return open && !quit_;
    });
    return player.play(script.commands);
}

Vec2 Window::toPixels(int x, int y) const {
    // Mouse positions are in window points; on a high-density screen the drawing surface has more pixels.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &pw, &ph);
    // With a window 800 points wide and a surface of 1600 pixels, x = 100 becomes 200. The max()
    // prevents division by zero.
    return Vec2(float(x) * float(pw) / float(std::max(ww, 1)), float(y) * float(ph) / float(std::max(wh, 1)));
}

void Window::windowEvent(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &pw, &ph);
        // An empty surface is not passed on; the session keeps its last size.
        if (pw > 0 && ph > 0) session_.resize(pw, ph);
    } else if (w.event == SDL_WINDOWEVENT_MINIMIZED) {
        session_.background();
    } else if (w.event == SDL_WINDOWEVENT_RESTORED) {
        session_.foreground();
    }
}

void Window::keyDown(SDL_Keycode key) {
    if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
        session_.back();
    } else if (key == SDLK_b) {
        session_.toggleBanner();
    } else if (key == SDLK_d) {
        session_.togglePhysicsDebugView();  // for the people who build the game
    } else if (key == SDLK_v) {
        tumbleroo::onAdAvailable();  // the host's advertising video became available
    } else if (key == SDLK_w) {
        tumbleroo::onAdVideoShown();  // ... and was watched
    } else if (key == SDLK_s) {
        tumbleroo::onSaveShare();
    } else if (key == SDLK_F11) {
        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

}  // namespace desktop
