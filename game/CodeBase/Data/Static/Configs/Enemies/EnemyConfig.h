#pragma once
// EnemyConfig: the configuration of one enemy kind, a data asset of the catalogue:
//   {"type": "EnemyConfig", "_health": 3, "_templateReference": {"key": "Skeleton_v1"},
//    "_behaviorTreeReference": {"key": "Skeleton_v1_tree"}}
// Every field is required; a "_health" below 1 fails the load (an enemy without health could never
// die), and so does a reference to a GUID that the catalogue does not list or lists with another
// type than a "Template" (the first) or a "BehaviorTree" (the second).

#include "engine/assets/AssetReference.h"
#include "engine/assets/DataAsset.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace CodeBase {

class EnemyConfig final : public engine::DataAsset {
public:
    EnemyConfig() = default;
    static void Reflect(engine::TypeBuilder<EnemyConfig>& type);

    // Both the maximum and the current health of an enemy of this kind at its spawn.
    int Health() const noexcept { return _health; }
    // The enemy's object template (it carries the enemy's view component).
    const engine::AssetReference& TemplateReference() const noexcept { return _templateReference; }
    // The enemy's behaviour-tree asset.
    const engine::AssetReference& BehaviorTreeReference() const noexcept {
        return _behaviorTreeReference;
    }

private:
    int _health = 0;
    engine::AssetReference _templateReference;
    engine::AssetReference _behaviorTreeReference;
};

}  // namespace CodeBase
