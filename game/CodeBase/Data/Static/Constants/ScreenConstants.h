#pragma once

namespace CodeBase {

class ScreenConstants {
public:
    // The smallest window the game opens or can be resized to, in pixels. The heads-up layout
    // keeps the press areas of its joysticks more than a touch's reach (100 px, within which a
    // new touch continues a held one) apart on any window at least this large.
    static constexpr int MinimumWidth = 960;
    static constexpr int MinimumHeight = 540;
};

}  // namespace CodeBase
