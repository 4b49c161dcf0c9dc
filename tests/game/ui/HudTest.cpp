// The heads-up window built from the shipped template "HUDWindow" and its element templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "CodeBase/Logic/General/Formulas/InputFormulas.h"
#include "CodeBase/Logic/General/Providers/Parents/WindowParentProvider.h"
#include "CodeBase/Logic/General/Services/Input/InputService.h"
#include "CodeBase/Logic/General/Services/Input/Modules/ClickInputModule.h"
#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthDisplayElement.h"
#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthDisplayElementFactory.h"
#include "CodeBase/UI/General/Elements/Joysticks/JoystickWrapper.h"
#include "CodeBase/UI/General/Elements/Waves/WavesDisplayElement.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindow.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowInstaller.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowMediator.h"
#include "UiTestSupport.h"
#include "engine/di/Container.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace CodeBase {
namespace {

const engine::Vector2 kMoveJoystick(280,
                                    270);  // the move joystick's centre on a 1920 x 1080 screen

// Wires the window into a container with the real input service, formulas and parent provider, and
// with fakes for the fight, health, items and waves. Tests steer the build by changing the fakes
// and stepping frames.
class HudTest : public UiTest {
protected:
    HudTest() {
        engine::AssetCatalogue::Instance().LoadCatalogue(
            std::filesystem::path(BONEFALL_SOURCE_DIR) / "content");
        // Health and item observers share one fake class each, but separate instances are bound to
        // the boss and hero, and to the knife and strafe, interfaces. A test can therefore tell
        // which element has subscribed.
        container->BindInstance<IWindowService>(std::make_shared<RecordingWindowService>());
        container->BindInstance<IAddressableService>(addressables);
        container->BindInstance<IWindowParentProvider>(parents);
        container->BindInstance<IInputService>(input);
        container->BindInstance<IInputFormulas>(std::make_shared<InputFormulas>());
        container->BindInstance<IBossFightObserver>(fight);
        container->BindInstance<IBossHealthObserver>(boss);
        container->BindInstance<IHeroHealthObserver>(hero);
        container->BindInstance<IHeroKnifeItemObserver>(knife);
        container->BindInstance<IHeroStrafeItemObserver>(strafe);
        container->BindInstance<IMainSceneEnemyWaves>(waves);
        // One factory instance answers to both interfaces, so the object that spawns the hero's
        // slots is also the one reached as a disposable.
        container->Bind<HeroHealthDisplayElementFactory>()
            .To<IHeroHealthDisplayElementFactory, engine::IDisposable>()
            .AsSingle();
        HUDWindowInstaller::Install(*container);
        container->Start();
        // Resolved through the interface, then cast to the concrete class whose References and
        // Dispose the tests use. The cast gives null if the installer binds another class.
        window = std::dynamic_pointer_cast<HUDWindow>(container->Resolve<IHUDWindow>());
        waves->currentWaveNumber.SetValue(1);
    }
    ~HudTest() override {
        // The container goes first, while the input service that its objects were given is still
        // running.
        container->Dispose();
        input->Dispose();
    }

    // Opens the window with a hero of six health points.
    void Open() {
        // Must come before the frames, since the build waits for a hero with a maximum. A failed
        // assertion here returns from Open alone, not from the calling test.
        hero->Set(6, 6);
        window->OpenAsync().Forget();
        Frames(3);
        ASSERT_TRUE(window->IsOpened().Value());
    }

