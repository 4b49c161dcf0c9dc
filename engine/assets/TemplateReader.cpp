/*
 * Turns parsed JSON into a detached object tree or a single data asset, resolving asset references
 * through an optional catalogue. Both entry points build a context, create the root or asset, fill
 * it in, and run the deferred fix-ups only then, because a reference may point at an object that
 * is read later. The context collects the assets it loads, and they are handed back with the
 * result. Errors are thrown as AssetError, prefixed with the file and the path being read.
 */
#include "engine/assets/TemplateReader.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Without a catalogue the base version throws. A load failure is caught and thrown again through
// Fail, so the message gives the place of the reference first and the cause after it. Each
// successful call appends to the dependencies, so an asset referenced twice is listed twice.
std::shared_ptr<Object> CatalogueReadContext::ResolveAsset(std::string_view key, TypeId) {
    if (!catalogue_) {
        return ReadContext::ResolveAsset(key, nullptr);
    }
    try {
        std::shared_ptr<Object> asset = catalogue_->LoadNow(key);
        dependencies_.push_back(asset);
        return asset;
    } catch (const AssetError& error) {
        Fail(std::string("the asset '") + std::string(key) + "' cannot be loaded: " + error.what());
    }
}

std::string CatalogueReadContext::GuidOf(std::string_view key) {
    const CatalogueEntry* entry = catalogue_ ? catalogue_->Find(key) : nullptr;
    if (!entry) {
        Fail("no asset with the key '" + std::string(key) + "' is listed in the catalogue");
    }
    return entry->guid;
}

bool CatalogueReadContext::ListsGuid(std::string_view guid) {
    if (!catalogue_) {
        return true;
    }
    const CatalogueEntry* entry = catalogue_->Find(guid);
    // Find is also given keys, in GuidOf, so the GUID is compared again to turn down an entry that
    // was matched by its key.
    return entry && entry->guid == guid;
}

std::optional<ListedAsset> CatalogueReadContext::FindListed(std::string_view guid) {
    const CatalogueEntry* entry = catalogue_ ? catalogue_->Find(guid) : nullptr;
    if (!entry || entry->guid != guid) {
        return std::nullopt;
    }
    // For an asset made in code the entry's type is only a marker, so the real type has to come
    // from the live object; once that is gone there is nothing to report.
    if (entry->type != AssetCatalogue::kCodeType) {
        return ListedAsset{entry->key, entry->type};
    }
    const Object* asset = catalogue_->CodeAsset(*entry);
    if (!asset) {
        return std::nullopt;
    }
    return ListedAsset{entry->key, AssetCatalogue::TypeOf(*asset), true};
}

namespace {

class TemplateReadContext final : public CatalogueReadContext {
public:
    using CatalogueReadContext::CatalogueReadContext;
    SceneObject* root = nullptr;

    Object* ResolveObject(const nlohmann::json& reference, const TypeInfo& wanted) override {
        const auto& path = reference["object"];
        if (!path.is_string()) {
            Fail("an object reference needs a path string, found " + reference.dump());
        }
        // Paths start at the template's root, not at the object that holds the reference, so root
        // must be set before any fix-up runs.
        SceneObject* object = root->FindChild(path.get<std::string>());
        if (!object) {
            Fail("no object at the path '" + path.get<std::string>() + "'");
        }
        // A "component" name replaces the field's own type for the search: {"object": "Model",
        // "component": "Animator"} finds the object at "Model" and then looks for an Animator on
        // it.
        const TypeInfo* componentType = &wanted;
        if (reference.contains("component")) {
            const auto& name = reference["component"];
            componentType = name.is_string() ? TypeRegistry::Instance().Find(name.get<std::string>()) : nullptr;
            if (!componentType) {
                Fail("unknown component type in " + reference.dump());
            }
        }
        // A field that wants a SceneObject or a plain Object gets the object itself, and its
        // components are not searched.
        if (componentType->id == TypeIdOf<SceneObject>() || componentType->id == TypeIdOf<Object>()) {
            return object;
        }
        if (componentType->kind != TypeKind::Component) {
            Fail("the reference " + reference.dump() + " cannot name a " + componentType->name);
        }
        // The first match in component order wins, so when two components fit, the later one
        // cannot be reached this way. A derived type satisfies its base, and Component itself
        // accepts whatever comes first.
        for (const auto& component : object->Components()) {
            if (component->GetTypeInfo()->IsA(*componentType) || componentType->id == TypeIdOf<Component>()) {
                return component.get();
            }
        }
        // Base types without their own registration (interfaces of the game) are matched by the
        // field's own dynamic cast in the codec: hand back the first component when asked for a
        // component type that no component's registered chain names.
        Fail("the object '" + path.get<std::string>() + "' has no " + componentType->name);
    }
};

// Rejects misspelt keys, which would otherwise be skipped silently because every section of an
// object is optional: "childs" fails here instead of producing an object without children.
void CheckKeys(const nlohmann::json& json, std::initializer_list<const char*> allowed, ReadContext& context) {
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const char* name : allowed) {
            known = known || key == name;
        }
        if (!known) {
            context.Fail("unknown key '" + key + "'");
        }
    }
}

const TypeInfo& ComponentType(const nlohmann::json& json, ReadContext& context) {
    if (!json.contains("type") || !json["type"].is_string()) {
        context.Fail("a component needs a \"type\" name");
    }
    const std::string name = json["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    if (!type || type->kind != TypeKind::Component) {
        context.Fail("unknown component type '" + name + "'");
    }
    // A type can be registered without a create function; such a type can still be named in an
    // object reference, but not built from a file.
    if (!type->create) {
        context.Fail("the component type '" + name + "' cannot be made from a file");
    }
    return *type;
}

