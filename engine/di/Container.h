#pragma once
// Dependency-injection container.
//
// A container is filled by an installer, in order, then started:
//
//     c.Bind<InputService>().To<IInputService, IDisposable>().AsSingle();
//     c.Bind<RenderSetup>().ToSelf().AsSingle().NonLazy();
//     c.Bind<Pool>().To<IPool>().AndSelf().AsSingle();
//     c.BindInstance(config);                    // std::shared_ptr<Config>, under Config
//     c.BindInstance<IClock>(clock);             // under the given contracts
//     c.BindInstance(PackedEntity{id, gen});     // a value, resolved by copy
//     c.Start();
//
// Rules:
// - Every binding is single: one instance per binding per container, made on first request
//   (lazy) or by Start() (NonLazy()). AsSingle() only states it. Only the contracts are
//   resolvable: the interfaces given to To<...>(), and the class itself after ToSelf()/AndSelf().
//   A Bind<T>() must name at least one contract. Binding a contract that this container already
//   binds throws InjectionException at once; a child may bind a contract its parent binds, and
//   then its own binding hides the parent's.
// - engine::IDisposable is a marker, not a contract: any number of bindings in one container may
//   be bound to it, and Resolve<IDisposable>() is an error. Instances given to BindInstance under
//   IDisposable are disposed with the container like created singles.
// - Constructor arguments (see ENGINE_INJECT) are resolved left to right, recursively, from this
//   container and then its ancestors. A binding is always resolved by the container holding it:
//   the instance belongs there, and its Container argument is that container, not the child the
//   request came through.
// - Start() creates, each pass in binding order: (1) every eager disposable binding, (2) every
//   other disposable binding, (3) every other eager binding. An instance's missing constructor
//   arguments are created first, in parameter order. Start() runs once; bindings added later are
//   lazy.
// - Dispose() calls Dispose() on every disposable instance that exists, in the reverse of binding
//   order, then drops the container's references to its instances (also in reverse order). An
//   exception from one Dispose() does not stop the others; the first is rethrown at the end.
//   Disposing again does nothing; any later resolution, Inject or Instantiate throws. The
//   destructor disposes a container that was not disposed (errors are logged). Dispose() from a
//   constructor that the container is running throws InvalidOperationException; BindInstance of
//   a null instance throws ArgumentException.
// - A child holds its parent, never the reverse: owners dispose children before their parents.
//   If a parent is disposed first, the child's objects keep the parent's instances alive (but
//   disposed), and resolving through the child anything the parent binds throws.
// - An instance holding std::shared_ptr<Container> of its own container keeps it alive until the
//   container's Dispose() breaks that cycle.
// - Exceptions thrown by constructors and Construct methods propagate unchanged; nothing is
//   stored, so a later request tries again.
// - Not thread-safe: one thread uses a container family at a time.

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/di/InjectionException.h"
#include "engine/reactive/Disposable.h"

namespace engine {

class Container;

// Injects a T (passed as void*, which must point at the T itself, not at a base) through its
// Construct method. The scene module's component registry keeps one per component type.
using InjectFn = void (*)(Container& container, void* object);

namespace detail {

struct Binding {
    std::string_view name;                                   // the bound class, for messages
    std::shared_ptr<void> (*factory)(Container&) = nullptr;  // null for instances given to us
    IDisposable* (*asDisposable)(void*) = nullptr;           // set when bound to IDisposable
    std::shared_ptr<void> instance;                          // points at the bound class
    IDisposable* disposable = nullptr;
    bool eager = false;
    bool value = false;
    bool creating = false;
    bool hasContract = false;
};

struct Contract {
    Binding* binding;
    void* (*upcast)(void*);
    std::shared_ptr<void> resolved;  // the instance as this contract, once it exists
};

// Marks a type being made while it is alive, for cycle detection and error messages.
class ResolutionStep {
public:
    ResolutionStep(const Binding* binding, std::string_view name);
    ~ResolutionStep();
    ResolutionStep(const ResolutionStep&) = delete;
    ResolutionStep& operator=(const ResolutionStep&) = delete;
};

// Evaluated at compile time, so resolving does no string work.
template <class T>
inline constexpr std::string_view kName = SimpleTypeName<T>();

template <class T, class I>
void* Upcast(void* object) {
    return static_cast<I*>(static_cast<T*>(object));
}

template <class T>
IDisposable* AsDisposable(void* object) {
    return static_cast<T*>(object);
}

}  // namespace detail

template <class T>
class BindingBuilder;

class Container final : public std::enable_shared_from_this<Container> {
    struct PrivateTag {};

public:
    static std::shared_ptr<Container> Create();
    std::shared_ptr<Container> CreateChild();

