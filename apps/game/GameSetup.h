#pragma once

namespace engine {
class Engine;
}

// Builds the game on the engine: the project container, then the bootstrap scene, then "Main".
// False (with the reason printed) when the game's content cannot be read or the start fails
// otherwise; no error leaves it.
bool SetUpGame(engine::Engine& engine, const char* executable);
