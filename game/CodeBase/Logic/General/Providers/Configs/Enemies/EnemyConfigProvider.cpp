/*
 * Maps an enemy type to the key of its config asset and loads that asset through the asset
 * service. It keeps no config itself, so every call makes a new request to the service.
 */
#include "CodeBase/Logic/General/Providers/Configs/Enemies/EnemyConfigProvider.h"

#include <string>
#include <utility>

#include "CodeBase/Data/Static/Configs/Enemies/EnemyConfig.h"
#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "engine/core/Exceptions.h"

namespace CodeBase {

EnemyConfigProvider::EnemyConfigProvider(std::shared_ptr<IAddressableService> addressableService)
    : _addressableService(std::move(addressableService)) {}

engine::Task<std::shared_ptr<EnemyConfig>> EnemyConfigProvider::GetConfigAsync(EnemyType type) {
    // Stays null when no case matches, which is how the check below recognises an unknown type. A
    // new enemy type needs a case here, or its lookups end in that exception.
    const char* key = nullptr;
    switch (type) {
        case EnemyType::Skeleton_v1:
            key = AddressableConstants::Skeleton_v1_config;
            break;
        case EnemyType::Skeleton_v2:
            key = AddressableConstants::Skeleton_v2_config;
            break;
        case EnemyType::Skeleton_v3:
            key = AddressableConstants::Skeleton_v3_config;
            break;
        case EnemyType::Skeleton_v4:
            key = AddressableConstants::Skeleton_v4_config;
            break;
        case EnemyType::Skeleton_v5:
            key = AddressableConstants::Skeleton_v5_config;
            break;
        case EnemyType::Skeleton_v6:
            key = AddressableConstants::Skeleton_v6_config;
            break;
    }
    // Reached by a number cast to the enum without a matching case: 99 gives a message ending in
    // "Actual value was 99."
    if (key == nullptr) {
        throw engine::ArgumentOutOfRangeException(
            "type",
            "Specified argument was out of the range of valid values. (Parameter 'type')\nActual "
            "value was " +
                std::to_string(static_cast<std::int32_t>(type)) + ".");
    }
    // The loaded pointer is passed on unchecked, so if the load yields null, the caller receives
    // null and has to test for it.
    co_return co_await _addressableService->LoadAsync<EnemyConfig>(key);
}

}  // namespace CodeBase
