#pragma once
// Completes when the fight flag is true: Enter subscribes to IsFight (which delivers its current
// value at once, so a fight already begun completes it in Enter), Exit ends the subscription.

#include <memory>

#include "CodeBase/Logic/General/StateMachines/Core/BaseTransition.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class IMainSceneFightObserver;

class FightTransition final : public BaseTransition {
public:
    explicit FightTransition(std::shared_ptr<IMainSceneFightObserver> fightObserver);

    void Enter() override;
    void Exit() override;

private:
    std::shared_ptr<IMainSceneFightObserver> _fightObserver;
    engine::DisposablePtr _disposable;
};

}  // namespace CodeBase
