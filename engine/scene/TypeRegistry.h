#pragma once
// Runtime type information for the classes that files name: components, data assets, tree nodes
// and plain serialisable records.
//
// A type is registered with its name and fields in its source file (ENGINE_REGISTER_TYPE and
// friends, engine/assets/Reflection.h); files then name the type and its fields as the code does.
// A component type used only from code is described on first use without fields. Registering a
// type that declares Construct(...) also records how to inject it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/TypeName.h"

namespace engine {

class Component;
class Container;
class ReadContext;
class WriteContext;
class RemapContext;

class Object;

// The class through which objects of a registered type travel as void*: Component* for
// components, Object* for other engine objects, the type itself for plain records. A module with
// its own polymorphic family (tree nodes) specialises this for its base class.
template <class T, class Enable = void>
struct ReflectionRoot {
    using type = T;
};
template <class T>
struct ReflectionRoot<T, std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T>>> {
    using type = Object;
};
template <class T>
struct ReflectionRoot<T, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    using type = Component;
};
template <class T>
using ReflectionRootOf = typename ReflectionRoot<T>::type;

// Field accessors and `create` pass objects as their reflection root (see ReflectionRoot).
struct FieldInfo {
    std::string name;
    // Editor-only visibility; a hidden field is still persisted.
    bool hiddenInEditor = false;
    // A file must give it (see FieldOptions).
    bool required = false;
    std::function<void(void* object, const nlohmann::json& value, ReadContext& context)> read;
    std::function<void(const void* object, nlohmann::json& value, WriteContext& context)> write;
    std::function<void(void* target, const void* source)> copy;
    // Set only for fields that hold references to objects (remapped when a tree is copied).
    std::function<void(void* object, RemapContext& context)> remap;
};

enum class TypeKind : std::uint8_t { Component, DataAsset, Node, Record, Other };

struct TypeInfo {
    std::string name;
    TypeId id = nullptr;
    TypeKind kind = TypeKind::Other;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;  // own fields; the base's come first when walked
    // Makes a default instance (for components an unattached one), as its reflection root.
    std::function<void*()> create;
    // Method injection of Construct(...) through a container, given the object as its reflection
    // root; null when the type has none.
    void (*inject)(Container& container, void* object) = nullptr;
    // For a registered engine object type (a data asset): whether `object` is one of this type,
    // itself or derived. Null for the other kinds.
    bool (*isInstance)(const Object* object) = nullptr;
    bool declaresConstruct = false;
    bool registered = false;  // by name, with its fields

    // Every field, the base type's first.
    template <class Fn>
    void ForEachField(Fn&& fn) const {
        if (base) {
            base->ForEachField(fn);
        }
        for (const auto& field : fields) {
            fn(field);
        }
    }
    const FieldInfo* FindField(std::string_view fieldName) const;
    bool IsA(const TypeInfo& other) const noexcept;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // The entry of T, described on first use when T was not registered.
    template <class T>
    static const TypeInfo& Get();
    template <class T>
    static TypeInfo& Describe();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* FindById(TypeId id) const;
    // Registered types of a kind, in registration order.
    std::vector<const TypeInfo*> OfKind(TypeKind kind) const;

    // Adds or completes an entry; names must be unique.
    TypeInfo& Entry(TypeId id, std::string_view name);
    void IndexName(TypeInfo& info);

private:
    std::unordered_map<TypeId, std::unique_ptr<TypeInfo>> byId_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::vector<TypeInfo*> order_;
};

namespace detail {

template <class T>
concept DeclaresConstruct = requires { &T::Construct; };

}  // namespace detail

template <class T>
TypeInfo& TypeRegistry::Describe() {
    TypeInfo& info = Instance().Entry(TypeIdOf<T>(), SimpleTypeName<T>());
    if (!info.create) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.create = [] { return static_cast<void*>(static_cast<ReflectionRootOf<T>*>(new T())); };
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            info.kind = TypeKind::Component;
        }
        info.declaresConstruct = detail::DeclaresConstruct<T>;
    }
    return info;
}

template <class T>
const TypeInfo& TypeRegistry::Get() {
    static const TypeInfo* cached = &Describe<T>();
    return *cached;
}

}  // namespace engine