    std::shared_ptr<engine::Container> container = engine::Container::Create();
    std::shared_ptr<WindowParentProvider> parents = std::make_shared<WindowParentProvider>();
    std::shared_ptr<InputService> input = std::make_shared<InputService>();
    std::shared_ptr<FakeBossFightObserver> fight = std::make_shared<FakeBossFightObserver>();
    std::shared_ptr<FakeHealthObserver> boss = std::make_shared<FakeHealthObserver>();
    std::shared_ptr<FakeHealthObserver> hero = std::make_shared<FakeHealthObserver>();
    std::shared_ptr<FakeItemObserver> knife = std::make_shared<FakeItemObserver>();
    std::shared_ptr<FakeItemObserver> strafe = std::make_shared<FakeItemObserver>();
    std::shared_ptr<FakeEnemyWaves> waves = std::make_shared<FakeEnemyWaves>();
    std::shared_ptr<HUDWindow> window;
};

TEST_F(HudTest, IsOpenedTurnsTrueWithTheReferencesOnceEveryElementExists) {
    // A snapshot taken before opening, to show that the references are empty until the window
    // publishes them.
    const HUDWindowReferences before = window->References();
    EXPECT_FALSE(before.Mediator);
    EXPECT_FALSE(before.WavesDisplayElement || before.BossHealthDisplayElement ||
                 before.HeroHealthDisplayElement || before.KnifeItemElement ||
                 before.StrafeItemElement);

    bool complete = false;
    // The callback reads the references inside the notification and overwrites the flag each time.
    // It ends up true only if everything was already in place when IsOpened turned true, not
    // merely some time later.
    const engine::DisposablePtr opened = window->IsOpened().Subscribe([&](bool isOpened) {
        const HUDWindowReferences references = window->References();
        complete = isOpened && references.Mediator && references.WavesDisplayElement &&
                   references.BossHealthDisplayElement && references.HeroHealthDisplayElement &&
                   references.KnifeItemElement && references.StrafeItemElement;
    });
    // The task is not awaited; the build moves on as frames are stepped, and the checks after each
    // step pin down its stages.
    window->OpenAsync().Forget();
    EXPECT_FALSE(window->IsOpened().Value()) << "loading the template";
    Frame();
    EXPECT_FALSE(window->IsOpened().Value()) << "loading the wave marker";
    EXPECT_EQ(input->ClickInputModule().OnClickDown().Count(), 3u) << "the joysticks are injected";
    Frames(2);
    EXPECT_FALSE(window->IsOpened().Value()) << "waiting for the hero";
    // Together these two lines fix the build order: the boss display has subscribed to the fight,
    // while the knife element, built after the hero's slots, has not yet subscribed to its charge.
    EXPECT_TRUE(fight->isFight.HasObservers()) << "the boss display exists before the hero slots";
    EXPECT_FALSE(knife->chargeRecovering.HasObservers());

    hero->Set(6, 6);
    Frame();
    EXPECT_TRUE(complete);
    const HUDWindowReferences references = window->References();
    EXPECT_EQ(references.WavesDisplayElement->Rectangles().size(), 16u);
    EXPECT_EQ(references.HeroHealthDisplayElement->Slots().size(), 6u);
    EXPECT_TRUE(knife->chargeRecovering.HasObservers());
    EXPECT_TRUE(strafe->chargeRecovering.HasObservers());
    // The callback holds a local by reference, and the fixture is torn down after the test body's
    // locals are gone, so the subscription ends here.
    opened->Dispose();
}

TEST_F(HudTest, TheJoysticksOfTheOpenedWindowTakePressesUntilItIsHidden) {
    Open();
    const engine::Ref<JoystickWrapper> joystick = window->References().Mediator->Joystick();
    engine::ScriptedInput script;
    // 80 pixels right of the centre is enough to give a positive x once measured.
    script.PressPointer(kMoveJoystick + engine::Vector2(80, 0));
    Frame();
    EXPECT_TRUE(joystick->IsPressed().Value());
    EXPECT_GT(joystick->Input().Value().x, 0.0f);
    script.ReleasePointer();
    // Three frames outlast the click-up pulse after a release, so the joystick is idle before the
    // window is hidden.
    Frames(3);

    // Hiding finishes within the call and deactivates the view. IsOpened keeps its value of true,
    // so it tells that the window was built, not that it is visible.
    EXPECT_TRUE(window->HideAsync().IsCompleted());
    EXPECT_TRUE(window->IsOpened().Value());
    const HUDWindowReferences references = window->References();
    ASSERT_TRUE(references.Mediator) << "deactivated, not destroyed";
    EXPECT_FALSE(references.Mediator->GetSceneObject()->ActiveSelf());
    script.PressPointer(kMoveJoystick);
    Frame();
    EXPECT_FALSE(joystick->IsPressed().Value()) << "no press begins on inactive UI";
}

TEST_F(HudTest, DisposingEndsTheElementsOnlyWhileTheViewExists) {
    Open();
    bool completed = false;
    const engine::DisposablePtr opened =
        window->IsOpened().Subscribe([](bool) {}, [&completed] { completed = true; });
    // With the view present, Dispose completes the flag's stream and also disposes the elements,
    // seen from the observers losing their subscribers.
    window->Dispose();
    EXPECT_TRUE(completed);
    EXPECT_FALSE(knife->chargeRecovering.HasObservers());
    EXPECT_FALSE(hero->currentHealth.HasObservers());
}

TEST_F(HudTest, DisposingAfterTheViewIsGoneEndsOnlyTheFlag) {
    Open();
    // Destruction takes effect in the following frame, so Dispose must come after it to find the
    // view gone. In that case the window leaves the elements' subscriptions as they are.
    engine::Object::Destroy(window->References().Mediator->GetSceneObject());
    Frame();
    window->Dispose();
    EXPECT_TRUE(knife->chargeRecovering.HasObservers());
    EXPECT_TRUE(fight->isFight.HasObservers());
}

TEST_F(HudTest, AViewDestroyedDuringTheBuildLeavesTheWindowUnopened) {
    window->OpenAsync().Forget();
    Frames(3);  // waiting for the hero
    // The references are still empty at this stage, so the view is reached as the first child
    // under the window parent.
    engine::Object::Destroy(parents->GetParent()->GetChild(0)->GetSceneObject());
    Frame();
    // Gives the waiting build what it was waiting for. It must notice that its view is gone and
    // stop, rather than publish a window with dead references.
    hero->Set(6, 6);
    Frames(2);
    EXPECT_FALSE(window->IsOpened().Value());
    EXPECT_FALSE(window->References().Mediator);
    EXPECT_FALSE(fight->isFight.HasObservers()) << "the elements built so far are gone";
}

}  // namespace
}  // namespace CodeBase
