/*
 * Carries one run of the game from start to end: setUp, then launch, then frame over and over with
 * input in between, then shutdown. Calls into the game between frames mostly go through input,
 * which times them for the next report line and, when headless, waits for the network. Listeners
 * registered in setUp turn engine and host activity into trace events, stamped with the clock that
 * frame advances. The director's renderer doubles as the drawing switch: setDrawing sets or clears
 * it, and frame reads it to know whether the picture is new.
 */
#include "host/desktop/Session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Classes/ActivityTable.h"
#include "Classes/AppGlobals.h"
#include "Classes/SceneRegistry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FrameStats.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "jni/GameHost.h"

namespace desktop {

namespace fs = std::filesystem;
using engine::Director;
using engine::Vec2;

namespace {

// A variable that is set but empty counts as not set.
std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// kind.
void traceAudio(Trace& trace, const engine::AudioEvent& e) {
    using K = engine::AudioEvent::Kind;
    switch (e.kind) {
        case K::EffectPlay:
            trace.write(event::soundPlay(e.file, e.handle));
            break;
        case K::EffectStop:
            trace.write(event::soundStop(e.handle));
            break;
        case K::StopAllEffects:
            trace.write(event::soundStopAll());
            break;
        case K::EffectsVolume:
            trace.write(event::soundVolume(e.volume));
            break;
        case K::MusicPlay:
            trace.write(event::musicPlay(e.file, e.loop));
            break;
        case K::MusicPause:
            trace.write(event::musicPause());
            break;
        case K::MusicResume:
            trace.write(event::musicResume());
            break;
        case K::MusicVolume:
            trace.write(event::musicVolume(e.volume));
            break;
        // The trace format has no words for these; they are left out rather than invented.
        case K::PauseAllEffects:
        case K::ResumeAllEffects:
        case K::MusicStop:
            break;
    }
}

}  // namespace

// The override comes from the option, then the environment, then, in windowed runs, the user's
// data folder; with HOME=/home/me that is /home/me/.local/share/tumbleroo/override. The asset pack
// is always added last, and setUp relies on that when it checks paths.back().
std::vector<std::string> assetSearchPaths(const Options& options, const std::string& executable) {
    std::vector<std::string> paths;
    std::string override = options.overrideDir;
    if (override.empty()) override = envOr("TUMBLEROO_OVERRIDE", "");
    // Headless runs are for tests and tools: the player's own folder only when asked for.
    if (override.empty() && !options.headless) {
        std::string data = envOr("XDG_DATA_HOME", "");
        if (data.empty() && std::getenv("HOME")) data = std::string(std::getenv("HOME")) + "/.local/share";
        if (!data.empty()) override = data + "/tumbleroo/override";
    }
    if (!override.empty()) paths.push_back(override);

    std::string assets = options.assets;
    if (assets.empty()) assets = envOr("TUMBLEROO_ASSETS", "");
    if (assets.empty()) {
        // Links are resolved first, so the folder is found from the real program file:
        // /src/build/desktop/game leads to /src/assets. The error code keeps a failing lookup from
        // throwing.
        std::error_code ec;
        fs::path exe = fs::weakly_canonical(fs::path(executable), ec);
        assets = (exe.parent_path() / ".." / ".." / "assets").lexically_normal().string();
    }
    paths.push_back(assets);
    return paths;
}

Session::Session(const Options& options) : options_(options) {}

// Also covers a run whose setUp or launch failed: the listeners capture this, so they must be gone
// before the members are.
Session::~Session() {
    shutdown();
}

bool Session::setUp(const std::string& executable, std::string& error) {
    std::vector<std::string> paths = assetSearchPaths(options_, executable);
    std::error_code ec;
    // Only the asset pack has to exist; an override folder is not checked here.
    if (!fs::is_directory(paths.back(), ec)) {
        error = "no asset pack at \"" + paths.back() + "\" (build it, or give --assets DIR)";
        return false;
    }
    engine::FileUtils::instance().setSearchPaths(paths);
    engine::FileUtils::instance().resetMissing();
    // Seeded before launch, so that numbers the game draws from the engine while starting already
    // follow the seed.
    if (options_.seed) engine::seedRandom(*options_.seed);

    if (!options_.trace.empty()) {
        // A folder that cannot be created is not reported here; opening the file then fails and
        // gives the error.
        if (fs::path parent = fs::path(options_.trace).parent_path(); !parent.empty())
            fs::create_directories(parent, ec);
        if (!trace_.open(options_.trace)) {
            error = "cannot write the trace file \"" + options_.trace + "\"";
            return false;
        }
        // The trace keeps the log; stderr stays quiet so long runs do not drown the terminal.
        engine::setLogToStderr(false);
    }
    if (!options_.frameReport.empty() && !frameReport_.open(options_.frameReport)) {
        error = "cannot write the frame report \"" + options_.frameReport + "\"";
        return false;
    }
    // Text of several lines becomes one event per line, so that every line in the file has its own
    // stamp: "a\nb" gives two log events. On the last piece end is npos, and substr cuts the
    // oversized count to what is left.
    logSink_ = engine::addLogSink([this](const std::string& line) {
        size_t start = 0;
        while (true) {
            size_t end = line.find('\n', start);
            trace_.write(event::log(line.substr(start, end - start)));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    });
    // The returned ids are kept for removeListeners, where 0 means not registered. Listeners are
    // added even without a trace file, since write does nothing then.
    missingListener_ = engine::FileUtils::instance().addMissingListener(
        [this](const std::string& name) { trace_.write(event::missing(name)); });
    audioListener_ = engine::AudioEngine::getInstance()->addListener(
        [this](const engine::AudioEvent& e) { traceAudio(trace_, e); });
    httpListener_ = engine::HttpClient::getInstance()->addListener([this](const engine::HttpEvent& e) {
        trace_.write(e.kind == engine::HttpEvent::Kind::Sent ? event::httpRequest(e.method, e.url)
                                                             : event::httpDone(e.status));
    });
    // arg is null for a call without an argument. Known calls are echoed on stderr only when no
    // trace records them; unknown ones are echoed in both cases.
    host_.setCallListener([this](const std::string& method, const std::string* arg, bool known) {
        trace_.write(event::host(method, arg));
        if (!trace_.isOpen() || !known)
            std::fprintf(stderr, "tumbleroo: host %s%s%s%s\n", method.c_str(), arg ? " \"" : "",
                         arg ? arg->c_str() : "", arg ? "\"" : "");
        if (!known) std::fprintf(stderr, "tumbleroo: (the host has no such method; the call did nothing)\n");
    });
    return true;
}

bool Session::launch(engine::Renderer* renderer, int frameWidth, int frameHeight, std::string& error) {
    // Checked before the game is touched, so a wrong name fails with nothing launched.
    if (!options_.scene.empty() && !SceneRegistry::find(options_.scene)) {
        error = "no scene class \"" + options_.scene + "\"; registered:";
        for (const std::string& name : SceneRegistry::names()) error += " " + name;
        return false;
    }
    // Functions rather than values, so the overlay can ask for the current conversion and size
    // after a resize.
    OverlayFrame frame{[](Vec2 pixel) { return Director::getInstance()->convertToGL(pixel); },
                       [] { return Director::getInstance()->getWinSizeInPixels(); }};
    overlay_ = std::make_unique<OverlayRenderer>(renderer, &host_, frame);
    // Must come before initRenderer, so that host calls made while the game starts already reach
    // host_.
    tumbleroo::setNativeHost(&host_);
    Director::getInstance()->setRenderer(renderer ? overlay_.get() : nullptr);
    input([&] { tumbleroo::initRenderer(frameWidth, frameHeight); });
    // Set as soon as the game has started, so that shutdown also ends it when creating the scene
    // below fails.
    launched_ = true;
    // Traces the game's own first scene before --scene replaces it; the replacement is noticed by
    // a later frame.
    watchScene();
    if (!options_.scene.empty()) {
        // An activity opened directly is the one the selection would have opened: the page the
        // selection shows afterwards, and the panel's neighbours, follow from Level_count.
        if (const int activity = activityNumber(options_.scene)) Level_count = activity;
        engine::Scene* scene = nullptr;
        input([&] { scene = SceneRegistry::create(options_.scene); });
        if (!scene) {
            error = "the scene class \"" + options_.scene + "\" could not be created";
            return false;
        }
        Director::getInstance()->replaceScene(scene);
    }
    return true;
}

void Session::togglePhysicsDebugView() {
    if (overlay_) overlay_->setPhysicsDebugView(!overlay_->physicsDebugView());
}

void Session::setDrawing(bool on) {
    Director::getInstance()->setRenderer(on && overlay_ ? overlay_.get() : nullptr);
}

void Session::resize(int frameWidth, int frameHeight) {
    tumbleroo::initRenderer(frameWidth, frameHeight);
}

namespace {
using Clock = std::chrono::steady_clock;
// The steady clock does not jump when the system time is set, so a difference is never negative.
double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}
}  // namespace

// The timer stops before awaitNetwork, so waiting for an answer does not count as game work.
// Several calls add up: two touches of 2 ms and a frame of 5 ms are reported as 9 ms, less the
// raster time.
template <class Call>
void Session::input(Call call) {
    Clock::time_point start = Clock::now();
    call();
    inputSeconds_ += secondsSince(start);
    awaitNetwork();
}

void Session::awaitNetwork() {
    // On virtual time a request is answered by the next frame, whatever the network takes, so that
    // headless traces repeat; the client's own time-outs bound the wait.
    if (!options_.headless) return;
    auto* http = engine::HttpClient::getInstance();
    // The two time-outs are added, for example 5 and 10 make 15 s; a sum that is not positive
    // falls back to 60 s.
    float limit = http->getTimeoutForConnect() + http->getTimeoutForRead();
    if (http->pendingCount() > 0) http->waitForResponse(limit > 0 ? limit : 60.0f);
}

// During a transition both scenes are named, as OUT>IN.
std::string Session::reportedSceneName() const {
    engine::Scene* running = Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running))
        return SceneRegistry::sceneClassName(transition->getOutScene()) + ">" +
               SceneRegistry::sceneClassName(transition->getInScene());
    return SceneRegistry::sceneClassName(running);
}

