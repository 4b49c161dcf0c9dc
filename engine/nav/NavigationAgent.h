#pragma once
// NavigationAgent: keeps an actor on the navigation mesh while game code moves it.
//
// Game code computes where the actor should be this frame and calls SetNextPosition(p). The agent
// moves from the point of the mesh where it stands toward p along the surface (stopping at the
// mesh's edge) and, with updatePosition, puts its transform there: the mesh's height at that
// point plus baseOffset. The agent does no steering or path following of its own: it never turns
// its transform (updateRotation is kept for templates), and speed, radius and height are read by
// game code; the mesh is built for NavMeshSettings' agent size.
//
// Positions at this API are transform positions: the agent's foot point is baseOffset below.
//
// Rules:
// - Switched off (or inactive), the agent leaves its transform alone; SetNextPosition and Warp
//   do nothing and IsOnNavMesh() is false.
// - Taking over: after OnEnable, and whenever its transform is found away from where the agent
//   last put it (someone else moved it), the agent's next move starts from the mesh point nearest
//   to the transform's position within NavMesh::kAttachExtent. When there is none, the agent is
//   off the mesh, with one warning per take-over.
// - Off the mesh, the agent moves its transform straight to each next position, and is back on
//   the mesh as soon as one lies within kAttachExtent of it (it then stands at the nearest point).
// - After a rebuild of the mesh the agent finds its place again from where it stood.
// - With no mesh at all (no sources, or a failed build) the agent moves its transform straight
//   to the point; one warning per engine says so.
// - With updatePosition off, the agent moves as usual but only NextPosition() shows it.
// - A position that is not finite (NaN or infinite) is an ArgumentException in SetNextPosition
//   and Warp; nothing moves.

#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class NavigationAgent final : public Component {
public:
    NavigationAgent() = default;
    static void Reflect(TypeBuilder<NavigationAgent>& type);

    float speed = 3.5f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;
    bool updatePosition = true;
    bool updateRotation = true;

    void SetNextPosition(Vector3 position);
    // Where the agent last placed itself (or its transform's position when it has not moved
    // since it was switched on).
    Vector3 NextPosition() const noexcept { return nextPosition_; }
    // Puts the agent at the mesh point nearest to position (within kAttachExtent), or, when there
    // is none, at position itself off the mesh. True when it stands on the mesh.
    bool Warp(Vector3 position);
    bool IsOnNavMesh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 FootOffset() const noexcept { return {0.0f, baseOffset, 0.0f}; }
    // Brings the agent's place up to date with its transform and the current mesh.
    void Sync(NavMesh& mesh);
    // Puts the agent on the mesh near a transform position; false when there is no mesh point.
    bool Attach(NavMesh& mesh, Vector3 transformPosition);
    void WarnOffMesh(Vector3 transformPosition);
    void Place(Vector3 transformPosition);

    NavMesh::Location location_;
    Vector3 nextPosition_;
    Vector3 placed_;  // the world position last given to the transform
    bool onMesh_ = false;
    bool takeOver_ = false;
    bool warnedOffMesh_ = false;
};

}  // namespace engine
