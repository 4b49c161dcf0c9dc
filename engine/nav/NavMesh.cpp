/*
 * Keeps a list of triangle sources, turns them with Recast into a single-tile Detour mesh, and
 * answers nearest-point, movement, raycast and sampling queries on it. AddMesh stores each source
 * in world space, and changes to sources or settings call MarkDirty rather than building. Queries
 * reach the mesh through HasMesh, which runs Build when dirty_ is set and no build has run this
 * frame. Build drops the old mesh first, so a failed build leaves none. It also raises
 * generation_, by which Move knows that a Location comes from an earlier mesh and must be looked
 * up again.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Polygons that agents may walk on; Detour's default filter needs a non-zero flag.
constexpr unsigned short kWalkableFlag = 1;
// Detour's own limit, DT_VERTS_PER_POLYGON, is 6, and dtCreateNavMeshData refuses a larger value.
constexpr int kMaxVertsPerPoly = 6;
constexpr int kQueryNodes = 2048;
constexpr int kMaxVisited = 16;
constexpr int kMaxRaycastPath = 64;
// Longest side of the single tile, in cells: poly mesh coordinates are 16-bit and the build's
// memory grows with the square of it.
constexpr int kMaxGridSide = 4096;

// The free function is a template argument, so the deleter holds no state. The Recast objects in
// Rebuild are then released on whichever early return it takes.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* object) const noexcept { Free(object); }
};
using HeightfieldPtr =
    std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield,
                                   RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr =
    std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Gathers Recast's error messages so that a failed step can say why.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) {}
    const std::string& Errors() const noexcept { return errors_; }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) {
            if (!errors_.empty()) {
                errors_ += "; ";
            }
            errors_.append(message, static_cast<std::size_t>(length));
        }
    }

private:
    std::string errors_;
};

std::string Format(Vector3 v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string FormatFloat(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

bool Finite(const Matrix4x4& m) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (!std::isfinite(m(row, col))) {
                return false;
            }
        }
    }
    return true;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Determinant of the upper left 3x3 part, leaving out translation. A negative value means that the
// matrix mirrors: scale (-1, 1, 1) gives -1, while (-1, -1, 1) gives 1 and is just a half turn.
float Determinant3x3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// Empty when the settings are usable, otherwise what is wrong with them.
std::string CheckSettings(const NavMeshSettings& s) {
    auto bad = [](const char* name, float value, const std::string& rule) {
        return std::string(name) + " is " + FormatFloat(value) + "; it must be " + rule;
    };
    // Written as a negated comparison so that NaN, which fails every ordered comparison, is
    // rejected too. The cell sizes come first because later checks multiply or divide by them.
    if (!(s.cellSize > 0.0f) || !std::isfinite(s.cellSize)) {
        return bad("cellSize", s.cellSize, "greater than 0");
    }
    if (!(s.cellHeight > 0.0f) || !std::isfinite(s.cellHeight)) {
        return bad("cellHeight", s.cellHeight, "greater than 0");
    }
    if (!(s.agentRadius >= 0.0f) || !std::isfinite(s.agentRadius)) {
        return bad("agentRadius", s.agentRadius, "0 or more");
    }
    if (!(s.agentHeight >= 3.0f * s.cellHeight) || !std::isfinite(s.agentHeight)) {
        return bad("agentHeight", s.agentHeight, "at least three cell heights");
    }
    if (!(s.maxClimb >= 0.0f) || !std::isfinite(s.maxClimb)) {
        return bad("maxClimb", s.maxClimb, "0 or more");
    }
    if (!(s.maxSlope >= 0.0f && s.maxSlope < 90.0f)) {
        return bad("maxSlope", s.maxSlope, "in [0, 90) degrees");
    }
    // Recast counts these in cells; beyond the level's own limits they would not fit.
    if (s.agentHeight / s.cellHeight > static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
        return bad("agentHeight", s.agentHeight,
                   "at most " + std::to_string(RC_SPAN_MAX_HEIGHT) + " cell heights");
    }
    if (s.maxClimb / s.cellHeight > static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
        return bad("maxClimb", s.maxClimb,
                   "at most " + std::to_string(RC_SPAN_MAX_HEIGHT) + " cell heights");
    }
    if (s.agentRadius / s.cellSize > static_cast<float>(kMaxGridSide)) {
        return bad("agentRadius", s.agentRadius,
                   "at most " + std::to_string(kMaxGridSide) + " cell sizes");
    }
    return {};
}

void ToFloats(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vector3 FromFloats(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

// One built mesh with its query and filter. The order of the members matters: they are destroyed
// in reverse, so the query goes before the mesh it points to.
struct NavMesh::Detour {
    std::unique_ptr<dtNavMesh, decltype(&dtFreeNavMesh)> mesh{nullptr, dtFreeNavMesh};
    std::unique_ptr<dtNavMeshQuery, decltype(&dtFreeNavMeshQuery)> query{nullptr,
                                                                         dtFreeNavMeshQuery};
    dtQueryFilter filter;

    // Detour's height of the surface at a point of a polygon; on the polygon's border, where
    // Detour may not answer, the height of the polygon's nearest point.
    float HeightAt(dtPolyRef polygon, const float* point) const {
        float height = point[1];
        if (dtStatusFailed(query->getPolyHeight(polygon, point, &height))) {
            float closest[3];
            if (dtStatusSucceed(query->closestPointOnPoly(polygon, point, closest, nullptr))) {
                height = closest[1];
            }
        }
        return height;
    }
};

NavMesh::NavMesh(Engine& engine) : engine_(engine) {}

// Defined here, where Detour is complete, because destroying detour_ needs its full type.
NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Instance() {
    return Engine::Current().GetFacility<NavMesh>();
}

void NavMesh::SetSettings(const NavMeshSettings& settings) {
    settings_ = settings;
    MarkDirty();
}

NavMesh::SourceId NavMesh::AddBox(const Matrix4x4& localToWorld, Vector3 center, Vector3 size,
                                  std::string_view name) {
    const Vector3 h = size * 0.5f;
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        corners[static_cast<std::size_t>(i)] =
            center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    }
    // Corner bits: 1 is +x, 2 is +y, 4 is +z. Each face is wound clockwise seen from outside.
    static constexpr int kFaces[6][4] = {
        {2, 6, 7, 3},  // top (+y)
        {0, 1, 5, 4},  // bottom (-y)
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    std::vector<int> indices;
    indices.reserve(36);
    for (const auto& face : kFaces) {
        // Two triangles per face, 36 indices in all. For the top, corners 2, 6 and 7 give edges
        // along +z and along +x+z, whose cross product points to +y. Recast takes that as an
        // upward face, so the winding decides what is walkable.
        indices.insert(indices.end(), {face[0], face[1], face[2], face[0], face[2], face[3]});
    }
    // Negative sizes turn the box inside out; the winding is put right again as for a mirror.
    const int negativeAxes =
        (size.x < 0.0f ? 1 : 0) + (size.y < 0.0f ? 1 : 0) + (size.z < 0.0f ? 1 : 0);
    // Each negative axis mirrors once and two mirrors cancel: size (-2, 1, 1) needs the swap, (-2,
    // -1, 1) does not.
    if (negativeAxes % 2 == 1) {
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            std::swap(indices[i + 1], indices[i + 2]);
        }
    }
    return AddMesh(localToWorld, corners, indices, name);
}

// Checks the whole source before adding it, so a rejected one leaves sources_ as it was and
// returns 0. Vertices and indices are copied, and the caller's spans need to last only for the
// call.
NavMesh::SourceId NavMesh::AddMesh(const Matrix4x4& localToWorld, std::span<const Vector3> vertices,
                                   std::span<const int> indices, std::string_view name) {
    const std::string label = name.empty() ? std::string("(unnamed)") : std::string(name);
    if (indices.size() % 3 != 0) {
        Log::Error("NavMesh: source '" + label + "' has " + std::to_string(indices.size()) +
                   " triangle indices, not a multiple of 3; the source is ignored");
        return 0;
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) {
            Log::Error("NavMesh: source '" + label + "' has triangle index " +
                       std::to_string(indices[i]) + " at " + std::to_string(i) + ", outside its " +
                       std::to_string(vertices.size()) + " vertices; the source is ignored");
            return 0;
        }
    }
    if (!Finite(localToWorld)) {
        Log::Error("NavMesh: source '" + label +
                   "' has a world matrix that is not finite; the source is ignored");
        return 0;
    }
    Source source;
    source.id = nextSourceId_++;
    source.name = label;
    source.vertices.reserve(vertices.size() * 3);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 world = localToWorld.MultiplyPoint3x4(vertices[i]);
        // Finite input can still overflow in the transform, so the transformed point is what gets
        // checked.
        if (!Finite(world)) {
            Log::Error("NavMesh: source '" + label + "' has vertex " + std::to_string(i) + " at " +
                       Format(vertices[i]) + ", not finite; the source is ignored");
            return 0;
        }
        source.vertices.insert(source.vertices.end(), {world.x, world.y, world.z});
    }
    source.triangles.assign(indices.begin(), indices.end());
    // A mirroring matrix reverses the winding; without the swap, floors would face down and not be
    // marked walkable.
    if (Determinant3x3(localToWorld) < 0.0f) {
        for (std::size_t i = 0; i < source.triangles.size(); i += 3) {
            std::swap(source.triangles[i + 1], source.triangles[i + 2]);
        }
    }
    sources_.push_back(std::move(source));
    MarkDirty();
    return sources_.back().id;
}

// An id that is not in the list changes nothing and does not call MarkDirty.
void NavMesh::RemoveSource(SourceId id) {
    auto it = std::find_if(sources_.begin(), sources_.end(),
                           [id](const Source& s) { return s.id == id; });
    if (it != sources_.end()) {
        sources_.erase(it);
        MarkDirty();
    }
}

// Builds at once, whatever dirty_ says. The frame and the flag are recorded before the attempt, so
// a failure is not retried by each later query. generation_ rises even when no mesh results, which
// makes old polygon references stale.
bool NavMesh::Build() {
    lastBuildFrame_ = engine_.FrameCount();
    dirty_ = false;
    ++generation_;
    detour_.reset();
    if (sources_.empty()) {
        return false;
    }
    return Rebuild();
}

bool NavMesh::HasMesh() {
    // Limits automatic builds to one per frame: when a source changes after this frame's build,
    // queries go on with the result of that build until a later frame.
    if (dirty_ && lastBuildFrame_ != engine_.FrameCount()) {
        Build();
    }
    return detour_ != nullptr;
}

bool NavMesh::Rebuild() {
    auto fail = [this](const std::string& why) {
        Log::Error("NavMesh: build failed (" + std::to_string(sources_.size()) + " sources): " +
                   why + "; there is no navigation mesh until the sources or settings change");
        return false;
    };
    const NavMeshSettings& s = settings_;
    if (std::string problem = CheckSettings(s); !problem.empty()) {
        return fail("bad settings: " + problem);
    }

    // Everything into one triangle soup.
    std::vector<float> vertices;
    std::vector<int> triangles;
    for (const Source& source : sources_) {
        // Indices are relative to their own source: after a first source with 8 vertices, index 3
        // of the next one becomes 11.
        const int base = static_cast<int>(vertices.size() / 3);
        vertices.insert(vertices.end(), source.vertices.begin(), source.vertices.end());
        for (int index : source.triangles) {
            triangles.push_back(base + index);
        }
    }
    const int vertexCount = static_cast<int>(vertices.size() / 3);
    const int triangleCount = static_cast<int>(triangles.size() / 3);
    if (triangleCount == 0) {
        return fail("the sources have no triangles");
    }

    rcConfig cfg{};
    rcCalcBounds(vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
    // Recast puts a floor at the top of the cell its top falls into. With the cell grid at world
    // multiples of the cell height raised by a hundredth of a cell, tops at such multiples fall
    // just below a cell boundary; the mesh's heights are lowered by that hundredth again below.
    const float gridLift = 0.01f * s.cellHeight;
    // One spare cell lies below the lowest point. With cellHeight 0.2 and a lowest y of 0.5, the
    // grid starts at 0.4 - 0.2 + 0.002 = 0.202. A floor at 1.0 is then 3.99 cells up, rounds up to
    // 4 and becomes 1.002, which lowering by 0.002 returns to 1.0.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / s.cellHeight) * s.cellHeight - s.cellHeight + gridLift;
    cfg.bmax[1] += s.cellHeight;
    const float width = cfg.bmax[0] - cfg.bmin[0];
    const float depth = cfg.bmax[2] - cfg.bmin[2];
    const float tall = cfg.bmax[1] - cfg.bmin[1];
    // Tested before rcCalcGridSize turns the extents into integer cell counts and before the
    // grid's memory is sized from them.
    if (width / s.cellSize > static_cast<float>(kMaxGridSide) ||
        depth / s.cellSize > static_cast<float>(kMaxGridSide)) {
        return fail("the walkable geometry spans " + FormatFloat(width) + " x " +
                    FormatFloat(depth) + " units, more than " + std::to_string(kMaxGridSide) +
                    " cells of cellSize " + FormatFloat(s.cellSize) + " a side");
    }
    // Recast packs span heights into a fixed number of bits, whose largest value is
    // RC_SPAN_MAX_HEIGHT.
    if (tall / s.cellHeight >= static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
        return fail("the walkable geometry is " + FormatFloat(tall) + " units tall, more than " +
                    std::to_string(RC_SPAN_MAX_HEIGHT) + " cells of cellHeight " +
                    FormatFloat(s.cellHeight));
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, s.cellSize, &cfg.width, &cfg.height);
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Rounding goes against the agent, so the cells do not promise more room than the settings.
    // With cellHeight 0.3 and cellSize 0.2, height 2 becomes 7 cells, climb 0.4 becomes 1 and
    // radius 0.5 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Recast wants the edge limit in cells: 12 units at cellSize 0.5 are 24. The region areas
    // below count cells too, while the two detail sampling values are in world units.
    cfg.maxEdgeLen = static_cast<int>(std::ceil(12.0f / s.cellSize));
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = 6.0f * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;

    BuildContext ctx;
    // Logs a failed step with Recast's own errors, if there are any, and passes the result on.
    // Conditions that use a new object test its allocation first, so a null one is not
    // dereferenced.
    auto step = [&](bool ok, const char* what) {
        if (!ok) {
            fail(std::string(what) + (ctx.Errors().empty() ? "" : ": " + ctx.Errors()));
        }
        return ok;
    };

    HeightfieldPtr solid(rcAllocHeightfield());
    if (!step(solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                           cfg.cs, cfg.ch),
              "could not make the heightfield")) {
        return false;
    }
    // Triangles start as unwalkable, and rcMarkWalkableTriangles changes only those within the
    // slope limit. Steep ones are still rasterised, so they stand as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vertices.data(), vertexCount,
                            triangles.data(), triangleCount, areas.data());
    if (!step(rcRasterizeTriangles(&ctx, vertices.data(), vertexCount, triangles.data(),
                                   areas.data(), triangleCount, *solid, cfg.walkableClimb),
              "could not rasterise the sources")) {
        return false;
    }
    // The order matters: this filter makes low steps walkable again and would undo the ledge
    // filter's work if it ran after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr compact(rcAllocCompactHeightfield());
    if (!step(compact && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb,
                                                   *solid, *compact),
              "could not make the compact heightfield")) {
        return false;
    }
    solid.reset();
    if (cfg.walkableRadius > 0 && !step(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact),
                                        "could not shrink by the agent radius")) {
        return false;
    }
    // rcBuildRegions grows its regions from the distance field, so that must exist first. The 0 is
    // the border size: a single tile has no neighbours to line up with.
    if (!step(rcBuildDistanceField(&ctx, *compact) &&
                  rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea),
              "could not build regions")) {
        return false;
    }
    ContoursPtr contours(rcAllocContourSet());
    if (!step(contours && rcBuildContours(&ctx, *compact, cfg.maxSimplificationError,
                                          cfg.maxEdgeLen, *contours),
              "could not trace contours")) {
        return false;
    }
    PolyMeshPtr polys(rcAllocPolyMesh());
    if (!step(polys && rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys),
              "could not build polygons")) {
        return false;
    }
    // Recast can succeed with no polygons at all, so that case gets its own message, naming the
    // agent size that may be the cause.
    if (polys->npolys == 0) {
        return fail("the sources have no walkable surface for an agent of radius " +
                    FormatFloat(s.agentRadius) + " and height " + FormatFloat(s.agentHeight));
    }
    DetailPtr detail(rcAllocPolyMeshDetail());
    if (!step(detail && rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *detail),
              "could not build the height detail")) {
        return false;
    }
    // The detail builder lifts its vertices one cell above the polygons' own heights; put them
    // back so that heights inside a polygon agree with its corners.
    for (int i = 0; i < detail->nverts; ++i) {
        detail->verts[i * 3 + 1] -= cfg.ch + gridLift;
    }
    // Recast leaves the flags at 0 for its caller to fill in.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    // params only borrows the arrays of polys and detail, which must live until
    // dtCreateNavMeshData has copied them.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    // Polygon vertices are stored as cell offsets from bmin, so lowering bmin lowers them all. The
    // detail vertices are in world units and were lowered one by one above.
    params.bmin[1] -= gridLift;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return fail("Detour could not make the mesh data (" + std::to_string(polys->npolys) +
                    " polygons)");
    }
    auto detour = std::make_unique<Detour>();
    detour->mesh.reset(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh frees data when it is destroyed.
    if (!detour->mesh || dtStatusFailed(detour->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // the mesh owns the data only once init succeeds
        return fail("Detour could not load the mesh data");
    }
    detour->query.reset(dtAllocNavMeshQuery());
    if (!detour->query || dtStatusFailed(detour->query->init(detour->mesh.get(), kQueryNodes))) {
        return fail("Detour could not make a query");
    }
    // Stored only once mesh and query are both ready, so detour_ is either null or complete.
    detour_ = std::move(detour);
    return true;
}

bool NavMesh::Locate(Vector3 point, Vector3 halfExtents, Location& location) {
    if (!HasMesh()) {
        return false;
    }
    float center[3];
    float extents[3];
    float nearest[3];
    ToFloats(point, center);
    ToFloats(halfExtents, extents);
    dtPolyRef polygon = 0;
    // Finding nothing in the box is a success to Detour, with polygon left at 0, so both have to
    // be tested.
    if (dtStatusFailed(detour_->query->findNearestPoly(center, extents, &detour_->filter, &polygon,
                                                       nearest)) ||
        polygon == 0) {
        return false;
    }
    location.position = FromFloats(nearest);
    location.polygon = polygon;
    location.generation = generation_;
    return true;
}

NavMesh::Location NavMesh::Move(const Location& from, Vector3 to) {
    Location start = from;
    if (!HasMesh()) {
        return {};
    }
    // A polygon reference is valid only in the mesh it came from. After a rebuild the old position
    // is attached to the new mesh instead.
    if (start.generation != generation_ || start.polygon == 0) {
        if (!Locate(from.position, kAttachExtent, start)) {
            return {};
        }
    }
    float startPos[3];
    float endPos[3];
    float result[3];
    ToFloats(start.position, startPos);
    ToFloats(to, endPos);
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    const auto polygon = static_cast<dtPolyRef>(start.polygon);
    if (dtStatusFailed(detour_->query->moveAlongSurface(polygon, startPos, endPos, &detour_->filter,
                                                        result, visited, &visitedCount,
                                                        kMaxVisited)) ||
        visitedCount == 0) {
        return start;
    }
    const dtPolyRef last = visited[visitedCount - 1];
    // moveAlongSurface does not fit the y of its result to the surface, so the height is looked up
    // separately.
    result[1] = detour_->HeightAt(last, result);
    return {FromFloats(result), last, generation_};
}

bool NavMesh::FindNearestPoint(Vector3 point, Vector3 halfExtents, Vector3& nearest) {
    Location location;
    if (!Locate(point, halfExtents, location)) {
        return false;
    }
    nearest = location.position;
    return true;
}

bool NavMesh::MoveAlongSurface(Vector3 from, Vector3 to, Vector3& result) {
    Location start;
    result = from;
    if (!Locate(from, kAttachExtent, start)) {
        return false;
    }
    // start carries the current generation_, so Move uses its polygon without a second search.
    result = Move(start, to).position;
    return true;
}

// Returns true when the way is blocked. A start off the mesh or a failed query also counts as
// blocked, at distance 0, so callers do not take it for a clear path.
bool NavMesh::Raycast(Vector3 from, Vector3 to, NavMeshHit& hit) {
    hit = {from, 0.0f, true};
    Location start;
    if (!Locate(from, kAttachExtent, start)) {
        return true;
    }
    float startPos[3];
    float endPos[3];
    float normal[3];
    ToFloats(start.position, startPos);
    ToFloats(to, endPos);
    float t = 0.0f;
    dtPolyRef path[kMaxRaycastPath];
    int pathCount = 0;
    const auto polygon = static_cast<dtPolyRef>(start.polygon);
    if (dtStatusFailed(detour_->query->raycast(polygon, startPos, endPos, &detour_->filter, &t,
                                               normal, path, &pathCount, kMaxRaycastPath))) {
        hit.position = start.position;
        return true;
    }
    // Detour reports FLT_MAX when the ray met no wall. The position is then the end point as
    // given, not fitted to the surface.
    if (t == FLT_MAX) {
        hit = {to, Vector3::Distance(start.position, to), false};
        return false;
    }
    float at[3];
    // t is the fraction of the way to the wall: from x 0 to x 10 with t 0.25, the hit is at x 2.5.
    // The ray is traced in x and z only, so the interpolated y can lie off the surface, and
    // HeightAt supplies a better one.
    dtVlerp(at, startPos, endPos, t);
    if (pathCount > 0) {
        at[1] = detour_->HeightAt(path[pathCount - 1], at);
    }
    hit.position = FromFloats(at);
    hit.distance = Vector3::Distance(start.position, hit.position);
    return true;
}

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) {
    hit = {};
    if (!(maxDistance > 0.0f)) {
        return false;
    }
    Location location;
    if (!Locate(point, Vector3(maxDistance, maxDistance, maxDistance), location)) {
        return false;
    }
    const float distance = Vector3::Distance(point, location.position);
    // Locate searches a box, whose corners reach beyond maxDistance: with 1, a point 0.9 away in
    // both x and z lies in the box but at a distance of 1.27.
    if (distance > maxDistance) {
        return false;
    }
    hit = {location.position, distance, true};
    return true;
}

// Only the address is stored, so an agent must be removed before it is destroyed.
void NavMesh::AddAgent(NavigationAgent& agent) {
    assert(std::find(agents_.begin(), agents_.end(), &agent) == agents_.end() &&
           "NavMesh: agent added twice");
    agents_.push_back(&agent);
}

void NavMesh::RemoveAgent(NavigationAgent& agent) {
    auto it = std::find(agents_.begin(), agents_.end(), &agent);
    if (it != agents_.end()) {
        agents_.erase(it);
    }
}

void NavMesh::WarnNoMesh() {
    // The flag keeps repeated calls from logging the same warning again.
    if (!warnedNoMesh_) {
        warnedNoMesh_ = true;
        Log::Warning(
            "NavigationAgent: there is no navigation mesh (no walkable sources, or its build "
            "failed); agents move "
            "straight to their next positions");
    }
}

}  // namespace engine
