// The main scene's camera: idle drift, the fight transition and the follow state, swipe input,
// projection blending.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodeBase/Data/Runtime/ECS/Components/Points/BodyCenterPoint.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"
#include "CodeBase/Logic/General/Services/Input/Modules/ClickInputModule.h"
#include "CodeBase/Logic/General/Services/Input/Modules/SwipeInputModule.h"
#include "CodeBase/Logic/General/Views/Cameras/CameraProjectionBlending.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/CameraInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/MainSceneCameraStateMachine.h"
#include "MainSceneDoubles.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "support/GameHarness.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Compares axis by axis, so that a failure shows which coordinate is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Owns an engine with one main camera and what the state machine is built from. Tests create the
// machine themselves, because some must set the fight flag or the hero first, and they dispose it
// before the fixture goes.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() : engine(Settings()) {
        camera = engine::SceneObject::Create("Main Camera");
        camera->GetTransform()->SetPositionAndRotation(kStart, Quaternion::Euler(50, 0, 0));
        camera->AddComponent<engine::Camera>()->SetIsMain(true);
    }
    // The follow test runs one frame of 1.25 s. The limit of 2 s lets that frame count in full
    // instead of being shortened. The function is static because the constructor calls it before
    // the members exist.
    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.maximumDeltaTime = 2.0f;
        return settings;
    }
    void Frame(double seconds = 0.1) { engine.Tick(seconds); }
    std::shared_ptr<MainSceneCameraStateMachine> Machine() {
        return std::make_shared<MainSceneCameraStateMachine>(nullptr, ecs, outcome);
    }
    engine::Transform& Camera() { return *camera->GetTransform(); }
    // A hero whose body centre stands at `centre`, in place of any other.
    void Hero(Vector3 centre) {
        // -1 means no hero yet. The previous entity is deleted first, so the filter for heroes
        // holds one at a time.
        if (hero >= 0) {
            ecs->DelEntity(hero);
        }
        engine::SceneObject* body = engine::SceneObject::Create("Body Centre");
        body->GetTransform()->SetPosition(centre);
        hero = ecs->AddEntity();
        ecs->GetPool<HeroTag>()->Add(hero);
        ecs->GetPool<BodyCenterPoint>()->Add(hero) = BodyCenterPoint(body->GetTransform());
    }

    inline static const Vector3 kStart{0, 39.2f, -32.14f};
    engine::Engine engine;
    engine::SceneObject* camera = nullptr;
    int hero = -1;
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
    std::shared_ptr<FakeOutcome> outcome = std::make_shared<FakeOutcome>();
};

TEST_F(CameraTest, BeforeTheFightTheCameraEasesTowardTargetsDrawnAroundItsStartEveryTwoSeconds) {
    // A second generator with the engine's seed repeats the draws the machine makes. This works as
    // long as nothing else draws from the engine's generator earlier and the machine draws x, y
    // and z in this order.
    engine::RandomGenerator draws(Settings().seed);
    const auto target = [&] {
        // Three separate statements fix the order of the draws. As arguments of one Vector3 call
        // they could be evaluated in any order.
        const float x = draws.Range(-0.5f, 0.5f);
        const float y = draws.Range(-0.5f, 0.5f);
        const float z = draws.Range(-0.5f, 0.5f);
        return kStart + Vector3(x, y, z);
    };
    auto machine = Machine();
    Vector3 expected = kStart;
    // SmoothDamp updates this in place. It is carried from frame to frame and not reset at a new
    // goal, which is what keeps the motion smooth across the change.
    Vector3 velocity;
    Vector3 goal = target();
    Vector3 lastStep;
    // 45 frames of 0.1 s cover 4.5 s, so new goals are drawn at frames 20 and 40, which is at 2 s
    // and 4 s.
    for (int frame = 1; frame <= 45; ++frame) {
        if (frame % 20 == 0) {
            goal = target();  // the interval ticks before the frame's per-frame work
        }
        const Vector3 before = Camera().Position();
        Frame();
        expected =
            Vector3::SmoothDamp(expected, goal, velocity, 2.0f, engine::Mathf::Infinity(), 0.1f);
        ExpectNear(Camera().Position(), expected, 1e-4f, "frame " + std::to_string(frame));
        const Vector3 step = Camera().Position() - before;
        // The first frame has no earlier step to compare with. From then on the step may change by
        // less than 0.01 per frame, also at frames 20 and 40 where the goal jumps.
        if (frame > 1) {
            EXPECT_LT((step - lastStep).Magnitude(), 0.01f)
                << "no jump in velocity, frame " << frame;
        }
        lastStep = step;
    }
    // The position is read after disposal and compared exactly after one more frame, so even a
    // tiny remaining drift would show.
    machine->Dispose();
    const Vector3 left = Camera().Position();
    Frame();
    EXPECT_EQ(Camera().Position(), left) << "Exit ends the drift";
}

