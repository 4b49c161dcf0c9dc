/*
 * Gives tests direct control over what the main scene's code reads. The outcome and formula
 * doubles hold public fields that a test writes and the interface methods hand back, with no logic
 * between. The window double goes further: it writes a small view as JSON, instantiates it through
 * its own container so that the joysticks get an input service and the real formulas, and then
 * finds them through the view's mediator. A test presses the joysticks directly with points
 * computed by At, while code under test reaches them through References, which stays empty until
 * isOpened is set. One engine frame has to pass after construction before the joysticks are used.
 */
#pragma once
// Stand-ins for what the main scene's pieces read: outcome flags, the heads-up window with three
// real joysticks on a canvas, UI hit tests (the wave counters and charge observers are in
// support/ObserverFakes.h).

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodeBase/Logic.Interfaces/General/Formulas/IInputFormulas.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneDefeatObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"
#include "CodeBase/Logic/General/Formulas/InputFormulas.h"
#include "CodeBase/Logic/General/Services/Input/InputService.h"
#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindow.h"
#include "CodeBase/UI/General/Elements/Joysticks/JoystickWrapper.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowMediator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateReader.h"
#include "engine/di/Container.h"
#include "engine/math/Vector2.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "support/ObserverFakes.h"

namespace CodeBase {

// One object answers both interfaces, so a test can hand the same instance to code that needs the
// two flags. The flags are independent: nothing stops a test from setting both, and setting one
// leaves the other as it was.
class FakeOutcome final : public IMainSceneFightObserver, public IMainSceneDefeatObserver {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsFight() const override { return isFight; }
    const engine::IReadOnlyReactiveProperty<bool>& IsDefeat() const override { return isDefeat; }
    engine::ReactiveProperty<bool> isFight{false};
    engine::ReactiveProperty<bool> isDefeat{false};
};

// Every answer ignores its arguments. Directions are zero, clicks are never found, and the UI hit
// test returns overUi for any position.
class FakeInputFormulas final : public IInputFormulas {
public:
    engine::Vector3 ConvertInputToDirection(engine::Vector2) override { return {}; }
    bool HasUI(engine::Vector3) override { return overUi; }
    // Returns a reference to the member, so it is valid only while this object lives and shows
    // later changes to results.
    const std::vector<engine::RaycastResult>& GetRaycastResults(engine::Vector3) override {
        return results;
    }
    bool HasClick(engine::Vector3, const std::vector<engine::Ref<engine::SceneObject>>&) override {
        return false;
    }
    bool overUi = false;
    std::vector<engine::RaycastResult> results;
};

// The heads-up window as its readers see it: a view with three joysticks (no dead zone), opened
// when the test says so. Joystick backgrounds have a radius of 100 pixels; their centres are
// kMove, kAttack and kStrafe.
class FakeHudWindow final : public IHUDWindow {
public:
    // Must stay half of the background's sizeDelta of 200 in Joystick(), or At() would no longer
    // put an offset of 1 on the rim.
    static constexpr float kRadius = 100.0f;
    // The nearest two centres, attack and strafe, are 300 pixels apart, so circles of radius 100
    // do not overlap and a point inside one belongs to that joystick alone.
    inline static const engine::Vector2 kMove{200, 300};
    inline static const engine::Vector2 kAttack{700, 300};
    inline static const engine::Vector2 kStrafe{1000, 300};

    // Instantiates the view through a container holding the joysticks' services; the joysticks
    // start in the next frame.
    FakeHudWindow() {
        // Both services have to be bound before the view is instantiated, because injection
        // happens during that call.
        _container->BindInstance<IInputService>(_input);
        _container->BindInstance<IInputFormulas>(std::make_shared<InputFormulas>());
        // This is only the template and it is released at the end of the constructor; the
        // joysticks used by tests belong to the instance made from it.
        const std::shared_ptr<engine::SceneObject> view =
            engine::ReadTemplate(nlohmann::json::parse(Json()), "heads-up test view",
                                 &engine::AssetCatalogue::Instance())
                .root;
        _view = engine::InstantiateWithInjection(*_container, *view);
        _mediator = _view->GetComponent<HUDWindowMediator>();
    }
    // The property ends first, so subscribers to IsOpened are completed while the container and
    // the input service are still in place. The service is disposed last, after the container that
    // hands it out.
    ~FakeHudWindow() override {
        isOpened.Dispose();
        _container->Dispose();
        _input->Dispose();
    }

