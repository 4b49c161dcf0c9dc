#pragma once

namespace CodeBase {

class LevelMediator;

class ILevelEntityProvider {
public:
    virtual ~ILevelEntityProvider() = default;

    // Makes one block entity per element of the level's Blocks, in array order.
    virtual void Provide(LevelMediator& levelMediator) = 0;
};

}  // namespace CodeBase
