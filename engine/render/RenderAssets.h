#pragma once
// RenderAssets: the render assets an engine owns: the built-in primitive meshes and sprite shapes
// (each generated on first request) and assets made at run time with Mesh::Create and
// Material::Create. Everything here lives until the engine ends.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace engine {

class RenderAssets final : public Facility {
public:
    explicit RenderAssets(Engine& engine);

    // The current engine's.
    static RenderAssets& Instance();

    const std::shared_ptr<Mesh>& Primitive(PrimitiveType type);
    const std::shared_ptr<Sprite>& Builtin(SpriteShape shape);
    // The built-in mesh or sprite named by a catalogue key ("builtin:Cube", "builtin:Circle");
    // null when the key names none.
    std::shared_ptr<Object> FindBuiltin(std::string_view key);

    // Keeps an asset until the engine ends and returns it.
    template <class T>
    T* Keep(std::shared_ptr<T> asset) {
        T* raw = asset.get();
        kept_.push_back(std::move(asset));
        return raw;
    }

private:
    std::shared_ptr<Mesh> primitives_[kPrimitiveTypeCount];
    std::shared_ptr<Sprite> sprites_[kSpriteShapeCount];
    std::vector<std::shared_ptr<Object>> kept_;
};

}  // namespace engine
