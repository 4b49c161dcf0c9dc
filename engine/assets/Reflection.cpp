/*
 * Reads JSON into the fields of reflected types and turns every mismatch into a failure through
 * the ReadContext. ReadFields drives it: each key is matched to a FieldInfo, whose read function
 * calls the codec for that member, and record codecs come back to ReadFields for nested objects.
 * ScopedReadPath guards track the field name or index while a value is read, so a failure can tell
 * its place. Failing calls must not return, since the code after them relies on the check having
 * passed.
 */
#include "engine/assets/Reflection.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace detail {

// Long values are cut so that the message stays short: a dump of 61 characters becomes its first
// 57 plus "...", 60 in all.
void FailType(ReadContext& context, const Json& value, const char* expected) {
    std::string shown = value.dump();
    if (shown.size() > 60) {
        shown = shown.substr(0, 57) + "...";
    }
    context.Fail(std::string("expected ") + expected + ", found " + shown);
}

float ReadFloat(const Json& value, ReadContext& context) {
    if (!value.is_number()) {
        FailType(context, value, "a number");
    }
    const std::optional<float> number = JsonFinite<float>(value);
    if (!number) {
        FailType(context, value, kFiniteFloat);
    }
    return *number;
}

// Stream formatting drops trailing zeros: 0.5 gives "0.5", where std::to_string would give
// "0.500000".
std::string Shown(double number) {
    std::ostringstream text;
    text << number;
    return text.str();
}

// `out` needs room for maxCount floats. Elements the array does not give keep the caller's values,
// which is how optional trailing components get their defaults.
void ReadFloats(const Json& value, ReadContext& context, float* out, int minCount, int maxCount, const char* what) {
    if (!value.is_array() || static_cast<int>(value.size()) < minCount || static_cast<int>(value.size()) > maxCount) {
        FailType(context, value, what);
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        ScopedReadPath at(context, std::to_string(i));
        out[i] = ReadFloat(value[i], context);
    }
}

// Runs after the reference has been read. A GUID with no listing passes here, because the codec's
// own read does the check against the catalogue.
void CheckAssetType(const AssetReference& reference, const char* wanted, ReadContext& context) {
    if (!reference.RuntimeKeyIsValid()) {
        return;
    }
    const std::optional<ListedAsset> listed = context.FindListed(reference.AssetGUID());
    if (listed && listed->type != wanted) {
        const std::string what = !listed->madeInCode ? "a " + listed->type
                                 : listed->type.empty()
                                     ? std::string("an asset made in code of no catalogue type")
                                     : "a " + listed->type + " made in code";
        context.Fail("the GUID '" + reference.AssetGUID() + "' names '" + listed->key + "', " +
                     what + ", not a " + wanted);
    }
}

}  // namespace detail

// Required fields are checked before anything is written. Fields absent from the JSON keep the
// value they had; a null counts as present here and is refused by the field's read function.
void ReadFields(void* object, const TypeInfo& type, const Json& json, ReadContext& context,
                std::initializer_list<std::string_view> reserved) {
    type.ForEachField([&](const FieldInfo& field) {
        if (field.required && !json.contains(field.name)) {
            context.Fail("\"" + field.name + "\" is missing: " + type.name + " requires it");
        }
    });
    for (const auto& [name, value] : json.items()) {
        // Reserved names are skipped before the lookup, so a field sharing such a name is not
        // read.
        if (std::find(reserved.begin(), reserved.end(), name) != reserved.end()) {
            continue;
        }
        const FieldInfo* field = type.FindField(name);
        if (!field) {
            context.Fail("'" + name + "' is not a field of " + type.name);
        }
        ScopedReadPath at(context, name);
        field->read(object, value, context);
    }
}

// A bare string is taken as a GUID, not a key. When an object holds both as strings, "guid" wins;
// a key is stored as its GUID.
void FieldCodec<AssetReference>::Read(const Json& value, AssetReference& out, ReadContext& context) {
    if (value.is_null()) {
        out = AssetReference();
    } else if (value.is_string() || (value.is_object() && value.contains("guid") && value["guid"].is_string())) {
        const std::string guid = value.is_string() ? value.get<std::string>() : value["guid"].get<std::string>();
        if (!context.ListsGuid(guid)) {
            context.Fail("no asset with the GUID '" + guid + "' is listed in the catalogue");
        }
        out = AssetReference(guid);
    } else if (value.is_object() && value.contains("key") && value["key"].is_string()) {
        out = AssetReference(context.GuidOf(value["key"].get<std::string>()));
    } else {
        detail::FailType(context, value, "an asset reference ({\"guid\": ...} or {\"key\": ...})");
    }
}

void FieldCodec<AssetReference>::Write(Json& out, const AssetReference& value, WriteContext&) {
    out = value.RuntimeKeyIsValid() ? Json{{"guid", value.AssetGUID()}} : Json(nullptr);
}

void FieldCodec<Color>::Read(const Json& value, Color& out, ReadContext& context) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        const bool ok = text.size() == 7 || text.size() == 9;
        // The digits are checked up front because strtol stops silently at a bad one: "G0" would
        // read as 0.
        if (!ok || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            detail::FailType(context, value, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        auto channel = [&](std::size_t at) {
            return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        // "#FF8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1 as no fourth pair is
        // present.
        out = Color(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f);
        return;
    }
    // Alpha starts at 1, so [r, g, b] is opaque.
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    detail::ReadFloats(value, context, v, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
    out = Color(v[0], v[1], v[2], v[3]);
}

}  // namespace engine
