#pragma once
// Material: how a renderer's surface looks. Materials are shared: every renderer whose slot holds
// a material draws with its current values, so changing one changes them all.
//
// Properties: colour (multiplied with the lighting; alpha used only when transparent), emission
// colour (added after lighting, black by default), unlit (colour as is, no lighting) and
// transparent (alpha-blended and drawn after opaque surfaces; otherwise alpha is ignored).
//
// File form, read by FromJson, every key optional:
//   {"color": [r, g, b(, a)] or "#RRGGBB(AA)", "emission": <colour>, "unlit": false,
//    "transparent": false}
//
// Ownership: Create gives a material owned by the current engine until it ends; FromJson and
// std::make_shared give one owned by whoever holds it (the asset catalogue for files). Renderers
// refer to materials with Ref<Material>.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Object.h"

namespace engine {

class Material final : public Object {
public:
    explicit Material(std::string name = "Material", engine::Color color = engine::Color::White());

    static Material* Create(std::string name, engine::Color color = engine::Color::White());
    // Reads the file form above; `file` names the source in errors. Throws AssetError naming the
    // file, the key and the problem for a value of the wrong kind or an unknown key. The name is
    // the file's stem.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& json, const std::string& file);

    engine::Color Color() const noexcept { return color_; }
    void SetColor(engine::Color color) noexcept { color_ = color; }
    engine::Color EmissionColor() const noexcept { return emission_; }
    void SetEmissionColor(engine::Color color) noexcept { emission_ = color; }
    bool Unlit() const noexcept { return unlit_; }
    void SetUnlit(bool unlit) noexcept { unlit_ = unlit; }
    bool Transparent() const noexcept { return transparent_; }
    void SetTransparent(bool transparent) noexcept { transparent_ = transparent; }

private:
    engine::Color color_;
    engine::Color emission_ = engine::Color::Black();
    bool unlit_ = false;
    bool transparent_ = false;
};

}  // namespace engine
