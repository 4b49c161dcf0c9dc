#pragma once
// A wave step that spawns one enemy: awaits IEnemyFactory::SpawnAsync(type, 2.0 s, token) and
// drops the returned handle. The factory is given by the scene's command injector.
//
// The script's commands are shared by every load of the main scene, so the command refers to its
// factory weakly: it never keeps a finished scene's factory alive. Running without a factory (never
// injected, or its scene has ended) fails with engine::InvalidOperationException.

#include <memory>

#include "CodeBase/Data/Static/Enums/EnemyType.h"
#include "CodeBase/Logic.Interfaces/General/Commands/ICommand.h"

namespace CodeBase {

class IEnemyFactory;

class SpawnEnemyCommand final : public ICommand {
public:
    explicit SpawnEnemyCommand(EnemyType enemyType);

    engine::Task<> ExecuteAsync(engine::CancellationToken cancellationToken) override;

    std::shared_ptr<IEnemyFactory> EnemyFactory() const { return _enemyFactory.lock(); }
    void SetEnemyFactory(const std::shared_ptr<IEnemyFactory>& enemyFactory) {
        _enemyFactory = enemyFactory;
    }
    EnemyType Type() const noexcept { return _enemyType; }

private:
    EnemyType _enemyType;
    std::weak_ptr<IEnemyFactory> _enemyFactory;
};

}  // namespace CodeBase
