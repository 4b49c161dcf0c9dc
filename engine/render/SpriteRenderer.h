#pragma once
// SpriteRenderer: draws a sprite as a quad at its object's transform.
//
// The quad is the sprite's size in world units (Sprite) scaled by the transform, with the sprite's
// pivot at the transform's position, tinted by the colour (alpha included). Flipping mirrors the
// image about the pivot. A billboard faces the camera that draws it (turned to the camera's
// rotation, keeping the transform's position and scale); otherwise the quad lies in the
// transform's x-y plane, facing along its -z (seen by a camera in front of it looking along +z).
// Sprites are drawn after opaque meshes, by sorting order (lower first), then farther first,
// then in enable order.

#include <utility>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    static void Reflect(TypeBuilder<SpriteRenderer>& type);

    Ref<engine::Sprite> Sprite() const { return sprite_; }
    void SetSprite(Ref<engine::Sprite> sprite) { sprite_ = std::move(sprite); }
    engine::Color Color() const noexcept { return color_; }
    void SetColor(engine::Color color) noexcept { color_ = color; }
    bool FlipX() const noexcept { return flipX_; }
    void SetFlipX(bool flip) noexcept { flipX_ = flip; }
    bool FlipY() const noexcept { return flipY_; }
    void SetFlipY(bool flip) noexcept { flipY_ = flip; }
    bool Billboard() const noexcept { return billboard_; }
    void SetBillboard(bool billboard) noexcept { billboard_ = billboard; }
    int SortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(int order) noexcept { sortingOrder_ = order; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<engine::Sprite> sprite_;
    engine::Color color_ = engine::Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    bool billboard_ = false;
    int sortingOrder_ = 0;
    bool listed_ = false;
};

}  // namespace engine
