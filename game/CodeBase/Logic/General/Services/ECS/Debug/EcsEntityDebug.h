#pragma once
// Editor-only: marks a scene object of the entity view (EcsDebug) with the entity it stands for.

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace CodeBase {

class EcsEntityDebug final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<EcsEntityDebug>& type);

    int Entity() const noexcept { return entity; }
    void Initialize(int entityId);

private:
    int entity = 0;
};

}  // namespace CodeBase
