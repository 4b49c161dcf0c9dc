/*
 * Keeps the main scene's name in one place.
 */
#pragma once

namespace CodeBase {

class ScenesConstants {
public:
    static constexpr const char* MainSceneName = "Main";
};

}  // namespace CodeBase
