/*
 * Moves one playhead through the states of a controller and keeps one live value per parameter.
 * Setters, Play and Update call Bind first, which resets state, time and values whenever the
 * controller's instance id differs from boundId_. The getters are const and cannot bind, so they
 * answer from the controller's defaults until something else has bound it. state_ indexes States()
 * and values_ runs parallel to Parameters(), so both have meaning only while IsBound() is true.
 * Update advances the time first and tests transitions second, so exit times see the time of the
 * current frame.
 */
#include "engine/anim/Animator.h"

#include <cassert>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

using ParameterType = AnimatorControllerParameterType;

// Normalised times summed from float frame steps land a hair short of whole values.
constexpr float kTimeTolerance = 1e-5f;


}  // namespace

// Compares hashes, not text: for a state "Run" both "Run" and "Base Layer.Run" match.
bool AnimatorStateInfo::IsName(std::string_view name) const noexcept {
    const std::int32_t hash = Hash::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

void Animator::Reflect(TypeBuilder<Animator>& type) {
    // The pointer to member bypasses SetController, so a write through it leaves boundId_ as it
    // was; the id comparison in Bind notices the change on the next call.
    type.Field("controller", &Animator::controller_);
}

void Animator::Awake() {
    // Tested here because Bind would log the missing controller, and one may still be set after
    // Awake.
    if (controller_) {
        Bind();
    }
}

// Compares without rebinding, so const readers can tell whether state_ and values_ belong to the
// present controller.
bool Animator::IsBound() const noexcept {
    const AnimatorController* controller = controller_.Get();
    return controller != nullptr && controller->GetInstanceID() == boundId_;
}

const AnimatorController* Animator::BoundController() const noexcept {
    return IsBound() ? controller_.Get() : nullptr;
}

std::int32_t Animator::CurrentStateHash() const noexcept {
    const AnimatorController* controller = BoundController();
    return controller && state_ >= 0
               ? controller->States()[static_cast<std::size_t>(state_)].nameHash
               : 0;
}

void Animator::SetController(const Ref<AnimatorController>& controller) {
    controller_ = controller;
    // Forgetting the id makes Bind start over even when the same controller is set again; with the
    // old id it would keep the playing state and values.
    boundId_ = 0;
    if (controller_) {
        Bind();
    }
}

// Returns true only when there is a current state, so callers may index States() with state_
// afterwards. A controller with no states yields false, and setters then change nothing.
bool Animator::Bind() {
    const AnimatorController* controller = controller_.Get();
    if (!controller) {
        boundId_ = 0;
        state_ = -1;
        values_.clear();
        WarnNoController();
        return false;
    }
    // Same controller as before: the playing state, time and values must survive, since this runs
    // on every setter call and update.
    if (controller->GetInstanceID() == boundId_) {
        return state_ >= 0;
    }
    boundId_ = controller->GetInstanceID();
    state_ = controller->States().empty() ? -1 : controller->DefaultState();
    normalizedTime_ = 0.0f;
    // Rebuilt in the order of Parameters(), so that an index from FindParameter is also an index
    // into values_.
    values_.clear();
    for (const AnimatorControllerParameter& parameter : controller->Parameters()) {
        values_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    }
    return state_ >= 0;
}

void Animator::WarnNoController() const {
    // The flag is mutable so that const getters can warn too, and it is not cleared when a
    // controller arrives.
    if (!warnedNoController_) {
        warnedNoController_ = true;
        const SceneObject* owner = GetSceneObject();
        Log::Warning("Animator on '" + (owner ? owner->Name() : std::string()) +
                     "' has no controller");
    }
}

void Animator::WarnOnce(std::int32_t hash, const std::string& problem) const {
    // insert reports true only for a hash not seen before. Parameters and states share this set,
    // as do missing and mistyped ones, so the first problem with a hash is the only one logged for
    // it.
    if (warned_.insert(hash).second) {
        const SceneObject* owner = GetSceneObject();
        const AnimatorController* controller = controller_.Get();
        Log::Warning("Animator on '" + (owner ? owner->Name() : std::string()) + "' (controller '" +
                     (controller ? controller->Name() : std::string()) + "'): " + problem);
    }
}

// Callers that know only the hash pass an empty name: 42 becomes "hash 42", while a name is put in
// quotes.
std::string Animator::Describe(std::int32_t hash, std::string_view name) const {
    std::string text;
    if (name.empty()) {
        text = "hash ";
        text += std::to_string(hash);
    } else {
        text = "'";
        text += name;
        text += '\'';
    }
    return text;
}

// Looks in controller_ itself rather than the bound one, so getters can check a parameter before
// Bind has run.
int Animator::Parameter(std::int32_t hash, std::string_view name, ParameterType type,
                        bool orTrigger) const {
    const AnimatorController* controller = controller_.Get();
    if (!controller) {
        WarnNoController();
        return -1;
    }
    const int index = controller->FindParameter(hash);
    if (index < 0) {
        WarnOnce(hash, "parameter " + Describe(hash, name) + " does not exist");
        return -1;
    }
    const AnimatorControllerParameter& parameter =
        controller->Parameters()[static_cast<std::size_t>(index)];
    // Types must match exactly, with no conversion: GetFloat on an int parameter answers 0.
    // orTrigger widens one way only, so SetBool may touch a trigger but SetTrigger may not touch a
    // bool.
    if (parameter.type != type && !(orTrigger && parameter.type == ParameterType::Trigger)) {
        WarnOnce(hash, "parameter '" + parameter.name + "' is a " + ParameterTypeName(parameter.type) +
                           ", not a " + ParameterTypeName(type));
        return -1;
    }
    return index;
}

// The index must come from Parameter(), as it is not checked again here.
AnimatorParameterValue Animator::ValueAt(int index) const {
    if (IsBound()) {
        return values_[static_cast<std::size_t>(index)];
    }
    const AnimatorControllerParameter& p =
        controller_->Parameters()[static_cast<std::size_t>(index)];
    return {p.defaultFloat, p.defaultInt, p.defaultBool};
}

void Animator::Play(std::int32_t stateNameHash, int layer, float normalizedTime) {
    assert((layer == -1 || layer == 0) && "an animator has one layer, layer 0");
    (void)layer;
    if (!Bind()) {
        return;
    }
    // FindState accepts the short name hash or the full path hash. On a miss the current state
    // plays on untouched.
    const int state = controller_->FindState(stateNameHash);
    if (state < 0) {
        WarnOnce(stateNameHash, "state hash " + std::to_string(stateNameHash) + " does not exist");
        return;
    }
    // Playing the state that is already current restarts it at the given time. The time is stored
    // as given; for a state that does not loop, the next Update clamps it.
    state_ = state;
    normalizedTime_ = normalizedTime;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const std::int32_t hash = StringToHash(stateName);
    // Looks the state up before delegating so that the warning can show the name; the hash
    // overload could print only a number.
    if (Bind() && controller_->FindState(hash) < 0) {
        WarnOnce(hash, "state '" + std::string(stateName) + "' does not exist");
        return;
    }
    Play(hash, layer, normalizedTime);
}

void Animator::SetFloat(std::int32_t id, float value) {
    // Binding first guarantees that values_ has an entry for the index Parameter() returns.
    if (Bind()) {
        if (const int i = Parameter(id, {}, ParameterType::Float); i >= 0) {
            values_[static_cast<std::size_t>(i)].floatValue = value;
        }
    }
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Bind()) {
        // Passing the name along changes only the wording of a warning; the lookup goes by hash.
        if (const int i = Parameter(StringToHash(name), name, ParameterType::Float); i >= 0) {
            values_[static_cast<std::size_t>(i)].floatValue = value;
        }
    }
}
// Does not bind; ValueAt supplies the default if the controller has not been taken yet.
float Animator::GetFloat(std::int32_t id) const {
    const int i = Parameter(id, {}, ParameterType::Float);
    return i >= 0 ? ValueAt(i).floatValue : 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(StringToHash(name), name, ParameterType::Float);
    return i >= 0 ? ValueAt(i).floatValue : 0.0f;
}

