#pragma once

namespace CodeBase {

// Marks the hero's entity.
struct HeroTag {};

}  // namespace CodeBase
