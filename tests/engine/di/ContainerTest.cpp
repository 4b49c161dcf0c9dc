/*
 * Exercises the dependency container through small classes that write to a shared Recorder when
 * they are built and disposed, so the tests can compare exact orders. The container hands the
 * recorder to these classes as a constructor argument, so a test binds it before resolving one of
 * them. One group of tests covers start and disposal order, one parent and child containers, one
 * injection into objects the container did not build, and the last the errors raised for bad
 * bindings and misuse.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/di/Container.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;

struct Recorder {
    std::vector<std::string> created;
    std::vector<std::string> disposed;
};

// Logs construction by itself, but disposal only when a derived Dispose calls Disposed.
// Destruction is not logged, so a class without Dispose, such as B or D, shows up in created
// alone. Each probe holds the recorder through its own pointer, so the log outlives the container.
class Probe {
protected:
    Probe(std::shared_ptr<Recorder> recorder, std::string name)
        : recorder_(std::move(recorder)), name_(std::move(name)) {
        // Reads the members, because both parameters have already been moved from.
        recorder_->created.push_back(name_);
    }
    void Disposed() { recorder_->disposed.push_back(name_); }

private:
    std::shared_ptr<Recorder> recorder_;
    std::string name_;
};

// The start fixture: A disposable, B eager, C disposable taking D, D plain, E eager disposable.
class IA {
public:
    virtual ~IA() = default;
};
class IC {
public:
    virtual ~IC() = default;
};
class ID {
public:
    virtual ~ID() = default;
};

class A final : public IA, public IDisposable, Probe {
public:
    ENGINE_INJECT(A(std::shared_ptr<Recorder> recorder)) : Probe(std::move(recorder), "A") {}
    void Dispose() override { Disposed(); }
};

class B final : Probe {
public:
    ENGINE_INJECT(B(std::shared_ptr<Recorder> recorder)) : Probe(std::move(recorder), "B") {}
};

class D final : public ID, Probe {
public:
    ENGINE_INJECT(D(std::shared_ptr<Recorder> recorder)) : Probe(std::move(recorder), "D") {}
};

// The D argument must exist before this constructor can run, so the log shows "D" ahead of "C"
// when D was not made earlier.
class C final : public IC, public IDisposable, Probe {
public:
    ENGINE_INJECT(C(std::shared_ptr<Recorder> recorder, std::shared_ptr<ID> d))
        : Probe(std::move(recorder), "C"), dependency(std::move(d)) {}
    void Dispose() override { Disposed(); }
    std::shared_ptr<ID> dependency;
};

class E final : public IDisposable, Probe {
public:
    ENGINE_INJECT(E(std::shared_ptr<Recorder> recorder)) : Probe(std::move(recorder), "E") {}
    void Dispose() override { Disposed(); }
};

// Binds in the order A, B, C, D, E, and the tests depend on it: swapping two of the disposables A,
// C and E changes the expected disposal order. B and E are NonLazy. D is neither NonLazy nor
// disposable, so it is made only when something asks for ID.
std::shared_ptr<Container> MakeStartFixture(const std::shared_ptr<Recorder>& recorder) {
    auto c = Container::Create();
    c->BindInstance(recorder);
    c->Bind<A>().To<IA, IDisposable>().AsSingle();
    c->Bind<B>().ToSelf().AsSingle().NonLazy();
    c->Bind<C>().To<IC, IDisposable>().AsSingle();
    c->Bind<D>().To<ID>().AsSingle();
    c->Bind<E>().To<IDisposable>().AndSelf().AsSingle().NonLazy();
    return c;
}

// The creation order has three groups: E, disposable and NonLazy; then A and C, disposable but
// lazy, in binding order; then B, NonLazy only. D comes just before C because C takes it as an
// argument. Disposal reverses the bindings, so A, C, E becomes E, C, A.
TEST(ContainerLifetime, StartCreatesInPassOrderAndDisposeGoesInReverseBindingOrder) {
    auto recorder = std::make_shared<Recorder>();
    auto c = MakeStartFixture(recorder);
    c->Start();
    EXPECT_THAT(recorder->created, ElementsAre("E", "A", "D", "C", "B"));

    auto a = c->Resolve<IA>();
    EXPECT_EQ(c->Resolve<IA>(), a);
    // The cast reaches the concrete class, whose dependency must be the same D that the container
    // hands out for ID.
    EXPECT_EQ(std::dynamic_pointer_cast<C>(c->Resolve<IC>())->dependency, c->Resolve<ID>());
    EXPECT_EQ(recorder->created.size(), 5u) << "resolving made no second instance";
    const std::weak_ptr<IA> weakA = a;
    // Once this owner is gone only the container can keep A alive, so the weak pointer tells
    // whether Dispose released it.
    a.reset();

    EXPECT_THAT(c->DisposalOrder(), ElementsAre("E", "C", "A"));
    c->Dispose();
    EXPECT_THAT(recorder->disposed, ElementsAre("E", "C", "A"));
    EXPECT_TRUE(weakA.expired()) << "the container lets go of its instances";
    // A second Dispose must do nothing: the log stays at three entries instead of growing to six.
    c->Dispose();
    EXPECT_EQ(recorder->disposed.size(), 3u);
    EXPECT_THROW(c->Resolve<IA>(), InjectionException);
}

// C is made before A here, so reversing the creation order would give A, C. The expected C, A
// shows that disposal follows the reversed bindings and ignores when the objects were made. D was
// made too but has no Dispose, so it is in neither list.
TEST(ContainerLifetime, WithoutStartOnlyCreatedDisposablesAreDisposedStillInBindingOrder) {
    auto recorder = std::make_shared<Recorder>();
    auto c = MakeStartFixture(recorder);
    c->Resolve<IC>();
    c->Resolve<IA>();
    EXPECT_THAT(recorder->created, ElementsAre("D", "C", "A"));
    EXPECT_THAT(c->DisposalOrder(), ElementsAre("C", "A")) << "E was never made";
    c.reset();  // the last owner lets go: the destructor disposes
    EXPECT_THAT(recorder->disposed, ElementsAre("C", "A"));
}

// Child containers, values, the resolving container.
struct Handle {
    int Id = 0;
    int Gen = 0;
};

class IService {
public:
    virtual ~IService() = default;
};

class Service final : public IService, public IDisposable, Probe {
public:
    ENGINE_INJECT(Service(std::shared_ptr<Recorder> recorder))
        : Probe(std::move(recorder), "Service") {}
    void Dispose() override { Disposed(); }
};

// Needs a shared interface, a value and the container itself. The container is kept as a raw
// pointer, since a shared pointer inside a single would form an ownership cycle with the container
// that holds it.
class Owner final {
public:
    ENGINE_INJECT(Owner(std::shared_ptr<IService> s, Handle h, std::shared_ptr<Container> c))
        : service(std::move(s)), handle(h), container(c.get()) {}
    std::shared_ptr<IService> service;
    Handle handle;
    Container* container;
};

// Asks for the container by reference; the stored address tells which container ran the
// constructor.
class ContainerUser final {
public:
    ENGINE_INJECT(ContainerUser(Container& c)) : container(&c) {}
    Container* container;
};

// Owner is bound in each child, so its arguments mix two sources: the service comes from the
// project and is made once, the handle from the child that was asked, {1, 3} or {2, 5}.
TEST(ContainerChildren, ShareTheParentsSinglesAndKeepTheirOwnValues) {
    auto recorder = std::make_shared<Recorder>();
    auto project = Container::Create();
    project->BindInstance(recorder);
    project->Bind<Service>().To<IService, IDisposable>().AsSingle();
    project->Bind<ContainerUser>().ToSelf().AsSingle();

    auto first = project->CreateChild();
    first->BindInstance(Handle{1, 3});
    first->Bind<Owner>().ToSelf().AsSingle();
    auto second = project->CreateChild();
    second->BindInstance(Handle{2, 5});
    second->Bind<Owner>().ToSelf().AsSingle();

    const auto firstOwner = first->Resolve<Owner>();
    const auto secondOwner = second->Resolve<Owner>();
    EXPECT_EQ(firstOwner->handle.Id, 1);
    EXPECT_EQ(firstOwner->handle.Gen, 3);
    EXPECT_EQ(secondOwner->handle.Id, 2);
    EXPECT_EQ(firstOwner->service, secondOwner->service);
    EXPECT_EQ(firstOwner->service, project->Resolve<IService>());
    EXPECT_THAT(recorder->created, ElementsAre("Service"));

    EXPECT_EQ(firstOwner->container, first.get());
    EXPECT_EQ(first->Resolve<ContainerUser>()->container, project.get())
        << "a parent's binding is made by the parent";
    // Lookup goes from child to parent and not back down: the project finds no Handle although
    // both children have one.
    EXPECT_EQ(project->TryResolve<Handle>(), nullptr);
    EXPECT_EQ(second->Resolve<Handle>()->Id, 2);

    // Disposing one child leaves its sibling able to reach the service, which is logged once, when
    // the project itself is disposed.
    first->Dispose();
    EXPECT_THAT(recorder->disposed, IsEmpty()) << "a child does not dispose its parent's singles";
    EXPECT_NE(second->Resolve<IService>(), nullptr);
    second->Dispose();
    project->Dispose();
    EXPECT_THAT(recorder->disposed, ElementsAre("Service"));
}

// Lookup stops at the nearest container with a binding. The same type may be bound once in each of
// the two containers, while a second binding in one container is refused, as the error tests show.
TEST(ContainerChildren, OwnBindingHidesTheParents) {
    auto project = Container::Create();
    project->BindInstance(Handle{1, 1});
    auto child = project->CreateChild();
    child->BindInstance(Handle{9, 9});
    EXPECT_EQ(child->Resolve<Handle>()->Id, 9);
    EXPECT_EQ(project->Resolve<Handle>()->Id, 1);
}

// Method injection and the type-erased injector.
class Node {
public:
    // Takes its arguments as a shared pointer, a const reference and a plain reference. The handle
    // is copied, so the node keeps no reference to the argument, and the counter lets a test tell
    // one call from none or two.
    void Construct(std::shared_ptr<IService> s, const Handle& h, Container& c) {
        service = std::move(s);
        handle = h;
        container = &c;
        ++constructed;
    }
    std::shared_ptr<IService> service;
    Handle handle;
    Container* container = nullptr;
    int constructed = 0;
};

struct Plain {
    int value = 4;
};

class InjectionTest : public ::testing::Test {
protected:
    InjectionTest() {
        // Service takes a Recorder, so one has to be bound even though the tests of this fixture
        // do not read it.
        project->BindInstance(std::make_shared<Recorder>());
        project->Bind<Service>().To<IService>().AsSingle();
        tree->BindInstance(Handle{7, 2});
    }
    // These initialisers run before the constructor body and in declaration order, so project must
    // stay above tree, which is created from it.
    std::shared_ptr<Container> project = Container::Create();
    std::shared_ptr<Container> tree = project->CreateChild();
};

TEST_F(InjectionTest, ConstructReceivesTheChildsValueAndTheParentsSingle) {
    Node node;
    tree->Inject(node);
    EXPECT_EQ(node.constructed, 1);
    EXPECT_EQ(node.handle.Id, 7);
    EXPECT_EQ(node.service, project->Resolve<IService>());
    // The container passed in is the one Inject was called on, even though the service came from
    // its parent.
    EXPECT_EQ(node.container, tree.get());

    Plain plain;
    tree->Inject(plain);  // no Construct: left alone
    EXPECT_EQ(plain.value, 4);
}

// Instantiate runs the constructor with arguments found from tree but records no binding, so each
// call gives another object and TryResolve still finds no Owner. The arguments keep their own
// bindings, so both objects share one service.
TEST_F(InjectionTest, InstantiateMakesANewUnboundObjectEachTime) {
    tree->Bind<ContainerUser>().ToSelf().AsSingle();
    const auto a = tree->Instantiate<Owner>();
    const auto b = tree->Instantiate<Owner>();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->handle.Id, 7);
    EXPECT_EQ(a->service, b->service);
    EXPECT_EQ(a->container, tree.get());
    EXPECT_EQ(tree->TryResolve<Owner>(), nullptr);
}

TEST_F(InjectionTest, TypeErasedInjectorCallsConstructThroughVoidPointer) {
    const InjectFn injectNode = Container::MakeInjector<Node>();
    ASSERT_NE(injectNode, nullptr);
    // A type without Construct gives a null injector, so a caller has to test for null before
    // calling.
    EXPECT_EQ(Container::MakeInjector<Plain>(), nullptr);

    Node node;
    // The static type is lost here, so the pointer must hold the address of a Node, the type the
    // injector was made for.
    void* erased = &node;
    injectNode(*tree, erased);
    EXPECT_EQ(node.constructed, 1);
    EXPECT_EQ(node.handle.Gen, 2);
    EXPECT_EQ(node.service, project->Resolve<IService>());

    // The injector is not tied to a container but takes one per call. This one has no IService
    // binding, so the call throws.
    const auto bare = Container::Create();
    Node orphan;
    EXPECT_THROW(injectNode(*bare, &orphan), InjectionException);
}

// Errors.
class IMissing {
public:
    virtual ~IMissing() = default;
};
// Bound in the error test while its argument is not, so resolving Top fails two levels down and
// the message has a path to show.
class Middle final {
public:
    ENGINE_INJECT(Middle(std::shared_ptr<IMissing> missing)) : missing_(std::move(missing)) {}

private:
    std::shared_ptr<IMissing> missing_;
};
class Top final {
public:
    ENGINE_INJECT(Top(std::shared_ptr<Middle> middle)) : middle_(std::move(middle)) {}

private:
    std::shared_ptr<Middle> middle_;
};

class ICycleA {
public:
    virtual ~ICycleA() = default;
};
class ICycleB {
public:
    virtual ~ICycleB() = default;
};
// Needs ICycleB while CycleB needs ICycleA, so neither can be built first.
class CycleA final : public ICycleA {
public:
    ENGINE_INJECT(CycleA(std::shared_ptr<ICycleB> b)) : b_(std::move(b)) {}

private:
    std::shared_ptr<ICycleB> b_;
};
class CycleB final : public ICycleB {
public:
    ENGINE_INJECT(CycleB(std::shared_ptr<ICycleA> a)) : a_(std::move(a)) {}

private:
    std::shared_ptr<ICycleA> a_;
};

class OtherService final : public IService {};

// Takes Service by value, which would mean copying an object that is bound as shared.
class NeedsServiceCopy final {
public:
    ENGINE_INJECT(NeedsServiceCopy(Service copy)) : service(std::move(copy)) {}
    Service service;
};

class Throwing final {
public:
    Throwing() { throw std::domain_error("no device"); }
};

class DisposesItsContainer final {
public:
    ENGINE_INJECT(DisposesItsContainer(std::shared_ptr<Container> container)) { container->Dispose(); }
};

// Returns a copy of the message, because the text belongs to the exception and is gone after the
// handler. Other exception types pass through to the caller, and the fallback text makes a missing
// error visible in the failed match.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const InjectionException& error) {
        return error.what();
    }
    return "(no error)";
}

// The cases run in order on one container, so each failure must leave it usable; types still
// marked as being built after the first cycle would spoil the second. A cycle's path starts at the
// type that was entered: CycleA -> CycleB -> CycleA, or CycleB -> CycleA -> CycleB.
TEST(ContainerErrors, NameTheTypesInvolved) {
    auto c = Container::Create();
    c->BindInstance(std::make_shared<Recorder>());
    // AndSelf binds Service under its own type too, so the by-value argument below meets a shared
    // binding instead of none.
    c->Bind<Service>().To<IService>().AndSelf().AsSingle();
    c->Bind<Middle>().ToSelf().AsSingle();
    c->Bind<Top>().ToSelf().AsSingle();
    c->Bind<CycleA>().To<ICycleA>().AsSingle();
    c->Bind<CycleB>().To<ICycleB>().AsSingle();
    c->Bind<NeedsServiceCopy>().ToSelf().AsSingle();

    struct Case {
        const char* what;
        std::function<void()> action;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"unbound", [&] { c->Resolve<IMissing>(); }, "nothing is bound to IMissing"},
        {"unbound deep", [&] { c->Resolve<Top>(); }, "needed by Top -> Middle -> IMissing"},
        {"cycle", [&] { c->Resolve<ICycleA>(); },
         "cycle of constructor arguments: CycleA -> "
         "CycleB -> CycleA"},
        {"cycle entered elsewhere", [&] { c->Resolve<ICycleB>(); }, "CycleB -> CycleA -> CycleB"},
        {"bound twice", [&] { c->Bind<OtherService>().To<IService>(); },
         "IService is already bound in this container (to Service)"},
        {"copy of a shared object", [&] { c->Resolve<NeedsServiceCopy>(); },
         "Service is bound as a shared object"},
        {"disposable marker", [&] { c->Resolve<IDisposable>(); }, "not resolvable"},
    };
    for (const Case& test : cases) {
        EXPECT_THAT(ErrorOf(test.action), HasSubstr(test.message)) << test.what;
    }
    EXPECT_EQ(c->TryResolve<IMissing>(), nullptr);
    // Top has a binding and the gap lies in what Middle needs, so the result is an exception and
    // not null.
    EXPECT_THROW(c->TryResolve<Top>(), InjectionException) << "only a missing I itself is null";

    c->Dispose();
    EXPECT_THAT(ErrorOf([&] { c->Resolve<IService>(); }), HasSubstr("disposed"));
}

TEST(ContainerErrors, MisuseThatWouldFreeWhatIsInUseIsRefused) {
    auto c = Container::Create();
    EXPECT_THAT([&] { c->BindInstance(std::shared_ptr<Service>()); },
                ThrowsMessage<ArgumentException>(HasSubstr("a null instance of Service")));
    c->Bind<DisposesItsContainer>().ToSelf().AsSingle();
    // Dispose throws inside the constructor and the exception leaves through Resolve. The
    // container stays alive, and the later Dispose from outside works.
    EXPECT_THAT([&] { c->Resolve<DisposesItsContainer>(); },
                ThrowsMessage<InvalidOperationException>(HasSubstr("called from a constructor that the container is running")));
    EXPECT_FALSE(c->IsDisposed());
    c->Dispose();
    EXPECT_TRUE(c->IsDisposed());
}

TEST(ContainerErrors, ConstructorExceptionsPropagateUnchangedAndNothingIsKept) {
    auto c = Container::Create();
    c->Bind<Throwing>().ToSelf().AsSingle().NonLazy();
    EXPECT_THROW(c->Start(), std::domain_error);
    // The second attempt must run the constructor again and fail the same way. An instance kept
    // from Start, or a type still marked as being built, would give another result.
    EXPECT_THROW(c->Resolve<Throwing>(), std::domain_error);
}

}  // namespace
}  // namespace engine
