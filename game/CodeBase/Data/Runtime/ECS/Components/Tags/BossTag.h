#pragma once

namespace CodeBase {

// Marks the boss's entity.
struct BossTag {};

}  // namespace CodeBase
