#pragma once

namespace CodeBase {

// Declared for the tree editor (a field chosen from the engine's layers); no field of the game
// carries it, and nothing at run time reads it.
struct Layer {};

}  // namespace CodeBase
