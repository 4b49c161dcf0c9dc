/*
 * Turns the command line into one run of the game and an exit status. Parsing, the help and
 * version requests and the file check come first, so a run that ends there never creates an
 * engine. After that the engine, the application and the game's content are set up in turn, and
 * each step needs the one before it. Status 2 means the arguments were refused, 1 that opening or
 * setup failed; otherwise the application's own result is returned.
 */
#include <cstdio>
#include <string>

#include "GameSetup.h"
#include "engine/anim/AnimatorPoser.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"

int main(int argc, char** argv) {
    // Also passed to SetUpGame, which looks for content beside this path; the fallback "game" has
    // no parent folder, so that lookup becomes relative to the working directory.
    const char* program = argc > 0 ? argv[0] : "game";
    const engine::CommandLine::Result parsed = engine::CommandLine::Parse(argc, argv);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "%s: %s\n%s", program, parsed.error.c_str(),
                     engine::CommandLine::Usage(program).c_str());
        return 2;
    }
    const engine::CommandLineOptions& options = parsed.options;
    if (options.help) {
        std::printf("%s", engine::CommandLine::Usage(program).c_str());
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", engine::build::kName, engine::build::kVersion);
        return 0;
    }

    if (const std::string error = engine::CommandLine::CheckFiles(options); !error.empty()) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 2;
    }

    engine::EngineSettings settings;
    // Without a seed option, the EngineSettings default stays.
    if (options.seed) {
        settings.seed = *options.seed;
    }
    settings.isEditor = !options.device;
    settings.isMobilePlatform = options.device;
    engine::Engine engine(settings);

    engine::Application app(engine, GameApplicationSettings(options));
    std::string error;
    if (!app.Open(error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 1;
    }
    if (!app.OffscreenFallback().empty()) {
        // With frames at 1 this reads "the run ends after 1 frame (--frames)"; zero or less gives
        // the open-ended wording.
        const std::string end =
            options.frames > 0
                ? "the run ends after " + std::to_string(options.frames) +
                      (options.frames == 1 ? " frame" : " frames") + " (--frames)"
                : std::string(
                      "the run goes on until it is stopped (--frames N ends it after N frames)");
        std::fprintf(stderr, "%s: %s: rendering offscreen, with no window; %s\n", program,
                     app.OffscreenFallback().c_str(), end.c_str());
    }
    // Models built from primitives move with their animators.
    engine::AnimatorPoser poser;
    app.Renderer().SetPoseProvider(&poser);
    // SetUpGame has already printed the reason, so only the status is left to return.
    if (!SetUpGame(engine, program)) {
        return 1;
    }
    return app.Run();
}
