#pragma once

#include <cstdint>

namespace engine {

// Restart plays every loop from the start; Yoyo plays every other loop backwards.
enum class LoopType : std::uint8_t { Restart, Yoyo };

}  // namespace engine
