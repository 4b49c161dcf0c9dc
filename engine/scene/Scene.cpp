/*
 * Searches the roots in order by exact name, passing over a root already flagged for destruction.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace engine {

// Defined here because deleting the roots needs the complete SceneObject type.
Scene::~Scene() = default;

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->Name() == name && !root->IsDestroyRequested()) {
            return root.get();
        }
    }
    return nullptr;
}

}  // namespace engine
