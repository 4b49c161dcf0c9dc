#pragma once
// Animator: plays the states of an AnimatorController and holds its parameters.
//
// One layer (layer 0; -1 means the same). Parameters and states are named by hash
// (Animator::StringToHash, the same as Hash::StringToHash) or by name; a state also answers to
// its full path "Base Layer.<name>". An unknown hash, or a parameter used as the wrong type, is
// ignored with one warning per hash per animator; getters then answer 0 or false. Calls on an
// animator without a controller warn once and do nothing. GetBool and SetBool also work on
// triggers.
//
// The animator takes its controller's default state and parameter defaults when it first needs
// them (Awake, SetController, or the first call after the controller changed). In its Update the
// current state's normalised time grows by delta time × speed / length: without end for a looping
// state (its whole part counts the loops), clamped to [0, 1] otherwise. Then the first transition
// that applies (see AnimatorController.h) is taken: its trigger conditions are consumed and its
// state starts at normalised time 0, to move from the next update on. At most one transition is
// taken per update. Triggers stay set until a transition consumes them or ResetTrigger.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Hash.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;

struct AnimatorStateInfo {
    std::int32_t shortNameHash = 0;
    std::int32_t fullPathHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;

    // True for the state's name or its full path "Base Layer.<name>".
    bool IsName(std::string_view name) const noexcept;
};

// The value of one parameter; the field of its type is the one that counts.
struct AnimatorParameterValue {
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;  // bools and triggers
};

class Animator : public Component {
public:
    Animator() = default;
    static void Reflect(TypeBuilder<Animator>& type);

    static std::int32_t StringToHash(std::string_view name) noexcept {
        return Hash::StringToHash(name);
    }

    const Ref<AnimatorController>& Controller() const noexcept { return controller_; }
    // Starts over from the new controller's default state and parameter defaults.
    void SetController(const Ref<AnimatorController>& controller);

    void Play(std::int32_t stateNameHash, int layer = -1, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);

    void SetFloat(std::int32_t id, float value);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::int32_t id) const;
    float GetFloat(std::string_view name) const;
    void SetInteger(std::int32_t id, int value);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::int32_t id) const;
    int GetInteger(std::string_view name) const;
    void SetBool(std::int32_t id, bool value);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::int32_t id) const;
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::int32_t id);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::int32_t id);
    void ResetTrigger(std::string_view name);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    float speed = 1.0f;

    // What the renderer poses from, without lookups. The controller the state and values belong
    // to (null before the animator has taken one); the current state's index in its States() and
    // normalised time; parameter values in the order of its Parameters().
    const AnimatorController* BoundController() const noexcept;
    int CurrentState() const noexcept { return state_; }
    // The current state's short name hash, 0 before the animator has taken a controller.
    std::int32_t CurrentStateHash() const noexcept;
    float NormalizedTime() const noexcept { return normalizedTime_; }
    const std::vector<AnimatorParameterValue>& ParameterValues() const noexcept { return values_; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool IsBound() const noexcept;
    // Takes the controller when it changed; false (after warning once) when there is none.
    bool Bind();
    // The index of the parameter of this hash and type (or a trigger, when asked), else -1 after
    // warning once. `name` is for the warning, when the caller has one.
    int Parameter(std::int32_t hash, std::string_view name, AnimatorControllerParameterType type,
                  bool orTrigger = false) const;
    // The value of parameter `index`: its default while the controller is not taken yet.
    AnimatorParameterValue ValueAt(int index) const;
    void WarnNoController() const;
    void WarnOnce(std::int32_t hash, const std::string& problem) const;
    std::string Describe(std::int32_t hash, std::string_view name) const;
    bool Holds(const AnimatorTransition& transition) const;

    Ref<AnimatorController> controller_;
    int boundId_ = 0;  // instance id of the controller taken, 0 for none
    int state_ = -1;
    float normalizedTime_ = 0.0f;
    std::vector<AnimatorParameterValue> values_;
    mutable std::unordered_set<std::int32_t> warned_;
    mutable bool warnedNoController_ = false;
};

}  // namespace engine
