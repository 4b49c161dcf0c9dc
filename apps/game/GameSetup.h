#pragma once

#include "engine/platform/Application.h"

namespace engine {
class Engine;
struct CommandLineOptions;
}  // namespace engine

// The game's window and run for the executable's options: titled with the game's name, no
// smaller than the heads-up layout needs (ScreenConstants), ticking, ending and writing its
// screenshot as the options say.
engine::ApplicationSettings GameApplicationSettings(const engine::CommandLineOptions& options);

// Builds the game on the engine: the project container, then the bootstrap scene, then "Main".
// False (with the reason printed) when the game's content cannot be read or the start fails
// otherwise; no error leaves it.
bool SetUpGame(engine::Engine& engine, const char* executable);
