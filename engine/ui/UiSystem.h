#pragma once
// UiSystem: the per-engine registry and refresh of the UI.
//
// It keeps the live canvases, graphics and buttons (each from its OnEnable to its OnDisable), so
// that raycasts and the renderer never search the scene for them.
//
// Refresh() brings the UI up to date: it drives every root canvas to the screen, then walks the
// active objects under the root canvases, bottom canvas first, and for each object in hierarchy
// order lays out its rect transform (settling reparentings and moves made through the plain
// Transform interface), runs its horizontal layout group, and gives its graphics their depth,
// their place in the draw order and the alpha and raycast blocking of the canvas groups above
// them. It runs at the start of every frame (the InputLatch slot, after the platform's events and
// any screen resize, and after the previous frame's tweens), and again at the start of the UI
// event pass; the renderer calls it before drawing. DrawOrder() refreshes first when a UI
// component was enabled or disabled, or a canvas or canvas group setting changed, since the last
// refresh.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Rect.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class SceneObject;

class UiSystem final : public Facility {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The current engine's UI system, made on first use.
    static UiSystem& Instance();
    // The current engine's UI system if it exists (null while there is no engine).
    static UiSystem* Find() noexcept;

    void Refresh();
    // Every graphic under an active root canvas, bottom first (the last one is on top). The
    // pointers are valid until the next refresh or the next enable or disable of a UI component.
    const std::vector<Graphic*>& DrawOrder();
    // Root canvases, bottom first, as of the last refresh.
    const std::vector<Canvas*>& RootCanvases() const noexcept { return roots_; }

    // Live components, in no particular order except for canvases (in the order enabled).
    const std::vector<Canvas*>& Canvases() const noexcept { return canvases_; }
    const std::vector<Graphic*>& Graphics() const noexcept { return graphics_; }
    const std::vector<Button*>& Buttons() const noexcept { return buttons_; }

    // Registration, by the components themselves.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(Graphic& graphic);
    void Remove(Graphic& graphic);
    void Add(Button& button);
    void Remove(Button& button);
    // The draw order or canvas group state is out of date.
    void MarkStale() noexcept { stale_ = true; }

private:
    struct GroupState {
        float alpha;
        bool blocksRaycasts;
    };
    struct Frame {
        Rect rect;
        int id;
    };

    template <class T>
    static void AddIndexed(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveIndexed(std::vector<T*>& list, T& item);
    void Walk(SceneObject& object, const Frame& parent, GroupState group, int& depth);

    Engine& engine_;
    HookId hook_ = 0;
    bool stale_ = true;
    bool refreshing_ = false;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<Button*> buttons_;
    std::vector<Canvas*> roots_;
    std::vector<Graphic*> drawOrder_;
};

}  // namespace engine
