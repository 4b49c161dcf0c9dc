#pragma once
// TestAddressableService: an IAddressableService that serves objects put under keys, a given
// number of frames after each request (1 by default: in the next frame's update, as the
// catalogue completes loads; 0: within the call). A key with nothing under it fails its load
// ("no asset under key '<key>'"); an object of another type loads as null. It records the keys
// asked for, in order.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"

namespace engine {
class SceneObject;
}

namespace CodeBase {

class TestAddressableService final : public IAddressableService {
public:
    void Put(std::string key, std::shared_ptr<engine::Object> asset);
    // What is under `key` goes: its later loads fail.
    void Remove(const std::string& key);
    // A template read from its file form (see engine/assets/TemplateReader.h), outside every
    // scene, put under `key`. Asset references resolve through the asset catalogue (built-in
    // assets always; others once a catalogue is loaded).
    std::shared_ptr<engine::SceneObject> PutTemplate(const std::string& key,
                                                     const nlohmann::json& json);
    // The same from JSON text.
    std::shared_ptr<engine::SceneObject> PutTemplate(const std::string& key, const char* json);
    void SetLoadFrames(int frames) noexcept { _loadFrames = frames; }

    const std::vector<std::string>& Requests() const noexcept { return _requests; }
    int RequestsOf(const std::string& key) const;

    engine::Task<std::shared_ptr<engine::Object>> LoadObjectAsync(std::string addressableName,
                                                                  const AssetType& type) override;
    engine::Task<std::shared_ptr<engine::Object>> LoadObjectAsync(
        engine::AssetReference assetReference, const AssetType& type) override;
    // Not served: throws.
    engine::Task<std::vector<std::shared_ptr<engine::SceneObject>>> LoadAsync(
        std::vector<engine::AssetReference> assetReferences) override;
    void ReleaseAsset(const std::string&) override {}

private:
    static engine::Task<std::shared_ptr<engine::Object>> Serve(TestAddressableService* self,
                                                               std::string key,
                                                               const AssetType* type, int frames);

    std::map<std::string, std::shared_ptr<engine::Object>> _assets;
    std::vector<std::string> _requests;
    int _loadFrames = 1;
};

}  // namespace CodeBase
