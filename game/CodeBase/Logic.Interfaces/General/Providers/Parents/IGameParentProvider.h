#pragma once

namespace engine {
class Transform;
}

namespace CodeBase {

// The scene root "Game - Objects" under which actors and world effects are instantiated.
class IGameParentProvider {
public:
    virtual ~IGameParentProvider() = default;

    // The root of the active scene, made on first use in that scene; valid for this frame.
    virtual engine::Transform* GetParent() = 0;
};

}  // namespace CodeBase
