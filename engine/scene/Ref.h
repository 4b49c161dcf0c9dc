#pragma once
// Ref<T>: a weak reference to an engine object. It reads as empty (== nullptr, false) once the
// object has been destroyed, the way the engine's destroyed-object test works. Copying a Ref is
// cheap; it never keeps the object alive. Reaching through an empty Ref (-> or *) throws
// InvalidOperationException, naming the type and whether the object was destroyed or never set.

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/TypeName.h"
#include "engine/scene/Object.h"

namespace engine {

namespace detail {
[[noreturn]] void ThrowEmptyRef(std::string_view typeName, bool destroyed);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): a reference that is null
    Ref(T* object) {        // NOLINT(google-explicit-constructor)
        if (object) {
            handle_ = static_cast<const Object*>(object)->Handle();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

    T* Get() const noexcept {
        Object* object = handle_ ? handle_->object : nullptr;
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const {
        T* object = Get();
        if (object == nullptr) [[unlikely]] {
            detail::ThrowEmptyRef(SimpleTypeName<T>(), handle_ != nullptr);
        }
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    bool IsAlive() const noexcept { return Get() != nullptr; }
    // True when the Ref was set to an object that has since been destroyed.
    bool IsStale() const noexcept { return handle_ && handle_->object == nullptr; }
    void Reset() noexcept { handle_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

private:
    std::shared_ptr<detail::ObjectHandle> handle_;
};

// A checked downcast: empty when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine

