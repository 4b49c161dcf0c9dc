#pragma once

namespace CodeBase {

class BuildConstants {
public:
    // A build-time switch; no behaviour of the game depends on it.
    static constexpr bool Debug = false;
};

}  // namespace CodeBase
