/*
 * Shares one catalogue load among all requests for a key. A request either finds a handle in
 * _cache or starts a load and stores its handle before anyone waits, so requests made during the
 * load join it. Address names and asset GUIDs are keys in the same map, and an entry stays until
 * ReleaseAsset is called with the string it was loaded under.
 */
#include "CodeBase/Logic/General/Services/Assets/AddressableService.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {

namespace {

// Gives null when there is no result or when the asset fails the requested type's test.
std::shared_ptr<engine::Object> ResultAs(const engine::AssetHandle& handle, const AssetType& type) {
    std::shared_ptr<engine::Object> asset = handle.SharedResult();
    return asset && type.test(asset.get()) ? asset : nullptr;
}

// The frame keeps its own copy of the handle, so the wait never reaches into the service.
engine::Task<std::shared_ptr<engine::Object>> WaitForAsset(engine::AssetHandle handle,
                                                           AssetType type) {
    co_await handle.WaitAsync();
    co_return ResultAs(handle, type);
}

}  // namespace

AddressableService::AddressableService() {
    _cache.reserve(kInitialCapacity);
}

// Not a coroutine: the lookup and the start of the load happen during the call itself, before the
// returned task is awaited.
engine::Task<std::shared_ptr<engine::Object>> AddressableService::LoadObjectAsync(
    std::string addressableName, const AssetType& type) {
    if (HasCachedAsset(addressableName)) {
        return LoadCashedAssetAsync(addressableName, type);
    }
    return LoadNewAssetAsync(addressableName, type);
}

engine::Task<std::shared_ptr<engine::Object>> AddressableService::LoadObjectAsync(
    engine::AssetReference assetReference, const AssetType& type) {
    if (HasCachedAsset(assetReference.AssetGUID())) {
        return LoadCashedAssetAsync(assetReference.AssetGUID(), type);
    }
    return LoadNewAssetAsync(assetReference, type);
}

// Takes the list by value because the coroutine's frame must own it across the waits. For A, B, A
// with nothing cached, two loads start and three slots come back, the first and third from one
// handle.
engine::Task<std::vector<std::shared_ptr<engine::SceneObject>>> AddressableService::LoadAsync(
    std::vector<engine::AssetReference> assetReferences) {
    const AssetType& templateType = AssetTypeOf<engine::SceneObject>();
    // Every load starts before the first wait; a GUID listed twice finds the entry the first made.
    std::vector<engine::Task<std::shared_ptr<engine::Object>>> loads;
    loads.reserve(assetReferences.size());
    for (const engine::AssetReference& reference : assetReferences) {
        loads.push_back(HasCachedAsset(reference.AssetGUID())
                            ? LoadCashedAssetAsync(reference.AssetGUID(), templateType)
                            : LoadNewAssetAsync(reference, templateType));
    }
    std::vector<std::shared_ptr<engine::SceneObject>> templates(loads.size());
    for (std::size_t index = 0; index < loads.size(); ++index) {
        // Results follow the order of the references, whatever order the loads finish in.
        templates[index] = std::dynamic_pointer_cast<engine::SceneObject>(co_await loads[index]);
    }
    co_return templates;
}

// One call drops the entry however many requests shared it; an unknown key is ignored.
void AddressableService::ReleaseAsset(const std::string& addressableKey) {
    const auto found = _cache.find(addressableKey);
    if (found == _cache.end()) {
        return;
    }
    // Moved out first, since erasing destroys the stored handle.
    engine::AssetHandle handle = std::move(found->second);
    _cache.erase(found);
    engine::AssetCatalogue::Instance().Release(handle);
}

// True for loads still running as well as finished ones.
bool AddressableService::HasCachedAsset(const std::string& addressableKey) const {
    return _cache.contains(addressableKey);
}

engine::Task<std::shared_ptr<engine::Object>> AddressableService::LoadNewAssetAsync(
    const std::string& addressableKey, const AssetType& type) {
    engine::AssetHandle handle =
        engine::AssetCatalogue::Instance().LoadAssetAsync(addressableKey, type.test, type.name);
    // emplace wouldn't replace an existing entry, so callers check the cache first.
    _cache.emplace(addressableKey, handle);
    return WaitForAsset(std::move(handle), type);
}

engine::Task<std::shared_ptr<engine::Object>> AddressableService::LoadNewAssetAsync(
    const engine::AssetReference& assetReference, const AssetType& type) {
    return LoadNewAssetAsync(assetReference.AssetGUID(), type);
}

engine::Task<std::shared_ptr<engine::Object>> AddressableService::LoadCashedAssetAsync(
    const std::string& addressableKey, const AssetType& type) {
    // at() throws for a missing key, hence the check in every caller.
    const engine::AssetHandle& handle = _cache.at(addressableKey);
    if (handle.IsDone()) {
        return engine::Task<std::shared_ptr<engine::Object>>::FromResult(ResultAs(handle, type));
    }
    // Copies the handle, so releasing the entry during the wait leaves no dangling reference.
    return WaitForAsset(handle, type);
}

}  // namespace CodeBase