    // Only reachable through Create() and CreateChild().
    Container(PrivateTag, std::shared_ptr<Container> parent);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // The class T, made by the container; name its contracts on the builder.
    template <class T>
    BindingBuilder<T> Bind();

    // An existing object, under the given contracts (under T when none is given).
    template <class... Contracts, class T>
    void BindInstance(std::shared_ptr<T> instance);

    // A value (such as an entity handle), under its own type; arguments of that type get a copy,
    // Resolve<T>() the held value itself.
    template <class... Contracts, class T>
    requires(!detail::IsSharedPtr<T>::value) void BindInstance(T value);

    void Start();
    void Dispose();
    bool IsStarted() const noexcept { return started_; }
    // The simple names of the classes whose instances Dispose() would dispose now, in the order it
    // would dispose them; an installer's tests read the order they rely on here.
    std::vector<std::string_view> DisposalOrder() const;
    bool IsDisposed() const noexcept { return disposed_; }

    // Throws InjectionException when nothing here or in an ancestor binds I.
    template <class I>
    std::shared_ptr<I> Resolve() {
        return std::static_pointer_cast<I>(
            ResolveContract(TypeIdOf<std::remove_cv_t<I>>(), detail::kName<I>, Want::Shared));
    }

    // nullptr when nothing binds I; other errors still throw.
    template <class I>
    std::shared_ptr<I> TryResolve() {
        return std::static_pointer_cast<I>(
            ResolveContract(TypeIdOf<std::remove_cv_t<I>>(), detail::kName<I>, Want::Optional));
    }

    // A new T with its constructor arguments injected; it is not bound.
    template <class T>
    std::shared_ptr<T> Instantiate() {
        ThrowIfDisposed(detail::kName<T>);
        const detail::ResolutionStep step(nullptr, detail::kName<T>);
        return MakeInstance<T>();
    }

    // Calls object.Construct(...) with its arguments resolved by type; a T without Construct is
    // left alone.
    template <class T>
    void Inject(T& object) {
        if constexpr (detail::HasConstruct<T>) {
            ThrowIfDisposed(detail::kName<T>);
            const detail::ResolutionStep step(nullptr, detail::kName<T>);
            CallConstruct(object, typename detail::MemberTraits<decltype(&T::Construct)>::Params{});
        }
    }

    // Inject<T> behind a plain function pointer; nullptr when T declares no Construct, so a
    // registry can skip such types.
    template <class T>
    static InjectFn MakeInjector() {
        if constexpr (detail::HasConstruct<T>) {
            return [](Container& container, void* object) {
                container.Inject(*static_cast<T*>(object));
            };
        } else {
            return nullptr;
        }
    }

private:
    template <class T>
    friend class BindingBuilder;

    using ContractMap = std::unordered_map<TypeId, detail::Contract>;
    enum class Want : unsigned char { Shared, Value, Optional };

    detail::Binding& AddBinding(std::string_view name);
    void AddContract(detail::Binding& binding, TypeId id, std::string_view name,
                     void* (*upcast)(void*));
    const std::shared_ptr<void>& ResolveContract(TypeId id, std::string_view name, Want want);
    void Create(detail::Binding& binding);
    void ThrowIfDisposed(std::string_view name) const;

    template <class T>
    static std::shared_ptr<void> Factory(Container& container) {
        return container.MakeInstance<T>();
    }

    template <class T>
    std::shared_ptr<T> MakeInstance() {
        if constexpr (detail::HasInjectSignature<T>) {
            using Traits = detail::SignatureTraits<typename T::InjectSignature>;
            static_assert(std::is_same_v<typename Traits::Return, T>,
                          "the class inherits ENGINE_INJECT from its base: declare its own");
            return MakeWith<T>(typename Traits::Params{});
        } else {
            static_assert(std::is_default_constructible_v<T>,
                          "a class made by a container declares ENGINE_INJECT or is "
                          "default-constructible");
            return std::make_shared<T>();
        }
    }

    // Braced initialisation of the tuple resolves the arguments strictly left to right.
    template <class T, class... Params>
    std::shared_ptr<T> MakeWith(detail::TypeList<Params...>) {
        static_assert((detail::IsInjectableParameter<Params>() && ...));
        std::tuple<detail::ArgumentStorage<Params>...> arguments{ResolveArgument<Params>()...};
        return std::apply(
            [](auto&&... args) {
                return std::make_shared<T>(std::forward<decltype(args)>(args)...);
            },
            std::move(arguments));
    }