void Animator::SetInteger(std::int32_t id, int value) {
    if (Bind()) {
        if (const int i = Parameter(id, {}, ParameterType::Int); i >= 0) {
            values_[static_cast<std::size_t>(i)].intValue = value;
        }
    }
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Bind()) {
        if (const int i = Parameter(StringToHash(name), name, ParameterType::Int); i >= 0) {
            values_[static_cast<std::size_t>(i)].intValue = value;
        }
    }
}
int Animator::GetInteger(std::int32_t id) const {
    const int i = Parameter(id, {}, ParameterType::Int);
    return i >= 0 ? ValueAt(i).intValue : 0;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(StringToHash(name), name, ParameterType::Int);
    return i >= 0 ? ValueAt(i).intValue : 0;
}

void Animator::SetBool(std::int32_t id, bool value) {
    if (Bind()) {
        // The final true admits triggers, so SetBool with false on a trigger has the same effect
        // as ResetTrigger.
        if (const int i = Parameter(id, {}, ParameterType::Bool, true); i >= 0) {
            values_[static_cast<std::size_t>(i)].boolValue = value;
        }
    }
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Bind()) {
        if (const int i = Parameter(StringToHash(name), name, ParameterType::Bool, true); i >= 0) {
            values_[static_cast<std::size_t>(i)].boolValue = value;
        }
    }
}
bool Animator::GetBool(std::int32_t id) const {
    const int i = Parameter(id, {}, ParameterType::Bool, true);
    return i >= 0 && ValueAt(i).boolValue;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(StringToHash(name), name, ParameterType::Bool, true);
    return i >= 0 && ValueAt(i).boolValue;
}

