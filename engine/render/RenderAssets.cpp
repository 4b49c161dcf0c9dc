/*
 * Keeps built-in meshes and sprites in arrays indexed by enum value, filling a slot on first
 * request and handing out the same object afterwards. Lookups by key end in those same slots, so
 * "builtin:Cube" and PrimitiveType::Cube give one shared mesh.
 */
#include "engine/render/RenderAssets.h"

namespace engine {

RenderAssets::RenderAssets(Engine&) {}

RenderAssets& RenderAssets::Instance() {
    return Engine::Current().GetFacility<RenderAssets>();
}

const std::shared_ptr<Mesh>& RenderAssets::Primitive(PrimitiveType type) {
    // Taken by reference so that the assignment below fills the array itself.
    std::shared_ptr<Mesh>& slot = primitives_[static_cast<int>(type)];
    if (!slot) {
        slot = Mesh::GeneratePrimitive(type);
    }
    return slot;
}

const std::shared_ptr<Sprite>& RenderAssets::Builtin(SpriteShape shape) {
    std::shared_ptr<Sprite>& slot = sprites_[static_cast<int>(shape)];
    if (!slot) {
        slot = Sprite::GenerateShape(shape);
    }
    return slot;
}

std::shared_ptr<Object> RenderAssets::FindBuiltin(std::string_view key) {
    constexpr std::string_view kPrefix = "builtin:";
    if (!key.starts_with(kPrefix)) {
        return nullptr;
    }
    key.remove_prefix(kPrefix.size());
    // Names must match exactly, including case. Meshes are tried first, so a sprite shape with a
    // primitive's name would not be found.
    for (int i = 0; i < kPrimitiveTypeCount; ++i) {
        if (key == PrimitiveTypeName(static_cast<PrimitiveType>(i))) {
            return Primitive(static_cast<PrimitiveType>(i));
        }
    }
    for (int i = 0; i < kSpriteShapeCount; ++i) {
        if (key == SpriteShapeName(static_cast<SpriteShape>(i))) {
            return Builtin(static_cast<SpriteShape>(i));
        }
    }
    return nullptr;
}

}  // namespace engine
