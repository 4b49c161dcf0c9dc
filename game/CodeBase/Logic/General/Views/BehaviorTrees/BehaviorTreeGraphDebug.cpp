/*
 * Defines the debug component's destructor and registers the component with the engine, describing
 * no fields for templates.
 */
#include "CodeBase/Logic/General/Views/BehaviorTrees/BehaviorTreeGraphDebug.h"

#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeGraph.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

BehaviorTreeGraphDebug::~BehaviorTreeGraphDebug() = default;

ENGINE_REGISTER_COMPONENT(BehaviorTreeGraphDebug)

}  // namespace CodeBase
