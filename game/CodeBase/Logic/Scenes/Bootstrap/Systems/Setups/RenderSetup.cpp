/*
 * Applies the frame rate setting in the constructor, so the object has no further work afterwards.
 */
#include "CodeBase/Logic/Scenes/Bootstrap/Systems/Setups/RenderSetup.h"

#include "engine/input/Platform.h"

namespace CodeBase {

namespace {
constexpr int kTargetFrameRate = 60;
}  // namespace

RenderSetup::RenderSetup() {
    if (!engine::Platform::IsEditor()) {
        engine::Platform::SetTargetFrameRate(kTargetFrameRate);
    }
}

}  // namespace CodeBase
