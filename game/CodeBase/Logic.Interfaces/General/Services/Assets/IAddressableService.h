#pragma once
// Assets of the catalogue by key or by asset reference, one load handle per key for the whole run.
//
// LoadAsync<TAsset>(...) stand for the generic interface operations: non-virtual templates over
// the virtual LoadObjectAsync, which take the wanted type as an AssetType.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Object.h"
#include "engine/tasks/Task.h"

namespace engine {
class SceneObject;
}

namespace CodeBase {

// The type an asset is asked for as.
struct AssetType {
    bool (*test)(const engine::Object* asset);
    std::string_view name;
};

template <class TAsset>
const AssetType& AssetTypeOf() {
    static const AssetType type{[](const engine::Object* asset) { return dynamic_cast<const TAsset*>(asset) != nullptr; },
                                engine::SimpleTypeName<TAsset>()};
    return type;
}

class IAddressableService {
public:
    virtual ~IAddressableService() = default;

    virtual engine::Task<std::shared_ptr<engine::Object>> LoadObjectAsync(std::string addressableName,
                                                                          const AssetType& type) = 0;
    virtual engine::Task<std::shared_ptr<engine::Object>> LoadObjectAsync(engine::AssetReference assetReference,
                                                                          const AssetType& type) = 0;
    virtual engine::Task<std::vector<std::shared_ptr<engine::SceneObject>>> LoadAsync(
        std::vector<engine::AssetReference> assetReferences) = 0;
    virtual void ReleaseAsset(const std::string& addressableKey) = 0;

    // The asset as a TAsset; null when it is cached as another type or its load had failed.
    template <class TAsset>
    engine::Task<std::shared_ptr<TAsset>> LoadAsync(std::string addressableName) {
        return Cast<TAsset>(LoadObjectAsync(std::move(addressableName), AssetTypeOf<TAsset>()));
    }
    template <class TAsset>
    engine::Task<std::shared_ptr<TAsset>> LoadAsync(engine::AssetReference assetReference) {
        return Cast<TAsset>(LoadObjectAsync(std::move(assetReference), AssetTypeOf<TAsset>()));
    }

private:
    template <class TAsset>
    static engine::Task<std::shared_ptr<TAsset>> Cast(engine::Task<std::shared_ptr<engine::Object>> load) {
        std::shared_ptr<engine::Object> asset = co_await load;
        co_return std::dynamic_pointer_cast<TAsset>(asset);
    }
};

}  // namespace CodeBase
