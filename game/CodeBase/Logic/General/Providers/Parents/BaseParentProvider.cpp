/*
 * Creates a named root on first need and reuses it while it lives.
 */
#include "CodeBase/Logic/General/Providers/Parents/BaseParentProvider.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

engine::Transform* BaseParentProvider::GetParent() {
    // A reference to a destroyed transform tests false.
    if (!_parent) {
        _parent = engine::SceneObject::Create(std::string(Name()))->GetTransform();
    }
    return _parent.Get();
}

}  // namespace CodeBase
