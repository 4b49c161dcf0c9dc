#pragma once

namespace CodeBase {

// Marks a level block's entity.
struct BlockTag {};

}  // namespace CodeBase
