/*
 * Holds a handle to an actor's animator, given at construction and read through a const accessor;
 * a default-constructed component holds only a default handle.
 */
#pragma once

#include <utility>
#include "engine/scene/Ref.h"
#include "engine/anim/Animator.h"

namespace CodeBase {

// An actor's animation controller.
struct AnimatorComponent {
    AnimatorComponent() = default;
    explicit AnimatorComponent(engine::Ref<engine::Animator> animator) : _animator(std::move(animator)) {}

    const engine::Ref<engine::Animator>& Animator() const noexcept { return _animator; }

private:
    engine::Ref<engine::Animator> _animator;
};

}  // namespace CodeBase
