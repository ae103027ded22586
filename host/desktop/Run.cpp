#include "host/desktop/Run.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/SdlRenderer.h"
#include "host/desktop/Options.h"
#include "host/desktop/Script.h"
#include "host/desktop/ScriptPlayer.h"
#include "host/desktop/Session.h"

namespace desktop {

namespace {

using engine::Vec2;
using event::TouchPhase;

int fail(const std::string& message, int code) {
    std::fprintf(stderr, "tumbleroo: %s\n", message.c_str());
    return code;
}

bool loadScript(const std::string& path, ParsedScript& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script \"" + path + "\"";
        return false;
    }
    std::stringstream content;
    content << in.rdbuf();
    out = parseScript(content.str(), path);
    error = out.error;
    return error.empty();
}

int runHeadless(const Options& options, const ParsedScript& script, const std::string& executable) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    Session session(options);
    std::string error;
    if (!session.setUp(executable, error)) return fail(error, kExitFailed);
    engine::SdlRenderer renderer(options.frameWidth, options.frameHeight);
    if (!renderer.isValid()) return fail("cannot create the software renderer", kExitFailed);
    if (!session.launch(&renderer, options.frameWidth, options.frameHeight, error)) return fail(error, kExitUsage);
    ScriptPlayer player(session, options.screenshots);
    player.setDrawEveryFrame(options.drawEveryFrame);
    int failures = player.play(script.commands);
    session.shutdown();
    return failures ? kExitFailed : kExitOk;
}

// Message boxes may be asked for from the host's thread; the window shows them between frames.
class MessageBoxQueue {
public:
    void push(const std::string& title, const std::string& text) {
        std::lock_guard lock(mutex_);
        boxes_.emplace_back(title, text);
    }
    void showAll(SDL_Window* window) {
        std::vector<std::pair<std::string, std::string>> boxes;
        {
            std::lock_guard lock(mutex_);
            boxes.swap(boxes_);
        }
        for (const auto& [title, text] : boxes)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window);
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> boxes_;
};

bool askToLeave(SDL_Window* window) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Stay"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Leave"},
    };
    SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, window, "Tumbleroo", "Leave the game?", 2, buttons, nullptr};
    int pressed = 0;
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == 1;
}

class Window {
public:
    Window(const Options& options, Session& session) : options_(options), session_(session) {}
    ~Window() {
        engine::setMessageBoxHandler({});
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
    }

    bool open(std::string& error) {
        window_ = SDL_CreateWindow("Tumbleroo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.frameWidth,
                                   options_.frameHeight, SDL_WINDOW_RESIZABLE);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        renderer_ = std::make_unique<engine::SdlRenderer>(window_);
        if (!renderer_->isValid()) {
            error = "cannot draw into the window";
            return false;
        }
        renderer_->setKeepLastFrame(!options_.script.empty());
        engine::setMessageBoxHandler([this](const std::string& text, const std::string& title) {
            engine::log("message box: %s: %s", title.c_str(), text.c_str());
            boxes_.push(title, text);
        });
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &w, &h);
        return session_.launch(renderer_.get(), w, h, error);
    }

    // Handles the waiting events; false once the window is closed.
    bool pumpEvents(bool withInput) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return false;
            if (e.type == SDL_WINDOWEVENT) windowEvent(e.window);
            if (!withInput) continue;
            if (e.type == SDL_KEYDOWN && !e.key.repeat) keyDown(e.key.keysym.sym);
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
                session_.touchAtPixel(TouchPhase::Began, toPixels(e.button.x, e.button.y));
            if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK))
                session_.touchAtPixel(TouchPhase::Moved, toPixels(e.motion.x, e.motion.y));
            if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT)
                session_.touchAtPixel(TouchPhase::Ended, toPixels(e.button.x, e.button.y));
        }
        return !quit_;
    }

    // What the host does between frames: message boxes, the leave question.
    void betweenFrames() {
        boxes_.showAll(window_);
        if (session_.host().takeLeaveRequest() && askToLeave(window_)) quit_ = true;
    }

    // Sleeps so that frames come no faster than 60 a second.
    void pace() {
        auto next = lastFrame_ + std::chrono::microseconds(16667);
        auto now = std::chrono::steady_clock::now();
        if (now < next) SDL_Delay(Uint32(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()));
        lastFrame_ = std::chrono::steady_clock::now();
    }

    // Plays on the real clock until the window closes.
    void play() {
        auto last = std::chrono::steady_clock::now();
        lastFrame_ = last;
        while (pumpEvents(true)) {
            auto now = std::chrono::steady_clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            session_.frame(std::min(dt, 0.1f));
            betweenFrames();
            if (quit_) break;
            pace();
        }
    }

    // Plays a script in the window, on virtual time, at the speed of the real clock.
    int playScript(const ParsedScript& script) {
        lastFrame_ = std::chrono::steady_clock::now();
        ScriptPlayer player(session_, options_.screenshots, [this] {
            bool open = pumpEvents(false);
            betweenFrames();
            pace();
            return open && !quit_;
        });
        return player.play(script.commands);
    }

private:
    Vec2 toPixels(int x, int y) const {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &pw, &ph);
        return Vec2(float(x) * float(pw) / float(std::max(ww, 1)), float(y) * float(ph) / float(std::max(wh, 1)));
    }

    void windowEvent(const SDL_WindowEvent& w) {
        if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int pw = 0, ph = 0;
            SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &pw, &ph);
            if (pw > 0 && ph > 0) session_.resize(pw, ph);
        } else if (w.event == SDL_WINDOWEVENT_MINIMIZED) {
            session_.background();
        } else if (w.event == SDL_WINDOWEVENT_RESTORED) {
            session_.foreground();
        }
    }

    void keyDown(SDL_Keycode key) {
        if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
            session_.back();
        } else if (key == SDLK_b) {
            session_.toggleBanner();
        } else if (key == SDLK_F11) {
            bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    }

    const Options& options_;
    Session& session_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    MessageBoxQueue boxes_;
    bool quit_ = false;
    std::chrono::steady_clock::time_point lastFrame_;
};

int runWindow(const Options& options, const ParsedScript& script, const std::string& executable) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot start the video system: ") + SDL_GetError() + " (try --headless)",
                    kExitFailed);
    int code = kExitOk;
    {
        Session session(options);
        std::string error;
        if (!session.setUp(executable, error)) return fail(error, kExitFailed);
        if (!options.seed) engine::seedRandom(uint32_t(SDL_GetTicks64() ^ uint64_t(std::time(nullptr))));
        Window window(options, session);
        if (!window.open(error)) {
            session.shutdown();
            return fail(error, error.starts_with("no scene class") ? kExitUsage : kExitFailed);
        }
        if (options.script.empty()) {
            window.play();
        } else if (window.playScript(script) > 0) {
            code = kExitFailed;
        }
        session.shutdown();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return code;
}

}  // namespace

int runTumbleroo(const std::vector<std::string>& args, const std::string& executable) {
    ParsedOptions parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tumbleroo: %s\n%s", parsed.error.c_str(), usageText());
        return kExitUsage;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(usageText(), stdout);
        return kExitOk;
    }
    ParsedScript script;
    if (!options.script.empty()) {
        std::string error;
        if (!loadScript(options.script, script, error)) return fail(error, kExitUsage);
    }
    return options.headless ? runHeadless(options, script, executable) : runWindow(options, script, executable);
}

}  // namespace desktop
