/*
 * Moves an agent over the navigation mesh while keeping its mesh location, its last reported
 * position and its transform in step. A move first asks for a mesh, which may rebuild it, then
 * lets Sync settle where the agent stands, and only after that walks from location_ and ends in
 * Place. takeOver_ marks that location_ cannot serve as the start and has to be found afresh.
 */
#include "engine/nav/NavigationAgent.h"

#include <cmath>
#include <sstream>

#include "engine/assets/Reflection.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void NavigationAgent::Reflect(TypeBuilder<NavigationAgent>& type) {
    // A negative speed or radius has no meaning on the mesh.
    type.Field("speed", &NavigationAgent::speed, {.minimum = 0.0})
        .Field("radius", &NavigationAgent::radius, {.minimum = 0.0})
        .Field("height", &NavigationAgent::height)
        .Field("baseOffset", &NavigationAgent::baseOffset)
        .Field("updatePosition", &NavigationAgent::updatePosition)
        .Field("updateRotation", &NavigationAgent::updateRotation);
}
ENGINE_REGISTER_COMPONENT(NavigationAgent)

void NavigationAgent::OnEnable() {
    nextPosition_ = GetTransform()->Position();
    placed_ = nextPosition_;
    onMesh_ = false;
    // The search for a mesh point is left to the first Sync.
    takeOver_ = true;
    warnedOffMesh_ = false;
    NavMesh::Instance().AddAgent(*this);
}

void NavigationAgent::OnDisable() {
    if (Engine* engine = Engine::TryCurrent()) {
        if (NavMesh* mesh = engine->FindFacility<NavMesh>()) {
            mesh->RemoveAgent(*this);
        }
    }
    onMesh_ = false;
}

void NavigationAgent::SetNextPosition(Vector3 position) {
    if (!IsFinite(position)) {
        throw ArgumentException("NavigationAgent::SetNextPosition: the position is not finite");
    }
    if (!IsActiveAndEnabled()) {
        return;
    }
    NavMesh& mesh = NavMesh::Instance();
    // This has to come before Sync: it may rebuild the mesh, and Sync compares the resulting
    // generation with the one in location_.
    if (!mesh.HasMesh()) {
        mesh.WarnNoMesh();
        onMesh_ = false;
        takeOver_ = true;
        Place(position);
        return;
    }
    Sync(mesh);
    if (!onMesh_) {
        if (Attach(mesh, position)) {
            Place(location_.position + FootOffset());
        } else {
            Place(position);
        }
        return;
    }
    // The mesh works with foot points, so the offset comes off here and goes back on below. With
    // baseOffset 1, a target at y 5 is asked for at y 4, and a surface at 4.2 puts the transform
    // at 5.2.
    const NavMesh::Location moved = mesh.Move(location_, position - FootOffset());
    if (moved.polygon == 0) {
        onMesh_ = false;
        WarnOffMesh(nextPosition_);
        Place(position);
        return;
    }
    location_ = moved;
    Place(location_.position + FootOffset());
}

bool NavigationAgent::Warp(Vector3 position) {
    if (!IsFinite(position)) {
        throw ArgumentException("NavigationAgent::Warp: the position is not finite");
    }
    if (!IsActiveAndEnabled()) {
        return false;
    }
    NavMesh& mesh = NavMesh::Instance();
    // An explicit placement replaces a pending take-over; left set, the flag would make the next
    // Sync search again.
    takeOver_ = false;
    if (!mesh.HasMesh()) {
        mesh.WarnNoMesh();
        onMesh_ = false;
        takeOver_ = true;
        Place(position);
        return false;
    }
    if (Attach(mesh, position)) {
        Place(location_.position + FootOffset());
        return true;
    }
    Place(position);
    return false;
}

bool NavigationAgent::IsOnNavMesh() {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    NavMesh& mesh = NavMesh::Instance();
    if (!mesh.HasMesh()) {
        return false;
    }
    Sync(mesh);
    return onMesh_;
}

void NavigationAgent::Sync(NavMesh& mesh) {
    if (updatePosition && !takeOver_ && GetTransform()->Position() != placed_) {
        takeOver_ = true;
        warnedOffMesh_ = false;
    }
    if (takeOver_) {
        takeOver_ = false;
        // With updatePosition off the transform does not follow the agent, so its own last
        // position is the start.
        const Vector3 from = updatePosition ? GetTransform()->Position() : nextPosition_;
        nextPosition_ = from;
        if (!Attach(mesh, from)) {
            WarnOffMesh(from);
        }
        return;
    }
    if (onMesh_ && location_.generation != mesh.Generation()) {
        if (!Attach(mesh, location_.position + FootOffset())) {
            WarnOffMesh(location_.position + FootOffset());
        }
    }
}

bool NavigationAgent::Attach(NavMesh& mesh, Vector3 transformPosition) {
    onMesh_ = mesh.Locate(transformPosition - FootOffset(), NavMesh::kAttachExtent, location_);
    return onMesh_;
}

// The flag stays set when the agent regains the mesh; only OnEnable, or Sync finding the transform
// moved by someone else, clears it.
void NavigationAgent::WarnOffMesh(Vector3 transformPosition) {
    if (warnedOffMesh_) {
        return;
    }
    warnedOffMesh_ = true;
    std::ostringstream message;
    message << "NavigationAgent on '" << GetSceneObject()->Name() << "': no navigation mesh within "
            << NavMesh::kAttachExtent << " of " << transformPosition
            << "; the agent is off the mesh";
    Log::Warning(message.str());
}

void NavigationAgent::Place(Vector3 transformPosition) {
    nextPosition_ = transformPosition;
    if (updatePosition) {
        Transform* transform = GetTransform();
        transform->SetPosition(transformPosition);
        // Read back rather than copied from the argument: under a parent the two can differ by
        // rounding, which Sync could take for an outside move.
        placed_ = transform->Position();
    }
}

}  // namespace engine