    // An open window offers its mediator and nulls for the other five references, so code under
    // test may rely on nothing but the joysticks here. The result depends on isOpened at the
    // moment of the call.
    HUDWindowReferences References() const override {
        return isOpened.Value()
                   ? HUDWindowReferences(_mediator, nullptr, nullptr, nullptr, nullptr, nullptr)
                   : HUDWindowReferences();
    }
    const engine::IReadOnlyReactiveProperty<bool>& IsOpened() const override { return isOpened; }

    // These three go straight to the mediator and do not look at isOpened, so a test can press a
    // joystick of a closed window.
    JoystickWrapper& Move() const { return *_mediator->Joystick(); }
    JoystickWrapper& Attack() const { return *_mediator->AttackJoystick(); }
    JoystickWrapper& Strafe() const { return *_mediator->StrafeJoystick(); }
    engine::SceneObject& View() const { return *_view; }
    // A point `offset` background radii from a joystick's centre.
    static engine::Vector2 At(engine::Vector2 centre, engine::Vector2 offset) {
        // For example, At(kMove, {1, 0}) is (200 + 100, 300) = (300, 300), the right rim of the
        // move joystick.
        return centre + offset * kRadius;
    }

    engine::ReactiveProperty<bool> isOpened{false};

private:
    // Anchors at zero and a centred pivot make the anchored position the joystick's centre,
    // measured from the canvas corner. The object paths contain the name, so they hold only while
    // the joystick is a direct child of Canvas under the root.
    static std::string Joystick(const std::string& name, engine::Vector2 centre) {
        return R"({"name": ")" + name + R"(",
            "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                          "pivot": [0.5, 0.5], "anchoredPosition": [)" +
               std::to_string(centre.x) + ", " + std::to_string(centre.y) +
               R"(], "sizeDelta": [200, 200]},
            "components": [{"type": "JoystickWrapper",
                            "background": {"object": "Canvas/)" +
               name + R"(/Background", "component": "RectTransform"},
                            "handle": {"object": "Canvas/)" +
               name + R"(/Background/Handle", "component": "RectTransform"}}],
            "children": [{"name": "Background",
                          "transform": {"type": "RectTransform", "sizeDelta": [200, 200]},
                          "components": [{"type": "Image"}],
                          "children": [{"name": "Handle",
                                        "transform": {"type": "RectTransform", "sizeDelta": [40, 40]},
                                        "components": [{"type": "Image"}]}]}]})";
    }
    // The mediator's fields are resolved by path, so the names passed to Joystick() below must
    // match the last part of those paths.
    static std::string Json() {
        return R"({"name": "HUD",
            "components": [{"type": "HUDWindowMediator",
                            "_joystick": {"object": "Canvas/Move", "component": "JoystickWrapper"},
                            "_attackJoystick": {"object": "Canvas/Attack", "component": "JoystickWrapper"},
                            "_strafeJoystick": {"object": "Canvas/Strafe", "component": "JoystickWrapper"}}],
            "children": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
               Joystick("Move", kMove) + "," + Joystick("Attack", kAttack) + "," +
               Joystick("Strafe", kStrafe) + "]}]}";
    }

    // The service and the container have initialisers because the constructor body uses both at
    // once; the view and the mediator are filled in there.
    std::shared_ptr<InputService> _input = std::make_shared<InputService>();
    std::shared_ptr<engine::Container> _container = engine::Container::Create();
    engine::Ref<engine::SceneObject> _view;
    engine::Ref<HUDWindowMediator> _mediator;
};

}  // namespace CodeBase
