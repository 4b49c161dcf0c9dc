/*
 * Turns the state an Animator is playing into a matrix that moves a mesh renderer along with its
 * actor. LocalPose finds the animator, picks a motion from the state's name, evaluates it in the
 * actor's space and converts the result to the renderer's own space. The name matching and the
 * motion formulas keep no state, so equal inputs give equal poses. Only the renderer-to-animator
 * cache lasts between calls. When LocalPose returns false, it has left the caller's matrix
 * unwritten.
 */
#include "engine/anim/AnimatorPoser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Matches anywhere in the name, so "running" contains "run". The words must be lower case, as the
// name already is.
bool Contains(const std::string& lowered, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* word) { return lowered.find(word) != std::string::npos; });
}

constexpr float kTau = 6.28318530718f;

// Eases 0..1 to 0..1, fast at first.
float EaseOut(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return 1.0f - (1.0f - u) * (1.0f - u);
}

}  // namespace

AnimatorPoser::Motion AnimatorPoser::MotionOf(std::string_view stateName) noexcept {
    std::string lowered(stateName);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The order of these tests settles names with several words: "JumpAttack" is a Jump, while
    // "DashAttack" is an Attack.
    if (Contains(lowered, {"death", "die", "dead"})) {
        return Motion::Death;
    }
    if (Contains(lowered, {"knock"})) {
        return Motion::Knock;
    }
    if (Contains(lowered, {"jump", "leap"})) {
        return Motion::Jump;
    }
    if (Contains(lowered, {"attack", "slash", "strike", "slam"})) {
        return Motion::Attack;
    }
    if (Contains(lowered, {"hurt", "damage", "impact", "hit"})) {
        return Motion::Hurt;
    }
    if (Contains(lowered, {"dash", "strafe", "roll"})) {
        return Motion::Dash;
    }
    if (Contains(lowered, {"run", "walk", "move"})) {
        return Motion::Move;
    }
    return Motion::Idle;
}

Matrix4x4 AnimatorPoser::ActorMotion(Motion motion, float normalizedTime, float stateLength) {
    const float length = stateLength > 0.0f ? stateLength : 1.0f;
    // Idle and Move run on seconds, so their rhythm does not change with the state's length.
    const float seconds = normalizedTime * length;
    const float once = std::clamp(normalizedTime, 0.0f, 1.0f);  // a non-looping state's progress
    Vector3 offset = Vector3::Zero();
    Vector3 euler = Vector3::Zero();  // pitch (x, positive leans forward), yaw (y), roll (z)
    Vector3 scale = Vector3::One();
    switch (motion) {
        case Motion::Idle:
            // The sine is shifted to 0..1, so the body rises at most 0.015 and never sinks below
            // its rest height; one breath takes two seconds.
            offset.y = 0.015f * (0.5f + 0.5f * std::sin(seconds * kTau * 0.5f));
            break;
        case Motion::Move: {
            const float step = std::sin(seconds * kTau * 2.0f);  // two steps a second
            // The absolute value makes two bobs of each sine cycle, while the roll below keeps the
            // sign and so sways to the other side on the next bob.
            offset.y = 0.07f * std::abs(step);
            euler.x = 6.0f;
            euler.z = 3.0f * step;
            break;
        }
        case Motion::Attack: {
            // Half a sine wave: 0 at the start, 1 halfway and 0 again at the end, so the actor
            // begins and finishes upright.
            const float swing = std::sin(once * Mathf::PI());
            euler.y = -50.0f * swing;
            euler.x = 18.0f * swing;
            break;
        }
        case Motion::Hurt:
            euler.x = -20.0f * std::sin(once * Mathf::PI());
            break;
        case Motion::Jump:
            // 4u(1 - u) peaks at 1 when u is 0.5, so the top of the arc is 1.6; at u = 0.25 the
            // height is 1.2.
            offset.y = 1.6f * 4.0f * once * (1.0f - once);
            euler.x = 10.0f * std::sin(once * Mathf::PI());
            break;
        case Motion::Dash:
            euler.x = 22.0f;
            scale = Vector3(1.05f, 0.9f, 1.1f);
            break;
        case Motion::Knock: {
            // Down in the first quarter, lying, up again in the last quarter.
            const float down = once < 0.25f ? EaseOut(once / 0.25f) : (once > 0.75f ? 1.0f - (once - 0.75f) / 0.25f : 1.0f);
            // At 0.125 the eased fall is 0.75, a tilt of -60 degrees; at 0.875 the linear rise has
            // 0.5 left, or -40.
            euler.x = -80.0f * down;
            break;
        }
        case Motion::Death:
            // EaseOut clamps its input, so the fall is complete at 0.6 of the state and the body
            // then stays down.
            euler.x = -88.0f * EaseOut(once / 0.6f);
            offset.y = -0.05f * EaseOut(once);
            break;
    }
    return Matrix4x4::TRS(offset, Quaternion::Euler(euler), scale);
}

Animator* AnimatorPoser::FindAnimator(const MeshRenderer& renderer) {
    auto [it, inserted] = cache_.try_emplace(renderer.GetInstanceID());
    Cached& entry = it->second;
    if (inserted || entry.renderer.Get() != &renderer) {
        // Entries of destroyed renderers are dropped now and then, not on every frame.
        if (inserted && cache_.size() > 4096) {
            std::erase_if(cache_, [](const auto& pair) { return !pair.second.renderer; });
            // The new entry had no renderer set during the sweep, so it was dropped as well.
            // Inserting it again renews the iterator, and the reference taken earlier must not be
            // used from here on.
            it = cache_.try_emplace(renderer.GetInstanceID()).first;
        }
        Cached& fresh = it->second;
        fresh.renderer = const_cast<MeshRenderer*>(&renderer);
        SceneObject* object = renderer.GetSceneObject();
        // A null result is kept too, so a renderer without an animator is not searched again while
        // its entry lasts.
        fresh.animator = object ? object->GetComponentInParent<Animator>(true) : nullptr;
        return fresh.animator.Get();
    }
    return entry.animator.Get();
}

bool AnimatorPoser::LocalPose(const MeshRenderer& renderer, Matrix4x4& pose) {
    Animator* animator = FindAnimator(renderer);
    if (!animator || !animator->IsActiveAndEnabled()) {
        return false;
    }
    const AnimatorController* controller = animator->BoundController();
    const int state = animator->CurrentState();
    if (!controller || state < 0 || state >= static_cast<int>(controller->States().size())) {
        return false;
    }
    const AnimatorControllerState& info = controller->States()[static_cast<std::size_t>(state)];
    const Matrix4x4 motion = ActorMotion(MotionOf(info.name), animator->NormalizedTime(), info.length);
    // pose = W^-1 * (A * motion * A^-1) * W: the actor moves about its own origin.
    const Matrix4x4& actor = animator->GetTransform()->LocalToWorldMatrix();
    const Matrix4x4& world = renderer.GetTransform()->LocalToWorldMatrix();
    // World times this pose leaves actor * motion * actor^-1 * world. With an unscaled actor at
    // the origin and a renderer scaled by 2, a rise of 1.6 becomes 0.8 here and 1.6 again in the
    // world.
    pose = world.Inverse() * actor * motion * actor.Inverse() * world;
    return true;
}

}  // namespace engine
