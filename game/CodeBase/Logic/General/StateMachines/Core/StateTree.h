#pragma once
// The states and transitions of one machine, in registration order; the first state is the
// initial one. States and transitions are compared by object identity, lookups by type by the
// exact run-time type. Duplicates are logged as errors and ignored: "State <T> already registered"
// for a state object already listed, "Transition <T> already registered" for a triple already
// listed (the same transition object may appear in triples with other states). <T> is the simple
// type name of the argument's static type as passed (engine::SimpleTypeName), so pass states and
// transitions as their concrete types.

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "CodeBase/Logic/General/StateMachines/Core/BaseState.h"
#include "CodeBase/Logic/General/StateMachines/Core/BaseTransition.h"
#include "engine/core/TypeName.h"

namespace CodeBase {

class StateTree {
public:
    struct TransitionEntry {
        std::shared_ptr<BaseState> PreviewState;
        std::shared_ptr<BaseTransition> Transition;
        std::shared_ptr<BaseState> NextState;
    };

    template <class TState>
    void RegisterState(std::shared_ptr<TState> state) {
        static_assert(std::is_base_of_v<BaseState, TState>, "RegisterState needs a BaseState");
        RegisterState(std::shared_ptr<BaseState>(std::move(state)),
                      engine::SimpleTypeName<TState>());
    }
    template <class TTransition>
    void RegisterTransition(std::shared_ptr<BaseState> previewState,
                            std::shared_ptr<TTransition> transition,
                            std::shared_ptr<BaseState> nextState) {
        static_assert(std::is_base_of_v<BaseTransition, TTransition>,
                      "RegisterTransition needs a BaseTransition");
        RegisterTransition(
            TransitionEntry{std::move(previewState), std::move(transition), std::move(nextState)},
            engine::SimpleTypeName<TTransition>());
    }

    bool HasTransition(const std::shared_ptr<BaseState>& previewState,
                       const std::shared_ptr<BaseTransition>& transition,
                       const std::shared_ptr<BaseState>& nextState) const;

    // Throws engine::ArgumentOutOfRangeException named "Not found any state" when there is none.
    const std::shared_ptr<BaseState>& GetFirstState() const;
    // The first state whose run-time type is exactly TState; throws
    // engine::ArgumentOutOfRangeException named "Not found any state <TState>" when there is none.
    template <class TState>
    std::shared_ptr<TState> GetState() const {
        return std::static_pointer_cast<TState>(
            GetState(typeid(TState), engine::SimpleTypeName<TState>()));
    }
    // The triples whose source is that very state, in registration order.
    std::vector<TransitionEntry> GetTransitions(const std::shared_ptr<BaseState>& state) const;

    const std::vector<std::shared_ptr<BaseState>>& States() const noexcept { return _states; }
    const std::vector<TransitionEntry>& Transitions() const noexcept { return _transitions; }

private:
    void RegisterState(std::shared_ptr<BaseState> state, std::string_view typeName);
    void RegisterTransition(TransitionEntry entry, std::string_view typeName);
    const std::shared_ptr<BaseState>& GetState(const std::type_info& type,
                                               std::string_view typeName) const;

    std::vector<std::shared_ptr<BaseState>> _states;
    std::vector<TransitionEntry> _transitions;
};

}  // namespace CodeBase
