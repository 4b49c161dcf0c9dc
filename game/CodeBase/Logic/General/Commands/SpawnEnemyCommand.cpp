/*
 * Turns the command's weak factory reference into a strong one when a run starts, then leaves the
 * work to a free coroutine.
 */
#include "CodeBase/Logic/General/Commands/SpawnEnemyCommand.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Enemies/IEnemyFactory.h"
#include "engine/core/Exceptions.h"

namespace CodeBase {

namespace {

// Takes its arguments by value, so the coroutine does not refer to the command and holds the
// factory alive until the spawn is done.
engine::Task<> Spawn(std::shared_ptr<IEnemyFactory> enemyFactory, EnemyType enemyType,
                     engine::CancellationToken cancellationToken) {
    if (!enemyFactory) {
        throw engine::InvalidOperationException("SpawnEnemyCommand: no enemy factory");
    }
    co_await enemyFactory->SpawnAsync(enemyType, 2.0f, std::move(cancellationToken));
}

}  // namespace

SpawnEnemyCommand::SpawnEnemyCommand(EnemyType enemyType) : _enemyType(enemyType) {}

engine::Task<> SpawnEnemyCommand::ExecuteAsync(engine::CancellationToken cancellationToken) {
    // An expired or unset reference comes out of lock() as null, which Spawn tests for.
    return Spawn(_enemyFactory.lock(), _enemyType, std::move(cancellationToken));
}

}  // namespace CodeBase
