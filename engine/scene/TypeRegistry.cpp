/*
 * Keeps one TypeInfo per type id and finds it by id, name or kind. Entry creates the record on
 * first request, and IndexName later makes it findable by name and marks it registered. Lookups
 * return pointers to the stored records, and TypeInfo's own methods follow their base links.
 */
#include "engine/scene/TypeRegistry.h"

#include <cassert>

#include "engine/core/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

// An existing entry is returned as it is and the name argument ignored. Records live on the heap,
// so references stay valid when the map rehashes; Get caches such a pointer for good.
TypeInfo& TypeRegistry::Entry(TypeId id, std::string_view name) {
    auto it = byId_.find(id);
    if (it != byId_.end()) {
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->id = id;
    info->name = std::string(name);
    TypeInfo& ref = *info;
    byId_.emplace(id, std::move(info));
    order_.push_back(&ref);
    return ref;
}

void TypeRegistry::IndexName(TypeInfo& info) {
    auto [it, inserted] = byName_.emplace(info.name, &info);
    if (!inserted && it->second != &info) {
        // Two classes with one simple name cannot both be named in files.
        Log::Error("Type name '" + info.name + "' is registered twice; files can name only the first");
        assert(false && "duplicate registered type name");
    }
    info.registered = true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it != byName_.end() ? it->second : nullptr;
}

const TypeInfo* TypeRegistry::FindById(TypeId id) const {
    auto it = byId_.find(id);
    return it != byId_.end() ? it->second.get() : nullptr;
}

// Skips types described only from code. Order follows the first Entry call, even if the name was
// indexed later.
std::vector<const TypeInfo*> TypeRegistry::OfKind(TypeKind kind) const {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo* info : order_) {
        if (info->kind == kind && info->registered) {
            out.push_back(info);
        }
    }
    return out;
}

// Searches the most derived type first, so its field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        for (const auto& field : type->fields) {
            if (field.name == fieldName) {
                return &field;
            }
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const noexcept {
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
