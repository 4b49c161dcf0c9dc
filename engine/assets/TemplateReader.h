#pragma once
// Reading object trees (templates) and data assets from JSON.
//
// A template file is one object:
//   {"name": "Hero", "active": true,
//    "transform": {"localPosition": [0, 0, 0], "localRotation": [0, 90, 0], "localScale": [1, 1, 1]},
//    "components": [{"type": "HeroMediator", "enabled": true, "_animator": {"object": "Model", "component": "Animator"}}],
//    "children": [ ...objects... ]}
// "transform" may name a specialised transform ({"type": "RectTransform", ...}). Every key is
// checked: an unknown key, type or field is an error, as is a value of the wrong kind.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SerializationContext.h"

namespace engine {

class DataAsset;
class SceneObject;

struct ReadTemplateResult {
    std::shared_ptr<SceneObject> root;
    std::vector<std::shared_ptr<Object>> dependencies;
};

// `catalogue` resolves asset references and keys (may be null: then they are errors).
ReadTemplateResult ReadTemplate(const nlohmann::json& json, const std::string& displayName, AssetCatalogue* catalogue);
LoadedAsset ReadDataAsset(const nlohmann::json& json, const std::string& displayName, AssetCatalogue* catalogue);

// A read context that resolves asset references through a catalogue and remembers what it
// loaded; the base of every catalogue loader's context.
class CatalogueReadContext : public ReadContext {
public:
    CatalogueReadContext(std::string file, AssetCatalogue* catalogue) : ReadContext(std::move(file)), catalogue_(catalogue) {}
    std::shared_ptr<Object> ResolveAsset(std::string_view key, TypeId wanted) override;
    std::string GuidOf(std::string_view key) override;
    bool ListsGuid(std::string_view guid) override;
    std::optional<ListedAsset> FindListed(std::string_view guid) override;
    std::vector<std::shared_ptr<Object>>& Dependencies() noexcept { return dependencies_; }

private:
    AssetCatalogue* catalogue_;
    std::vector<std::shared_ptr<Object>> dependencies_;
};

}  // namespace engine
