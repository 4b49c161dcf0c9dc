/*
 * Carries a component's enabled switch through to its owner and tells the scene manager when the
 * component is destroyed.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Component::~Component() {
    if (manager_) {
        manager_->OnComponentDestroyed(*this);
    }
}

Transform* Component::GetTransform() const noexcept { return owner_ ? owner_->GetTransform() : nullptr; }

bool Component::IsActiveAndEnabled() const noexcept { return enabledInScene_; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The new flag is kept even here; only a live component on an active object is switched on or
    // off at once.
    if (!owner_ || !owner_->ActiveInHierarchy() || destroyed_) {
        return;
    }
    if (enabled) {
        owner_->ActivateComponent(*this);
    } else {
        owner_->DeactivateComponent(*this);
    }
}

}  // namespace engine
