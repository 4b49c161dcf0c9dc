#pragma once

#include "engine/assets/Reflection.h"

namespace CodeBase {

// Marks a persisted node field that the tree editor window does not offer as an editable
// parameter (node references and graph positions). Pass it to TypeBuilder::Field; the registry
// records it as FieldInfo::hiddenInEditor.
inline constexpr engine::FieldOptions HideInEditorWindow{.hiddenInEditor = true};

}  // namespace CodeBase