void Animator::SetTrigger(std::int32_t id) {
    if (Bind()) {
        if (const int i = Parameter(id, {}, ParameterType::Trigger); i >= 0) {
            // A trigger lives in boolValue, where an If condition reads it. Setting it twice
            // before an update still counts once.
            values_[static_cast<std::size_t>(i)].boolValue = true;
        }
    }
}
void Animator::SetTrigger(std::string_view name) {
    if (Bind()) {
        if (const int i = Parameter(StringToHash(name), name, ParameterType::Trigger); i >= 0) {
            values_[static_cast<std::size_t>(i)].boolValue = true;
        }
    }
}
void Animator::ResetTrigger(std::int32_t id) {
    if (Bind()) {
        if (const int i = Parameter(id, {}, ParameterType::Trigger); i >= 0) {
            values_[static_cast<std::size_t>(i)].boolValue = false;
        }
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (Bind()) {
        if (const int i = Parameter(StringToHash(name), name, ParameterType::Trigger); i >= 0) {
            values_[static_cast<std::size_t>(i)].boolValue = false;
        }
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    assert(layer == 0 && "an animator has one layer, layer 0");
    (void)layer;
    const AnimatorController* controller = controller_.Get();
    // With no states there is nothing to index, so the answer is an info with zero hashes, length
    // and time.
    if (!controller || controller->States().empty()) {
        return {};
    }
    const bool bound = IsBound();
    // Before binding, reports what Bind would start with: the default state at time 0.
    const int state = bound ? state_ : controller->DefaultState();
    const AnimatorControllerState& s = controller->States()[static_cast<std::size_t>(state)];
    return {s.nameHash, s.fullPathHash, bound ? normalizedTime_ : 0.0f, s.length, s.loop};
}

// All conditions must hold, and an empty list holds, which lets a transition depend on its exit
// time alone. Needs a bound animator, because values_ is indexed directly.
bool Animator::Holds(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const AnimatorParameterValue& value =
            values_[static_cast<std::size_t>(condition.parameter)];
        const bool isFloat =
            controller_->Parameters()[static_cast<std::size_t>(condition.parameter)].type ==
            ParameterType::Float;
        // Greater and Less share one comparison by widening ints to float: an int 3 against
        // threshold 2 compares 3.0 > 2.0.
        const float number = isFloat ? value.floatValue : static_cast<float>(value.intValue);
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = value.boolValue;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !value.boolValue;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The reader accepts Equals and NotEqual for int parameters only, so intValue is
                // the field to compare.
                holds = value.intValue == static_cast<int>(condition.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value.intValue != static_cast<int>(condition.threshold);
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

void Animator::Update() {
    // Testing controller_ first keeps an animator without a controller silent here, where Bind
    // would warn.
    if (!controller_ || !Bind()) {
        return;
    }
    const AnimatorController& controller = *controller_;
    const AnimatorControllerState& state = controller.States()[static_cast<std::size_t>(state_)];
    // With length 2, speed 1 and a step of 0.5 s the time grows by 0.25. The reader refuses
    // lengths of 0 or less, so the division is defined.
    normalizedTime_ += Time::DeltaTime() * speed / state.length;
    if (!state.loop) {
        // Snaps a near miss to the end: 0.999995 becomes exactly 1. The lower bound matters when
        // speed is negative.
        normalizedTime_ = normalizedTime_ > 1.0f - kTimeTolerance
                              ? 1.0f
                              : (normalizedTime_ < 0.0f ? 0.0f : normalizedTime_);
    }
    // The list holds any-state transitions first, then the state's own, each in file order; the
    // first that passes wins.
    for (const int index : controller.TransitionsFrom(state_)) {
        const AnimatorTransition& transition =
            controller.Transitions()[static_cast<std::size_t>(index)];
        // Without this an any-state transition whose conditions stay true would restart its own
        // target on every update. A transition that names the state as both ends is still allowed.
        if (transition.from == AnimatorTransition::kAnyState && transition.to == state_) {
            continue;
        }
        // Looping time keeps counting, so an exit time of 2.5 is reached halfway through the third
        // pass.
        if (transition.hasExitTime && normalizedTime_ + kTimeTolerance < transition.exitTime) {
            continue;
        }
        if (!Holds(transition)) {
            continue;
        }
        // Only the transition taken consumes its triggers; those rejected above leave theirs set.
        for (const AnimatorCondition& condition : transition.conditions) {
            if (controller.Parameters()[static_cast<std::size_t>(condition.parameter)].type ==
                ParameterType::Trigger) {
                values_[static_cast<std::size_t>(condition.parameter)].boolValue = false;
            }
        }
        state_ = transition.to;
        normalizedTime_ = 0.0f;
        // The list and `state` belong to the state just left, so the loop must not go on.
        break;
    }
}

ENGINE_REGISTER_COMPONENT(Animator)

}  // namespace engine
