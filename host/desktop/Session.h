// One run of the game in the desktop host, windowed or headless.
//
// Sets up the asset search paths and the random seed, installs this host as the game's NativeHost,
// launches the game on a renderer, runs frames, routes input (the host's own widgets first, then
// the game), and writes the trace: scene changes, log lines, sounds, host calls, HTTP requests,
// missing assets and touches.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/FrameReport.h"
#include "host/desktop/HostOverlay.h"
#include "host/desktop/Options.h"
#include "host/desktop/Trace.h"

namespace engine {
class Renderer;
class Scene;
}  // namespace engine

namespace desktop {

// The asset folders in search order (the user override first, when there is one).
std::vector<std::string> assetSearchPaths(const Options& options, const std::string& executable);

class Session {
public:
    // options must outlive the session.
    explicit Session(const Options& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Search paths, seed, trace file and listeners; false (and error set) when something is unusable.
    bool setUp(const std::string& executable, std::string& error);

    // Gives the game its frame (renderer not owned, drawn through the host's overlay), launches it
    // and, with --scene, replaces the first scene by the named one. False when the scene is unknown.
    bool launch(engine::Renderer* renderer, int frameWidth, int frameHeight, std::string& error);
    // The drawing surface changed size (window resize).
    void resize(int frameWidth, int frameHeight);

    // Runs one frame of dt seconds; virtual runs advance the clock by exactly dt per frame.
    void frame(float dt);
    // Whether the frames are drawn (a headless run draws only the frames it keeps as pictures).
    void setDrawing(bool on);
    // Frames run so far, and the number of the last one drawn (0 = none).
    long frames() const { return frames_; }
    long lastDrawnFrame() const { return lastDrawnFrame_; }
    // Seconds of game time so far.
    double time() const { return time_; }

    // Touch of the one finger at a design point (scripts) or at a window pixel (mouse).
    void touchAtDesign(event::TouchPhase phase, engine::Vec2 design);
    void touchAtPixel(event::TouchPhase phase, engine::Vec2 pixel);
    // The back key: closes the host's advertisement when one shows, else goes to the game.
    void back();
    void banner(int share) { host_.reportShare(share); }
    void toggleBanner() { host_.toggleBanner(); }
    // Shows or hides the physics debug view over the scene (the window's key D).
    void togglePhysicsDebugView();
    bool physicsDebugView() const { return overlay_ && overlay_->physicsDebugView(); }
    void background();
    void foreground();
    // Writes the last drawn frame to path; false when none was drawn or it cannot be written.
    bool screenshot(const std::string& path);

    // The current design size and frame size.
    engine::Size designSize() const;
    engine::Size frameSize() const;

    DesktopHost& host() { return host_; }
    Trace& trace() { return trace_; }
    FrameReport& frameReport() { return frameReport_; }

    // Shuts the game down and stops tracing.
    void shutdown();

private:
    // Whether the running scene changed since the last call (traced as `scene CLASS`).
    bool watchScene();
    // Runs a call into the game between frames, its time counted in the next frame's report line.
    template <class Call>
    void input(Call call);
    // Headless: waits until a request sent so far is answered (its answer comes with the next frame).
    void awaitNetwork();
    std::string reportedSceneName() const;
    void removeListeners();

    const Options& options_;
    DesktopHost host_;
    Trace trace_;
    FrameReport frameReport_;
    double inputSeconds_ = 0;
    std::unique_ptr<OverlayRenderer> overlay_;
    long frames_ = 0;
    long lastDrawnFrame_ = 0;
    double time_ = 0;
    bool launched_ = false;
    bool inBackground_ = false;
    bool hostOwnsTouch_ = false;
    bool fingerDown_ = false;
    engine::Scene* lastScene_ = nullptr;
    void* lastLayer_ = nullptr;
    int logSink_ = 0, missingListener_ = 0, audioListener_ = 0, httpListener_ = 0;
};

}  // namespace desktop