// The counter, the trace clock and the host move on before the game renders, so everything traced
// during the frame carries its end time: with dt = 1/60 the first frame stamps 0.017 and the
// sixtieth 1.000.
void Session::frame(float dt) {
    ++frames_;
    time_ += dt;
    trace_.setTime(time_);
    host_.advance(dt);
    if (Director::getInstance()->getRenderer()) lastDrawnFrame_ = frames_;
    Clock::time_point start = Clock::now();
    tumbleroo::renderFrame(dt);
    const double seconds = secondsSince(start) + inputSeconds_;
    // Called outside the report block because it also writes the scene event to the trace.
    const bool entered = watchScene();
    if (frameReport_.isOpen()) {
        const engine::FrameStats& stats = engine::frameStats();
        // Raster time is taken out of the total and given in its own column.
        frameReport_.add(FrameRecord{frames_, time_, reportedSceneName(), seconds - stats.rasterSeconds,
                                     stats.rasterSeconds, describeWork(stats, entered)});
    }
    // Cleared after every frame, reported or not, so that input time and counters never run into a
    // later frame's line.
    inputSeconds_ = 0;
    engine::resetFrameStats();
    awaitNetwork();
}

bool Session::watchScene() {
    engine::Scene* running = Director::getInstance()->getRunningScene();
    // A transition leaves lastScene_ unchanged, so the incoming scene is traced once it runs
    // alone.
    if (!running || dynamic_cast<engine::TransitionScene*>(running)) return false;
    // The first child is compared too, so a new scene that happens to get a freed scene's address
    // is still noticed if its layer differs. The remembered pointers are only compared, never
    // followed, as their objects may be gone.
    void* layer = running->getChildren().empty() ? nullptr : running->getChildren().front();
    if (running == lastScene_ && layer == lastLayer_) return false;
    lastScene_ = running;
    lastLayer_ = layer;
    trace_.write(event::scene(SceneRegistry::sceneClassName(running)));
    return true;
}

