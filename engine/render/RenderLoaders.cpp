// Catalogue loaders of the render module: materials (JSON), sprites (PNG files) and the
// built-in meshes and sprites ("builtin:Cube", "builtin:Circle", ...).
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/JsonFile.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

LoadedAsset LoadMaterial(const LoadRequest& request) {
    // The display name goes to FromJson as well, which names the material after its stem and
    // quotes it in errors.
    return LoadedAsset{Material::FromJson(ReadJsonFile(request.path, request.displayName), request.displayName), {}};
}

LoadedAsset LoadSprite(const LoadRequest& request) {
    const std::vector<std::uint8_t> bytes = ReadContentBytes(request.path, request.displayName);
    // FromTexture's defaults apply: centred pivot and 100 pixels per unit, so a 200-pixel-wide
    // image spans 2 world units.
    return LoadedAsset{
        Sprite::FromTexture(Texture2D::LoadFromMemory(bytes, request.path.stem().string(), request.displayName)), {}};
}

// Initialising this constant runs the registrations during static initialisation; its value is
// never read.
[[maybe_unused]] const bool kRegistered = [] {
    AssetCatalogue::RegisterLoader<Material>("Material", &LoadMaterial);
    AssetCatalogue::RegisterLoader<Sprite>("Sprite", &LoadSprite);
    // Instance() is called per lookup, not here, so each key resolves against the engine current
    // at that moment.
    AssetCatalogue::RegisterBuiltinResolver([](std::string_view key) { return RenderAssets::Instance().FindBuiltin(key); });
    return true;
}();

}  // namespace
}  // namespace engine
