/*
 * Carries the program from its arguments to an exit code. Arguments are parsed first, then --help
 * and --list-scenes answer and leave, then the script is loaded, and only after that does one of
 * the two run functions start a session. Both follow the same order: set the session up, launch
 * the game, play, shut the session down. The headless way always goes through ScriptPlayer, while
 * the window can also be played by hand.
 */
#include "host/desktop/Run.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "Classes/SceneRegistry.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/SdlRenderer.h"
#include "host/desktop/Options.h"
#include "host/desktop/Script.h"
#include "host/desktop/ScriptPlayer.h"
#include "host/desktop/Session.h"
#include "host/desktop/Window.h"

namespace desktop {

namespace {

// Returns the code it was given, so an error path can print and leave in one statement.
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
    // The last argument 0 means don't overwrite: a driver already set in the environment wins over
    // the dummy one.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The renderer outlives the session, which shuts the game down before the textures go.
    engine::SdlRenderer renderer(options.frameWidth, options.frameHeight);
    if (!renderer.isValid()) return fail("cannot create the software renderer", kExitFailed);
    Session session(options);
    std::string error;
    if (!session.setUp(executable, error)) return fail(error, kExitFailed);
    // The exit code hangs on the start of the message: "no scene class" counts as a usage error
    // (2), anything else as a failure (1). Rewording that message where it is made would change
    // the exit code.
    if (!session.launch(&renderer, options.frameWidth, options.frameHeight, error))
        return fail(error, error.starts_with("no scene class") ? kExitUsage : kExitFailed);
    ScriptPlayer player(session, options.screenshots);
    // A frame report times real drawing: every frame is drawn.
    player.setDrawEvery(options.frameReport.empty() ? options.drawEvery : 1);
    // Without --script the command list is empty. Any non-zero count of failures becomes exit code
    // 1.
    int failures = player.play(script.commands);
    session.shutdown();
    return failures ? kExitFailed : kExitOk;
}

int runWindow(const Options& options, const ParsedScript& script, const std::string& executable) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot start the video system: ") + SDL_GetError() + " (try --headless)",
                    kExitFailed);
    // The inner block destroys the window and then the session before the video system is closed
    // below.
    int code = kExitOk;
    {
        Session session(options);
        std::string error;
        if (!session.setUp(executable, error)) return fail(error, kExitFailed);
        // Mixes the time since SDL started with the wall clock so that unseeded runs differ. It
        // comes before window.open.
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
    // Errors are handled before --help, so "--help --bogus" prints the error to stderr and returns
    // 2, not 0.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tumbleroo: %s\n%s", parsed.error.c_str(), usageText());
        return kExitUsage;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(usageText(), stdout);
        return kExitOk;
    }
    if (options.listScenes) {
        for (const std::string& name : SceneRegistry::names()) std::printf("%s\n", name.c_str());
        return kExitOk;
    }
    ParsedScript script;
    if (!options.script.empty()) {
        std::string error;
        // A script that can't be read or parsed ends the run as a usage error before a renderer or
        // window exists.
        if (!loadScript(options.script, script, error)) return fail(error, kExitUsage);
    }
    return options.headless ? runHeadless(options, script, executable)
                            : runWindow(options, script, executable);
}

}  // namespace desktop
