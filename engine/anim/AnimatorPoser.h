#pragma once
// AnimatorPoser: poses models built from primitives from their animator, for the renderer.
//
// A mesh renderer under an object with an Animator (itself or an ancestor) is moved as a whole
// with that actor, about the animator object's origin (the actor's feet), by its current state's
// name and normalised time. The name is matched case-insensitively against these words, first
// match wins:
//   death, die, dead         falls over backwards and stays down
//   knock                    knocked down: falls back, lies, gets up by the end of the state
//   jump, leap               an arc up and down over the state
//   attack, slash, strike, slam  swings: a quick turn about the vertical axis and a forward lean
//   hurt, damage, impact, hit  recoils: a short backward tilt
//   dash, strafe, roll       leans into the motion and squashes a little
//   run, walk, move          bobs up and down in step
//   anything else (idle)     breathes: a slight rise and fall
// The pose never touches the transforms; game logic sees none of it.

#include <unordered_map>

#include "engine/render/IPoseProvider.h"
#include "engine/scene/Ref.h"

namespace engine {

class Animator;

class AnimatorPoser final : public IPoseProvider {
public:
    bool LocalPose(const MeshRenderer& renderer, Matrix4x4& pose) override;

    enum class Motion { Idle, Move, Attack, Hurt, Jump, Dash, Knock, Death };
    static Motion MotionOf(std::string_view stateName) noexcept;
    // The actor-space motion (about the actor's origin) for a state's motion at a normalised time.
    static Matrix4x4 ActorMotion(Motion motion, float normalizedTime, float stateLength);

private:
    struct Cached {
        Ref<Animator> animator;
        Ref<MeshRenderer> renderer;
    };
    Animator* FindAnimator(const MeshRenderer& renderer);

    std::unordered_map<int, Cached> cache_;  // by the renderer's instance id
};

}  // namespace engine
