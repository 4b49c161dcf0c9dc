/*
 * Checks how the start, victory and defeat windows register, open, hide, close and answer their
 * button, and that the heads-up window registers too. Opening goes through a window's factory,
 * which loads a template by key and puts the new view under a shared root object. The tests reach
 * the view through that root and press its button with scripted clicks. Two delays shape the order
 * of calls: the first load of a template needs a later frame, and a destroyed object stays valid
 * until its frame ends. The result windows share their tests through a small traits table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "CodeBase/Logic.Interfaces/General/Services/Windows/IWindowService.h"
#include "CodeBase/Logic/General/Providers/Parents/WindowParentProvider.h"
#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthDisplayElementFactory.h"
#include "CodeBase/UI/General/Windows/Defeat/DefeatWindow.h"
#include "CodeBase/UI/General/Windows/Defeat/DefeatWindowFactory.h"
#include "CodeBase/UI/General/Windows/Defeat/DefeatWindowInstaller.h"
#include "CodeBase/UI/General/Windows/Defeat/DefeatWindowMediator.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindow.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowInstaller.h"
#include "CodeBase/UI/General/Windows/Start/StartWindow.h"
#include "CodeBase/UI/General/Windows/Start/StartWindowFactory.h"
#include "CodeBase/UI/General/Windows/Start/StartWindowInstaller.h"
#include "CodeBase/UI/General/Windows/Start/StartWindowMediator.h"
#include "CodeBase/UI/General/Windows/Victory/VictoryWindow.h"
#include "CodeBase/UI/General/Windows/Victory/VictoryWindowFactory.h"
#include "CodeBase/UI/General/Windows/Victory/VictoryWindowInstaller.h"
#include "CodeBase/UI/General/Windows/Victory/VictoryWindowMediator.h"
#include "UiTestSupport.h"
#include "engine/core/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace CodeBase {
namespace {

using engine::Vector2;

// The registered windows' types; valid while they live.
std::vector<const std::type_info*> Types(const RecordingWindowService& windows) {
    std::vector<const std::type_info*> types;
    for (BaseWindow* window : windows.registered) {
        // Dereferencing inside typeid gives the type of the actual window and not BaseWindow, and
        // it requires the window to be alive.
        types.push_back(&typeid(*window));
    }
    return types;
}

// A full-screen canvas with the view component on its root and one button at the centre.
std::string WindowTemplate(const std::string& mediator, const std::string& field) {
    // Both arguments are spliced into the JSON unescaped: the first is the component type of the
    // view, the second its field that refers to the button. They must be plain identifiers that
    // the mediator really has, such as StartWindowMediator with _playButton.
    return R"({"name": "Window", "components": [{"type": "Canvas"}, {"type": ")" + mediator +
           R"(", ")" + field + R"(": {"object": "Button", "component": "Button"}}],
               "children": [{"name": "Button",
                             "transform": {"type": "RectTransform", "sizeDelta": [400, 200]},
                             "components": [{"type": "Image"}, {"type": "Button"}]}]})";
}

// Half of the 1920 x 1080 screen, where the template's button lies.
const Vector2 kButton(960, 540);

class WindowsTest : public UiTest {
protected:
    void Click(Vector2 position = kButton) {
        // The click is only scripted here and takes effect in the tick that follows. Each Click
        // therefore also passes a frame, which completes any destruction waiting for the end of
        // it.
        script.Click(position);
        Frame();
    }
    engine::SceneObject* Root() { return parents->GetParent()->GetSceneObject(); }
    // The index counts the root's children in order, so a view that was destroyed but whose frame
    // has not ended still takes up a place.
    template <class TMediator>
    TMediator* View(int index = 0) {
        return Root()->GetTransform()->GetChild(index)->GetSceneObject()->GetComponent<TMediator>();
    }

    std::shared_ptr<RecordingWindowService> windows = std::make_shared<RecordingWindowService>();
    std::shared_ptr<WindowParentProvider> parents = std::make_shared<WindowParentProvider>();
    engine::ScriptedInput script;
};

TEST_F(WindowsTest, EveryWindowRegistersOnceWhenItsContainerStarts) {
    auto container = engine::Container::Create();
    // What the windows and their factories depend on is bound to fakes or fixture objects before
    // the installers run and the container starts.
    container->BindInstance<IWindowService>(windows);
    container->BindInstance<IAddressableService>(addressables);
    container->BindInstance<IWindowParentProvider>(parents);
    container->BindInstance<ISceneService>(std::make_shared<FakeSceneService>());
    container->BindInstance<IBossFightObserver>(std::make_shared<FakeBossFightObserver>());
    // One instance is bound under both interfaces, so the boss and hero displays read the same
    // health values.
    container->BindInstance<IBossHealthObserver, IHeroHealthObserver>(
        std::make_shared<FakeHealthObserver>());
    container->BindInstance<IHeroKnifeItemObserver, IHeroStrafeItemObserver>(
        std::make_shared<FakeItemObserver>());
    container->BindInstance<IMainSceneEnemyWaves>(std::make_shared<FakeEnemyWaves>());
    container->Bind<HeroHealthDisplayElementFactory>()
        .To<IHeroHealthDisplayElementFactory, engine::IDisposable>()
        .AsSingle();
    StartWindowInstaller::Install(*container);
    HUDWindowInstaller::Install(*container);
    VictoryWindowInstaller::Install(*container);
    DefeatWindowInstaller::Install(*container);
    // Starting the container creates the installed windows, and each one registers itself while it
    // is made. The installers run in the order start, heads-up, victory, defeat, which differs
    // from the order expected below.
    container->Start();

    // The heads-up window is disposable, so the container makes it before the other three.
    EXPECT_EQ(Types(*windows),
              (std::vector<const std::type_info*>{&typeid(HUDWindow), &typeid(StartWindow),
                                                  &typeid(VictoryWindow), &typeid(DefeatWindow)}));

    // Instantiate makes a new window at each call, so the four registrations grow to six. The
    // results are not kept, so from here on only the count is read and the recorded pointers are
    // not followed.
    container->Instantiate<StartWindow>();
    container->Instantiate<StartWindow>();
    EXPECT_EQ(windows->registered.size(), 6u) << "two more windows of one type, both registered";
    container->Dispose();
}

TEST_F(WindowsTest, EachSpawnMakesANewViewUnderTheWindowRootMadeAgainWhenGone) {
    AddTemplate("StartWindow", WindowTemplate("StartWindowMediator", "_playButton"));
    auto factory = std::make_shared<StartWindowFactory>(addressables, parents);

    engine::Task<engine::Ref<StartWindowMediator>> first = factory->SpawnAsync();
    // The second spawn starts while the first still waits for the template, so this also covers
    // two callers sharing one pending load. A single frame completes both.
    engine::Task<engine::Ref<StartWindowMediator>> second = factory->SpawnAsync();
    EXPECT_FALSE(first.IsCompleted()) << "the template loads in a later frame";
    Frame();
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    const engine::Ref<StartWindowMediator> a = first.Result(), b = second.Result();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.Get(), b.Get());
    engine::SceneObject* root = Root();
    EXPECT_EQ(root->Name(), "UI - Window");
    EXPECT_EQ(a->GetSceneObject()->Parent(), root);
    EXPECT_EQ(b->GetSceneObject()->Parent(), root);

    // A Ref turns false once its object is destroyed, which a raw pointer such as root cannot
    // show.
    const engine::Ref<engine::SceneObject> oldRoot = root;
    engine::Object::Destroy(root);
    // Destruction happens at the end of a frame, so the old root must be ticked away before the
    // next spawn asks for a parent.
    Frame();
    engine::Task<engine::Ref<StartWindowMediator>> third = factory->SpawnAsync();
    // No frame is ticked between the spawn and this check: with the template already loaded, the
    // task completes inside the call.
    ASSERT_TRUE(third.IsCompleted()) << "the loaded template is kept";
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(third.Result()->GetSceneObject()->Parent()->Name(), "UI - Window");
}

TEST_F(WindowsTest, ThePlayEventIsRaisedAtTheFirstPressOnly) {
    AddTemplate("StartWindow", WindowTemplate("StartWindowMediator", "_playButton"));
    auto factory = std::make_shared<StartWindowFactory>(addressables, parents);
    // The three windows share a factory but are opened one after another, because their buttons
    // would lie at the same point of the screen.
    auto played = std::make_shared<StartWindow>(windows, factory);
    auto unheard = std::make_shared<StartWindow>(windows, factory);
    auto removed = std::make_shared<StartWindow>(windows, factory);
    played->OpenAsync().Forget();
    // The view exists only after this frame, so a click before it would have no button to hit.
    Frame();
    int plays = 0;
    played->OnPlayButtonClick().Add([&plays] { ++plays; });
    Click();
    // The second press reaches the same button, but the event has already been raised once and the
    // count stays at 1.
    Click();
    EXPECT_EQ(plays, 1);

    // A press with nobody listening still uses the event up.
    engine::Object::Destroy(View<StartWindowMediator>(0)->GetSceneObject());
    unheard->OpenAsync().Forget();
    Frame();
    Click();
    // This listener arrives after the press that used the event up. The counter is shared with the
    // first window, so the expected total is still 1.
    unheard->OnPlayButtonClick().Add([&plays] { ++plays; });
    Click();
    EXPECT_EQ(plays, 1);

    engine::Object::Destroy(View<StartWindowMediator>(0)->GetSceneObject());
    removed->OpenAsync().Forget();
    Frame();
    const engine::EventToken token = removed->OnPlayButtonClick().Add([&plays] { ++plays; });
    // The token returned by Add identifies the listener to remove. The click that follows must
    // leave the count at 1, as no listener is left to raise it.
    removed->OnPlayButtonClick().Remove(token);
    Click();
    EXPECT_EQ(plays, 1);
}

TEST_F(WindowsTest, HidingKeepsTheViewWithoutPressesAndClosingRemovesListenersFirst) {
    AddTemplate("StartWindow", WindowTemplate("StartWindowMediator", "_playButton"));
    auto window = std::make_shared<StartWindow>(
        windows, std::make_shared<StartWindowFactory>(addressables, parents));
    window->OpenAsync().Forget();
    Frame();
    int plays = 0;
    window->OnPlayButtonClick().Add([&plays] { ++plays; });
    // A Ref is held so that the test can tell when the view is destroyed, after the window itself
    // has let it go.
    const engine::Ref<StartWindowMediator> view = View<StartWindowMediator>();

    EXPECT_TRUE(window->HideAsync().IsCompleted());
    Click();
    // The button is at the clicked point, but its view is inactive, so the press does not arrive.
    // The event is not tested again after the window is shown.
    EXPECT_EQ(plays, 0);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->GetSceneObject()->ActiveSelf());

    EXPECT_TRUE(window->ShowAsync().IsCompleted());
    EXPECT_TRUE(view->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(window->CloseAsync().IsCompleted());
    // Listeners are removed inside the close call, while the view is still alive. This check has
    // to come before the next frame, which destroys the button along with the view.
    EXPECT_EQ(view->PlayButton()->OnClick().ListenerCount(), 0u);
    EXPECT_TRUE(view) << "destroyed at the end of the frame";
    Frame();
    EXPECT_FALSE(view);
}

TEST_F(WindowsTest, AViewWithoutItsMediatorFailsTheOpen) {
    // The template itself loads correctly, so the failure comes from the component that the
    // factory looks for and does not find.
    AddTemplate("StartWindow", R"({"name": "Window", "components": [{"type": "Canvas"}]})");
    auto window = std::make_shared<StartWindow>(
        windows, std::make_shared<StartWindowFactory>(addressables, parents));
    engine::Task<> open = window->OpenAsync();
    Frame();
    ASSERT_TRUE(open.IsFaulted());
    // The open call returns normally and keeps the error in its task. Asking for the result throws
    // it again, with its type intact.
    EXPECT_THROW(open.Result(), engine::InvalidOperationException);
}

// The primary template is declared but not defined, so adding a window type to the list without
// its own specialisation stops the build.
template <class T>
struct ResultWindow;
template <>
struct ResultWindow<VictoryWindow> {
    using Factory = VictoryWindowFactory;
    using Mediator = VictoryWindowMediator;
    // The key is the catalogue name under which the factory looks up the view, and kMediator is
    // the component type written into the template's JSON.
    static constexpr const char* kKey = "VictoryWindow";
    static constexpr const char* kMediator = "VictoryWindowMediator";
};
template <>
struct ResultWindow<DefeatWindow> {
    using Factory = DefeatWindowFactory;
    using Mediator = DefeatWindowMediator;
    static constexpr const char* kKey = "DefeatWindow";
    static constexpr const char* kMediator = "DefeatWindowMediator";
};

// The base class is the same for each window type, but Traits depends on the type parameter.
// Members are reached through this-> in the tests, because a typed test's base is a dependent
// type.
template <class T>
class ResultWindowTest : public WindowsTest {};
using ResultWindows = ::testing::Types<VictoryWindow, DefeatWindow>;
TYPED_TEST_SUITE(ResultWindowTest, ResultWindows);

TYPED_TEST(ResultWindowTest, TheButtonReloadsMainOnceAfterHalfASecondWithItsListenersGone) {
    using Traits = ResultWindow<TypeParam>;
    this->AddTemplate(Traits::kKey, WindowTemplate(Traits::kMediator, "_reloadButton"));
    auto scenes = std::make_shared<FakeSceneService>();
    auto window = std::make_shared<TypeParam>(
        this->windows,
        std::make_shared<typename Traits::Factory>(this->addressables, this->parents), scenes);
    window->OpenAsync().Forget();
    this->Frame();
    const engine::Ref<typename Traits::Mediator> view =
        this->template View<typename Traits::Mediator>();
    ASSERT_TRUE(view);
    // A value no check expects: if the callback never ran, the final comparison with 0 would fail
    // and not pass by accident.
    std::size_t listenersAtLoad = 99;
    // The count is taken inside the load call, which proves that the listeners were gone before
    // the load was requested and not merely by the end of the test.
    scenes->onLoad = [&] { listenersAtLoad = view->ReloadButton()->OnClick().ListenerCount(); };

    this->Click();
    this->Click();
    // The size is asserted first because the next checks read entry 0. The second press adds no
    // load, since the first one removed the listener.
    ASSERT_EQ(scenes->loads.size(), 1u);
    EXPECT_EQ(scenes->loads[0].sceneName, "Main");
    // The delay is passed on to the scene service, and the fake records it without waiting, so no
    // half second of frames is needed.
    EXPECT_FLOAT_EQ(scenes->loads[0].delay, 0.5f);
    EXPECT_EQ(listenersAtLoad, 0u);
}

TYPED_TEST(ResultWindowTest, ClosingLeavesTheListenersInPlace) {
    using Traits = ResultWindow<TypeParam>;
    this->AddTemplate(Traits::kKey, WindowTemplate(Traits::kMediator, "_reloadButton"));
    auto window = std::make_shared<TypeParam>(
        this->windows,
        std::make_shared<typename Traits::Factory>(this->addressables, this->parents),
        std::make_shared<FakeSceneService>());
    window->OpenAsync().Forget();
    this->Frame();
    const engine::Ref<typename Traits::Mediator> view =
        this->template View<typename Traits::Mediator>();
    window->CloseAsync().Forget();
    // Unlike the start window, a result window keeps its one listener when it closes. The view can
    // still be read here because its destruction waits for the frame ticked next.
    EXPECT_EQ(view->ReloadButton()->OnClick().ListenerCount(), 1u);
    this->Frame();
    EXPECT_FALSE(view);
}

}  // namespace
}  // namespace CodeBase
