#pragma once
// A scene root made on demand: GetParent() returns the root made last while it lives, and makes a
// new empty object named Name() at the top of the active scene when there is none yet or the last
// one has been destroyed (with its scene, at an unload). Roots are never destroyed here.

#include <string_view>

#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace CodeBase {

class BaseParentProvider {
public:
    virtual ~BaseParentProvider() = default;

    virtual std::string_view Name() const = 0;
    virtual engine::Transform* GetParent();

protected:
    BaseParentProvider() = default;

private:
    engine::Ref<engine::Transform> _parent;
};

}  // namespace CodeBase
