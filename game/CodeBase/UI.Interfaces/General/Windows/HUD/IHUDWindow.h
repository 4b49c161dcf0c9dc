#pragma once

#include "CodeBase/UI/General/Windows/HUD/HUDWindowReferences.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"

namespace CodeBase {

// The heads-up window as the hero input and the camera input read it: its view and elements, and
// IsOpened, which turns true once the view and every element exist and never turns false. Read
// References only once IsOpened is true; before, every field of the record is empty.
class IHUDWindow {
public:
    virtual ~IHUDWindow() = default;

    virtual HUDWindowReferences References() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsOpened() const = 0;
};

}  // namespace CodeBase
