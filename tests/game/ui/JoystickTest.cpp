/*
 * Drives the joysticks through a real input service fed by scripted mouse and touch events, or
 * calls their pointer methods directly when only the measuring matters. JSON builders describe a
 * canvas with known geometry; Spawn instantiates it with injection, which registers the joysticks'
 * handlers, and runs one frame so that they start. Tests then set the script's pointer and step a
 * frame, since input has no effect until the tick. Expected positions are in screen pixels, with
 * offsets given in radii of the background.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CodeBase/Logic/General/Formulas/InputFormulas.h"
#include "CodeBase/Logic/General/Services/Input/InputService.h"
#include "CodeBase/Logic/General/Services/Input/Modules/ClickInputModule.h"
#include "CodeBase/Logic/General/Services/Input/Modules/TouchInputModule.h"
#include "CodeBase/UI/General/Components/Joysticks/Joysticks/VariableJoystick.h"
#include "CodeBase/UI/General/Elements/Joysticks/JoystickWrapper.h"
#include "UiTestSupport.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/input/Platform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace CodeBase {
namespace {

using engine::Vector2;

// A canvas of scale factor 2 with two joysticks. Each joystick's rectangle (with a faint zone
// image of its own) spans 400 x 400 units; its background (radius 100 units, 200 pixels) sits at
// the rectangle's centre, and the handle at the background's. A cover image lies over the move
// joystick's background centre. In pixels the move background's centre is (600, 600), the attack
// one's (1400, 600).
std::string Joystick(const std::string& name, int x) {
    // x is the rectangle's left edge in canvas units. The centre lies 200 units further on,
    // doubled by the scale factor: x = 100 gives (100 + 200) * 2 = 600 pixels and x = 500 gives
    // 1400. The component references are paths that begin with the joystick's name, so siblings
    // need different names.
    return R"({"name": ")" + name + R"(",
        "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                      "pivot": [0, 0], "anchoredPosition": [)" +
           std::to_string(x) + R"(, 100], "sizeDelta": [400, 400]},
        "components": [{"type": "Image", "color": [1, 1, 1, 0.1]},
                       {"type": "JoystickWrapper",
                        "background": {"object": ")" +
           name + R"(/Background", "component": "RectTransform"},
                        "handle": {"object": ")" +
           name + R"(/Background/Handle", "component": "RectTransform"}}],
        "children": [{"name": "Background",
                      "transform": {"type": "RectTransform", "sizeDelta": [200, 200]},
                      "components": [{"type": "Image"}],
                      "children": [{"name": "Handle",
                                    "transform": {"type": "RectTransform", "sizeDelta": [60, 60]},
                                    "components": [{"type": "Image"}]}]}]})";
}

// Exists to be missing from the container, so that resolving it fails.
class IUnboundService {
public:
    virtual ~IUnboundService() = default;
};

// A component whose injection always fails: nothing binds its service.
class NeedsUnboundService final : public engine::Component {
public:
    // The parameter type is what matters here: injection has to resolve it before it can make the
    // call.
    void Construct(std::shared_ptr<IUnboundService>) {}
};
// Registration lets a JSON template name this component as a type.
ENGINE_REGISTER_COMPONENT(NeedsUnboundService)

const std::string kCanvas =
    R"({"name": "Canvas", "components": [{"type": "Canvas", "scaleFactor": 2}],
    "children": [)" +
    Joystick("Move", 100) + "," + Joystick("Attack", 500) + R"(,
        {"name": "Cover", "transform": {"type": "RectTransform", "anchorMin": [0, 0],
                                        "anchorMax": [0, 0], "anchoredPosition": [300, 300],
                                        "sizeDelta": [20, 20]},
         "components": [{"type": "Image"}]}]})";

// One joystick of a variant, named "Move", on a canvas of scale factor 2. Its rectangle spans 100
// to 500 units on both axes (200 to 1000 pixels) whatever its pivot, with a faint image as its
// area; its background (radius 100 units, 200 pixels) sits at its anchors' point, which by
// default is the rectangle's centre: (600, 600) in pixels.
std::string VariantCanvas(const std::string& type, const std::string& fields = "",
                          Vector2 pivot = {0, 0}, Vector2 anchor = {0.5f, 0.5f}) {
    // Writes a vector as a JSON array; to_string gives six decimals, so 0.5 becomes 0.500000.
    const auto pair = [](Vector2 v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]";
    };
    // Adding pivot * 400 to the position cancels the pivot's effect: a pivot of (1, 0) gives a
    // position of (500, 100), and the rectangle still begins at 100 units on both axes. The text
    // in fields goes directly before another member, so it must end with a comma unless it is
    // empty.
    return R"({"name": "Canvas", "components": [{"type": "Canvas", "scaleFactor": 2}],
        "children": [{"name": "Move",
            "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                          "pivot": )" +
           pair(pivot) + R"(, "anchoredPosition": )" + pair(Vector2(100, 100) + pivot * 400.0f) +
           R"(, "sizeDelta": [400, 400]},
            "components": [{"type": "Image", "color": [1, 1, 1, 0.1]},
                           {"type": ")" +
           type + R"(", )" + fields + R"(
                            "background": {"object": "Move/Background", "component": "RectTransform"},
                            "handle": {"object": "Move/Background/Handle", "component": "RectTransform"}}],
            "children": [{"name": "Background",
                          "transform": {"type": "RectTransform", "anchorMin": )" +
           pair(anchor) + R"(, "anchorMax": )" + pair(anchor) + R"(, "sizeDelta": [200, 200]},
                          "components": [{"type": "Image"}],
                          "children": [{"name": "Handle",
                                        "transform": {"type": "RectTransform", "sizeDelta": [60, 60]},
                                        "components": [{"type": "Image"}]}]}]}]})";
}

const Vector2 kMove(600, 600);
const Vector2 kAttack(1400, 600);
constexpr float kRadius = 200.0f;  // pixels

// Owns the input service, the container and the script that plays the user. A test calls Spawn or
// SpawnVariant before it uses the canvas or the joysticks.
class JoystickTest : public UiTest {
protected:
    static constexpr double kStep = 0.02;  // one fixed step per frame

    JoystickTest() {
        container->BindInstance<IInputService>(input);
        container->BindInstance<IInputFormulas>(std::make_shared<InputFormulas>());
    }
    ~JoystickTest() override {
        // The joysticks are destroyed while the input service still exists, because they take
        // their handlers out of it. Tests may have destroyed the canvas already, in which case the
        // reference tests false.
        if (canvas) {
            engine::SceneManager::Instance().DestroyImmediate(canvas.Get());
        }
        container->Dispose();
        input->Dispose();
    }

    // Instantiates the canvas through the container and lets the joysticks start.
    void Spawn(const std::string& json = kCanvas) {
        canvas = engine::InstantiateWithInjection(*container, *ReadTemplate(json));
        // Each template used here names its first joystick "Move". The second one is optional, so
        // "Attack" is looked up with a null check and attack stays empty on canvases with one
        // joystick.
        move = canvas->FindChild("Move")->GetComponent<JoystickWrapper>();
        if (engine::SceneObject* attackObject = canvas->FindChild("Attack")) {
            attack = attackObject->GetComponent<JoystickWrapper>();
        }
        // The joysticks set themselves up in their first frame, so no press should be sent before
        // it.
        Step();
    }
    void Step() { engine.Tick(kStep); }
    // Converts an offset in radii to a screen point: At(kMove, {0.5, 0}) is (600 + 0.5 * 200, 600)
    // = (700, 600).
    static Vector2 At(Vector2 centre, Vector2 offsetInRadii) {
        return centre + offsetInRadii * kRadius;
    }
    static void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what = {}) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    }

    // A variant's canvas (see VariantCanvas), started; the joystick is "Move".
    engine::Ref<CodeBase::Joystick> SpawnVariant(const std::string& json) {
        // The class is written with its namespace because the builder function Joystick above
        // hides it for unqualified names. Fetching by the base type lets one helper serve the
        // floating, dynamic and variable joysticks.
        Spawn(json);
        return canvas->FindChild("Move")->GetComponent<CodeBase::Joystick>();
    }
    // Used between loop rounds: without it the earlier joystick would stay in the scene and go on
    // handling presses meant for the next one.
    void DestroyCanvas() { engine::SceneManager::Instance().DestroyImmediate(canvas.Get()); }
    engine::SceneObject* Background() const { return canvas->FindChild("Move/Background"); }
    // The background's centre on the screen (its pivot is the centre once the joystick started).
    Vector2 BackgroundCentre() const {
        return engine::RectTransformUtility::WorldToScreenPoint(
            nullptr, Background()->GetTransform()->Position());
    }
    // Press, Drag and Release each change the script and then step one frame, so the joystick has
    // handled the event when they return.
    void Press(Vector2 position) {
        script.PressPointer(position);
        Step();
    }
    void Drag(Vector2 position) {
        script.MovePointer(position);
        Step();
    }
    void Release() {
        script.ReleasePointer();
        Step();
    }

    std::shared_ptr<InputService> input = std::make_shared<InputService>();
    std::shared_ptr<engine::Container> container = engine::Container::Create();
    engine::ScriptedInput script;
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<JoystickWrapper> move;
    engine::Ref<JoystickWrapper> attack;
};

TEST_F(JoystickTest, InputIsTheOffsetInRadiiWithDeadZoneAxesAndSnapping) {
    Spawn();
    struct Case {
        const char* what;
        Vector2 offset;
        float deadZone;
        AxisOptions axes;
        bool snapX, snapY;
        Vector2 expected;
    };
    // Angles are measured from straight up, hence the sine for x and the cosine for y. The 20 and
    // 30 degree pairs lie on either side of the angle at which snapping changes from one axis to
    // both.
    const float s30 = std::sin(30.0f * 3.14159265f / 180.0f),
                c30 = std::cos(30.0f * 3.14159265f / 180.0f);
    const float s20 = std::sin(20.0f * 3.14159265f / 180.0f),
                c20 = std::cos(20.0f * 3.14159265f / 180.0f);
    // The order of operations shows in the numbers. The offset (3, 4) has length 5 and is scaled
    // to (0.6, 0.8). In horizontal mode (0.3, 0.4) is first reduced to 0.3, which is under a dead
    // zone of 0.35 although the full length of 0.5 is not. An axis removed this way stays 0 under
    // snapping, while the other becomes 1 or -1.
    const Case cases[] = {
        {"between the dead zone and the rim",
         {0.5f, 0},
         0.2f,
         AxisOptions::Both,
         false,
         false,
         {0.5f, 0}},
        {"inside the dead zone", {0.5f, 0}, 0.6f, AxisOptions::Both, false, false, {0, 0}},
        {"beyond the rim", {3, 4}, 0, AxisOptions::Both, false, false, {0.6f, 0.8f}},
        {"horizontal only", {0.3f, 0.4f}, 0.2f, AxisOptions::Horizontal, false, false, {0.3f, 0}},
        {"horizontal magnitude in the dead zone",
         {0.3f, 0.4f},
         0.35f,
         AxisOptions::Horizontal,
         false,
         false,
         {0, 0}},
        {"vertical only", {0.3f, 0.4f}, 0, AxisOptions::Vertical, false, false, {0, 0.4f}},
        {"30 degrees right of up snaps diagonally",
         {0.5f * s30, 0.5f * c30},
         0,
         AxisOptions::Both,
         true,
         true,
         {1, 1}},
        {"20 degrees right of up snaps up",
         {0.5f * s20, 0.5f * c20},
         0,
         AxisOptions::Both,
         true,
         true,
         {0, 1}},
        {"20 degrees above left snaps left",
         {-0.5f * c20, 0.5f * s20},
         0,
         AxisOptions::Both,
         true,
         true,
         {-1, 0}},
        {"30 degrees past down snaps diagonally",
         {-0.5f * s30, -0.5f * c30},
         0,
         AxisOptions::Both,
         true,
         true,
         {-1, -1}},
        {"one snapped axis of one axis",
         {-0.3f, 0.5f},
         0,
         AxisOptions::Horizontal,
         true,
         false,
         {-1, 0}},
        {"snapping leaves zero alone", {0, 0.5f}, 0, AxisOptions::Vertical, true, true, {0, 1}},
    };
    for (const Case& c : cases) {
        // Passed as a negative number on purpose. If the sign were kept, no length could fall
        // below the dead zone, and the cases with 0.6 and 0.35 would not give zero.
        move->SetDeadZone(-c.deadZone);
        move->SetAxisOptions(c.axes);
        move->SetSnapX(c.snapX);
        move->SetSnapY(c.snapY);
        // Called directly, without a release between cases: each press measures afresh with the
        // settings just made. Each case sets all four settings, so none carries over from the one
        // before.
        move->OnPointerDown(At(kMove, c.offset));
        ExpectNear(move->Direction(), c.expected, c.what);
        ExpectNear(move->Input().Value(), c.expected, c.what);
    }
    EXPECT_FLOAT_EQ(move->DeadZone(), 0.0f) << "stored as an absolute value";
}

TEST_F(JoystickTest, TheHandleSitsAtTheInputTimesTheRadiusAndTheHandleRange) {
    Spawn();
    const auto* handle = engine::RectTransform::From(
        move->GetSceneObject()->FindChild("Background/Handle")->GetTransform());
    // The sign is dropped here as well. The handle's position is in canvas units, so the radius is
    // 100, not 200 pixels: (0.2, -0.4) * 100 * 1.5 = (30, -60).
    move->SetHandleRange(-1.5f);
    move->OnPointerDown(At(kMove, {0.2f, -0.4f}));
    ExpectNear(handle->AnchoredPosition(), Vector2(0.2f, -0.4f) * 100.0f * 1.5f);
    // Five radii out is clamped to the rim, so the handle stops at 1 * 100 * 1.5 = 150 units. The
    // release then puts it back at the centre.
    move->OnPointerDrag(At(kMove, {0, 5}));
    ExpectNear(handle->AnchoredPosition(), Vector2(0, 100.0f * 1.5f), "at the rim");
    move->OnPointerUp(At(kMove, {0, 5}), 1);
    ExpectNear(handle->AnchoredPosition(), Vector2(0, 0));
}

TEST_F(JoystickTest, APressCountsOnlyOnTheBackgroundOrTheHandleEvenUnderOtherUi) {
    Spawn();
    // The press must reach the joystick although another image lies on top, so it cannot depend on
    // which UI element is uppermost.
    script.PressPointer(kMove);  // under the cover image, over the handle and the background
    Step();
    EXPECT_TRUE(move->IsPressed().Value());
    script.ReleasePointer();
    Step();
    EXPECT_FALSE(move->IsPressed().Value());

    script.PressPointer({250, 250});  // inside the joystick's rectangle, on its zone image only
    Step();
    EXPECT_FALSE(move->IsPressed().Value());
    script.ReleasePointer();
    Step();

    // 0.9 of 200 pixels puts the press at (780, 600), still inside the background, which reaches
    // to 800, but far outside the handle.
    script.PressPointer(At(kMove, {0.9f, 0}));  // the background's rim
    Step();
    EXPECT_TRUE(move->IsPressed().Value());
    ExpectNear(move->Input().Value(), {0.9f, 0});
}

TEST_F(JoystickTest, AReleasePulsesClickUpForTwoUpdatesWhileInputKeepsTheAim) {
    Spawn();
    std::vector<std::string> log;
    // Gathers the subscriptions so that they can end together before the locals their callbacks
    // refer to go out of scope.
    auto subscriptions = std::make_shared<engine::CompositeDisposable>();
    subscriptions->Add(
        move->IsPressed().Subscribe([&](bool v) { log.push_back(v ? "pressed" : "not pressed"); }));
    subscriptions->Add(
        move->IsClickUp().Subscribe([&](bool v) { log.push_back(v ? "up" : "not up"); }));
    // Values are logged in tenths, rounded, so that small float errors do not break the exact
    // string comparisons.
    subscriptions->Add(move->Input().Subscribe([&](Vector2 v) {
        log.push_back("input " + std::to_string(std::lround(v.x * 10)) + "," +
                      std::to_string(std::lround(v.y * 10)));
    }));
    std::vector<std::string> fixed;
    // Records what game logic in a fixed step would see: whether the click-up pulse is on, and the
    // aim's y at that moment.
    subscriptions->Add(engine::Observable::EveryFixedUpdate().Subscribe([&](std::int64_t) {
        const Vector2 v = move->Input().Value();
        fixed.push_back(std::string(move->IsClickUp().Value() ? "up " : "- ") +
                        std::to_string(std::lround(v.y * 10)));
    }));
    // Subscribing reports the current values at once; these are dropped so that the log begins
    // with the press.
    log.clear();

    script.PressPointer(At(kMove, {0.5f, 0}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "input 5,0"})) << "pressed before measured";
    // Moves the aim to 0.8 straight up, so the held value differs from both the press point and
    // zero in the checks that follow.
    script.MovePointer(At(kMove, {0, 0.8f}));
    Step();
    log.clear();
    fixed.clear();

    script.ReleasePointer();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"not pressed", "up"})) << "the input holds";
    // The pulse ends in the second frame after the release. The input is zeroed before click-up
    // turns false, so a listener that reacts to the end of the pulse already finds a zero aim.
    Step();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"not pressed", "up", "input 0,0", "not up"}));
    // One more frame for the fixed log. The fixed step of a frame comes before that frame's input
    // is handled: the release frame still reads "- 8", the next two read "up 8", and the fourth
    // reads "- 0".
    Step();
    EXPECT_EQ(fixed, (std::vector<std::string>{"- 8", "up 8", "up 8", "- 0"}))
        << "the fixed steps of the two frames after the release see the release and its aim";

    // A tap: press and release in one frame publish the tap point, then the pulse with it.
    log.clear();
    script.Click(At(kMove, {0, -0.3f}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "input 0,-3", "not pressed", "up"}));
    subscriptions->Dispose();
}

TEST_F(JoystickTest, ANewPressWithinThePulseIsZeroedOnceThenRestoredByItsNextDrag) {
    Spawn();
    std::vector<std::string> inputs;
    const engine::DisposablePtr subscription = move->Input().Subscribe([&](Vector2 v) {
        inputs.push_back(std::to_string(std::lround(v.x * 10)) + "," +
                         std::to_string(std::lround(v.y * 10)));
    });
    // Press and release in one frame start the pulse with the aim at 0.5.
    script.Click(At(kMove, {0.5f, 0}));
    Step();
    // The new press measures the same 0.5 that the pulse is holding. An unchanged value is not
    // published, which is why the expected list has no second "5,0" before the zero.
    script.PressPointer(At(kMove, {0.5f, 0}));  // the frame after the release
    Step();
    EXPECT_TRUE(move->IsPressed().Value());
    EXPECT_TRUE(move->IsClickUp().Value());
    Step();  // the pulse ends: the input is zeroed, and the held press's drag restores it
    EXPECT_FALSE(move->IsClickUp().Value());
    EXPECT_EQ(inputs, (std::vector<std::string>{"0,0", "5,0", "0,0", "5,0"}));
    subscription->Dispose();
}

TEST_F(JoystickTest, OnATouchScreenEachJoystickFollowsOnlyTheFingerThatPressedIt) {
    // Set before Spawn because the joysticks choose between mouse and touch when they are set up.
    // The flag is static, so it is switched back at the end for the tests that follow.
    engine::Platform::SetMobilePlatform(true);
    Spawn();
    script.PressPointer(kAttack);  // the mouse is not listened to
    Step();
    EXPECT_FALSE(attack->IsPressed().Value());
    script.ReleasePointer();

    // Finger 1 takes the move joystick. Finger 2 then lands on the same one and finger 3 on the
    // other, which shows that ownership is kept per joystick and per finger id.
    script.BeginTouch(1, At(kMove, {-0.5f, 0}));
    Step();
    script.BeginTouch(2, At(kMove, {0.5f, 0}));  // a second finger on the pressed joystick
    script.BeginTouch(3, At(kAttack, {0, 0.5f}));
    Step();
    ExpectNear(move->Input().Value(), {-0.5f, 0}, "the second finger is ignored");
    ExpectNear(attack->Input().Value(), {0, 0.5f});

    // Finger 2 moves to a clearly different place, so following it by mistake would show as (0.5,
    // 0.5) in the next check.
    script.MoveTouch(2, At(kMove, {0.5f, 0.5f}));
    script.MoveTouch(1, At(kMove, {-0.5f, -0.5f}));
    script.MoveTouch(3, At(kAttack, {0.5f, 0}));
    Step();
    ExpectNear(move->Input().Value(), {-0.5f, -0.5f});
    ExpectNear(attack->Input().Value(), {0.5f, 0});

    script.EndTouch(1);
    Step();
    Step();
    Step();  // the touch module drops an ended touch in the second frame after it
    EXPECT_FALSE(move->IsPressed().Value());
    // The release has only just been noticed, so the pulse is still on. The attack joystick, held
    // by finger 3, must not react to finger 1 lifting.
    EXPECT_TRUE(move->IsClickUp().Value());
    EXPECT_TRUE(attack->IsPressed().Value());
    engine::Platform::SetMobilePlatform(false);
}

TEST_F(JoystickTest, DestroyingTheJoysticksRemovesTheirHandlers) {
    Spawn();
    // One press handler for each of the two joysticks, and none on the touch side, since this is
    // not a mobile platform.
    EXPECT_EQ(input->ClickInputModule().OnClickDown().Count(), 2u);
    EXPECT_EQ(input->TouchInputModule().OnTouchDown().Count(), 0u);
    // Destroy is deferred to the next frame, hence the step before the counts are read. All three
    // events are checked because a handler left on any of them would outlive its joystick.
    engine::Object::Destroy(canvas.Get());
    Step();
    EXPECT_EQ(input->ClickInputModule().OnClickDown().Count(), 0u);
    EXPECT_EQ(input->ClickInputModule().OnClick().Count(), 0u);
    EXPECT_EQ(input->ClickInputModule().OnClickUp().Count(), 0u);
}

// Floating and dynamic joysticks (and the variable one in those modes) keep their background
// hidden until a press lands anywhere in the joystick's own area, show it centred on the press
// point and hide it at the release. Past moveThreshold a dynamic background follows the finger.
TEST_F(JoystickTest, FloatingAndDynamicJoysticksAppearWhereAPressLandsInTheirArea) {
    // The last field is where the background's centre should be after a drag three radii to the
    // right: unchanged for the floating kinds, moved for the dynamic ones.
    struct Case {
        const char* type;
        const char* fields;
        Vector2 centreAfterAFarDrag;
    };
    // A dynamic background follows by the distance beyond its threshold: (3 - 0.5) radii * 200 =
    // 500 pixels, from 400 to 900. The variable joystick must match whichever kind its mode
    // selects.
    const Case cases[] = {
        {"FloatingJoystick", "", {400, 800}},
        {"DynamicJoystick", R"("moveThreshold": 0.5,)", {900, 800}},
        {"VariableJoystick", R"("joystickType": "Floating", "moveThreshold": 0.5,)", {400, 800}},
        {"VariableJoystick", R"("joystickType": "Dynamic", "moveThreshold": 0.5,)", {900, 800}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.type) + " " + c.fields;
        const engine::Ref<CodeBase::Joystick> pad = SpawnVariant(VariantCanvas(c.type, c.fields));
        EXPECT_FALSE(Background()->ActiveSelf()) << what << ": hidden until pressed";

        Press({400, 800});  // in the area, away from where the template put the background
        EXPECT_TRUE(Background()->ActiveSelf()) << what;
        ExpectNear(BackgroundCentre(), {400, 800}, what);
        ExpectNear(pad->Direction(), {0, 0}, what);
        // 80 of 200 pixels downwards is 0.4, under the threshold of 0.5, so even the dynamic
        // background keeps its place.
        Drag({400, 720});
        ExpectNear(pad->Direction(), {0, -0.4f}, what);
        ExpectNear(BackgroundCentre(), {400, 800}, what + ": within the threshold");
        Drag({1000, 800});  // three radii to the right
        ExpectNear(pad->Direction(), {1, 0}, what);
        ExpectNear(BackgroundCentre(), c.centreAfterAFarDrag, what + ": after a far drag");
        Release();
        EXPECT_FALSE(Background()->ActiveSelf()) << what;
        ExpectNear(pad->Direction(), {0, 0}, what);

        // The area ends at 1000 pixels. The drag that follows checks that a press not taken cannot
        // turn into one by moving.
        Press({1500, 600});  // outside the area
        EXPECT_FALSE(Background()->ActiveSelf()) << what << ": a press outside is not taken";
        Drag({1550, 600});
        ExpectNear(pad->Direction(), {0, 0}, what);
        Release();

        // After a far drag the dynamic background has left its first press point, so this press
        // shows that it is placed anew each time.
        Press({900, 300});
        ExpectNear(BackgroundCentre(), {900, 300}, what + ": the next press");
        Release();
        DestroyCanvas();
    }
}

TEST_F(JoystickTest, AVariableJoystickSwitchesBetweenFixedAndHiddenModes) {
    const engine::Ref<CodeBase::Joystick> pad = SpawnVariant(VariantCanvas("VariableJoystick"));
    // Switching modes needs the derived class. The raw pointer is good for as long as the canvas
    // lives, which here is the whole test.
    auto* variable = dynamic_cast<VariableJoystick*>(pad.Get());
    ASSERT_NE(variable, nullptr);
    // Checks fixed behaviour in full: the background is visible at the template's centre, a press
    // beside it is not taken even when dragged onto it, and a press on it measures 0.5 without
    // moving it or hiding it afterwards.
    const auto expectFixed = [&](const std::string& what) {
        EXPECT_TRUE(Background()->ActiveSelf()) << what;
        ExpectNear(BackgroundCentre(), kMove, what);
        Press({250, 250});  // in the area, off the background: not taken when fixed
        Drag(At(kMove, {0.5f, 0}));
        ExpectNear(pad->Direction(), {0, 0}, what);
        Release();
        Press(At(kMove, {0.5f, 0}));
        ExpectNear(pad->Direction(), {0.5f, 0}, what);
        ExpectNear(BackgroundCentre(), kMove, what);
        Release();
        EXPECT_TRUE(Background()->ActiveSelf()) << what;
    };
    expectFixed("fixed from the template");

    variable->SetMode(JoystickType::Floating);
    EXPECT_FALSE(Background()->ActiveSelf());
    // Displaces the background, so the return to fixed mode has to restore both its visibility and
    // its original centre.
    Press({400, 800});
    ExpectNear(BackgroundCentre(), {400, 800}, "floating");
    Release();
    EXPECT_FALSE(Background()->ActiveSelf());

    variable->SetMode(JoystickType::Fixed);
    expectFixed("fixed again, back where the template put it");

    variable->SetMode(JoystickType::Dynamic);
    EXPECT_FALSE(Background()->ActiveSelf());
    Press({400, 800});
    // A drag of three radii with a threshold of one moves the background by (3 - 1) * 200 = 400
    // pixels, from 400 to 800.
    Drag({1000, 800});
    ExpectNear(BackgroundCentre(), {800, 800}, "dynamic, with the default threshold of one radius");
    Release();
    variable->SetMode(JoystickType::Fixed);
    expectFixed("fixed after a dynamic drag");
}

// The background lands on the press point whatever the joystick's pivot and the background's
// anchors.
TEST_F(JoystickTest, ThePressPointMapsToTheBackgroundsAnchoredPositionForAnyLayout) {
    struct Layout {
        const char* what;
        Vector2 pivot;
        Vector2 anchor;
    };
    // The rectangle covers 200 to 1000 pixels in each layout, and only the reference points
    // change. In the last one the background is anchored at the upper left corner, so its anchored
    // position for a given press differs from that in the first.
    const Layout layouts[] = {
        {"pivot at the corner, background anchored at the centre", {0, 0}, {0.5f, 0.5f}},
        {"centred pivot, background anchored at the corner", {0.5f, 0.5f}, {0, 0}},
        {"pivot and anchors at opposite corners", {1, 0}, {0, 1}},
    };
    for (const Layout& layout : layouts) {
        SpawnVariant(VariantCanvas("FloatingJoystick", "", layout.pivot, layout.anchor));
        // The points lie inside the area, two of them close to opposite corners. They are pressed
        // on one canvas in turn, so each placement starts from where the previous one left the
        // background.
        for (const Vector2 point : {Vector2(400, 800), Vector2(250, 950), Vector2(990, 210)}) {
            Press(point);
            ExpectNear(BackgroundCentre(), point, layout.what);
            Release();
        }
        DestroyCanvas();
    }
}

// A joystick that never became active gets no destroy callback, and one whose copy is dropped
// because a later component's injection failed is never in a scene at all: either way its
// handlers must go with it, or the next click calls into a freed joystick.
TEST_F(JoystickTest, AJoystickThatNeverRanLeavesNoHandlerBehind) {
    struct Case {
        const char* what;
        std::string json;
        bool instantiationThrows;
    };
    // In the second case the failing component comes after the joystick, so the joystick has
    // already been injected and has registered its handlers when the exception ends the
    // instantiation.
    const Case cases[] = {
        {"instantiated inactive, then destroyed",
         R"({"name": "Canvas", "active": false, "components": [{"type": "Canvas"}],
             "children": [)" +
             Joystick("Move", 100) + "]}",
         false},
        {"injection fails after the joystick's",
         R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
             Joystick("Move", 100) +
             R"(, {"name": "Late", "components": [{"type": "NeedsUnboundService"}]}]})",
         true},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<engine::SceneObject> original = ReadTemplate(c.json);
        if (c.instantiationThrows) {
            EXPECT_THROW(engine::InstantiateWithInjection(*container, *original), std::exception)
                << c.what;
        } else {
            // The canvas was inactive from the start, so its joystick never ran a frame. Removing
            // the handlers cannot rely on a callback that active objects get.
            engine::Object::Destroy(engine::InstantiateWithInjection(*container, *original));
        }
        Step();
        EXPECT_EQ(input->ClickInputModule().OnClickDown().Count(), 0u) << c.what;
        EXPECT_EQ(input->ClickInputModule().OnClick().Count(), 0u) << c.what;
        EXPECT_EQ(input->ClickInputModule().OnClickUp().Count(), 0u) << c.what;
        // A click after the counts are checked would call any handler that was left behind, and
        // the two steps let both the press and the release be delivered.
        script.Click(kMove);
        Step();
        Step();
    }
}

TEST_F(JoystickTest, WithoutACanvasTheStartLogsAnErrorAndPressesAreNotMeasured) {
    // Declared before Spawn so that it is already recording when the joystick starts and logs its
    // error.
    engine::LogCapture log;
    // The root is merely named "Canvas" and has no such component, so the joystick finds no scale
    // factor to measure with.
    Spawn(R"({"name": "Canvas", "children": [)" + Joystick("Move", 100) + "]}");
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"The Joystick is not placed inside a canvas"});
    // The press is accepted without a crash and the direction stays at zero, although the same
    // call on a proper canvas would give 0.5.
    move->OnPointerDown(At(kMove, {0.5f, 0}));
    ExpectNear(move->Direction(), {0, 0});
}

}  // namespace
}  // namespace CodeBase