TEST_F(CameraTest, TheFightMovesTheCameraToFollowTheBodyCentreAtFifty) {
    auto machine = Machine();
    Frame();
    Hero({0, 1, 0});
    outcome->isFight.SetValue(true);
    // The bearing points from the body centre to the camera and is taken before the fight's first
    // frame. The start lies sqrt(38.2² + 32.14²), about 49.9, from (0, 1, 0), so the camera moves
    // out along this line by roughly 0.1.
    const Vector3 bearing = (Camera().Position() - Vector3(0, 1, 0)).Normalized();
    Frame();
    ExpectNear(Camera().Position(), Vector3(0, 1, 0) + bearing * 50.0f, 1e-3f, "pulled out to 50");
    machine->Dispose();
}

TEST_F(CameraTest, TheFollowStateKeepsTheBearingAndTurnsWithALag) {
    outcome->isFight.SetValue(true);  // already begun: the machine moves to follow at once
    auto machine = Machine();
    // The exact comparison also shows that the idle drift did not run: with the fight already on,
    // the camera does not move at all without a hero.
    Frame(0.02);
    EXPECT_EQ(Camera().Position(), kStart) << "no hero: the frame is skipped";

    struct Case {
        const char* what;
        Vector3 camera;
        Vector3 centre;
        Vector3 expected;
    };
    // The expected place is the centre plus 50 along the direction from centre to camera. From (0,
    // 0, -30) that direction is (0, 0, -1), giving -50, and from 80 away the camera is pulled in
    // to 50. With both at one point there is no direction, and the camera stays where it is.
    const Case cases[] = {
        {"a hero 30 away", {0, 0, -30}, {0, 0, 0}, {0, 0, -50}},
        {"a hero 80 away", {80, 0, 0}, {0, 0, 0}, {50, 0, 0}},
        {"the camera at the body centre", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // A new hero replaces the last one for each case, and the camera is placed by hand, so no
        // case depends on where the one before ended.
        Hero(c.centre);
        Camera().SetPositionAndRotation(c.camera, Quaternion::Identity());
        Frame(0.02);
        ExpectNear(Camera().Position(), c.expected, 1e-3f, c.what);
    }

    Hero({0, 0, 0});
    // (0, 30, -40) is exactly 50 from the hero, so the position already fits and the checks below
    // see the rotation alone. The look direction is (0, -0.6, 0.8).
    Camera().SetPositionAndRotation({0, 30, -40}, Quaternion::Identity());
    const Quaternion look = Quaternion::LookRotation(-Vector3(0, 30, -40).Normalized());
    // The turn goes 0.8 of the way per second: 0.02 s gives a factor of 0.8 * 0.02 = 0.016.
    Frame(0.02);
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(
        Camera().Rotation(), Quaternion::Lerp(Quaternion::Identity(), look, 0.016f)));
    // The rotation is reset so that the long frame starts from the same place. With 1.25 s the
    // factor is 0.8 * 1.25 = 1, and the camera faces the hero in a single frame.
    Camera().SetRotation(Quaternion::Identity());
    Frame(1.25);
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(Camera().Rotation(), look)) << "t clamped to 1";
    machine->Dispose();
}

// Drives the camera input system with raised events instead of pointer movement, and records each
// rotation request in `rotations`.
class CameraInputTest : public ::testing::Test {
protected:
    CameraInputTest() {
        engine.Tick(0.02);  // the joysticks start
        rotate = system.OnRotate().Add([this](Vector3 delta) { rotations.push_back(delta); });
    }
    // The system is disposed before the input service it was built on. It happens in the body
    // because the members are still alive there, among them `rotations`, which the handler writes
    // to.
    ~CameraInputTest() override {
        system.Dispose();
        input->Dispose();
    }
    // Raises the module's event directly with a fixed start point, so whether a swipe counts as
    // over the interface is decided by `formulas->overUi` alone.
    void Swipe(Vector3 delta) {
        input->SwipeInputModule().OnSwipe().Raise(Vector3(5, 5, 0), delta);
    }

