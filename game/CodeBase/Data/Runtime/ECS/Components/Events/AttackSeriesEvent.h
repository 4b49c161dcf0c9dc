#pragma once

namespace CodeBase {

// An attack to count in the hero's series.
struct AttackSeriesEvent {};

}  // namespace CodeBase
