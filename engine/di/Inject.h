#pragma once
// ENGINE_INJECT declares the constructor a container calls and records its signature:
//
//     class EcsService final : public IEcsService {
//     public:
//         ENGINE_INJECT(EcsService(std::shared_ptr<ISceneService> sceneService));
//         ...
//     };
//
// expands to `using InjectSignature = EcsService(...); EcsService(...)`, so it may be followed by
// `;` (defined elsewhere) or by a member-initialiser list and a body. It belongs in the public
// section, the parameters take no default arguments, and a derived class declares its own (an
// inherited InjectSignature is rejected at compile time). A class without it is made with its
// default constructor.
//
// Parameters, of constructors and of Construct methods alike, are one of:
//   std::shared_ptr<I>           a bound contract (by value or const reference);
//   V                            a copy of a value bound with BindInstance(value);
//   std::shared_ptr<Container>   the container doing the resolving (or Container&).

#include <memory>
#include <type_traits>

#define ENGINE_INJECT(...)               \
    using InjectSignature = __VA_ARGS__; \
    __VA_ARGS__

namespace engine {

class Container;

namespace detail {

template <class... Ts>
struct TypeList {};

template <class Signature>
struct SignatureTraits;
template <class R, class... Args>
struct SignatureTraits<R(Args...)> {
    using Return = R;
    using Params = TypeList<Args...>;
};

template <class T>
concept HasInjectSignature = requires {
    typename T::InjectSignature;
};

template <class F>
struct MemberTraits;
template <class R, class C, class... Args>
struct MemberTraits<R (C::*)(Args...)> {
    using Params = TypeList<Args...>;
};
template <class R, class C, class... Args>
struct MemberTraits<R (C::*)(Args...) noexcept> {
    using Params = TypeList<Args...>;
};

// Construct must be a single non-template member function; an overloaded one is not seen.
template <class T>
concept HasConstruct = requires {
    &T::Construct;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// How a resolved argument is held until the call: by value, except the container itself.
template <class P>
using ArgumentStorage = std::conditional_t<std::is_same_v<std::remove_cvref_t<P>, Container>,
                                           Container&, std::remove_cvref_t<P>>;

template <class P>
constexpr bool IsInjectableParameter() {
    using D = std::remove_cvref_t<P>;
    static_assert(!std::is_pointer_v<D>,
                  "injected parameters take std::shared_ptr<I>, not a raw pointer");
    static_assert(std::is_same_v<D, Container> || !std::is_lvalue_reference_v<P> ||
                      std::is_const_v<std::remove_reference_t<P>>,
                  "injected parameters are taken by value or const reference (or Container&)");
    return true;
}

}  // namespace detail
}  // namespace engine
