#pragma once
// HorizontalLayoutGroup: places its active rect-transform children side by side, in child order,
// inside its own rectangle less the padding, `spacing` apart, by these rules:
// - Children are anchored to the group's top-left corner (anchors (0, 1)); the layout sets
//   their anchored positions, and their sizes along the axes whose size it controls.
// - Along each axis a child has a minimum, preferred and flexible size. When the group does not
//   control the child's size on that axis, minimum = preferred = the child's size delta there
//   and flexible = 0. When it does, all three are 0 here (there are no layout elements; texts
//   and images report no preferred size), so controlled children get only what force expand
//   shares out. Force expand makes the flexible size at least 1.
// - Horizontally, children take a lerp between their minimum and preferred widths as far as the
//   width allows, plus a share of any width left over in proportion to their flexible widths;
//   with no flexible width the row is placed by the child alignment instead. Vertically, each
//   child takes the inner height clamped to its minimum and (flexible > 0: the group's height,
//   else preferred) height, placed by the child alignment.
// - A child whose size is not controlled keeps it and is aligned within its cell.
// The layout runs when the group is enabled or one of its settings changes, and at every UI
// refresh (see UiSystem), so added, removed, resized or (de)activated children are placed by the
// next refresh at the latest; Rebuild() places them at once.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

template <class T>
class TypeBuilder;
class RectTransform;

class HorizontalLayoutGroup final : public Component {
public:
    HorizontalLayoutGroup() = default;
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& type);

    RectOffset Padding() const noexcept { return padding_; }
    void SetPadding(RectOffset padding);
    float Spacing() const noexcept { return spacing_; }
    void SetSpacing(float spacing);
    TextAnchor ChildAlignment() const noexcept { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);
    bool ChildControlWidth() const noexcept { return childControlWidth_; }
    void SetChildControlWidth(bool control);
    bool ChildControlHeight() const noexcept { return childControlHeight_; }
    void SetChildControlHeight(bool control);
    bool ChildForceExpandWidth() const noexcept { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool expand);
    bool ChildForceExpandHeight() const noexcept { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool expand);

    // Places the children now (nothing while the group is inactive or disabled).
    void Rebuild();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    struct Totals {
        float min, preferred, flexible;
    };

    ChildSizes SizesOf(const RectTransform& child, int axis) const;
    Totals TotalsAlong(int axis) const;
    float AlignmentOn(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding, float available) const;
    void PlaceAlong(int axis, float groupSize);

    RectOffset padding_;
    float spacing_ = 0.0f;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;

    std::vector<RectTransform*> children_;  // valid during Rebuild only
    std::vector<Vector2> positions_;        // per child: anchored position being built
    std::vector<Vector2> sizes_;            // per child: size delta being built
};

}  // namespace engine
