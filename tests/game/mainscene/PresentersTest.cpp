// The window presenters and the aim-zone presenters.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/Windows/IWindowService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneVictoryObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/General/Services/Assets/AddressableService.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/HeroKnifeAimEffectPresenter.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/HeroStrafeAimEffectPresenter.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Windows/DefeatWindowPresenter.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Windows/HUDWindowPresenter.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Windows/StartWindowPresenter.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Windows/VictoryWindowPresenter.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroAttackInputModule.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroMoveInputModule.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroStrafeInputModule.h"
#include "MainSceneDoubles.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

// Checks presenters that answer reactive flags with something visible: a window, or a coloured
// zone sprite. The window presenters talk to a service that merely logs the names it is asked to
// open, so order and count can be compared. The aim presenters work with the content catalogue and
// the active scene, and their zone is looked up by object name. Tests drive both kinds by setting
// properties on fakes and expect the effect within the same call. The exception is the zone
// template, which needs a frame to load before aiming can show anything.
class OpenLog final : public IWindowService {
public:
    void Register(BaseWindow*) override {}
    engine::Task<> OpenWindowAsync(const WindowType& type) override {
        // Logged before the finished task is returned, so a test can read the list straight after
        // changing a flag, without running a frame.
        opened.emplace_back(type.name);
        return engine::Task<>::CompletedTask();
    }
    engine::Task<> CloseWindowAsync(const WindowType&) override {
        return engine::Task<>::CompletedTask();
    }
    std::vector<std::string> opened;
};

// Starts without a victory; the test sets the public property that the presenter observes through
// the interface.
class FakeVictory final : public IMainSceneVictoryObserver {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsVictory() const override { return isVictory; }
    engine::ReactiveProperty<bool> isVictory{false};
};

// The list keeps the order of opening, so one comparison proves both that a window opened at the
// right flag and that it opened once.
TEST(WindowPresenters, EachOpensItsWindowOnceWhenItsFlagTurnsTrue) {
    engine::Engine engine;
    auto windows = std::make_shared<OpenLog>();
    auto outcome = std::make_shared<FakeOutcome>();
    auto victory = std::make_shared<FakeVictory>();
    StartWindowPresenter start(windows);
    HUDWindowPresenter hud(windows, outcome);
    VictoryWindowPresenter victoryPresenter(windows, victory);
    DefeatWindowPresenter defeat(windows, outcome);
    // The start window depends on no flag and opens during construction. The other three
    // presenters exist by now too, but their flags are false and they have added nothing.
    EXPECT_EQ(windows->opened, std::vector<std::string>{"StartWindow"});

    outcome->isFight.SetValue(true);
    // Setting true again is no change, so the HUD must not open a second time.
    outcome->isFight.SetValue(true);
    victory->isVictory.SetValue(true);
    outcome->isDefeat.SetValue(true);
    EXPECT_EQ(windows->opened, (std::vector<std::string>{"StartWindow", "HUDWindow",
                                                         "VictoryWindow", "DefeatWindow"}));

    hud.Dispose();
    victoryPresenter.Dispose();
    defeat.Dispose();
    // Going through false makes the following true a real change, which would add a fifth entry if
    // the HUD presenter were still listening.
    outcome->isFight.SetValue(false);
    outcome->isFight.SetValue(true);
    EXPECT_EQ(windows->opened.size(), 4u) << "a disposed presenter opens nothing";
}

// The modules are built with null because the tests set IsAiming on them directly. The accessors
// return references to these same members, so a presenter hears what a test sets.
class FakeHeroInput final : public IHeroInputSystem {
public:
    HeroMoveInputModule& MoveInputActions() override { return move; }
    HeroStrafeInputModule& StrafeInputActions() override { return strafe; }
    HeroAttackInputModule& AttackInputActions() override { return attack; }
    HeroMoveInputModule move{nullptr};
    HeroStrafeInputModule strafe{nullptr};
    HeroAttackInputModule attack{nullptr};
};

class AimZoneTest : public ::testing::Test {
protected:
    AimZoneTest() {
        // The catalogue has to be loaded before a presenter is built, since the presenters get
        // their zone template through the asset service.
        engine::AssetCatalogue::Instance().LoadCatalogue(
            std::filesystem::path(BONEFALL_SOURCE_DIR) / "content");
        hero = engine::SceneObject::Create("Hero");
        hero->GetTransform()->SetPosition({3, 0, 4});
        const int entity = ecs->AddEntity();
        ecs->GetPool<HeroTag>()->Add(entity);
        // Ties the entity to the scene object; through this component a presenter can get from the
        // tagged hero to the transform its zone hangs under.
        ecs->GetPool<TransformComponent>()->Add(entity) = TransformComponent(hero->GetTransform());
        // Both stocks start above zero, so a first zone is expected white.
        knife.currentCharges.SetValue(2);
        strafe.currentCharges.SetValue(1);
    }
    void Frame() { engine.Tick(0.02); }
    // The zone shown under `parent` (or at the root when parent is null), or null.
    engine::SpriteRenderer* Zone(const std::string& name, engine::SceneObject* parent) {
        if (parent != nullptr) {
            engine::SceneObject* zone = parent->FindChild(name);
            // An object whose destruction has been requested can still be found by name, so it is
            // counted as gone here. The checks made right after aiming stops, with no frame
            // between, rely on this.
            return zone && !zone->IsDestroyRequested()
                       ? zone->GetComponent<engine::SpriteRenderer>()
                       : nullptr;
        }
        // Looks among the scene's root objects, so a zone that was wrongly attached to the hero
        // would not be found this way.
        engine::SceneObject* zone = engine::SceneManager::Instance().ActiveScene().FindRoot(name);
        return zone && !zone->IsDestroyRequested() ? zone->GetComponent<engine::SpriteRenderer>()
                                                   : nullptr;
    }

