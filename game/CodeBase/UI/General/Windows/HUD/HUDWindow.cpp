/*
 * Keeps the built view and its elements in one set of references, which every later operation
 * reads. OpenAsync fills the set and then raises the opened flag; showing, hiding and closing go
 * through the mediator's scene object. Dispose ends the elements' work but does not destroy the
 * view, which is the job of CloseAsync.
 */
#include "CodeBase/UI/General/Windows/HUD/HUDWindow.h"

#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindowFactory.h"
#include "CodeBase/UI/General/Elements/Health/Boss/BossHealthDisplayElement.h"
#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthDisplayElement.h"
#include "CodeBase/UI/General/Elements/Items/Knife/KnifeItemElement.h"
#include "CodeBase/UI/General/Elements/Items/Strafe/StrafeItemElement.h"
#include "CodeBase/UI/General/Elements/Waves/WavesDisplayElement.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowMediator.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {

HUDWindow::HUDWindow(std::shared_ptr<IWindowService> windowService,
                     std::shared_ptr<IHUDWindowFactory> hudWindowFactory)
    : BaseWindow(windowService), _hudWindowFactory(std::move(hudWindowFactory)) {}

engine::Task<> HUDWindow::OpenAsync() {
    const std::shared_ptr<BaseWindow> self = shared_from_this();
    _references = co_await _hudWindowFactory->SpawnAsync();
    // Set last, so an observer told of true can already read the elements through References(). An
    // exception from the wait skips this line.
    _isOpened.SetValue(true);
}

engine::Task<> HUDWindow::ShowAsync() {
    if (_references.Mediator) {
        _references.Mediator->GetSceneObject()->SetActive(true);
    }
    return engine::Task<>::CompletedTask();
}

engine::Task<> HUDWindow::HideAsync() {
    if (_references.Mediator) {
        _references.Mediator->GetSceneObject()->SetActive(false);
    }
    return engine::Task<>::CompletedTask();
}

engine::Task<> HUDWindow::CloseAsync() {
    // Only the scene object is destroyed here; the elements are not disposed and the opened flag
    // is not changed.
    if (_references.Mediator) {
        engine::Object::Destroy(_references.Mediator->GetSceneObject());
    }
    return engine::Task<>::CompletedTask();
}

void HUDWindow::Dispose() {
    _isOpened.Dispose();
    // An empty mediator covers both a window whose build never completed and a view that is
    // already destroyed.
    if (!_references.Mediator) {
        return;
    }
    // Each element is tested on its own, so one that is absent does not keep the later ones from
    // being disposed.
    if (_references.WavesDisplayElement) {
        _references.WavesDisplayElement->Dispose();
    }
    if (_references.BossHealthDisplayElement) {
        _references.BossHealthDisplayElement->Dispose();
    }
    if (_references.HeroHealthDisplayElement) {
        _references.HeroHealthDisplayElement->Dispose();
    }
    if (_references.KnifeItemElement) {
        _references.KnifeItemElement->Dispose();
    }
    if (_references.StrafeItemElement) {
        _references.StrafeItemElement->Dispose();
    }
}

}  // namespace CodeBase
