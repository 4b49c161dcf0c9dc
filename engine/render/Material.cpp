/*
 * Builds materials either from code or from a parsed JSON object. Create passes the new material
 * to RenderAssets, which holds it while the caller gets a raw pointer; FromJson returns a shared
 * pointer instead and stores it nowhere. A key missing from the JSON leaves the member at its
 * default, so an empty object gives a plain white, lit, opaque material.
 */
#include "engine/render/Material.h"

#include "engine/assets/Reflection.h"
#include "engine/render/RenderAssets.h"

namespace engine {

Material::Material(std::string name, engine::Color color)
    : Object(std::move(name)), color_(color) {}

Material* Material::Create(std::string name, engine::Color color) {
    return RenderAssets::Instance().Keep(std::make_shared<Material>(std::move(name), color));
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& json, const std::string& file) {
    ReadContext context(file);
    if (!json.is_object()) {
        context.Fail("a material is an object of properties (color, emission, unlit, transparent)");
    }
    std::string name = file;
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    // The last dot ends the stem, so "props/red.glow.json" becomes "red.glow"; a dot in first
    // place is kept, or ".json" would leave an empty name.
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    auto material = std::make_shared<Material>(std::move(name));
    for (const auto& [key, value] : json.items()) {
        // Scoped to one iteration, so a failure is reported under the key being read.
        ScopedReadPath at(context, key);
        if (key == "color") {
            FieldCodec<engine::Color>::Read(value, material->color_, context);
        } else if (key == "emission") {
            FieldCodec<engine::Color>::Read(value, material->emission_, context);
        } else if (key == "unlit") {
            FieldCodec<bool>::Read(value, material->unlit_, context);
        } else if (key == "transparent") {
            FieldCodec<bool>::Read(value, material->transparent_, context);
        } else {
            context.Fail("'" + key +
                         "' is not a material property (color, emission, unlit, transparent)");
        }
    }
    return material;
}

}  // namespace engine
