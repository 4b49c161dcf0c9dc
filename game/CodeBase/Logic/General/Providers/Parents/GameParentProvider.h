#pragma once

#include <string_view>

#include "CodeBase/Logic.Interfaces/General/Providers/Parents/IGameParentProvider.h"
#include "CodeBase/Logic/General/Providers/Parents/BaseParentProvider.h"

namespace CodeBase {

// The scene root "Game - Objects".
class GameParentProvider final : public BaseParentProvider, public IGameParentProvider {
public:
    std::string_view Name() const override;
    // The interface's slot, served by the base.
    engine::Transform* GetParent() override { return BaseParentProvider::GetParent(); }
};

}  // namespace CodeBase