// Fills an object that already exists and calls itself for each child. Sections are read in the
// fixed order below, whatever their order in the JSON, and an absent one leaves the object as it
// was created. The scoped path entries nest with the recursion, so an error can read
// "/children/1/components/0".
void ReadObject(SceneObject& object, const nlohmann::json& json, ReadContext& context) {
    if (!json.is_object()) {
        // The dump is cut to 40 characters so that a large misplaced value does not flood the
        // message.
        context.Fail("expected an object, found " + json.dump().substr(0, 40));
    }
    CheckKeys(json, {"name", "active", "transform", "components", "children"}, context);
    if (json.contains("name")) {
        ScopedReadPath at(context, "name");
        std::string name;
        FieldCodec<std::string>::Read(json["name"], name, context);
        object.SetName(std::move(name));
    }
    if (json.contains("active")) {
        ScopedReadPath at(context, "active");
        bool active = true;
        FieldCodec<bool>::Read(json["active"], active, context);
        object.SetActive(active);
    }
    if (json.contains("transform")) {
        ScopedReadPath at(context, "transform");
        const auto& transform = json["transform"];
        if (!transform.is_object()) {
            context.Fail("expected an object of transform fields");
        }
        const TypeInfo* type = &TypeRegistry::Get<Transform>();
        if (transform.contains("type")) {
            type = &ComponentType(transform, context);
            if (!type->IsA(TypeRegistry::Get<Transform>())) {
                context.Fail("'" + type->name + "' is not a transform");
            }
            // A plain Transform is not added, as the object already has one. A specialised type is
            // added first, and its fields are then read into whatever GetTransform returns, so
            // this relies on the new component having become the object's transform.
            if (type->id != TypeIdOf<Transform>()) {
                object.AddComponent(*type);
            }
        }
        ReadFields(static_cast<Component*>(object.GetTransform()), *type, transform, context, {"type"});
    }
    if (json.contains("components")) {
        ScopedReadPath at(context, "components");
        const auto& components = json["components"];
        if (!components.is_array()) {
            context.Fail("expected an array of components");
        }
        for (std::size_t i = 0; i < components.size(); ++i) {
            ScopedReadPath item(context, std::to_string(i));
            const auto& entry = components[i];
            if (!entry.is_object()) {
                context.Fail("expected a component object");
            }
            const TypeInfo& type = ComponentType(entry, context);
            // Covers derived transforms too, so the "transform" section stays the only way to
            // choose an object's transform.
            if (type.IsA(TypeRegistry::Get<Transform>())) {
                context.Fail("a transform goes under \"transform\", not among the components");
            }
            Component* component = object.AddComponent(type);
            if (entry.contains("enabled")) {
                ScopedReadPath enabledAt(context, "enabled");
                bool enabled = true;
                FieldCodec<bool>::Read(entry["enabled"], enabled, context);
                component->SetEnabled(enabled);
            }
            // "type" and "enabled" are handled above and are not fields of the component, so they
            // are passed as names apart from the reflected fields.
            ReadFields(component, type, entry, context, {"type", "enabled"});
        }
    }
    if (json.contains("children")) {
        ScopedReadPath at(context, "children");
        const auto& children = json["children"];
        if (!children.is_array()) {
            context.Fail("expected an array of child objects");
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            ScopedReadPath item(context, std::to_string(i));
            // The child joins its parent before it is read, so the tree owns it if reading throws.
            // It keeps the name "GameObject" unless its JSON gives another.
            SceneObject* child = object.AddChild(SceneObject::CreateDetached("GameObject"));
            ReadObject(*child, children[i], context);
        }
    }
}

}  // namespace

ReadTemplateResult ReadTemplate(const nlohmann::json& json, const std::string& displayName, AssetCatalogue* catalogue) {
    TemplateReadContext context(displayName, catalogue);
    std::shared_ptr<SceneObject> root(SceneObject::CreateDetached("GameObject"));
    // The fix-ups look paths up from this pointer, and the shared pointer above keeps the tree
    // alive while they run.
    context.root = root.get();
    ReadObject(*root, json, context);
    context.RunDeferred();
    // Dependencies are taken after the fix-ups, so assets resolved by one are included.
    return ReadTemplateResult{std::move(root), std::move(context.Dependencies())};
}

LoadedAsset ReadDataAsset(const nlohmann::json& json, const std::string& displayName, AssetCatalogue* catalogue) {
    // This context does not override ResolveObject, so an object reference inside a data asset
    // ends in the base version's error: there is no tree to search.
    CatalogueReadContext context(displayName, catalogue);
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        context.Fail("a data asset is an object with a \"type\" name");
    }
    const std::string name = json["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    if (!type || type->kind != TypeKind::DataAsset || !type->create) {
        context.Fail("unknown data asset type '" + name + "'");
    }
    // Owned from the start, so a field that fails to read does not leak the asset.
    std::shared_ptr<Object> asset(static_cast<Object*>(type->create()));
    ReadFields(asset.get(), *type, json, context, {"type", "name"});
    if (json.contains("name") && json["name"].is_string()) {
        asset->SetName(json["name"].get<std::string>());
    }
    context.RunDeferred();
    return LoadedAsset{std::move(asset), std::move(context.Dependencies())};
}

}  // namespace engine
