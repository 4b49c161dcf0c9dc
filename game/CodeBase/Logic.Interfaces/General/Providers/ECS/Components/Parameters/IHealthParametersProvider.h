#pragma once

namespace CodeBase {

class IHealthParametersProvider {
public:
    virtual ~IHealthParametersProvider() = default;

    // Adds HealthParameters with both values at `defaultHealth`.
    virtual void Provide(int entity, int defaultHealth) = 0;
};

}  // namespace CodeBase
