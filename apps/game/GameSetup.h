#pragma once
// The game's entry point in the executable: SetUpGame runs once on the fresh engine of the run,
// after the window is open (Screen has its size) and before the first frame. This is where the
// game registers its scenes and asks for the bootstrap scene; until it does, the run shows an
// empty scene through a default camera.

namespace engine {
class Engine;
}

void SetUpGame(engine::Engine& engine);