void Session::touchAtDesign(event::TouchPhase phase, Vec2 design) {
    // Written before the checks below, so the trace also shows touches that are then ignored.
    trace_.write(event::touch(phase, design.x, design.y));
    Vec2 pixel = Director::getInstance()->convertToUI(design);
    engine::Size frame = frameSize();
    if (phase == event::TouchPhase::Began) {
        if (fingerDown_) return;  // one finger: a second press without a release is not a new touch
        fingerDown_ = true;
        // Who gets the touch is decided once, at the press, and holds until the release: a finger
        // that slides off a host widget does not start reaching the game.
        hostOwnsTouch_ = host_.takesTouch(pixel.x, pixel.y, frame.width, frame.height);
        if (!hostOwnsTouch_) input([&] { tumbleroo::touchBegan(0, pixel.x, pixel.y); });
        return;
    }
    // A move or release without a press is dropped.
    if (!fingerDown_) return;
    if (phase == event::TouchPhase::Moved) {
        if (!hostOwnsTouch_) input([&] { tumbleroo::touchMoved(0, pixel.x, pixel.y); });
        return;
    }
    fingerDown_ = false;
    if (hostOwnsTouch_) {
        if (host_.hostTouchEnded(pixel.x, pixel.y, frame.width, frame.height) && !trace_.isOpen())
            std::fprintf(stderr, "tumbleroo: more apps pressed (a phone host opens its store page here)\n");
    } else {
        input([&] { tumbleroo::touchEnded(0, pixel.x, pixel.y); });
    }
    hostOwnsTouch_ = false;
}

