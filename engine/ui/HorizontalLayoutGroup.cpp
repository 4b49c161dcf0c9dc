/*
 * Turns a row's settings and its children's current size deltas into one placement per child.
 * Setters, OnEnable and outside callers all go through Rebuild, which gathers the active children,
 * runs PlaceAlong for the width and then the height, and only then writes the results back. In
 * between, the work sits in three parallel vectors (children_, positions_, sizes_) sharing one
 * index, so PlaceAlong is meaningful only inside Rebuild. Axis 0 is horizontal and axis 1 vertical
 * throughout, matching the component index of Vector2.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/assets/Reflection.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Binds the fields themselves rather than the setters, so storing a value through this table does
// not itself run Rebuild.
void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& type) {
    type.Field("padding", &HorizontalLayoutGroup::padding_)
        .Field("spacing", &HorizontalLayoutGroup::spacing_)
        .Field("childAlignment", &HorizontalLayoutGroup::childAlignment_)
        .Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth_)
        .Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight_)
        .Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth_)
        .Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight_);
}

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup)

namespace {

// Clamp with the lower bound tested first: when the bounds cross (min > max), a value below min
// takes min and any other value takes max.
float ClampTo(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

}  // namespace

void HorizontalLayoutGroup::Awake() {
    RectTransform::Ensure(*GetSceneObject());
}

void HorizontalLayoutGroup::OnEnable() {
    Rebuild();
}

// Like every setter here, stores the value without comparing it to the old one and lays out at
// once. On an inactive or disabled group only the store takes effect, and OnEnable applies it
// later.
void HorizontalLayoutGroup::SetPadding(RectOffset padding) {
    padding_ = padding;
    Rebuild();
}

void HorizontalLayoutGroup::SetSpacing(float spacing) {
    spacing_ = spacing;
    Rebuild();
}

void HorizontalLayoutGroup::SetChildAlignment(TextAnchor alignment) {
    childAlignment_ = alignment;
    Rebuild();
}

void HorizontalLayoutGroup::SetChildControlWidth(bool control) {
    childControlWidth_ = control;
    Rebuild();
}

void HorizontalLayoutGroup::SetChildControlHeight(bool control) {
    childControlHeight_ = control;
    Rebuild();
}

void HorizontalLayoutGroup::SetChildForceExpandWidth(bool expand) {
    childForceExpandWidth_ = expand;
    Rebuild();
}

void HorizontalLayoutGroup::SetChildForceExpandHeight(bool expand) {
    childForceExpandHeight_ = expand;
    Rebuild();
}

HorizontalLayoutGroup::ChildSizes HorizontalLayoutGroup::SizesOf(const RectTransform& child,
                                                                 int axis) const {
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    ChildSizes sizes{0.0f, 0.0f, 0.0f};
    if (!control) {
        // Read live from the child, which is sound because Rebuild writes no child until both axes
        // are done.
        sizes.min = child.SizeDelta()[axis];
        sizes.preferred = sizes.min;
    }
    if (expand) {
        sizes.flexible = Mathf::Max(sizes.flexible, 1.0f);
    }
    return sizes;
}

// Across the row the tallest child decides; along it sizes add up. Widths 50 and 100 with spacing
// 10 and horizontal padding 20 give 20 + 60 + 110 - 10 = 180.
HorizontalLayoutGroup::Totals HorizontalLayoutGroup::TotalsAlong(int axis) const {
    const auto padding =
        static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    Totals totals{padding, padding, 0.0f};
    for (const RectTransform* child : children_) {
        const ChildSizes sizes = SizesOf(*child, axis);
        if (axis == 1) {
            totals.min = Mathf::Max(sizes.min + padding, totals.min);
            totals.preferred = Mathf::Max(sizes.preferred + padding, totals.preferred);
            totals.flexible = Mathf::Max(sizes.flexible, totals.flexible);
        } else {
            totals.min += sizes.min + spacing_;
            totals.preferred += sizes.preferred + spacing_;
            totals.flexible += sizes.flexible;
        }
    }
    // n children have n - 1 gaps, but the loop added n. Without the empty check a childless group
    // would end up below its own padding.
    if (axis == 0 && !children_.empty()) {
        totals.min -= spacing_;
        totals.preferred -= spacing_;
    }
    totals.preferred = Mathf::Max(totals.min, totals.preferred);
    return totals;
}

// Relies on TextAnchor listing rows of three from the top left. MiddleRight is 5: 5 % 3 = 2 gives
// 1.0 (right), 5 / 3 = 1 gives 0.5 (middle).
float HorizontalLayoutGroup::AlignmentOn(int axis) const {
    const int anchor = static_cast<int>(childAlignment_);
    return static_cast<float>(axis == 0 ? anchor % 3 : anchor / 3) * 0.5f;
}

float HorizontalLayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding,
                                         float available) const {
    const auto padding =
        static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    // Negative when the content is too long; the overflow is then split by the same alignment,
    // half to each side when centred.
    const float surplus = available - (requiredSpaceWithoutPadding + padding);
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) +
           surplus * AlignmentOn(axis);
}

void HorizontalLayoutGroup::PlaceAlong(int axis, float groupSize) {
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    const float alignment = AlignmentOn(axis);
    auto place = [&](std::size_t i, float position, float size) {
        const float pivot = children_[i]->Pivot()[axis];
        if (control) {
            sizes_[i][axis] = size;
        }
        // `position` runs right or down from the top-left corner, while anchored y grows upwards
        // and names the pivot, hence the sign change and 1 - pivot. Position 10, size 40 and pivot
        // 0.25 give x = 20 but y = -40.
        positions_[i][axis] =
            axis == 0 ? position + size * pivot : -position - size * (1.0f - pivot);
    };
    // Places child i in a cell at `position` that is `cell` long.
    auto placeInCell = [&](std::size_t i, float position, float cell) {
        if (control) {
            place(i, position, cell);
        } else {
            const float own = sizes_[i][axis];
            place(i, position + (cell - own) * alignment, own);
        }
    };

    if (axis == 1) {
        const auto padding = static_cast<float>(padding_.Vertical());
        const float inner = groupSize - padding;
        for (std::size_t i = 0; i < children_.size(); ++i) {
            const ChildSizes sizes = SizesOf(*children_[i], axis);
            // The minimum wins over a smaller inner height: an uncontrolled child 200 high in a
            // group 100 high keeps 200 and overflows.
            const float required =
                ClampTo(inner, sizes.min, sizes.flexible > 0.0f ? groupSize : sizes.preferred);
            placeInCell(i, StartOffset(axis, required, groupSize), required);
        }
        return;
    }

    const Totals totals = TotalsAlong(axis);
    const auto padding = static_cast<float>(padding_.Horizontal());
    float position = static_cast<float>(padding_.left);
    float flexibleShare = 0.0f;
    // With no surplus the row starts at the left padding and runs over to the right, whatever the
    // alignment. Otherwise, for width 300, no padding, spacing 10 and uncontrolled, expanding
    // widths 50 and 100: preferred is 160, the surplus 140, the share 70, and cells of 120 and 170
    // plus the gap fill 300.
    const float surplus = groupSize - totals.preferred;
    if (surplus > 0.0f) {
        if (totals.flexible == 0.0f) {
            position = StartOffset(axis, totals.preferred - padding, groupSize);
        } else if (totals.flexible > 0.0f) {
            flexibleShare = surplus / totals.flexible;
        }
    }
    float minToPreferred = 0.0f;
    // Guards the division; when the totals are equal there is no range to interpolate over.
    if (totals.min != totals.preferred) {
        minToPreferred = Mathf::Clamp01((groupSize - totals.min) / (totals.preferred - totals.min));
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const ChildSizes sizes = SizesOf(*children_[i], axis);
        const float cell = Mathf::Lerp(sizes.min, sizes.preferred, minToPreferred) +
                           sizes.flexible * flexibleShare;
        placeInCell(i, position, cell);
        position += cell + spacing_;
    }
}

void HorizontalLayoutGroup::Rebuild() {
    RectTransform* self = RectTransform::From(GetTransform());
    if (!self || !IsActiveAndEnabled()) {
        return;
    }
    const Rect rect = self->GetRect();
    children_.clear();
    for (const auto& child : GetSceneObject()->Children()) {
        RectTransform* rectChild = RectTransform::From(child->GetTransform());
        if (rectChild && child->ActiveInHierarchy()) {
            children_.push_back(rectChild);
        }
    }
    positions_.resize(children_.size());
    sizes_.resize(children_.size());
    // Seeding sizes_ matters: PlaceAlong leaves an uncontrolled axis untouched and reads the
    // child's own size from here.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        positions_[i] = children_[i]->AnchoredPosition();
        sizes_[i] = children_[i]->SizeDelta();
    }
    PlaceAlong(0, rect.width);
    PlaceAlong(1, rect.height);
    // Both anchors on one point make the size delta the actual size, independent of the group's
    // rectangle.
    const Vector2 topLeft(0.0f, 1.0f);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->SetPlacement(topLeft, topLeft, positions_[i], sizes_[i]);
    }
    // Drops the raw pointers so none outlives this call, as a child may be destroyed before the
    // next one.
    children_.clear();
}

}  // namespace engine
