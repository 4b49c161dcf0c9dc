#pragma once
// The only code that talks to the asset catalogue. One load handle per key for the whole run: the
// first request for a key starts the catalogue's load and caches its handle in the same
// synchronous step, so requests that arrive while it runs wait on that same handle and every
// later request (after scene reloads too) gets the same asset object, within the call once the
// load is done. An asset reference is keyed by its GUID string, so it shares an entry with a
// plain key only when the key equals that GUID.
//
// Failures: a failed load ends its first request and every request that waited on it with the
// catalogue's error; its handle stays cached, so every later request for that key completes at
// once with null and the load is never retried. A cached asset asked for as another type than it
// was loaded as gives null. ReleaseAsset drops a key's entry and releases its handle; a key that
// is not cached is ignored. Nothing here catches errors.
//
// The service is used on the main thread; loads complete in a later frame's update.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "engine/assets/AssetHandle.h"

namespace CodeBase {

class AddressableService final : public IAddressableService {
public:
    AddressableService();

    using IAddressableService::LoadAsync;

    engine::Task<std::shared_ptr<engine::Object>> LoadObjectAsync(std::string addressableName,
                                                                  const AssetType& type) override;
    engine::Task<std::shared_ptr<engine::Object>> LoadObjectAsync(
        engine::AssetReference assetReference, const AssetType& type) override;
    engine::Task<std::vector<std::shared_ptr<engine::SceneObject>>> LoadAsync(
        std::vector<engine::AssetReference> assetReferences) override;
    void ReleaseAsset(const std::string& addressableKey) override;

private:
    static constexpr std::size_t kInitialCapacity = 64;

    bool HasCachedAsset(const std::string& addressableKey) const;
    engine::Task<std::shared_ptr<engine::Object>> LoadNewAssetAsync(
        const std::string& addressableKey, const AssetType& type);
    engine::Task<std::shared_ptr<engine::Object>> LoadNewAssetAsync(
        const engine::AssetReference& assetReference, const AssetType& type);
    engine::Task<std::shared_ptr<engine::Object>> LoadCashedAssetAsync(
        const std::string& addressableKey, const AssetType& type);

    std::unordered_map<std::string, engine::AssetHandle> _cache;
};

}  // namespace CodeBase
