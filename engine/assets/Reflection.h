#pragma once
// Field codecs and type registration: how registered types are read from and written to JSON,
// copied and remapped.
//
// Register a type in its source file:
//   ENGINE_REGISTER_COMPONENT(HeroMediator)   // components
//   ENGINE_REGISTER_DATA_ASSET(EnemyConfig)   // data assets of the catalogue
//   ENGINE_REGISTER_RECORD(AudioEntry)        // plain records held by value in fields
// A type lists its fields in a static member `static void Reflect(engine::TypeBuilder<T>& t)`,
// e.g. `t.Field("_animator", &HeroMediator::_animator);`. Files name types and fields exactly so.
//
// Values in JSON: numbers and booleans as such; strings; enumerations by name (or number);
// Vector2/3/4 and Color as arrays ([r, g, b] or [r, g, b, a]; Color also "#RRGGBB[AA]");
// Quaternion as Euler angles [x, y, z] in degrees; Rect as [x, y, width, height]; arrays as
// arrays; records as objects of their fields; references as
//   {"object": "Child/Grandchild"}                 an object of the same file ("" is its root),
//   {"object": "Child", "component": "Image"}      a component of it (the field's type if omitted),
//   {"asset": "key-or-guid"}                       an asset of the catalogue,
//   null                                           none.
// Template and asset readers report every problem with the file, the place and what is wrong.

#include <array>
#include <initializer_list>
#include <cstdint>
#include <limits>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/SerializationContext.h"
#include "engine/di/Container.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

using Json = nlohmann::json;

// Names of an enumeration's values, for files. Specialise through ENGINE_ENUM_NAMES.
template <class E>
struct EnumNames;

#define ENGINE_ENUM_NAMES(Enum, ...)                                            \
    template <>                                                                 \
    struct engine::EnumNames<Enum> {                                            \
        static constexpr std::pair<const char*, Enum> kValues[] = __VA_ARGS__; \
    }

// FieldCodec<T>: Read, Write and (for types that hold object references) Remap.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
[[noreturn]] void FailType(ReadContext& context, const Json& value, const char* expected);
std::string Shown(double number);
inline constexpr const char* kFiniteFloat = "a finite number (a float, at most 3.4e38 in size)";
// A finite float (a number past float's range is an error, not an infinity).
float ReadFloat(const Json& value, ReadContext& context);
void ReadFloats(const Json& value, ReadContext& context, float* out, int minCount, int maxCount, const char* what);
// Fails unless the reference is empty or names an asset listed with the catalogue type `wanted`.
void CheckAssetType(const AssetReference& reference, const char* wanted, ReadContext& context);
}  // namespace detail

template <class T>
concept RemappableField = requires(T& value, RemapContext& context) { FieldCodec<T>::Remap(value, context); };

template <>
struct FieldCodec<bool> {
    static void Read(const Json& value, bool& out, ReadContext& context) {
        if (!value.is_boolean()) {
            detail::FailType(context, value, "a boolean");
        }
        out = value.get<bool>();
    }
    static void Write(Json& out, bool value, WriteContext&) { out = value; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& value, T& out, ReadContext& context) {
        if (const std::optional<T> number = JsonInteger<T>(value)) {
            out = *number;
            return;
        }
        if (value.is_number()) {
            const std::string range = "an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                                      std::to_string(std::numeric_limits<T>::max());
            detail::FailType(context, value, range.c_str());
        }
        detail::FailType(context, value, "an integer");
    }
    static void Write(Json& out, T value, WriteContext&) { out = value; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& value, T& out, ReadContext& context) {
        if (!value.is_number()) {
            detail::FailType(context, value, "a number");
        }
        const std::optional<T> number = JsonFinite<T>(value);
        if (!number) {
            detail::FailType(context, value, std::is_same_v<T, float> ? detail::kFiniteFloat : "a finite number");
        }
        out = *number;
    }
    static void Write(Json& out, T value, WriteContext&) { out = value; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& value, std::string& out, ReadContext& context) {
        if (!value.is_string()) {
            detail::FailType(context, value, "a string");
        }
        out = value.get<std::string>();
    }
    static void Write(Json& out, const std::string& value, WriteContext&) { out = value; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& value, E& out, ReadContext& context) {
        if (value.is_number_integer()) {
            // By number only a value the enumeration names: any other would fail only where used.
            const std::optional<std::int64_t> number = JsonInteger<std::int64_t>(value);
            for (const auto& [valueName, enumValue] : EnumNames<E>::kValues) {
                if (number && static_cast<std::int64_t>(enumValue) == *number) {
                    out = enumValue;
                    return;
                }
            }
            context.Fail(value.dump() + " is not a value of " + std::string(SimpleTypeName<E>()));
        }
        if (!value.is_string()) {
            detail::FailType(context, value, "an enumeration name");
        }
        const std::string name = value.get<std::string>();
        for (const auto& [valueName, enumValue] : EnumNames<E>::kValues) {
            if (name == valueName) {
                out = enumValue;
                return;
            }
        }
        context.Fail("'" + name + "' is not a value of " + std::string(SimpleTypeName<E>()));
    }
    static void Write(Json& out, E value, WriteContext&) {
        for (const auto& [valueName, enumValue] : EnumNames<E>::kValues) {
            if (enumValue == value) {
                out = valueName;
                return;
            }
        }
        out = static_cast<std::int64_t>(value);
    }
};