    engine::Engine engine;
    std::shared_ptr<InputService> input = std::make_shared<InputService>();
    std::shared_ptr<FakeInputFormulas> formulas = std::make_shared<FakeInputFormulas>();
    std::shared_ptr<FakeOutcome> outcome = std::make_shared<FakeOutcome>();
    std::shared_ptr<FakeHudWindow> hud = std::make_shared<FakeHudWindow>();
    // Takes the four objects above, so it must stay declared after them.
    CameraInputSystem system{input, formulas, outcome, hud};
    engine::EventToken rotate = 0;
    std::vector<Vector3> rotations;
};

// Closes one gate at a time while the others are open, so each refused swipe has a single cause.
// Every gate is opened again before the next one is tried.
TEST_F(CameraInputTest, SwipesBecomeRotationRequestsOnlyWhenNothingElseTakesThem) {
    hud->isOpened.SetValue(true);
    Swipe({1, 0, 0});
    EXPECT_TRUE(rotations.empty()) << "not listened to before the fight";
    outcome->isFight.SetValue(true);

    hud->isOpened.SetValue(false);
    Swipe({1, 0, 0});
    EXPECT_FALSE(system.IsRotate().Value()) << "the heads-up window is not open";
    hud->isOpened.SetValue(true);

    formulas->overUi = true;
    Swipe({1, 0, 0});
    EXPECT_TRUE(rotations.empty()) << "a swipe that begins over the interface";
    formulas->overUi = false;

    hud->Strafe().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kStrafe, {0.5f, 0}));
    Swipe({1, 0, 0});
    EXPECT_FALSE(system.IsRotate().Value()) << "a joystick is pressed";
    hud->Strafe().OnPointerUp(FakeHudWindow::At(FakeHudWindow::kStrafe, {0.5f, 0}), 1);

    Swipe({0.1f, 0.2f, 0});
    EXPECT_TRUE(system.IsRotate().Value());
    // The interface test matters where a rotation starts. This swipe is accepted because the one
    // before has already set IsRotate.
    formulas->overUi = true;
    Swipe({0.3f, 0, 0});
    EXPECT_EQ(rotations, (std::vector<Vector3>{{0.1f, 0.2f, 0}, {0.3f, 0, 0}}))
        << "once rotating, steps over the interface count";

    // The click-up ends the rotation while `overUi` is still true, so the next swipe counts as a
    // new start and is refused.
    input->ClickInputModule().OnClickUp().Raise(engine::Vector2(5, 5));
    EXPECT_FALSE(system.IsRotate().Value());
    Swipe({1, 0, 0});
    EXPECT_EQ(rotations.size(), 2u);

    system.Dispose();
    // With this gate open again, the disposal is the one reason left for the swipe to be ignored.
    // The fixture's destructor disposes the system a second time, so Dispose has to allow that.
    formulas->overUi = false;
    Swipe({1, 0, 0});
    EXPECT_EQ(rotations.size(), 2u) << "disposed";
}

