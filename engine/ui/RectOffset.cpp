/*
 * Names the four insets for reflection, matching the struct's fields, and registers RectOffset as
 * a record type.
 */
#include "engine/ui/RectOffset.h"

#include "engine/assets/Reflection.h"

namespace engine {

void RectOffset::Reflect(TypeBuilder<RectOffset>& type) {
    type.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

ENGINE_REGISTER_RECORD(RectOffset)

}  // namespace engine