template <>
struct FieldCodec<Vector2> {
    static void Read(const Json& value, Vector2& out, ReadContext& context) {
        detail::ReadFloats(value, context, &out.x, 2, 2, "[x, y]");
    }
    static void Write(Json& out, const Vector2& v, WriteContext&) { out = Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& value, Vector3& out, ReadContext& context) {
        detail::ReadFloats(value, context, &out.x, 3, 3, "[x, y, z]");
    }
    static void Write(Json& out, const Vector3& v, WriteContext&) { out = Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Vector4> {
    static void Read(const Json& value, Vector4& out, ReadContext& context) {
        detail::ReadFloats(value, context, &out.x, 4, 4, "[x, y, z, w]");
    }
    static void Write(Json& out, const Vector4& v, WriteContext&) { out = Json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct FieldCodec<Quaternion> {
    static void Read(const Json& value, Quaternion& out, ReadContext& context) {
        Vector3 euler;
        detail::ReadFloats(value, context, &euler.x, 3, 3, "Euler angles [x, y, z]");
        out = Quaternion::Euler(euler);
    }
    static void Write(Json& out, const Quaternion& q, WriteContext& context) {
        FieldCodec<Vector3>::Write(out, q.EulerAngles(), context);
    }
};

template <>
struct FieldCodec<Color> {
    static void Read(const Json& value, Color& out, ReadContext& context);
    static void Write(Json& out, const Color& c, WriteContext&) { out = Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldCodec<Rect> {
    static void Read(const Json& value, Rect& out, ReadContext& context) {
        float v[4] = {};
        detail::ReadFloats(value, context, v, 4, 4, "[x, y, width, height]");
        out = Rect(v[0], v[1], v[2], v[3]);
    }
    static void Write(Json& out, const Rect& r, WriteContext&) { out = Json::array({r.x, r.y, r.width, r.height}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& value, std::vector<T>& out, ReadContext& context) {
        if (!value.is_array()) {
            detail::FailType(context, value, "an array");
        }
        // Sized first: deferred reference fix-ups keep pointers to the elements.
        out.clear();
        out.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            ScopedReadPath at(context, std::to_string(i));
            FieldCodec<T>::Read(value[i], out[i], context);
        }
    }
    static void Write(Json& out, const std::vector<T>& values, WriteContext& context) {
        out = Json::array();
        for (const auto& v : values) {
            Json element;
            FieldCodec<T>::Write(element, v, context);
            out.push_back(std::move(element));
        }
    }
    static void Remap(std::vector<T>& values, RemapContext& context)
        requires RemappableField<T>
    {
        for (auto& v : values) {
            FieldCodec<T>::Remap(v, context);
        }
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& value, Ref<T>& out, ReadContext& context) {
        out = nullptr;
        if (value.is_null()) {
            return;
        }
        if (!value.is_object() || !(value.contains("object") || value.contains("asset"))) {
            detail::FailType(context, value, "a reference ({\"object\": path}, {\"asset\": key} or null)");
        }
        if (value.contains("asset")) {
            const Json& key = value["asset"];
            if (!key.is_string()) {
                detail::FailType(context, key, "an asset key");
            }
            std::shared_ptr<Object> asset = context.ResolveAsset(key.get<std::string>(), TypeIdOf<T>());
            T* typed = dynamic_cast<T*>(asset.get());
            if (!typed) {
                context.Fail("asset '" + key.get<std::string>() + "' is not a " + std::string(SimpleTypeName<T>()));
            }
            out = typed;
            return;
        }
        // Objects of the file exist only once the whole tree is read.
        const std::string where = context.Where();
        context.Defer([&out, value, &context, where] {
            Object* object = context.ResolveObject(value, TypeRegistry::Get<T>());
            T* typed = dynamic_cast<T*>(object);
            if (!typed) {
                throw AssetError(where + ": the reference " + value.dump() + " does not name a " +
                                 std::string(SimpleTypeName<T>()));
            }
            out = typed;
        });
    }
    static void Write(Json& out, const Ref<T>& value, WriteContext& context) {
        if (!value) {
            out = nullptr;
            return;
        }
        context.WriteObject(value.Get(), TypeRegistry::Get<T>(), out);
    }
    static void Remap(Ref<T>& value, RemapContext& context) {
        if (T* object = value.Get()) {
            value = static_cast<T*>(context.Map(object));
        }
    }
};

template <>
struct FieldCodec<AssetReference> {
    static void Read(const Json& value, AssetReference& out, ReadContext& context);
    static void Write(Json& out, const AssetReference& value, WriteContext&);
};

template <class T>
struct FieldCodec<AssetReferenceT<T>> {
    static void Read(const Json& value, AssetReferenceT<T>& out, ReadContext& context) {
        FieldCodec<AssetReference>::Read(value, out, context);
    }
    static void Write(Json& out, const AssetReferenceT<T>& value, WriteContext& context) {
        FieldCodec<AssetReference>::Write(out, value, context);
    }
};

template <class T>
class TypeBuilder;

// A type with a public `static void Reflect(TypeBuilder<T>&)`.
template <class T>
concept Reflectable = requires(TypeBuilder<T>& builder) { T::Reflect(builder); };

// Records: plain structs with registered fields, read from JSON objects.
template <class T>
struct RecordCodec {
    static void Read(const Json& value, T& out, ReadContext& context);
    static void Write(Json& out, const T& value, WriteContext& context);
    static void Remap(T& value, RemapContext& context);
};

template <class T>
concept RegisteredRecord = std::is_class_v<T> && Reflectable<T> && !std::is_base_of_v<Object, T>;

template <class T>
struct FieldCodec<T, std::enable_if_t<RegisteredRecord<T>>> : RecordCodec<T> {};

struct FieldOptions {
    bool hiddenInEditor = false;
    // A file must give the field, and not as null; without it the load fails, naming the field.
    bool required = false;
    // For numbers: a smaller value fails the load.
    std::optional<double> minimum = std::nullopt;
    // For asset references: the catalogue type the asset must be listed with ("Template",
    // "AudioClip", ...); a reference to an asset listed with another type fails the load. An
    // asset made in code is of the type whose assets it is one of (AssetCatalogue::TypeOf).
    const char* assetType = nullptr;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class M>
    TypeBuilder& Field(std::string_view name, M C::*member, FieldOptions options = {}) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
        FieldInfo field;
        field.name = std::string(name);
        field.hiddenInEditor = options.hiddenInEditor;
        field.required = options.required;
        field.read = [member, options](void* object, const Json& value, ReadContext& context) {
            if (options.required && value.is_null()) {
                context.Fail("must be set, not null");
            }
            FieldCodec<M>::Read(value, Self(object)->*member, context);
            if constexpr (std::is_arithmetic_v<M>) {
                if (options.minimum && static_cast<double>(Self(object)->*member) < *options.minimum) {
                    detail::FailType(context, value, ("a number of at least " + detail::Shown(*options.minimum)).c_str());
                }
            }
            if constexpr (std::is_base_of_v<AssetReference, M>) {
                if (options.assetType) {
                    detail::CheckAssetType(Self(object)->*member, options.assetType, context);
                }
            }
        };
        field.write = [member](const void* object, Json& value, WriteContext& context) {
            FieldCodec<M>::Write(value, Self(object)->*member, context);
        };
        field.copy = [member](void* target, const void* source) { Self(target)->*member = Self(source)->*member; };
        if constexpr (RemappableField<M>) {
            field.remap = [member](void* object, RemapContext& context) {
                FieldCodec<M>::Remap(Self(object)->*member, context);
            };
        }
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // Fields of a registered base class come before this class's own.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &TypeRegistry::Get<B>();
        return *this;
    }

    TypeInfo& Info() noexcept { return info_; }

    using Root = ReflectionRootOf<T>;
    static T* Self(void* object) { return static_cast<T*>(static_cast<Root*>(object)); }
    static const T* Self(const void* object) { return static_cast<const T*>(static_cast<const Root*>(object)); }

private:
    TypeInfo& info_;
};

// Registers T under its simple name with its fields.
template <class T>
TypeInfo& RegisterType(TypeKind kind) {
    using Root = ReflectionRootOf<T>;
    TypeInfo& info = TypeRegistry::Describe<T>();
    info.kind = kind;
    info.fields.clear();
    if constexpr (Reflectable<T>) {
        TypeBuilder<T> builder(info);
        T::Reflect(builder);
    }
    if constexpr (std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T>) {
        info.isInstance = [](const Object* object) {
            return dynamic_cast<const T*>(object) != nullptr;
        };
    }
    if constexpr (detail::DeclaresConstruct<T>) {
        info.inject = [](Container& container, void* root) {
            container.Inject(*static_cast<T*>(static_cast<Root*>(root)));
        };
    }
    TypeRegistry::Instance().IndexName(info);
    return info;
}

// Reads the fields that a JSON object gives into `object` (passed as its reflection root); the
// keys in `reserved` are the caller's. A key that names no field fails, and so does the lack of a
// required field.
void ReadFields(void* object, const TypeInfo& type, const Json& json, ReadContext& context,
                std::initializer_list<std::string_view> reserved = {});

template <class T>
void RecordCodec<T>::Read(const Json& value, T& out, ReadContext& context) {
    if (!value.is_object()) {
        detail::FailType(context, value, "an object of fields");
    }
    ReadFields(&out, TypeRegistry::Get<T>(), value, context);
}

template <class T>
void RecordCodec<T>::Write(Json& out, const T& value, WriteContext& context) {
    out = Json::object();
    TypeRegistry::Get<T>().ForEachField([&](const FieldInfo& field) { field.write(&value, out[field.name], context); });
}

template <class T>
void RecordCodec<T>::Remap(T& value, RemapContext& context) {
    TypeRegistry::Get<T>().ForEachField([&](const FieldInfo& field) {
        if (field.remap) {
            field.remap(&value, context);
        }
    });
}

#define ENGINE_REFLECT_CONCAT_INNER(a, b) a##b
#define ENGINE_REFLECT_CONCAT(a, b) ENGINE_REFLECT_CONCAT_INNER(a, b)
#define ENGINE_REGISTER_AS(Type, Kind)                                                  \
    namespace {                                                                         \
    [[maybe_unused]] const bool ENGINE_REFLECT_CONCAT(kRegistered_, __LINE__) =         \
        (::engine::RegisterType<Type>(::engine::TypeKind::Kind), true);                 \
    }

#define ENGINE_REGISTER_COMPONENT(Type) ENGINE_REGISTER_AS(Type, Component)
#define ENGINE_REGISTER_DATA_ASSET(Type) ENGINE_REGISTER_AS(Type, DataAsset)
#define ENGINE_REGISTER_RECORD(Type) ENGINE_REGISTER_AS(Type, Record)
#define ENGINE_REGISTER_NODE(Type) ENGINE_REGISTER_AS(Type, Node)

}  // namespace engine