TEST(CameraProjectionBlendingTest, BlendsPerspectiveAndOrthographicElementByElement) {
    engine::Engine engine;
    // The expected matrices are built for 1280x720 and match only while the engine starts with
    // that shape. The orthographic half width is 5.55 * 1.778, about 9.87.
    const float aspect = 1280.0f / 720.0f;
    const engine::Matrix4x4 perspective = engine::Matrix4x4::Perspective(60, aspect, 0.1f, 80);
    const engine::Matrix4x4 orthographic =
        engine::Matrix4x4::Ortho(-5.55f * aspect, 5.55f * aspect, -5.55f, 5.55f, 0.1f, 80);
    struct Case {
        float blending;
        engine::Matrix4x4 expected;
    };
    // Blending values outside 0 to 1 are held to the ends: -1 gives the pure perspective matrix
    // and 2 the pure orthographic one.
    const Case cases[] = {
        {0, perspective},
        {-1, perspective},
        {1, orthographic},
        {2, orthographic},
        {0.5f, engine::Matrix4x4::Lerp(perspective, orthographic, 0.5f)},
    };
    for (const Case& c : cases) {
        // The component is created from template JSON, so the test also covers reading `_blending`
        // from content. `camera` keeps the template alive while the instance is made from it.
        const auto camera =
            engine::ReadTemplate(
                nlohmann::json::parse(R"({"name": "Camera", "components": [{"type": "Camera"},
                    {"type": "CameraProjectionBlending", "_blending": )" +
                                      std::to_string(c.blending) + "}]}"),
                "test camera", &engine::AssetCatalogue::Instance())
                .root;
        engine::SceneObject* object = engine::Object::Instantiate(*camera);
        engine.Tick(0.02);
        const engine::Camera& view = *object->GetComponent<engine::Camera>();
        EXPECT_EQ(view.ProjectionMatrix(), c.expected) << c.blending;
        // Moving the camera changes its view matrix but not its projection. The culling matrix
        // must be their product with the new view, or objects would be culled as seen from the old
        // place.
        object->GetTransform()->SetPosition({3, 4, 5});
        engine.Tick(0.02);
        EXPECT_EQ(view.ProjectionMatrix(), c.expected) << "not recomputed";
        EXPECT_EQ(view.CullingMatrix(), c.expected * view.WorldToCameraMatrix())
            << "culling follows the moved camera";
        engine::Object::Destroy(object);
        engine.Tick(0.02);
    }
    // The cases above take their expected value from Lerp itself, so this checks Lerp by hand: m00
    // is about 0.974 in perspective and 0.101 in orthographic, and the half blend is about 0.538.
    const engine::Matrix4x4 half = engine::Matrix4x4::Lerp(perspective, orthographic, 0.5f);
    EXPECT_FLOAT_EQ(half(0, 0), (perspective(0, 0) + orthographic(0, 0)) / 2);
}

// The window is resizable: when its shape changes, the main camera's projection is blended
// again for the new aspect with the same fields, at the start window and in the fight, in the
// default run and on a phone. Blended projections keep aspect = m11 / m00 (both the perspective
// and the orthographic term scale x by 1 / aspect), and everything but m00 stays as it was.
TEST(CameraProjectionResizeTest, AResizedWindowKeepsTheWorldInProportion) {
    struct Size {
        int width;
        int height;
    };
    for (const bool device : {false, true}) {
        Testing::GameHarness game({device, 7, 1.0 / 60.0, 1280, 720});
        // The first resize has to wait until the start window is up, which the button's place on
        // the screen shows. The wait is bounded, so a scene that never gets there fails the test
        // instead of hanging it.
        ASSERT_TRUE(
            game.RunUntil([&] { return game.ScreenCentreOf("PlayButton").has_value(); }, 300));
        ASSERT_TRUE(engine::Camera::Main());
        const engine::Matrix4x4 atStart = engine::Camera::Main()->ProjectionMatrix();
        // One step after the resize is all the game gets to adapt. The ratio m11 / m00 must then
        // equal width / height: 960x1080 gives 0.889, 1080x1920 gives 0.5625 and 2560x1080 gives
        // 2.37.
        const auto expectFollows = [&](Size size, const char* when) {
            game.Resize(size.width, size.height);
            game.Step();
            const engine::Matrix4x4 projection = engine::Camera::Main()->ProjectionMatrix();
            const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
            EXPECT_NEAR(projection(1, 1) / projection(0, 0), aspect, 1e-4f)
                << when << " at " << size.width << "x" << size.height << (device ? ", phone" : "");
            for (int row = 0; row < 4; ++row) {
                for (int column = 0; column < 4; ++column) {
                    // m00 is the one element that depends on the aspect. The rest are compared
                    // with the matrix from before the first resize, also later in the fight.
                    if (row != 0 || column != 0) {
                        EXPECT_FLOAT_EQ(projection(row, column), atStart(row, column)) << when;
                    }
                }
            }
        };
        expectFollows({960, 1080}, "the start window");
        expectFollows({1280, 720}, "the start window, back");
        ASSERT_TRUE(game.Tap("PlayButton"));
        ASSERT_TRUE(game.RunUntil(
            [&] {
                // The observer may not be resolvable yet while the loop runs, so the pointer is
                // tested before its value is read.
                auto fight = game.Resolve<IMainSceneFightObserver>();
                return fight && fight->IsFight().Value();
            },
            300));
        expectFollows({1080, 1920}, "the fight");
        expectFollows({2560, 1080}, "the fight, wide");
    }
}

}  // namespace
}  // namespace CodeBase
