#pragma once

namespace CodeBase {

// Declared for the tree editor (a field chosen from the engine's tags); no field of the game
// carries it, and nothing at run time reads it.
struct Tag {};

}  // namespace CodeBase
