/*
 * Checks any view without knowing its class: it walks the reflected fields, writes each reference
 * to JSON and reads a null result as unset.
 */
#include "CodeBase/Logic/General/Views/ViewReferences.h"

#include <nlohmann/json.hpp>

#include "engine/assets/SerializationContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace CodeBase {

void ReportUnsetReferences(const engine::Component& view) {
    const engine::TypeInfo* type = view.GetTypeInfo();
    // Without type information there are no fields to walk, so the check ends without a message.
    if (type == nullptr) {
        return;
    }
    const engine::SceneObject* object = view.GetSceneObject();
    const std::string owner = object != nullptr ? object->Name() : "an object";
    engine::WriteContext context;
    type->ForEachField([&](const engine::FieldInfo& field) {
        // Reference fields are the remapped ones; a single reference writes null when unset.
        if (!field.remap) {
            return;
        }
        // A new nlohmann::json value is already null, so a writer that puts nothing in it counts
        // as unset too.
        nlohmann::json value;
        field.write(static_cast<const engine::Component*>(&view), value, context);
        if (value.is_null()) {
            engine::Log::Error(owner + ": " + type->name + "." + field.name +
                               " is not set in the template (missing or null)");
        }
    });
}

}  // namespace CodeBase
