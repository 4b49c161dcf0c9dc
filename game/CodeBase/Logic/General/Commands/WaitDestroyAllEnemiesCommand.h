#pragma once
// A wave step that waits while the enemy filter holds one entity or more, testing once per frame
// in the update phase, under the token. A killed enemy counts until its entity is deleted. The
// filter is given by the scene's command injector, anew at every injection; running without one
// fails with engine::InvalidOperationException.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Commands/ICommand.h"

namespace engine {
class Filter;
}

namespace CodeBase {

class WaitDestroyAllEnemiesCommand final : public ICommand {
public:
    WaitDestroyAllEnemiesCommand() = default;

    engine::Task<> ExecuteAsync(engine::CancellationToken cancellationToken) override;

    const std::shared_ptr<engine::Filter>& EnemyFilter() const noexcept { return _enemyFilter; }
    void SetEnemyFilter(std::shared_ptr<engine::Filter> enemyFilter) {
        _enemyFilter = std::move(enemyFilter);
    }

private:
    std::shared_ptr<engine::Filter> _enemyFilter;
};

}  // namespace CodeBase
