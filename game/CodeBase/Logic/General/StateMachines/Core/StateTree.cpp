/*
 * Stores the states and transition triples of a machine and answers lookups by linear search.
 * Registering a duplicate leaves the lists unchanged, whereas a failed state lookup throws.
 * Triples are not checked against the state list.
 */
#include "CodeBase/Logic/General/StateMachines/Core/StateTree.h"

#include <algorithm>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace CodeBase {

void StateTree::RegisterState(std::shared_ptr<BaseState> state, std::string_view typeName) {
    // Pointers are compared, so two separate objects of one class are both kept, and GetState then
    // returns the earlier one.
    if (std::find(_states.begin(), _states.end(), state) != _states.end()) {
        engine::Log::Error("State " + std::string(typeName) + " already registered");
        return;
    }
    _states.push_back(std::move(state));
}

void StateTree::RegisterTransition(TransitionEntry entry, std::string_view typeName) {
    if (HasTransition(entry.PreviewState, entry.Transition, entry.NextState)) {
        engine::Log::Error("Transition " + std::string(typeName) + " already registered");
        return;
    }
    _transitions.push_back(std::move(entry));
}

bool StateTree::HasTransition(const std::shared_ptr<BaseState>& previewState,
                              const std::shared_ptr<BaseTransition>& transition,
                              const std::shared_ptr<BaseState>& nextState) const {
    // All three parts must match: with idle, timer, run listed, the triple idle, timer, jump is
    // still new.
    return std::any_of(_transitions.begin(), _transitions.end(), [&](const TransitionEntry& entry) {
        return entry.PreviewState == previewState && entry.Transition == transition &&
               entry.NextState == nextState;
    });
}

// The reference points into _states, and a later registration may invalidate it when the vector
// grows, so copy the pointer to keep it.
const std::shared_ptr<BaseState>& StateTree::GetFirstState() const {
    if (_states.empty()) {
        throw engine::ArgumentOutOfRangeException("Not found any state");
    }
    return _states.front();
}

const std::shared_ptr<BaseState>& StateTree::GetState(const std::type_info& type,
                                                      std::string_view typeName) const {
    for (const std::shared_ptr<BaseState>& state : _states) {
        // The exact match is what lets the template overload use static_pointer_cast.
        if (typeid(*state) == type) {
            return state;
        }
    }
    throw engine::ArgumentOutOfRangeException("Not found any state " + std::string(typeName));
}

// Returns copies, so the machine can keep iterating while callbacks change its state, and the
// copied shared pointers keep the transitions alive meanwhile. A state with no outgoing
// transitions gives an empty list.
std::vector<StateTree::TransitionEntry> StateTree::GetTransitions(
    const std::shared_ptr<BaseState>& state) const {
    std::vector<TransitionEntry> transitions;
    for (const TransitionEntry& entry : _transitions) {
        if (entry.PreviewState == state) {
            transitions.push_back(entry);
        }
    }
    return transitions;
}

}  // namespace CodeBase
