/*
 * Drives a real engine frame by frame and checks the order in which scene objects wake, start,
 * update and die, plus how templates are copied and how scenes are switched. Small components
 * append text to one global log, and the tests compare that log with the exact sequence they
 * expect. Instantiation and activation run their callbacks within the call. Start steps, delayed
 * destruction and scene switches need a call to Tick, so where a Tick stands in a test is part of
 * what it checks. The fixture empties the log before each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Shared by the components, the listeners and the hooks below. Entries are compared by position,
// so a new push_back in a shared component changes what several tests expect.
std::vector<std::string> g_calls;

// Writes its lifecycle to the log under its label. The label is read when a callback runs, so one
// assigned after a callback does not show in that callback's entry.
class Probe : public Component {
public:
    static void Reflect(TypeBuilder<Probe>& type) {
        // These three fields are the ones the copy tests expect to find in an instantiated object,
        // with the references remapped. The updates counter is not listed.
        type.Field("label", &Probe::label).Field("target", &Probe::target).Field("others", &Probe::others);
    }
    std::string label;
    Ref<Transform> target;
    std::vector<Ref<SceneObject>> others;
    // Counted rather than logged, so that a frame's Update does not hide the last lifecycle entry
    // from checks on g_calls.back().
    int updates = 0;

protected:
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};
ENGINE_REGISTER_COMPONENT(Probe)

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greeting() const = 0;
};
struct Greeter : IGreeter {
    std::string Greeting() const override { return "hello"; }
};

// Logs both the injection and the wake-up. Awake writes the greeting it sees, so "Awake:hello" can
// only appear if Construct ran first; in the other order the entry would be "Awake:".
class Injected : public Component {
public:
    void Construct(std::shared_ptr<IGreeter> greeter) {
        greeting = greeter->Greeting();
        g_calls.push_back("Construct");
    }
    std::string greeting;

protected:
    void Awake() override { g_calls.push_back("Awake:" + greeting); }
};
ENGINE_REGISTER_COMPONENT(Injected)

// Runs `onStart` as its start step.
class StartAction : public Component {
public:
    static void Reflect(TypeBuilder<StartAction>&) {}
    std::function<void()> onStart;

protected:
    // An empty std::function throws std::bad_function_call when called, so a test must assign
    // onStart before the Tick that starts this component.
    void Start() override { onStart(); }
};
ENGINE_REGISTER_COMPONENT(StartAction)

// The start steps run so far, in order.
std::vector<std::string> Starts() {
    std::vector<std::string> starts;
    for (const std::string& call : g_calls) {
        // The suffix ".Start" is 6 characters long: "12.Start" has 8, so the first 2 are kept and
        // give "12". Entries pushed by hand in the same form count too.
        if (call.ends_with(".Start")) {
            starts.push_back(call.substr(0, call.size() - 6));
        }
    }
    return starts;
}

class SceneTest : public ::testing::Test {
protected:
    // The log outlives each test, so whatever an earlier test or its engine's teardown wrote has
    // to go. The fixture's engine is already built when this runs.
    void SetUp() override { g_calls.clear(); }
    // GoogleTest makes a new fixture object for each test, so each one starts with its own engine
    // and its own frame count.
    Engine engine;
};

TEST_F(SceneTest, InstantiateCopiesATemplateAndRemapsInnerReferences) {
    // A detached tree serves as the template. Its components can be filled in at leisure, since
    // they get no callbacks until a live copy is made.
    std::unique_ptr<SceneObject> tmpl = SceneObject::CreateDetached("Enemy");
    SceneObject* body = tmpl->AddChild(SceneObject::CreateDetached("Body"));
    body->GetTransform()->SetLocalPosition(Vector3(0, 1, 0));
    body->SetActive(false);
    auto* probe = tmpl->AddComponent<Probe>();
    probe->label = "p";
    SceneObject* outside = SceneObject::Create("Outside");
    probe->target = body->GetTransform();
    // One reference points into the template's tree and one out of it. The first has to be
    // redirected to the copied body, while the second must still name the same outside object.
    probe->others = {Ref<SceneObject>(body), Ref<SceneObject>(outside)};
    ASSERT_TRUE(g_calls.empty()) << "templates get no callbacks";

    SceneObject* live = Object::Instantiate(*tmpl);
    auto* copy = live->GetComponent<Probe>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(live->Children().size(), 1u);
    SceneObject* copiedBody = live->Children()[0].get();
    EXPECT_EQ(copy->label, "p");
    EXPECT_EQ(copy->target.Get(), copiedBody->GetTransform());
    EXPECT_EQ(copy->others[0].Get(), copiedBody);
    EXPECT_EQ(copy->others[1].Get(), outside) << "references outside the tree are kept";
    EXPECT_FALSE(copiedBody->ActiveSelf());
    EXPECT_EQ(copiedBody->GetTransform()->LocalPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(probe->target.Get(), body->GetTransform()) << "the template is untouched";
    // The label was already copied when Awake ran, otherwise the entry would read ".Awake". There
    // is no Start entry because no frame has been ticked.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(SceneTest, InstantiatingASceneObjectRemapsReferencesIntoTheCopy) {
    SceneObject* root = SceneObject::Create("Original");
    SceneObject* child = SceneObject::Create("Child", root->GetTransform());
    child->GetTransform()->SetLocalPosition(Vector3(1, 2, 3));
    auto* probe = root->AddComponent<Probe>();
    probe->label = "root";
    probe->target = child->GetTransform();
    probe->others = {Ref<SceneObject>(child)};

    SceneObject* copy = Object::Instantiate(*root, Vector3(10, 0, 0), Quaternion::Identity());
    auto* copied = copy->GetComponent<Probe>();
    ASSERT_EQ(copy->Children().size(), 1u);
    SceneObject* copiedChild = copy->Children()[0].get();
    EXPECT_EQ(copied->target.Get(), copiedChild->GetTransform());
    EXPECT_EQ(copied->others[0].Get(), copiedChild);
    EXPECT_EQ(probe->target.Get(), child->GetTransform()) << "the original is untouched";
    // The copy's root is placed at (10, 0, 0) without rotation and the child keeps its local (1,
    // 2, 3), which gives (11, 2, 3) in the world.
    EXPECT_EQ(copiedChild->GetTransform()->Position(), Vector3(11, 2, 3));
}

// Records where its object stands when it wakes and when it is enabled.
class PlacementProbe : public Component {
public:
    static void Reflect(TypeBuilder<PlacementProbe>&) {}
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;

protected:
    void Awake() override { Record(); }
    void OnEnable() override { Record(); }

private:
    // Called from both Awake and OnEnable, so a copy that is woken and enabled once holds two
    // samples, the first from Awake.
    void Record() {
        positions.push_back(GetTransform()->Position());
        rotations.push_back(GetTransform()->Rotation());
    }
};
ENGINE_REGISTER_COMPONENT(PlacementProbe)

TEST_F(SceneTest, InstantiatePlacesTheCopyBeforeItWakes) {
    std::unique_ptr<SceneObject> tmpl = SceneObject::CreateDetached("Enemy");
    tmpl->GetTransform()->SetPosition(Vector3(5, 5, 5));
    // The probe sits on a child at its parent's origin, so it reads the root's world placement.
    // That also shows the whole tree is placed before a component deeper down wakes.
    tmpl->AddChild(SceneObject::CreateDetached("Body"))->AddComponent<PlacementProbe>();
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetTransform()->SetPosition(Vector3(0, 0, 10));
    const Quaternion turn = Quaternion::Euler(0, 90, 0);

    // The cast gives both list elements the type Transform*, which the deduction of the
    // initializer list needs. The parent stands at (0, 0, 10), so a position wrongly taken as
    // local would read (1, 2, 13) instead of (1, 2, 3).
    for (Transform* under : {static_cast<Transform*>(nullptr), parent->GetTransform()}) {
        SCOPED_TRACE(under ? "under a parent" : "at the top");
        SceneObject* copy = Object::Instantiate(*tmpl, Vector3(1, 2, 3), turn, under);
        auto* probe = copy->FindChild("Body")->GetComponent<PlacementProbe>();
        ASSERT_EQ(probe->positions.size(), 2u) << "Awake and OnEnable";
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(probe->positions[i], Vector3(1, 2, 3)) << i;
            EXPECT_EQ(probe->rotations[i], turn) << i;
        }
        EXPECT_TRUE(copy->ActiveInHierarchy());
    }

    // Keeping the world placement under a parent: the copy stands where the template does.
    SceneObject* kept = Object::Instantiate(*tmpl, parent->GetTransform(), true);
    auto* probe = kept->FindChild("Body")->GetComponent<PlacementProbe>();
    ASSERT_EQ(probe->positions.size(), 2u);
    EXPECT_EQ(probe->positions[0], Vector3(5, 5, 5));
}

TEST_F(SceneTest, DestructionHappensAtTheEndOfTheFrameWithChildren) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root->GetTransform());
    child->AddComponent<Probe>()->label = "c";
    // The raw pointers dangle once the objects are destroyed. A Ref turns false instead, so it can
    // still be asked after the frame.
    Ref<SceneObject> rootRef = root;
    Ref<SceneObject> childRef = child;
    engine.Tick(0.02);
    // Drops the wake, enable and start entries of the first frame, leaving only what destruction
    // writes.
    g_calls.clear();

    engine.AddHook(FrameSlot::Tweens, [&] {
        // The first Tick counts as frame 1, so the hook acts in the second one. Destroying the
        // root here, in the middle of a frame, lets the test see that the object outlives the
        // call.
        if (engine.FrameCount() == 2) {
            Object::Destroy(root);
            EXPECT_TRUE(rootRef) << "still alive until the end of the frame";
        }
    });
    engine.Tick(0.02);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(SceneTest, TimedDestructionWaitsForGameTime) {
    Ref<SceneObject> object = SceneObject::Create("Timed");
    Object::Destroy(object.Get(), 0.1f);
    // Four ticks of 0.025 make up the 0.1 delay: after frame 3 only 0.075 has passed and the
    // object lives, after frame 4 it is gone.
    for (int frame = 1; frame <= 4; ++frame) {
        engine.Tick(0.025);
        EXPECT_EQ(static_cast<bool>(object), frame < 4) << "frame " << frame;
    }
}

TEST_F(SceneTest, InactiveHierarchiesSkipStartAndUpdate) {
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child", parent->GetTransform());
    // The parent is switched off before the component is added, so the component arrives in an
    // inactive hierarchy although its own object's flag stays true.
    parent->SetActive(false);
    auto* probe = child->AddComponent<Probe>();
    probe->label = "c";
    engine.Tick(0.02);
    EXPECT_EQ(probe->updates, 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    // No Tick lies between activation and this check: Awake and OnEnable, held back until now, run
    // inside SetActive.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    engine.Tick(0.02);
    // Start and the first Update fall in the same frame. Start is still the last entry because
    // Update only raises the counter.
    EXPECT_EQ(g_calls.back(), "c.Start");
    EXPECT_EQ(probe->updates, 1);
    probe->SetEnabled(false);
    engine.Tick(0.02);
    EXPECT_EQ(probe->updates, 1);
    EXPECT_EQ(g_calls.back(), "c.OnDisable");
}

TEST_F(SceneTest, AComponentMadeDuringTheUpdateStartsInTheNextFrame) {
    SceneObject* host = SceneObject::Create("Host");
    Probe* late = nullptr;
    engine.AddHook(FrameSlot::UiEvents, [&] {
        // The hook runs in each frame, so the null check limits it to a single component.
        if (!late) {
            late = host->AddComponent<Probe>();
            late->label = "late";
        }
    });
    engine.Tick(0.02);
    // The component came into being during this frame, so it gets no Update yet; its first comes
    // in the next frame, together with its start.
    EXPECT_EQ(late->updates, 0);
    engine.Tick(0.02);
    EXPECT_EQ(late->updates, 1);
}

TEST_F(SceneTest, ComponentsDestroyedWhileWaitingToStartNeverStartAndTheOthersKeepTheirOrder) {
    // Thousands made in one frame's update, and many of them destroyed in that frame in every
    // way there is, in no particular order: at the frame's end, at once (object or component
    // alone), or switched off and on again (which keeps its place).
    constexpr int kMade = 3000;
    std::vector<std::string> expected;
    engine.AddHook(FrameSlot::UiEvents, [&] {
        // Objects are made in the first frame only. The later ticks then show what the waiting
        // queue does with them, without new arrivals.
        if (engine.FrameCount() != 1) {
            return;
        }
        // Held back until the creation loop is over, so these are removed from the middle of a
        // full queue rather than from its end.
        std::vector<SceneObject*> atOnce;
        for (int i = 0; i < kMade; ++i) {
            SceneObject* object = SceneObject::Create("Object");
            auto* probe = object->AddComponent<Probe>();
            probe->label = std::to_string(i);
            // Each remainder covers 600 of the 3000 objects. Remainders 3 and 4 survive, so
            // expected ends up with 1200 labels in creation order.
            switch (i % 5) {
                case 0:
                    Object::Destroy(object);
                    break;
                case 1:
                    atOnce.push_back(object);
                    break;
                case 2:
                    // Destroys the component alone; its object stays in the scene without it.
                    SceneManager::Instance().DestroyImmediate(probe);
                    break;
                case 3:
                    object->SetActive(false);
                    object->SetActive(true);
                    expected.push_back(probe->label);
                    break;
                default:
                    expected.push_back(probe->label);
                    break;
            }
        }
        // Every other one from the newest down, then the rest from the oldest up.
        for (std::size_t i = atOnce.size(); i-- > 0;) {
            if (i % 2 == 1) {
                SceneManager::Instance().DestroyImmediate(atOnce[i]);
            }
        }
        for (std::size_t i = 0; i < atOnce.size(); i += 2) {
            SceneManager::Instance().DestroyImmediate(atOnce[i]);
        }
    });
    engine.Tick(0.02);
    EXPECT_TRUE(Starts().empty()) << "made during the update: they start in the next frame";
    engine.Tick(0.02);
    // Compares order as well as content: removals and the off-and-on switch must not shift the
    // survivors relative to each other.
    EXPECT_EQ(Starts(), expected);
    engine.Tick(0.02);
    EXPECT_EQ(Starts().size(), expected.size()) << "each starts once";
}

TEST_F(SceneTest, AStartStepChangesOnlyWhatIsStillWaiting) {
    // Queued in the order a, b, c, d: a's start destroys c, switches d off and on, and makes e and
    // f, which wait for the next frame; e is destroyed before then.
    SceneObject* host = SceneObject::Create("Host");
    auto* a = host->AddComponent<StartAction>();
    host->AddComponent<Probe>()->label = "b";
    SceneObject* c = SceneObject::Create("C");
    c->AddComponent<Probe>()->label = "c";
    auto* d = host->AddComponent<Probe>();
    d->label = "d";
    SceneObject* e = nullptr;
    // Captures the local variables by reference, so c, d and e are read when the start step runs
    // within Tick, and they must still be in scope then.
    a->onStart = [&] {
        // StartAction has no label and logs nothing itself, so the entry is written here in the
        // form that Starts() recognises.
        g_calls.push_back("a.Start");
        SceneManager::Instance().DestroyImmediate(c);
        d->SetEnabled(false);
        d->SetEnabled(true);
        e = SceneObject::Create("E");
        e->AddComponent<Probe>()->label = "e";
        SceneObject::Create("F")->AddComponent<Probe>()->label = "f";
    };
    engine.Tick(0.02);
    // c is missing because it was destroyed while still waiting, and d keeps its place after b
    // despite the switch. Neither e nor f may join the pass that is already running.
    EXPECT_EQ(Starts(), (std::vector<std::string>{"a", "b", "d"}));
    SceneManager::Instance().DestroyImmediate(e);
    engine.Tick(0.02);
    EXPECT_EQ(Starts(), (std::vector<std::string>{"a", "b", "d", "f"}));
}

TEST_F(SceneTest, ASceneSwitchHappensNextFrameAfterTheUnloadNotification) {
    auto& scenes = SceneManager::Instance();
    Ref<SceneObject> kept = SceneObject::Create("Kept");
    scenes.DontDestroyOnLoad(kept.Get());
    // Belongs to the scene that is about to be left, unlike the object marked DontDestroyOnLoad,
    // so the two must end differently.
    Ref<SceneObject> old = SceneObject::Create("Old");
    old->AddComponent<Probe>()->label = "old";
    std::vector<std::string> order;
    scenes.RegisterScene("Main", [&](Scene& scene) {
        order.push_back("build " + scene.Name());
        SceneObject::Create("New");
    });
    auto unloaded = scenes.SceneUnloaded().Connect([&](Scene& scene) {
        // The suffix would show up in the comparison below if the old object were still alive when
        // listeners are told. Its absence there proves that destruction comes first.
        order.push_back("unloaded " + scene.Name() + (old ? " (old alive)" : ""));
        // The builder has not run at this point, so the next scene's object must not be found yet.
        EXPECT_EQ(SceneManager::Instance().ActiveScene().FindRoot("New"), nullptr);
    });
    scenes.LoadScene("Main");
    EXPECT_TRUE(old) << "nothing happens within the call";
    engine.Tick(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"unloaded Untitled", "build Main"}));
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    EXPECT_NE(scenes.ActiveScene().FindRoot("New"), nullptr);
    EXPECT_EQ(g_calls.back(), "old.OnDestroy");
}

TEST_F(SceneTest, AListenerThatThrowsIsLoggedAndTheSwitchGoesOn) {
    auto& scenes = SceneManager::Instance();
    int errors = 0;
    auto listening = engine.UncaughtErrors().Connect([&](const std::exception_ptr&, ErrorSource) { ++errors; });
    std::vector<std::string> order;
    scenes.RegisterScene("Main", [&](Scene&) {
        order.push_back("build");
        SceneObject::Create("New");
    });
    // Makes a listener that logs and then throws. The inner lambda copies what, because a
    // reference to this parameter would dangle once the outer call returns; order lives in the
    // test body and can be captured by reference.
    auto failing = [&](const char* what) {
        return [&order, what](Scene&) {
            order.push_back(std::string(what) + " throws");
            throw std::runtime_error(what);
        };
    };
    // The throwing listener is connected ahead of the working one for both signals. The working
    // one is then reached only if the exception is contained per listener.
    auto unloadedFirst = scenes.SceneUnloaded().Connect(failing("unloaded"));
    auto unloadedSecond = scenes.SceneUnloaded().Connect([&](Scene&) {
        order.push_back("unloaded");
        EXPECT_EQ(SceneManager::Instance().ActiveScene().FindRoot("New"), nullptr) << "before the next scene's objects";
    });
    auto loadedFirst = scenes.SceneLoaded().Connect(failing("loaded"));
    auto loadedSecond = scenes.SceneLoaded().Connect([&](Scene&) { order.push_back("loaded"); });
    scenes.LoadScene("Main");
    engine.Tick(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"unloaded throws", "unloaded", "build", "loaded throws", "loaded"}));
    // One error from each throwing listener, reported through UncaughtErrors rather than out of
    // Tick.
    EXPECT_EQ(errors, 2);
    EXPECT_NE(scenes.ActiveScene().FindRoot("New"), nullptr);
}

// Reaches through its reference every frame, whatever it refers to.
class Reacher : public Component {
public:
    static void Reflect(TypeBuilder<Reacher>&) {}
    Ref<Transform> target;
    int reached = 0;

protected:
    // Dereferences first and counts afterwards, so a reference that throws leaves reached
    // unchanged.
    void Update() override {
        target->Position();
        ++reached;
    }
};
ENGINE_REGISTER_COMPONENT(Reacher)

TEST_F(SceneTest, MisuseRaisesTheEnginesExceptionsInEveryBuild) {
    using ::testing::HasSubstr;
    using ::testing::ThrowsMessage;
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root->GetTransform());
    SceneObject* grandchild = SceneObject::Create("Grandchild", child->GetTransform());
    std::unique_ptr<SceneObject> detached = SceneObject::CreateDetached("Template");
    // Makes a reference whose object is destroyed on the next line, while never is left unset.
    // Both throw the same exception type, but with different messages.
    Ref<Transform> gone = SceneObject::Create("Gone")->GetTransform();
    SceneManager::Instance().DestroyImmediate(gone->GetSceneObject());
    Ref<Transform> never;

    // Covers both kinds of cycle: an object under itself, and an object under a descendant two
    // levels down.
    for (SceneObject* below : {root, grandchild}) {
        EXPECT_THAT([&] { root->GetTransform()->SetParent(below->GetTransform()); },
                    ThrowsMessage<ArgumentException>(HasSubstr("would make a cycle")))
            << below->Name();
    }
    EXPECT_THAT([&] { detached->GetTransform()->SetParent(root->GetTransform()); },
                ThrowsMessage<InvalidOperationException>(HasSubstr("'Template' is a detached root")));
    // The root has one child, so 0 is the only valid index. The values -1 and 1 are its nearest
    // neighbours on either side.
    for (int index : {-1, 1}) {
        EXPECT_THAT([&] { root->GetTransform()->GetChild(index); },
                    ThrowsMessage<ArgumentOutOfRangeException>(HasSubstr("index " + std::to_string(index) + " is outside 0..0")));
    }
    EXPECT_THAT([&] { gone->Position(); }, ThrowsMessage<InvalidOperationException>(HasSubstr("Ref<Transform>: the object has been destroyed")));
    EXPECT_THAT([&] { (*never).Position(); }, ThrowsMessage<InvalidOperationException>(HasSubstr("Ref<Transform>: the reference was never set")));
    EXPECT_THAT([&] { root->AddChild(nullptr); }, ThrowsMessage<ArgumentException>(HasSubstr("must be a detached object")));
    // Refused for different reasons: one has a parent, the other is a root but belongs to no
    // scene.
    for (SceneObject* notRoot : {child, detached.get()}) {
        EXPECT_THAT([&] { SceneManager::Instance().DontDestroyOnLoad(notRoot); },
                    ThrowsMessage<ArgumentException>(HasSubstr("is not a root object of a scene")))
            << notRoot->Name();
    }
    // Nothing moved.
    EXPECT_EQ(root->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(grandchild->GetTransform()->Parent(), child->GetTransform());
    EXPECT_EQ(child->GetScene(), &SceneManager::Instance().ActiveScene());

    // In a frame, the error is reported and the next frame runs.
    int errors = 0;
    auto listening = engine.UncaughtErrors().Connect([&](const std::exception_ptr&, ErrorSource) { ++errors; });
    auto* reacher = root->AddComponent<Reacher>();
    reacher->target = gone;
    auto* healthy = child->AddComponent<Reacher>();
    healthy->target = child->GetTransform();
    engine.Tick(0.02);
    engine.Tick(0.02);
    // The failing component throws once in each of the two frames, so it is still updated after
    // its first error. The healthy one also runs in both, so an exception does not cut the rest of
    // the update short.
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(reacher->reached, 0);
    EXPECT_EQ(healthy->reached, 2);
}

TEST_F(SceneTest, InjectionComesBeforeAwake) {
    auto container = Container::Create();
    container->Bind<Greeter>().To<IGreeter>().AsSingle();
    container->Start();
    std::unique_ptr<SceneObject> tmpl = SceneObject::CreateDetached("Window");
    tmpl->AddComponent<Injected>();
    SceneObject* copy = InstantiateWithInjection(*container, *tmpl);
    EXPECT_EQ(copy->GetComponent<Injected>()->greeting, "hello");
    // Both entries are written within the instantiating call. The template was detached and logged
    // nothing when the component was added.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Construct", "Awake:hello"}));
    container->Dispose();
}

TEST_F(SceneTest, TransformsComposeThroughTheHierarchy) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetTransform()->SetPosition(Vector3(1, 0, 0));
    parent->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    SceneObject* child = SceneObject::Create("Child", parent->GetTransform());
    child->GetTransform()->SetLocalPosition(Vector3(0, 0, 1));
    // The local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0)
    // and moved by (1, 0, 0) to (3, 0, 0). The inverse below undoes these steps in reverse order.
    EXPECT_EQ(child->GetTransform()->Position(), Vector3(3, 0, 0));  // forward of the parent is +x
    EXPECT_EQ(child->GetTransform()->Forward(), Vector3::Right());
    EXPECT_EQ(parent->GetTransform()->InverseTransformPoint(Vector3(3, 0, 0)), Vector3(0, 0, 1));

    child->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(child->GetTransform()->Position(), Vector3(3, 0, 0)) << "world placement stays";
    // Without a parent the child has to carry the former parent's scale of 2 itself to keep its
    // size in the world.
    EXPECT_EQ(child->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(parent->FindChild("Child"), nullptr);
}

}  // namespace
}  // namespace engine

#include "engine/di/SceneContext.h"

namespace engine {
namespace {

// Its only effect is a log entry, which shows when the container disposes what it holds.
struct Closing : IDisposable {
    void Dispose() override { g_calls.push_back("disposed"); }
};

TEST_F(SceneTest, ASceneContextDisposesItsContainerWhenTheSceneUnloads) {
    auto& scenes = SceneManager::Instance();
    scenes.RegisterScene("Main", [](Scene&) {
        auto container = Container::Create();
        container->Bind<Closing>().To<IDisposable>().AsSingle();
        container->Start();
        // The context component receives the container, so the container's life is tied to an
        // object of this scene. The builder runs on each load and gives each one a container of
        // its own.
        SceneObject::Create("Context")->AddComponent<SceneContext>()->SetContainer(container);
    });
    scenes.LoadScene("Main");
    engine.Tick(0.02);
    EXPECT_TRUE(g_calls.empty());
    // Connected after the first switch, so the notification for the initial scene stays out of the
    // log.
    auto unloaded = scenes.SceneUnloaded().Connect([](Scene&) { g_calls.push_back("unloaded"); });
    scenes.LoadScene("Main");
    engine.Tick(0.02);
    // Loading the same scene again unloads its first instance. Disposal is logged before the
    // notification, and the second instance's container is still open, so there is one "disposed"
    // entry.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"disposed", "unloaded"}));
}

}  // namespace
}  // namespace engine
