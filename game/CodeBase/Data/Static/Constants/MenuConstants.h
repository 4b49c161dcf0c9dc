#pragma once
// Asset-editor menu paths. The create entry of each data-asset type is DataAssetsPath followed by
// the type name (EnemyConfig, EnemyWaveCyclesSettings, BehaviorTreeAsset, AudioSettings), with the
// type name as the default file name. Each path extends the one before it.

namespace CodeBase {

class MenuConstants {
public:
    static constexpr const char* MainDirectory = "Game/";
    static constexpr const char* DataAssetsPath = "Game/Data Assets/";
    // No entry uses it.
    static constexpr const char* CommandsPath = "Game/Data Assets/Commands/";
};

}  // namespace CodeBase
