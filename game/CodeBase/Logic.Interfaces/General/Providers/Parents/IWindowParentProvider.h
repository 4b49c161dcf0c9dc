#pragma once

namespace engine {
class Transform;
}

namespace CodeBase {

// The scene root "UI - Window" under which window views are instantiated.
class IWindowParentProvider {
public:
    virtual ~IWindowParentProvider() = default;

    // The root of the active scene, made on first use in that scene; valid for this frame.
    virtual engine::Transform* GetParent() = 0;
};

}  // namespace CodeBase
