#pragma once
// NavMeshSource: registers its object's walkable geometry with the engine's NavMesh while it is
// enabled and active, in the object's world placement when it was enabled.
//
// The geometry is a triangle mesh when `vertices` is not empty (`indices` in triples, wound as
// NavMesh expects), otherwise the box of `size` around `center`; both are in the object's local
// space, so a unit box on a scaled floor block covers the block. A source that moves is not
// followed: switch it off and on again to register its new placement.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class NavMeshSource final : public Component {
public:
    NavMeshSource() = default;
    static void Reflect(TypeBuilder<NavMeshSource>& type);

    Vector3 center = Vector3::Zero();
    Vector3 size = Vector3::One();
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    // The registered source, 0 while none is (switched off, or its mesh was rejected).
    NavMesh::SourceId SourceId() const noexcept { return source_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    NavMesh::SourceId source_ = 0;
};

}  // namespace engine
