/*
 * Hands the object's box or triangles to the navigation mesh on enable and takes them back on
 * disable, with source_ as the handle between the two.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void NavMeshSource::Reflect(TypeBuilder<NavMeshSource>& type) {
    type.Field("center", &NavMeshSource::center)
        .Field("size", &NavMeshSource::size)
        .Field("vertices", &NavMeshSource::vertices)
        .Field("indices", &NavMeshSource::indices);
}
ENGINE_REGISTER_COMPONENT(NavMeshSource)

void NavMeshSource::OnEnable() {
    NavMesh& mesh = NavMesh::Instance();
    const Matrix4x4& localToWorld = GetTransform()->LocalToWorldMatrix();
    const std::string& name = GetSceneObject()->Name();
    source_ = vertices.empty() ? mesh.AddBox(localToWorld, center, size, name)
                               : mesh.AddMesh(localToWorld, vertices, indices, name);
}

void NavMeshSource::OnDisable() {
    if (source_ == 0) {
        return;
    }
    // Either lookup can come back null, and then there is no mesh left to take the source from.
    if (Engine* engine = Engine::TryCurrent()) {
        if (NavMesh* mesh = engine->FindFacility<NavMesh>()) {
            mesh->RemoveSource(source_);
        }
    }
    source_ = 0;
}

}  // namespace engine
