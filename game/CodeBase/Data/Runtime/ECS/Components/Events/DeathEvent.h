#pragma once

namespace CodeBase {

// Added when health reaches 0; stays until the entity is deleted.
struct DeathEvent {};

}  // namespace CodeBase
