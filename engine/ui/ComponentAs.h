#pragma once
// ComponentAs<T>(component): the component as a T when its registered type is T or derives from
// it, else null. A walk over type entries instead of dynamic_cast, which costs a string compare
// per step here; for the UI's per-frame walks. T must be a registered component type.

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

template <class T>
T* ComponentAs(Component* component) noexcept {
    const TypeInfo* type = component ? component->GetTypeInfo() : nullptr;
    return type && type->IsA(TypeRegistry::Get<T>()) ? static_cast<T*>(component) : nullptr;
}

template <class T>
const T* ComponentAs(const Component* component) noexcept {
    return ComponentAs<T>(const_cast<Component*>(component));
}

}  // namespace engine
