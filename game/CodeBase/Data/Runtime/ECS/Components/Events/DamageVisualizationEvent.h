#pragma once

namespace CodeBase {

// A request for a hit flash.
struct DamageVisualizationEvent {};

}  // namespace CodeBase
