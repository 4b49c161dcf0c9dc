#pragma once
// AnimatorController: the states, parameters and transitions an Animator plays, an asset read
// from JSON.
//
//   {
//     "defaultState": "Idle",                                  optional: the first state otherwise
//     "parameters": [
//       {"name": "Speed", "type": "float", "default": 0},       "default" optional (0 / false)
//       {"name": "Combo", "type": "int"},
//       {"name": "Dead", "type": "bool"},
//       {"name": "Attack", "type": "trigger"}
//     ],
//     "states": [
//       {"name": "Idle", "length": 1.0, "loop": true},          "loop" optional (false)
//       {"name": "Attack", "length": 0.6}
//     ],
//     "transitions": [                                         optional
//       {"from": "Idle", "to": "Run", "conditions": ["Speed > 0.1"]},
//       {"from": "*", "to": "Attack", "conditions": ["Attack"]},
//       {"from": "Attack", "to": "Idle", "exitTime": 1.0}
//     ]
//   }
//
// States have a unique name (not "*") and a length in seconds greater than 0. A transition goes
// from a state or from any state ("*") to a state, when all its conditions hold and, with an
// exit time, once the state's normalised time has reached it; it needs a condition or an exit
// time. Conditions: "Name" (a trigger that is set, or a bool that is true), "!Name" (a bool that
// is false), "Name > x" and "Name < x" (a float or an int), "Name == x" and "Name != x" (an int;
// x a whole number for ints). Any-state transitions are looked at first, then those of the
// current state, each in file order; an any-state transition never leads to the state that is
// already playing.
//
// FromJson reports every problem of the file at once, in one AssetError, one line each, as
// "<file>: /<place>: <problem>" (a parse error gives its line and column instead of a place).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

enum class AnimatorControllerParameterType : std::uint8_t { Float, Int, Bool, Trigger };

// "float", "int", "bool" or "trigger", as files and messages name them.
const char* ParameterTypeName(AnimatorControllerParameterType type) noexcept;

struct AnimatorControllerParameter {
    std::string name;
    std::int32_t nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorControllerState {
    std::string name;
    std::int32_t nameHash = 0;
    std::int32_t fullPathHash = 0;  // of "Base Layer.<name>"
    float length = 1.0f;
    bool loop = false;
};

enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  // index into Parameters()
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // index into States(), or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;
};

class AnimatorController final : public Object {
public:
    AnimatorController() = default;

    // Throws AssetError naming the file and every problem in it.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view json,
                                                        std::string_view fileName);
    static std::shared_ptr<AnimatorController> FromFile(const std::string& path);

    const std::vector<AnimatorControllerParameter>& Parameters() const noexcept {
        return parameters_;
    }
    const std::vector<AnimatorControllerState>& States() const noexcept { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const noexcept { return transitions_; }
    int DefaultState() const noexcept { return defaultState_; }

    // Indices by name hash (a state's short name or full path), or -1.
    int FindState(std::int32_t hash) const noexcept;
    int FindParameter(std::int32_t hash) const noexcept;
    // Transitions looked at while `state` plays: the any-state ones first, then its own.
    const std::vector<int>& TransitionsFrom(int state) const noexcept {
        return transitionsFrom_[static_cast<std::size_t>(state)];
    }

private:
    friend class AnimatorControllerReader;

    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<std::vector<int>> transitionsFrom_;
    int defaultState_ = 0;
};

}  // namespace engine
