#pragma once

namespace CodeBase {

// Outside the editor the game aims at 60 frames per second; in the editor the rate is left alone.
class RenderSetup {
public:
    RenderSetup();
};

}  // namespace CodeBase
