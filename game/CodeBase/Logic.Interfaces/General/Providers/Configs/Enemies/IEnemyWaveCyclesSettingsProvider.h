#pragma once

namespace CodeBase {

// The wave-cycles settings; it offers nothing, so nothing ever loads them.
class IEnemyWaveCyclesSettingsProvider {
public:
    virtual ~IEnemyWaveCyclesSettingsProvider() = default;
};

}  // namespace CodeBase