    template <class T, class... Params>
    void CallConstruct(T& object, detail::TypeList<Params...>) {
        static_assert((detail::IsInjectableParameter<Params>() && ...));
        std::tuple<detail::ArgumentStorage<Params>...> arguments{ResolveArgument<Params>()...};
        std::apply(
            [&object](auto&&... args) { object.Construct(std::forward<decltype(args)>(args)...); },
            std::move(arguments));
    }

    template <class P>
    decltype(auto) ResolveArgument() {
        using D = std::remove_cvref_t<P>;
        if constexpr (std::is_same_v<D, Container>) {
            return *this;
        } else if constexpr (std::is_same_v<D, std::shared_ptr<Container>>) {
            return shared_from_this();
        } else if constexpr (detail::IsSharedPtr<D>::value) {
            return Resolve<typename D::element_type>();
        } else {
            return D(*std::static_pointer_cast<const D>(
                ResolveContract(TypeIdOf<D>(), detail::kName<D>, Want::Value)));
        }
    }

    std::shared_ptr<Container> parent_;
    std::vector<std::unique_ptr<detail::Binding>> bindings_;
    ContractMap contracts_;
    int creating_ = 0;  // instances being made right now
    bool started_ = false;
    bool disposed_ = false;
};

// Names the contracts of one Bind<T>(); used within the installer's statement.
template <class T>
class BindingBuilder {
public:
    BindingBuilder(Container& container, detail::Binding& binding)
        : container_(container), binding_(binding) {}
    ~BindingBuilder() {
        assert((binding_.hasContract || std::uncaught_exceptions() > 0) &&
               "Bind<T>() names no contract: add To<...>() or ToSelf()");
    }
    BindingBuilder(const BindingBuilder&) = delete;
    BindingBuilder& operator=(const BindingBuilder&) = delete;

    template <class... Contracts>
    BindingBuilder& To() {
        static_assert(sizeof...(Contracts) > 0, "To<...>() names at least one contract");
        (AddContract<Contracts>(), ...);
        return *this;
    }
    BindingBuilder& ToSelf() {
        AddContract<T>();
        return *this;
    }
    BindingBuilder& AndSelf() { return ToSelf(); }
    BindingBuilder& AsSingle() { return *this; }
    BindingBuilder& NonLazy() {
        assert(!container_.IsStarted() && "NonLazy() after Start(): nothing will create it");
        binding_.eager = true;
        return *this;
    }

private:
    template <class I>
    void AddContract() {
        static_assert(std::is_convertible_v<T*, I*>,
                      "a class is bound only to itself or to its public, unambiguous bases");
        if constexpr (std::is_same_v<I, IDisposable>) {
            binding_.asDisposable = &detail::AsDisposable<T>;
            binding_.hasContract = true;
        } else {
            container_.AddContract(binding_, TypeIdOf<I>(), detail::kName<I>,
                                   &detail::Upcast<T, I>);
        }
    }

    Container& container_;
    detail::Binding& binding_;
};

template <class T>
BindingBuilder<T> Container::Bind() {
    static_assert(std::is_class_v<T> && !std::is_abstract_v<T>,
                  "Bind<T>() takes the concrete class; bind interfaces with To<...>()");
    detail::Binding& binding = AddBinding(detail::kName<T>);
    binding.factory = &Container::Factory<T>;
    return BindingBuilder<T>(*this, binding);
}

template <class... Contracts, class T>
void Container::BindInstance(std::shared_ptr<T> instance) {
    if (instance == nullptr) {
        throw ArgumentException("Container::BindInstance: a null instance of " + std::string(detail::kName<T>));
    }
    detail::Binding& binding = AddBinding(detail::kName<T>);
    binding.instance = std::move(instance);
    BindingBuilder<T> builder(*this, binding);
    if constexpr (sizeof...(Contracts) == 0) {
        builder.ToSelf();
    } else {
        builder.template To<Contracts...>();
    }
    if (binding.asDisposable != nullptr) {
        binding.disposable = binding.asDisposable(binding.instance.get());
    }
}

template <class... Contracts, class T>
requires(!detail::IsSharedPtr<T>::value) void Container::BindInstance(T value) {
    static_assert((std::is_same_v<Contracts, T> && ...), "a value is bound under its own type");
    static_assert(std::is_copy_constructible_v<T>, "a value binding is resolved by copy");
    detail::Binding& binding = AddBinding(detail::kName<T>);
    binding.instance = std::make_shared<T>(std::move(value));
    binding.value = true;
    AddContract(binding, TypeIdOf<T>(), detail::kName<T>, &detail::Upcast<T, T>);
}

}  // namespace engine
