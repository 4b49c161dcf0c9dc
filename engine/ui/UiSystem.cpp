/*
 * Keeps the lists of live UI components and rebuilds the draw order from them. Components add and
 * remove themselves; changes to canvases and graphics set stale_, which makes DrawOrder() call
 * Refresh(). Refresh() sorts the root canvases and sends Walk down each one, passing the parent
 * rectangle and group state to the children and collecting graphics on the way. Graphics and
 * buttons store their own list index, so removal needs no search.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentAs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    // The hook captures `this`, so the destructor has to remove it.
    hook_ = engine_.AddHook(FrameSlot::InputLatch, [this] { Refresh(); });
}

UiSystem::~UiSystem() {
    engine_.RemoveHook(hook_);
    for (Graphic* graphic : graphics_) {
        // Components may outlive the system. An index of -1 marks them as unlisted, so a later
        // removal does nothing and a later add works.
        graphic->listIndex_ = -1;
    }
    for (Button* button : buttons_) {
        button->listIndex_ = -1;
    }
}

template <class T>
void UiSystem::AddIndexed(std::vector<T*>& list, T& item) {
    // An index of zero or more means the item is already listed, so adding it twice has no effect.
    if (item.listIndex_ >= 0) {
        return;
    }
    item.listIndex_ = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void UiSystem::RemoveIndexed(std::vector<T*>& list, T& item) {
    if (item.listIndex_ < 0) {
        return;
    }
    const auto at = static_cast<std::size_t>(item.listIndex_);
    assert(at < list.size() && list[at] == &item &&
           "UiSystem: a component's list index is out of date");
    // The last item fills the gap, which keeps removal constant in time but not the order.
    // Removing index 1 of four moves the item at 3 to 1.
    list[at] = list.back();
    list[at]->listIndex_ = item.listIndex_;
    list.pop_back();
    // Must come last: when the item is itself the last one, the line that updates the moved item
    // writes to this same index.
    item.listIndex_ = -1;
}

UiSystem& UiSystem::Instance() {
    return Engine::Current().GetFacility<UiSystem>();
}

UiSystem* UiSystem::Find() noexcept {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindFacility<UiSystem>() : nullptr;
}

void UiSystem::Add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        // Appended in the order enabled, which the stable sort in Refresh() uses to break ties.
        canvases_.push_back(&canvas);
    }
    stale_ = true;
}

void UiSystem::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    // RootCanvases() returns this list without refreshing, so the pointer has to go at once.
    std::erase(roots_, &canvas);
    stale_ = true;
}

void UiSystem::Add(Graphic& graphic) {
    AddIndexed(graphics_, graphic);
    stale_ = true;
}

void UiSystem::Remove(Graphic& graphic) {
    RemoveIndexed(graphics_, graphic);
    graphic.depth_ = -1;
    stale_ = true;
}

void UiSystem::Add(Button& button) {
    // Buttons have no part in the draw order, so stale_ is left alone.
    AddIndexed(buttons_, button);
}

void UiSystem::Remove(Button& button) {
    RemoveIndexed(buttons_, button);
}

const std::vector<Graphic*>& UiSystem::DrawOrder() {
    if (stale_) {
        Refresh();
    }
    return drawOrder_;
}

void UiSystem::Refresh() {
    // Stops a refresh started from within the walk from clearing the lists being filled.
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    // Cleared before the work, so that a change made during the walk marks the order stale again
    // for the next DrawOrder().
    stale_ = false;
    for (Graphic* graphic : graphics_) {
        // Graphics the walk does not reach, such as those outside a root canvas, keep this -1.
        graphic->depth_ = -1;
    }
    roots_.clear();
    for (Canvas* canvas : canvases_) {
        if (canvas->IsRootCanvas()) {
            roots_.push_back(canvas);
        }
    }
    // Bottom first: camera canvases under overlay ones, then by sorting order; stable, so equal
    // orders keep the order in which the canvases were enabled.
    std::stable_sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->renderMode_ == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode_ == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) {
            // A camera canvas with sorting order 5 still goes below an overlay canvas with order
            // 0.
            return bOverlay;
        }
        return a->sortingOrder_ < b->sortingOrder_;
    });
    drawOrder_.clear();
    for (Canvas* canvas : roots_) {
        canvas->Drive();
        SceneObject& object = *canvas->GetSceneObject();
        Frame parent{Rect(), 0};
        if (const RectTransform* rect = RectTransform::From(object.GetTransform())) {
            const RectTransform::ParentFrame frame = rect->CurrentParentFrame();
            parent = Frame{frame.rect, frame.id};
        }
        // Depth restarts for each root canvas, so depths compare only within one; drawOrder_ gives
        // the order across canvases.
        int depth = 0;
        Walk(object, parent, GroupState{1.0f, true}, depth);
    }
    refreshing_ = false;
}

void UiSystem::Walk(SceneObject& object, const Frame& parent, GroupState group, int& depth) {
    // An object with a plain transform passes on an empty rectangle with its own id, the same
    // frame CurrentParentFrame() would give its children.
    Frame frame{Rect(), object.GetTransform()->GetInstanceID()};
    if (RectTransform* rect = RectTransform::From(object.GetTransform())) {
        // Children are not laid out from here, because the walk reaches the active ones itself
        // after the layout group has run.
        rect->LayOut(RectTransform::ParentFrame{parent.rect, parent.id}, false);
        frame.rect = rect->LaidOutRect();
    }
    const auto& components = object.Components();
    for (const auto& component : components) {
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* canvasGroup = ComponentAs<CanvasGroup>(component.get())) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. `group` is a copy, so siblings of
            // this object are unaffected.
            group.alpha *= canvasGroup->Alpha();
            group.blocksRaycasts = group.blocksRaycasts && canvasGroup->BlocksRaycasts();
        } else if (auto* layout = ComponentAs<HorizontalLayoutGroup>(component.get())) {
            layout->Rebuild();
        }
    }
    // A second pass, so that a canvas group applies to the object's graphics even when it comes
    // after them in the component list.
    for (const auto& component : components) {
        auto* graphic = ComponentAs<Graphic>(component.get());
        if (graphic && graphic->IsActiveAndEnabled()) {
            graphic->depth_ = depth++;
            graphic->inheritedAlpha_ = group.alpha;
            graphic->groupsBlockRaycasts_ = group.blocksRaycasts;
            drawOrder_.push_back(graphic);
        }
    }
    // Children follow their parent's graphics and so draw on top of them, with later siblings
    // above earlier ones.
    for (const auto& child : object.Children()) {
        if (child->ActiveInHierarchy()) {
            Walk(*child, frame, group, depth);
        }
    }
}

}  // namespace engine
