/*
 * Signals completion from the fight flag, through a subscription held between Enter and Exit.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/Transitions/FightTransition.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"

namespace CodeBase {

FightTransition::FightTransition(std::shared_ptr<IMainSceneFightObserver> fightObserver)
    : _fightObserver(std::move(fightObserver)) {}

void FightTransition::Enter() {
    _disposable = _fightObserver->IsFight().Subscribe([this](const bool& isFight) {
        // Only true matters: a later false does not withdraw the completion.
        if (isFight) {
            IsCompleted.SetValue(true);
        }
    });
}

void FightTransition::Exit() {
    // The check tolerates an Exit with no matching Enter.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

}  // namespace CodeBase