// Goes through design coordinates so that mouse and script touches share one path and are traced
// in the same units.
void Session::touchAtPixel(event::TouchPhase phase, Vec2 pixel) {
    touchAtDesign(phase, Director::getInstance()->convertToGL(pixel));
}

void Session::back() {
    if (host_.adShowing()) {
        host_.closeAd();
        return;
    }
    input([] { tumbleroo::backKey(); });
}

// The flag makes repeated calls harmless: the game gets one pause, and one resume after it.
void Session::background() {
    if (inBackground_) return;
    inBackground_ = true;
    input([] { tumbleroo::pause(); });
}

void Session::foreground() {
    if (!inBackground_) return;
    inBackground_ = false;
    input([] { tumbleroo::resume(); });
}

bool Session::screenshot(const std::string& path) {
    // The order matters: there is no overlay before launch, and no picture before a first drawn
    // frame.
    return overlay_ && overlay_->framesDrawn() > 0 && overlay_->screenshot(path);
}

engine::Size Session::designSize() const {
    return Director::getInstance()->getWinSize();
}
engine::Size Session::frameSize() const {
    return Director::getInstance()->getWinSizeInPixels();
}

// Zeroing the ids lets a second call, from the destructor after an explicit shutdown, do nothing.
void Session::removeListeners() {
    if (audioListener_) engine::AudioEngine::getInstance()->removeListener(audioListener_);
    if (httpListener_) engine::HttpClient::getInstance()->removeListener(httpListener_);
    if (missingListener_) engine::FileUtils::instance().removeMissingListener(missingListener_);
    audioListener_ = httpListener_ = missingListener_ = 0;
}

void Session::shutdown() {
    // Goes first, so sounds and requests that end with the game are not traced; the log sink and
    // the host listener stay until after it, so its last log lines and host calls still are.
    removeListeners();
    if (launched_) {
        tumbleroo::shutdown();
        launched_ = false;
    }
    // The overlay and host_ belong to this session, so the director and the game must let go of
    // them before they are destroyed.
    Director::getInstance()->setRenderer(nullptr);
    tumbleroo::setNativeHost(nullptr);
    host_.setCallListener(nullptr);
    if (logSink_) engine::removeLogSink(logSink_);
    logSink_ = 0;
    // Undoes the quieting done in setUp when a trace file was opened.
    engine::setLogToStderr(true);
    trace_.close();
    if (frameReport_.isOpen()) std::fputs(frameReport_.finish().c_str(), stdout);
}

}  // namespace desktop
