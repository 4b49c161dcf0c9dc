/*
 * Hands the command's current filter to a free coroutine that polls it until its entity count is
 * 0.
 */
#include "CodeBase/Logic/General/Commands/WaitDestroyAllEnemiesCommand.h"

#include <functional>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/ecs/Filter.h"
#include "engine/tasks/FrameAwaitable.h"

namespace CodeBase {

namespace {

// Owns its filter by value: SetEnemyFilter may replace the command's member during a wait, and the
// wait goes on with the filter it began with.
engine::Task<> WaitWhileAny(std::shared_ptr<engine::Filter> enemyFilter,
                            engine::CancellationToken cancellationToken) {
    if (!enemyFilter) {
        throw engine::InvalidOperationException("WaitDestroyAllEnemiesCommand: no enemy filter");
    }
    // Named: GCC 12 destroys a capturing lambda converted inside a co_await operand twice.
    const std::function<bool()> anyEnemy = [enemyFilter] {
        // Counted anew at each test, so entities that enter the filter during the wait prolong it.
        return enemyFilter->GetEntitiesCount() > 0;
    };
    co_await engine::WaitWhile(anyEnemy, std::move(cancellationToken));
}

}  // namespace

engine::Task<> WaitDestroyAllEnemiesCommand::ExecuteAsync(
    engine::CancellationToken cancellationToken) {
    return WaitWhileAny(_enemyFilter, std::move(cancellationToken));
}

}  // namespace CodeBase