    engine::Engine engine;
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
    std::shared_ptr<AddressableService> assets = std::make_shared<AddressableService>();
    std::shared_ptr<FakeHeroInput> input = std::make_shared<FakeHeroInput>();
    std::shared_ptr<FakeOutcome> outcome = std::make_shared<FakeOutcome>();
    std::shared_ptr<FakeItemObserver> chargesOwner = std::make_shared<FakeItemObserver>();
    // A shorthand for the object that the presenter receives as a shared pointer. It must be
    // declared after its owner, because members are initialised in declaration order.
    FakeItemObserver& knife = *chargesOwner;
    std::shared_ptr<FakeItemObserver> strafeOwner = std::make_shared<FakeItemObserver>();
    FakeItemObserver& strafe = *strafeOwner;
    // A plain pointer: the fixture does not delete the hero object.
    engine::SceneObject* hero = nullptr;
};

// Follows one presenter through loading, showing, recolouring, hiding, showing again and disposal.
// The zone is white with 2 charges or 1 and black with 0.
TEST_F(AimZoneTest, TheKnifeZoneShowsUnderTheHeroWhileAimingColouredByTheCharges) {
    HeroKnifeAimEffectPresenter presenter(input, assets, chargesOwner, ecs, outcome);
    outcome->isFight.SetValue(true);
    input->attack.IsAiming.SetValue(true);
    EXPECT_EQ(Zone("HeroAttackZone", hero), nullptr) << "before the template has loaded";
    // Aiming is released before the frame so that setting it later counts as a change, and the
    // zone then comes from a new aim with the template loaded.
    input->attack.IsAiming.SetValue(false);
    Frame();

    input->attack.IsAiming.SetValue(true);
    engine::SpriteRenderer* zone = Zone("HeroAttackZone", hero);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Color(), engine::Color(1, 1, 1, 1));
    EXPECT_NEAR(zone->GetTransform()->LocalPosition().y, 0.05f, 1e-5f)
        << "the template's placement";
    // The zone is already on screen, so its colour has to follow the charges and not just be
    // chosen when it is created.
    knife.currentCharges.SetValue(0);
    EXPECT_EQ(zone->Color(), engine::Color(0, 0, 0, 1));
    knife.currentCharges.SetValue(1);
    EXPECT_EQ(zone->Color(), engine::Color(1, 1, 1, 1));

    input->attack.IsAiming.SetValue(false);
    EXPECT_EQ(Zone("HeroAttackZone", hero), nullptr) << "destroyed";
    // Lets the requested destruction be carried out. From here the old zone pointer must not be
    // used until it is looked up again.
    Frame();
    knife.currentCharges.SetValue(0);  // a destroyed zone is left alone

    input->attack.IsAiming.SetValue(true);
    zone = Zone("HeroAttackZone", hero);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Color(), engine::Color(0, 0, 0, 1)) << "no charge: black";
    // Disposed while the zone is showing. If it were still listening, the next two lines would
    // remove the zone and turn it white; the pointer stays usable because the zone is not
    // destroyed.
    presenter.Dispose();
    input->attack.IsAiming.SetValue(false);
    knife.currentCharges.SetValue(3);
    EXPECT_EQ(zone->Color(), engine::Color(0, 0, 0, 1)) << "a disposed presenter hears nothing";
    EXPECT_NE(Zone("HeroAttackZone", hero), nullptr) << "and leaves its zone to the scene";
}

TEST_F(AimZoneTest, TheStrafeZoneIgnoresAimingBeforeTheFightAndHasNoParentWithoutAHero) {
    HeroStrafeAimEffectPresenter presenter(input, assets, strafeOwner, ecs, outcome);
    // Loads the template first, so that the missing zone below is explained by the fight flag and
    // not by loading.
    Frame();
    input->strafe.IsAiming.SetValue(true);
    outcome->isFight.SetValue(true);
    EXPECT_EQ(Zone("HeroStrafeZone", hero), nullptr) << "nothing is replayed when the fight begins";
    // Released so that the next true is a fresh change, this time with the fight under way.
    input->strafe.IsAiming.SetValue(false);

    // The hero's scene object still exists; what goes is the entity that leads to it. The
    // presenter keeps the same service, so it must look for the hero when aiming starts and,
    // finding none, place the zone at the scene root.
    ecs->ReplaceWorld();  // no hero entity
    input->strafe.IsAiming.SetValue(true);
    engine::SpriteRenderer* zone = Zone("HeroStrafeZone", nullptr);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Color(), engine::Color(1, 1, 1, 1));
    // Colour and removal work the same for a zone without a parent: black at 0 charges, gone when
    // aiming stops.
    strafe.currentCharges.SetValue(0);
    EXPECT_EQ(zone->Color(), engine::Color(0, 0, 0, 1));
    input->strafe.IsAiming.SetValue(false);
    EXPECT_EQ(Zone("HeroStrafeZone", nullptr), nullptr);
    presenter.Dispose();
}

}  // namespace
}  // namespace CodeBase
