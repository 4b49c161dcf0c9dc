/*
 * Keeps assets in a map by key and answers load requests from it after a set number of frames.
 * Both single-asset loads pass through the overload taking a name, which records the key and hands
 * over to the coroutine Serve.
 */
#include "support/TestAddressableService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateReader.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/FrameAwaitable.h"

namespace CodeBase {

// Putting a second asset under a key replaces the first.
void TestAddressableService::Put(std::string key, std::shared_ptr<engine::Object> asset) {
    _assets[std::move(key)] = std::move(asset);
}

void TestAddressableService::Remove(const std::string& key) {
    _assets.erase(key);
}

// The returned root is the very object that later loads of the key deliver, not a copy, so changes
// to it show in them.
std::shared_ptr<engine::SceneObject> TestAddressableService::PutTemplate(
    const std::string& key, const nlohmann::json& json) {
    std::shared_ptr<engine::SceneObject> root =
        engine::ReadTemplate(json, key, &engine::AssetCatalogue::Instance()).root;
    Put(key, root);
    return root;
}

std::shared_ptr<engine::SceneObject> TestAddressableService::PutTemplate(const std::string& key,
                                                                         const char* json) {
    return PutTemplate(key, nlohmann::json::parse(json));
}

int TestAddressableService::RequestsOf(const std::string& key) const {
    return static_cast<int>(std::count(_requests.begin(), _requests.end(), key));
}

engine::Task<std::shared_ptr<engine::Object>> TestAddressableService::LoadObjectAsync(
    std::string addressableName, const AssetType& type) {
    // Recorded at the call, before the name is moved away below, so loads that fail later count
    // too.
    _requests.push_back(addressableName);
    // The frame count is passed by value: a later SetLoadFrames leaves loads under way unchanged.
    return Serve(this, std::move(addressableName), &type, _loadFrames);
}

engine::Task<std::shared_ptr<engine::Object>> TestAddressableService::LoadObjectAsync(
    engine::AssetReference assetReference, const AssetType& type) {
    return LoadObjectAsync(assetReference.RuntimeKey(), type);
}

engine::Task<std::vector<std::shared_ptr<engine::SceneObject>>> TestAddressableService::LoadAsync(
    std::vector<engine::AssetReference>) {
    // Thrown from the call itself, before there is a task to await.
    throw std::logic_error("TestAddressableService does not load lists of references");
}

// The key is held by value because the coroutine outlives the call; self and type are bare
// pointers and must stay valid until the load ends.
engine::Task<std::shared_ptr<engine::Object>> TestAddressableService::Serve(
    TestAddressableService* self, std::string key, const AssetType* type, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        co_await engine::Yield();
    }
    // Looked up after the wait, so a Put or Remove made meanwhile decides the result.
    auto found = self->_assets.find(key);
    if (found == self->_assets.end()) {
        throw std::runtime_error("no asset under key '" + key + "'");
    }
    co_return type->test(found->second.get()) ? found->second : nullptr;
}

}  // namespace CodeBase
