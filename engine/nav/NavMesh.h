#pragma once
// NavMesh: the walkable surface of the level, built with Recast from registered sources and
// queried with Detour. One per engine (a facility); game code reaches it with Instance().
//
// Sources are boxes and triangle meshes with a world matrix (NavMeshSource registers its object's
// box or mesh while it is enabled). The matrix is read when the source is added: a source that
// moves must be removed and added again. A mesh's triangles are walkable on the side from which
// they are wound clockwise, so (b - a) x (c - a) points out of the walkable side (as for the
// engine's front faces); a mirroring matrix (negative determinant) flips the winding back.
//
// Building: adding or removing a source, or changing the settings, puts the mesh out of date.
// The next query rebuilds it, at most once per frame: a query later in the frame of a build sees
// the mesh of that build until the next frame. Build() rebuilds at once. The whole level is one
// Detour tile. A build that fails (a bad setting, geometry too large for the cell size, no
// walkable surface) logs an error saying why and leaves no mesh; it is not tried again until the
// sources or the settings change. With no sources there is no mesh and nothing is logged.
//
// The surface is the walkable tops of the sources (slopes up to maxSlope, steps up to maxClimb,
// at least agentHeight of clearance), shrunk by agentRadius away from every edge and drop. Its
// height follows the geometry to a cell height: tops at a multiple of cellHeight (in world y)
// are exact, other tops lie up to one cell height above the geometry.
//
// Queries take and give world positions and answer "nothing found" when there is no mesh.
// Locations (for agents) are valid for the build that made them: Generation() tells them apart.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavigationAgent;

struct NavMeshSettings {
    float agentRadius = 0.3f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    // Degrees from the horizontal, in [0, 90).
    float maxSlope = 45.0f;
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
};

struct NavMeshHit {
    Vector3 position;
    float distance = 0.0f;
    bool hit = false;
};

class NavMesh final : public Facility {
public:
    using SourceId = std::uint32_t;  // 0 names no source

    // A point on the mesh and the polygon under it, valid while generation == Generation().
    struct Location {
        Vector3 position;
        std::uint64_t polygon = 0;
        int generation = -1;
    };

    // Half extents of the box searched around an agent's position to put it on the mesh.
    static constexpr Vector3 kAttachExtent{1.0f, 2.0f, 1.0f};

    explicit NavMesh(Engine& engine);
    ~NavMesh() override;

    // The current engine's navigation mesh.
    static NavMesh& Instance();

    const NavMeshSettings& Settings() const noexcept { return settings_; }
    // Checked by the next build, which reports a bad value.
    void SetSettings(const NavMeshSettings& settings);

    // A box of `size` around `center`, both in the space of localToWorld.
    SourceId AddBox(const Matrix4x4& localToWorld, Vector3 center, Vector3 size,
                    std::string_view name = {});
    // Triangles as index triples into vertices. A source whose indices are not triples of valid
    // vertex indices, or whose values are not finite, is reported (with its name) and not added:
    // the answer is then 0.
    SourceId AddMesh(const Matrix4x4& localToWorld, std::span<const Vector3> vertices,
                     std::span<const int> indices, std::string_view name = {});
    // Removing 0 or a removed source does nothing.
    void RemoveSource(SourceId id);
    int SourceCount() const noexcept { return static_cast<int>(sources_.size()); }

    // Rebuilds now; true when there is a mesh afterwards.
    bool Build();
    // Brings the mesh up to date (within the once-per-frame rule); true when there is one.
    bool HasMesh();
    // Counts builds, failed ones included; locations of an earlier generation are stale.
    int Generation() const noexcept { return generation_; }

    // The nearest point of the mesh within halfExtents of point.
    bool FindNearestPoint(Vector3 point, Vector3 halfExtents, Vector3& nearest);
    // Moves from the mesh point nearest to `from` (within kAttachExtent) toward `to` along the
    // surface; the result lies on the mesh, at its edge when `to` is beyond it. False (and
    // result = from) when `from` is not near the mesh.
    bool MoveAlongSurface(Vector3 from, Vector3 to, Vector3& result);
    // Traces the straight line from the mesh point nearest to `from` toward `to` on the surface.
    // True when something stops it before `to`: hit is where it stops (an edge of the mesh) and
    // its distance from the start. When `from` is not near the mesh it is stopped at once.
    bool Raycast(Vector3 from, Vector3 to, NavMeshHit& hit);
    // The nearest point of the mesh within maxDistance of point.
    bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit);

    // Agents' queries: Locate puts a point on the mesh; Move goes from a location toward a point
    // along the surface. A stale location is located again first (an empty result when that
    // fails: polygon 0).
    bool Locate(Vector3 point, Vector3 halfExtents, Location& location);
    Location Move(const Location& from, Vector3 to);

    // Agents active and enabled in this engine, in the order they were enabled.
    const std::vector<NavigationAgent*>& Agents() const noexcept { return agents_; }

private:
    friend class NavigationAgent;

    struct Source {
        SourceId id;
        std::string name;
        std::vector<float> vertices;  // world x, y, z
        std::vector<int> triangles;   // walkable side wound as Recast expects
    };
    struct Detour;

    void MarkDirty() noexcept { dirty_ = true; }
    bool Rebuild();
    void AddAgent(NavigationAgent& agent);
    void RemoveAgent(NavigationAgent& agent);
    // Logs, once per engine, that agents move without a mesh.
    void WarnNoMesh();

    Engine& engine_;
    NavMeshSettings settings_;
    std::vector<Source> sources_;
    SourceId nextSourceId_ = 1;
    std::unique_ptr<Detour> detour_;  // null: no mesh
    bool dirty_ = false;
    int lastBuildFrame_ = -1;
    int generation_ = 0;
    bool warnedNoMesh_ = false;
    std::vector<NavigationAgent*> agents_;
};

}  // namespace engine
