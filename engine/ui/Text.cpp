/*
 * Describes the label's string, font size and alignment to reflection, along with its Graphic
 * base, and registers the component.
 */
#include "engine/ui/Text.h"

#include "engine/assets/Reflection.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& type) {
    type.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_)
        .Field("alignment", &Text::alignment_)
        .Base<Graphic>();
}

ENGINE_REGISTER_COMPONENT(Text)

}  // namespace engine
