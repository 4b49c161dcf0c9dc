#pragma once

namespace CodeBase {

// Marks an actor whose destruction is scheduled.
struct DestroyProcess {};

}  // namespace CodeBase
