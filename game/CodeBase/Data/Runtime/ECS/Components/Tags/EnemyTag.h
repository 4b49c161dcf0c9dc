#pragma once

namespace CodeBase {

// Marks every enemy's entity, the boss's included.
struct EnemyTag {};

}  // namespace CodeBase
