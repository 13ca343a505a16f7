// Building the mesh with Recast, tile by tile on all cores, and joining the tiles and the
// off-mesh links into one Detour mesh.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/nav/NavWorld.h"

namespace engine::nav {

// PolyRef and Detour's own reference type must be equally wide, so a reference converts either way
// without losing bits. The bit split below also counts on 32 bits in total.
static_assert(sizeof(dtPolyRef) == sizeof(PolyRef), "Detour must be built with 32-bit refs");

namespace {

// Raised once for each mesh that buildMesh finishes, so the first mesh is stamped 1. It is atomic,
// so builds running at the same time still get different numbers.
std::atomic<uint64_t> gMeshVersion{0};

// Detour's compiled-in limit on vertices per polygon; dtCreateNavMeshData refuses anything larger.
constexpr int kMaxVertsPerPoly = 6;
constexpr int kQueryNodes = 16384;  // A* search nodes: enough to cross a 100 m level twice
constexpr int kPolyRefBits = 22;    // tile + polygon bits; Detour keeps 10 for the salt
// With 14 tile bits, 22 - 14 = 8 bits remain, or 256 polygons per tile. buildMesh refuses larger
// grids instead of shrinking that further.
constexpr int kMaxTileBits = 14;

// The grid of tiles over the geometry and the Recast settings shared by every tile.
struct Plan {
    rcConfig cfg{};
    float tileWorld = 0;  // [m]
    int tilesX = 0, tilesZ = 0;
    float bmin[3], bmax[3];
    // The two add up to kPolyRefBits: each doubling of the tile count halves the polygons a tile
    // may hold.
    int tileBits = 0, polyBits = 0;
};

// Cell size, cell height and tile size are divisors here and must be positive. buildMesh has to
// check tileBits before anything shifts by polyBits, because a huge grid would leave too few bits.
Plan makePlan(const InputGeometry& g, const NavMeshBuildSettings& s) {
    Plan p;
    rcConfig& c = p.cfg;
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.maxSlope;
    // Rounding goes against the agent: headroom up, climb down. With cells 0.3 high, a height of 2
    // needs 7 cells, while a climb of 0.4 allows only 1.
    c.walkableHeight = int(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = int(std::floor(s.maxClimb / c.ch));
    // The small subtraction absorbs float error: a quotient of 3.00001 stays 3 cells instead of
    // widening the erosion to 4, while 2.5 still rounds up to 3.
    c.walkableRadius = int(std::ceil(s.agentRadius / c.cs - 1e-4f));
    c.maxEdgeLen = int(12.f / c.cs);
    c.maxSimplificationError = 1.3f;
    // Square metres become cells through the area of one cell: at cellSize 0.25 a square metre is
    // 16 cells, so the merge limit below comes to 96.
    c.minRegionArea = int(s.minRegionArea / (c.cs * c.cs));
    c.mergeRegionArea = int(6.f / (c.cs * c.cs));  // regions under 6 m^2 merge into neighbours
    c.maxVertsPerPoly = kMaxVertsPerPoly;
    c.tileSize = s.tileSize;
    // Erosion and region building near a tile's edge must see the geometry beyond it, or
    // neighbouring tiles would not meet. With a radius of 2 cells and tileSize 64 the border is 5,
    // and the grid is 74 cells wide.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.height = c.tileSize + c.borderSize * 2;
    // Unlike the cell counts above, these two are world distances, as rcBuildPolyMeshDetail
    // expects.
    c.detailSampleDist = c.cs * 6;
    c.detailSampleMaxError = c.ch;
    p.bmin[0] = g.min.x, p.bmin[1] = g.min.y, p.bmin[2] = g.min.z;
    p.bmax[0] = g.max.x, p.bmax[1] = g.max.y, p.bmax[2] = g.max.z;
    int gw = 0, gh = 0;
    rcCalcGridSize(p.bmin, p.bmax, c.cs, &gw, &gh);
    p.tileWorld = float(c.tileSize) * c.cs;
    // Division rounds up so a partly covered last tile counts: 130 cells with tileSize 64 give 3
    // tiles. Geometry without extent along an axis still gets one.
    p.tilesX = std::max(1, (gw + c.tileSize - 1) / c.tileSize);
    p.tilesZ = std::max(1, (gh + c.tileSize - 1) / c.tileSize);
    // tileBits becomes the smallest power of two that holds every tile: 5 tiles take 3 bits and
    // leave 19 for polygons; a single tile takes none and leaves all 22.
    int tiles = p.tilesX * p.tilesZ;
    while ((1 << p.tileBits) < tiles) ++p.tileBits;
    p.polyBits = kPolyRefBits - p.tileBits;
    return p;
}

// Per triangle: the Recast area (area type + 1), or 0 where it is too steep to walk on.
std::vector<uint8_t> walkableAreas(const InputGeometry& g, float maxSlope) {
    // A unit normal's y is the cosine of the slope, so a steeper face has a smaller y: a 45 degree
    // limit gives about 0.707.
    float threshold = std::cos(maxSlope * Mathf::Deg2Rad);
    std::vector<uint8_t> out(g.areas.size(), RC_NULL_AREA);
    for (size_t t = 0; t < g.areas.size(); ++t) {
        const float* a = &g.verts[size_t(g.tris[t * 3]) * 3];
        const float* b = &g.verts[size_t(g.tris[t * 3 + 1]) * 3];
        const float* c = &g.verts[size_t(g.tris[t * 3 + 2]) * 3];
        Vector3 e0{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        Vector3 e1{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // Winding matters: the order of the corners decides whether the normal points up, and a
        // floor wound the other way has a negative y and fails the test.
        Vector3 n = Vector3::Cross(e0, e1);
        float len = n.magnitude();
        // A triangle without area has no normal; the length test avoids dividing by zero and
        // leaves it unwalkable. The +1 keeps area type 0 apart from RC_NULL_AREA, and packTile
        // takes it off again.
        if (len > 0 && n.y / len > threshold) out[t] = uint8_t(g.areas[t] + 1);
    }
    return out;
}

// Triangle indices by the tiles (border included) their footprint touches.
std::vector<std::vector<int>> bucketTriangles(const InputGeometry& g, const Plan& p) {
    std::vector<std::vector<int>> buckets(size_t(p.tilesX * p.tilesZ));
    float border = float(p.cfg.borderSize) * p.cfg.cs;
    auto tileOf = [&](float v, float origin, int count) {
        // Clamping keeps geometry on the outer edge in the grid: with two tiles of 16 m, a point
        // 32 m from the origin computes index 2 and goes to tile 1, and a border reaching below
        // the origin goes to tile 0.
        return std::clamp(int(std::floor((v - origin) / p.tileWorld)), 0, count - 1);
    };
    for (size_t t = 0; t < g.areas.size(); ++t) {
        // Index 0 holds x and index 1 holds z; height plays no part because tiles span the full
        // height.
        float lo[2] = {Mathf::Infinity, Mathf::Infinity};
        float hi[2] = {Mathf::NegativeInfinity, Mathf::NegativeInfinity};
        for (int k = 0; k < 3; ++k) {
            const float* v = &g.verts[size_t(g.tris[t * 3 + size_t(k)]) * 3];
            lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
        }
        // Widening by the border puts a triangle in each tile whose padded grid it may reach. With
        // 16 m tiles and a 1.25 m border, one spanning x 14 to 15 widens to 12.75 to 16.25 and
        // lands in tiles 0 and 1.
        int x0 = tileOf(lo[0] - border, p.bmin[0], p.tilesX);
        int x1 = tileOf(hi[0] + border, p.bmin[0], p.tilesX);
        int z0 = tileOf(lo[1] - border, p.bmin[2], p.tilesZ);
        int z1 = tileOf(hi[1] + border, p.bmin[2], p.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) buckets[size_t(z * p.tilesX + x)].push_back(int(t));
    }
    return buckets;
}

// The links in the layout Detour's builder takes.
struct LinkArrays {
    // Six floats per link, start then end. The other arrays hold one entry per link in the same
    // order, which is why count() can read the radii.
    std::vector<float> verts, radius;
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas, dirs;
    std::vector<unsigned int> ids;
    int count() const { return int(radius.size()); }
};

LinkArrays linkArrays(const std::vector<LinkInput>& links, const std::vector<bool>& usable,
                      float radius) {
    LinkArrays a;
    for (size_t i = 0; i < links.size(); ++i) {
        if (!usable[i]) continue;
        const LinkInput& l = links[i];
        a.verts.insert(a.verts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
        a.radius.push_back(radius);
        // One bit per area type, the same scheme packTile uses for ground polygons, so a filter on
        // flags treats both alike.
        a.flags.push_back((unsigned short)(1u << l.area));
        a.areas.push_back((unsigned char)l.area);
        a.dirs.push_back(l.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
        // The id is the position in the full input list, not in these arrays: if link 1 of three
        // is unusable, the ids are 0 and 2. checkLinks relies on this to find the link again.
        a.ids.push_back((unsigned int)i);
    }
    return a;
}

// The Recast objects of one tile, freed together.
struct TileWork {
    // Whatever a stage has allocated is released by the destructor, so the stages can return early
    // on failure. Pass this by reference: a copy would free the same objects twice.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // Clearing the pointer lets the destructor call this again without a double free.
    void freeSolid() {
        rcFreeHeightField(solid);
        solid = nullptr;
    }
    ~TileWork() {
        freeSolid();
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

struct TileResult {
    // Stays null when the tile has nothing to add, whether it is empty or failed; buildMesh then
    // skips it.
    unsigned char* data = nullptr;  // Detour tile data; the mesh takes ownership
    int size = 0;
    int polygons = 0;
    float surfaceMin[3] = {0, 0, 0}, surfaceMax[3] = {0, 0, 0};
    std::string warning;
};

// Read by all workers at once and never written, so no lock is needed. It holds references, so
// what they refer to must outlive buildTiles.
struct TileInput {
    const InputGeometry& geometry;
    const std::vector<uint8_t>& areas;
    const Plan& plan;
    const LinkArrays& links;
    float agentRadius, agentHeight, maxClimb;
};

// Voxelises the tile's triangles and reduces them to walkable regions (Recast's pipeline).
bool voxelise(rcContext& ctx, const TileInput& in, const std::vector<int>& tris, rcConfig& cfg,
              TileWork& w) {
    w.solid = rcAllocHeightfield();
    if (!w.solid || !rcCreateHeightfield(&ctx, *w.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                         cfg.cs, cfg.ch))
        return false;
    const std::vector<float>& v = in.geometry.verts;
    // Triangles too steep to walk on are rasterised too, with the null area: they still take up
    // space and block headroom.
    for (int t : tris) {
        const int* idx = &in.geometry.tris[size_t(t) * 3];
        rcRasterizeTriangle(&ctx, &v[size_t(idx[0]) * 3], &v[size_t(idx[1]) * 3],
                            &v[size_t(idx[2]) * 3], in.areas[size_t(t)], *w.solid,
                            cfg.walkableClimb);
    }
    // The order matters: the first filter can make low obstacles such as kerbs walkable again, so
    // the ledge filter has to come after it or its result would be undone.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.solid);
    w.chf = rcAllocCompactHeightfield();
    if (!w.chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid, *w.chf))
        return false;
    // The compact field carries all that later stages need. Freeing the voxels now keeps peak
    // memory down while many tiles are built at once.
    w.freeSolid();
    // Each step needs the one before: erosion shrinks the ground by the agent's radius, the
    // distance field measures what is left, and regions grow from that field. The first failure
    // skips the rest.
    return rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.chf) &&
           rcBuildDistanceField(&ctx, *w.chf) &&
           rcBuildRegions(&ctx, *w.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
}

bool polygonise(rcContext& ctx, rcConfig& cfg, TileWork& w) {
    w.cset = rcAllocContourSet();
    if (!w.cset ||
        !rcBuildContours(&ctx, *w.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.cset))
        return false;
    // Having no walkable ground is not an error: pmesh stays null and buildTile leaves the tile
    // out without a warning.
    if (w.cset->nconts == 0) return true;
    w.pmesh = rcAllocPolyMesh();
    if (!w.pmesh || !rcBuildPolyMesh(&ctx, *w.cset, cfg.maxVertsPerPoly, *w.pmesh)) return false;
    w.dmesh = rcAllocPolyMeshDetail();
    return w.dmesh && rcBuildPolyMeshDetail(&ctx, *w.pmesh, *w.chf, cfg.detailSampleDist,
                                            cfg.detailSampleMaxError, *w.dmesh);
}

// Changes the meshes in place, lowering heights and renumbering areas, so it must run only once
// per tile. The result's data is set only if Detour accepts the tile.
void packTile(const TileInput& in, int tx, int tz, TileWork& w, TileResult& out) {
    rcPolyMesh& pm = *w.pmesh;
    // Detour stores vertex indices in 16 bits.
    if (pm.nverts >= 0xffff) {
        out.warning = "a navigation tile has too many vertices; lower tileSize";
        return;
    }
    // A polygon's index must fit the bits the tile count left over: 12 tile bits leave 10, or 1024
    // polygons.
    if (pm.npolys > (1 << in.plan.polyBits)) {
        out.warning =
            "a navigation tile has too many polygons for a level this large; raise "
            "cellSize";
        return;
    }
    // Recast voxels end a cell height above a floor that lies on a cell boundary (a floor at
    // y = 0 comes out at 0.05): lower the surface by one cell so agents stand on the floor.
    // Floors between boundaries end up at most a cell height low.
    for (int i = 0; i < w.dmesh->nverts; ++i) w.dmesh->verts[i * 3 + 1] -= in.plan.cfg.ch;
    // Undoes the +1 of walkableAreas: Recast area 4 becomes area type 3 and flag 8.
    for (int i = 0; i < pm.npolys; ++i) {
        int area = pm.areas[i] > 0 ? pm.areas[i] - 1 : 0;
        pm.areas[i] = (unsigned char)area;
        pm.flags[i] = (unsigned short)(1u << area);
    }
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = w.dmesh->meshes;
    params.detailVerts = w.dmesh->verts;
    params.detailVertsCount = w.dmesh->nverts;
    params.detailTris = w.dmesh->tris;
    params.detailTriCount = w.dmesh->ntris;
    // Every tile is offered all the links; Detour keeps a link only in the tile where it starts,
    // so none is stored twice.
    params.offMeshConVerts = in.links.verts.data();
    params.offMeshConRad = in.links.radius.data();
    params.offMeshConFlags = in.links.flags.data();
    params.offMeshConAreas = in.links.areas.data();
    params.offMeshConDir = in.links.dirs.data();
    params.offMeshConUserID = in.links.ids.data();
    params.offMeshConCount = in.links.count();
    params.tileX = tx;
    params.tileY = tz;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    // Polygon vertices are stored as cell counts from bmin, so moving the origin lowers them all.
    // The detail vertices are world positions and needed the loop above.
    params.bmin[1] -= in.plan.cfg.ch;  // the same lowering for the polygon vertices
    params.walkableHeight = in.agentHeight;
    params.walkableRadius = in.agentRadius;
    params.walkableClimb = in.maxClimb;
    params.cs = in.plan.cfg.cs;
    params.ch = in.plan.cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        out.data = nullptr;
        return;
    }
    out.polygons = pm.npolys;
    // The bounds come from the lowered detail vertices, so they enclose the walkable surface
    // rather than the whole tile.
    for (int k = 0; k < 3; ++k) out.surfaceMin[k] = Mathf::Infinity, out.surfaceMax[k] = -1e30f;
    for (int i = 0; i < w.dmesh->nverts; ++i)
        for (int k = 0; k < 3; ++k) {
            out.surfaceMin[k] = std::min(out.surfaceMin[k], w.dmesh->verts[i * 3 + k]);
            out.surfaceMax[k] = std::max(out.surfaceMax[k], w.dmesh->verts[i * 3 + k]);
        }
}

void buildTile(const TileInput& in, const std::vector<int>& tris, int tx, int tz, TileResult& out) {
    if (tris.empty()) return;
    // A private copy, since the plan is shared between threads and the bounds differ per tile.
    rcConfig cfg = in.plan.cfg;
    float pad = float(cfg.borderSize) * cfg.cs;
    // The box must match the grid width from makePlan. With cells of 0.25, 64 to a tile and a
    // border of 5, tile 1 runs from 14.75 to 33.25 past the origin: 18.5 m, or 74 cells.
    cfg.bmin[0] = in.plan.bmin[0] + float(tx) * in.plan.tileWorld - pad;
    // All tiles share the same vertical origin, so their height cells line up where they meet.
    cfg.bmin[1] = in.plan.bmin[1];
    cfg.bmin[2] = in.plan.bmin[2] + float(tz) * in.plan.tileWorld - pad;
    cfg.bmax[0] = in.plan.bmin[0] + float(tx + 1) * in.plan.tileWorld + pad;
    cfg.bmax[1] = in.plan.bmax[1];
    cfg.bmax[2] = in.plan.bmin[2] + float(tz + 1) * in.plan.tileWorld + pad;
    // Logging and timers are off, and each tile has its own context, so the workers share none.
    rcContext ctx(false);
    TileWork w;
    if (!voxelise(ctx, in, tris, cfg, w) || !polygonise(ctx, cfg, w)) {
        out.warning = "a navigation tile could not be built (out of memory?)";
        return;
    }
    if (w.pmesh && w.pmesh->npolys > 0) packTile(in, tx, tz, w, out);
}

std::vector<TileResult> buildTiles(const TileInput& in,
                                   const std::vector<std::vector<int>>& buckets) {
    // Sized up front and never resized: each worker writes only the slots whose index it drew,
    // which needs no lock.
    std::vector<TileResult> results(buckets.size());
    std::atomic<int> next{0};
    auto worker = [&]() {
        // The shared counter hands out each index once, so slow tiles don't hold up the other
        // workers. Indices run row by row as in bucketTriangles: with 4 tiles in x, index 6 is
        // tile (2, 1).
        for (int i = next++; i < int(buckets.size()); i = next++)
            buildTile(in, buckets[size_t(i)], i % in.plan.tilesX, i / in.plan.tilesX,
                      results[size_t(i)]);
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    int threads = int(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16));
    threads = std::min(threads, int(buckets.size()));
    std::vector<std::thread> pool;
    try {
        // Starts at 1 because the calling thread works too.
        for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started and this one share the tiles.
    }
    worker();
    // The workers hold references to locals of this function, so all must finish before it
    // returns.
    for (std::thread& t : pool) t.join();
    return results;
}

// Which links made it into the mesh at both ends; warns about the others.
int checkLinks(const dtNavMesh& nav, const std::vector<LinkInput>& links,
               const std::vector<bool>& usable, std::vector<std::string>& warnings) {
    // Must run after every tile is added, because a link's end may lie in a tile that was added
    // later than its start.
    std::vector<int> ends(links.size(), -1);  // -1 start never stored, else bits: 1 start, 2 end
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (!tile || !tile->header) continue;
        for (int j = 0; j < tile->header->offMeshConCount; ++j) {
            const dtOffMeshConnection& con = tile->offMeshCons[j];
            const dtPoly& poly = tile->polys[con.poly];
            int bits = 0;
            // A link's polygon has two vertices: Detour attaches the ground at the start to edge 0
            // and the ground at the end to edge 1. Finding both gives 1 | 2 = 3.
            for (unsigned k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
                bits |= tile->links[k].edge == 0 ? 1 : 2;
            if (con.userId < ends.size()) ends[con.userId] = std::max(ends[con.userId], bits);
        }
    }
    int joined = 0;
    for (size_t i = 0; i < links.size(); ++i) {
        // usableLinks has already warned about these.
        if (!usable[i]) continue;
        if (ends[i] == 3) {
            ++joined;
            continue;
        }
        // Only one end is named: if neither was joined, the message speaks of the start.
        const char* which = ends[i] == 1 ? "end" : "start";
        warnings.push_back(links[i].where + ": OffMeshLink " + which +
                           " is not near walkable ground; the link is left out");
    }
    return joined;
}

std::vector<bool> usableLinks(const std::vector<LinkInput>& links, float maxLength,
                              std::vector<std::string>& warnings) {
    std::vector<bool> usable(links.size(), true);
    for (size_t i = 0; i < links.size(); ++i) {
        // Detour joins a link only within its own tile or to an adjacent one, and a link no longer
        // than a tile side cannot reach further. The length includes height: 12 m across and 9 m
        // up counts as 15 m.
        float length = Vector3::Distance(links[i].start, links[i].end);
        if (length <= maxLength) continue;
        usable[i] = false;
        warnings.push_back(links[i].where + ": OffMeshLink is " + std::to_string(length) +
                           " m long, more than a navigation tile (" + std::to_string(maxLength) +
                           " m); the link is left out");
    }
    return usable;
}

// Detour derives its bit split from these two powers of two. As the bits add up to 22, exactly 10
// remain for the salt, the fewest init accepts.
bool initMesh(dtNavMesh& nav, const Plan& p) {
    dtNavMeshParams params{};
    rcVcopy(params.orig, p.bmin);
    params.tileWidth = p.tileWorld;
    params.tileHeight = p.tileWorld;
    params.maxTiles = 1 << p.tileBits;
    params.maxPolys = 1 << p.polyBits;
    return dtStatusSucceed(nav.init(&params));
}

}  // namespace

MeshData::MeshData() = default;
MeshData::~MeshData() {
    // The query points into the mesh, so it goes first. Either may be null when buildMesh gives up
    // halfway.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

int64_t cellCount(const InputGeometry& g, const NavMeshBuildSettings& s) {
    if (g.empty()) return 0;
    // Computed in double so that huge extents cannot overflow an integer: 100 m by 50 m at 0.25
    // gives 400 x 200 = 80000 cells. Flat extents count as one cell.
    double w = std::ceil(double(g.max.x - g.min.x) / s.cellSize);
    double d = std::ceil(double(g.max.z - g.min.z) / s.cellSize);
    double cells = std::max(1.0, w) * std::max(1.0, d);
    // Converting a double beyond the int64_t range is undefined, hence the cap.
    return cells > 1e18 ? int64_t(1e18) : int64_t(cells);
}

// An empty string means the grid fits; a count equal to the limit is still accepted.
std::string tooManyCells(const InputGeometry& g, const NavMeshBuildSettings& s) {
    int64_t cells = cellCount(g, s);
    if (cells <= NavMeshBuildSettings::kMaxCells) return {};
    std::ostringstream m;
    m << "the navigation mesh would cover " << cells << " cells (static geometry of "
      << g.max.x - g.min.x << " m x " << g.max.z - g.min.z << " m at navigation.json cellSize "
      << s.cellSize << " m); at most " << NavMeshBuildSettings::kMaxCells
      << ": raise cellSize or make less of the level static";
    return m.str();
}

// Returns null when there is nothing to build, the level is too large, no tile results or Detour
// fails. Tiles are built in parallel, but joined here on one thread and in grid order, so the
// order in which workers finish does not affect the mesh.
std::unique_ptr<MeshData> buildMesh(const InputGeometry& geometry,
                                    const std::vector<LinkInput>& links,
                                    const NavMeshBuildSettings& settings,
                                    std::vector<std::string>& warnings) {
    auto started = std::chrono::steady_clock::now();
    if (geometry.empty()) return nullptr;
    // Checked before makePlan, which counts cells and tiles in int.
    if (std::string tooMany = tooManyCells(geometry, settings); !tooMany.empty()) {
        warnings.push_back(tooMany);
        return nullptr;
    }
    Plan plan = makePlan(geometry, settings);
    if (plan.tileBits > kMaxTileBits) {
        warnings.push_back("the level is too large to navigate with cellSize " +
                           std::to_string(settings.cellSize) + " and tileSize " +
                           std::to_string(settings.tileSize) + "; raise them in navigation.json");
        return nullptr;
    }
    std::vector<bool> usable = usableLinks(links, plan.tileWorld, warnings);
    // The radius is how far from an endpoint Detour looks for ground to attach to: an agent radius
    // of 0.5 lets it search 1 m.
    LinkArrays linkData = linkArrays(links, usable, settings.agentRadius * 2);
    std::vector<uint8_t> areas = walkableAreas(geometry, settings.maxSlope);
    TileInput in{
        geometry,         areas, plan, linkData, settings.agentRadius, settings.agentHeight,
        settings.maxClimb};
    std::vector<TileResult> tiles = buildTiles(in, bucketTriangles(geometry, plan));

    auto out = std::make_unique<MeshData>();
    out->mesh = dtAllocNavMesh();
    if (!out->mesh || !initMesh(*out->mesh, plan)) return nullptr;
    for (TileResult& t : tiles) {
        if (!t.warning.empty()) warnings.push_back(t.warning);
        if (!t.data) continue;
        // Detour takes over the data only when addTile succeeds; on failure it is still ours to
        // free.
        if (dtStatusFailed(out->mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(t.data);
            continue;
        }
        NavMeshStats& s = out->stats;
        Vector3 lo{t.surfaceMin[0], t.surfaceMin[1], t.surfaceMin[2]};
        Vector3 hi{t.surfaceMax[0], t.surfaceMax[1], t.surfaceMax[2]};
        // The first tile sets the bounds outright, so the box is not stretched to include its
        // initial values. This must come before the tile count goes up.
        s.boundsMin = s.tiles == 0 ? lo : Vector3::Min(s.boundsMin, lo);
        s.boundsMax = s.tiles == 0 ? hi : Vector3::Max(s.boundsMax, hi);
        ++s.tiles;
        s.polygons += t.polygons;
    }
    if (out->stats.tiles == 0) return nullptr;
    out->stats.offMeshLinks = checkLinks(*out->mesh, links, usable, warnings);
    out->query = dtAllocNavMeshQuery();
    if (!out->query || dtStatusFailed(out->query->init(out->mesh, kQueryNodes))) return nullptr;
    out->links.reserve(links.size());
    // Links that were left out are kept too, so the ids stored in the mesh remain valid indices
    // into this list.
    for (const LinkInput& l : links) out->links.push_back(l.link);
    out->settings = settings;
    // Taken after the last point of failure, so abandoned builds use up no number.
    out->version = ++gMeshVersion;
    out->stats.buildSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return out;
}

}  // namespace engine::nav
