#pragma once
// Image: a sprite (or a plain rectangle without one) tinted by its colour, optionally filled only
// in part, as health bars and cooldown rings are.
//
// Fill: with a fill method other than None only the fill amount (clamped to 0..1, also when read
// from a file) of the image shows, growing from the fill origin: Horizontal from the left or
// right edge (OriginHorizontal), Vertical from the bottom or top (OriginVertical), Radial360
// around the centre starting at the bottom, right, top or left (Origin360), clockwise or not.
// preserveAspect keeps the sprite's proportions inside the rectangle. The renderer does the
// drawing; this class only holds the settings.

#include <cstdint>
#include <utility>

#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    struct OriginHorizontal {
        enum : int { Left, Right };
    };
    struct OriginVertical {
        enum : int { Bottom, Top };
    };
    struct Origin360 {
        enum : int { Bottom, Right, Top, Left };
    };

    Image() = default;
    static void Reflect(TypeBuilder<Image>& type);

    Ref<engine::Sprite> Sprite() const { return sprite_; }
    void SetSprite(Ref<engine::Sprite> sprite) { sprite_ = std::move(sprite); }

    engine::FillMethod FillMethod() const noexcept { return fillMethod_; }
    void SetFillMethod(engine::FillMethod method) { fillMethod_ = method; }
    float FillAmount() const noexcept;
    void SetFillAmount(float amount);
    int FillOrigin() const noexcept { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const noexcept { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool PreserveAspect() const noexcept { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

private:
    Ref<engine::Sprite> sprite_;
    engine::FillMethod fillMethod_ = engine::FillMethod::None;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
