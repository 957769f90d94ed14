/*
 * Voxelises triangle geometry into Detour tile-cache layers, one tile column at a time. The
 * constructor copies the usable triangles, lays a grid over the bounds and bins each triangle into
 * the columns it can affect. BuildColumn then runs one bin through the Recast stages and packs
 * every resulting layer into a blob that the caller owns. The voxeliser keeps references to the
 * log and the settings, so both must outlive it. Grid, border and bins are derived from the
 * settings once, so changing cell size, tile size or agent radius afterwards would make them
 * disagree with BuildColumn.
 */
#include "platform/navigation/NavTileBuild.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "DetourAlloc.h"
#include "DetourCommon.h"
#include "DetourStatus.h"
#include "DetourTileCacheBuilder.h"
#include "Recast.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavSettings.h"

namespace isle::nav {
namespace {

/// Forwards Recast's warnings and errors to our log; progress lines are dropped.
class RecastLog : public rcContext {
 public:
  explicit RecastLog(Log& log) : rcContext(true), log_(log) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Recast has three log categories; with progress dropped here, whatever is not an error below
    // is a warning.
    if (category == RC_LOG_PROGRESS) return;
    std::string line = "navigation: " + std::string(msg, static_cast<std::size_t>(std::max(len, 0)));
    if (category == RC_LOG_ERROR)
      log_.Error(line);
    else
      log_.Warning(line);
  }

 private:
  Log& log_;
};

// Copies bytes in both directions, trading memory for no compression work when a tile is rebuilt.
// Both directions refuse a size that is negative or larger than the destination before they touch
// memory, and leave the output size unset then.
class PassThroughCompressor : public dtTileCacheCompressor {
 public:
  // A plain copy never grows, so the input size is the exact upper bound and compress fits a
  // buffer of this size.
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize < 0 || bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize < 0 || compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Recast allows at most 255 layers; a column with more than this is surely broken input.
constexpr int kMaxLayersPerColumn = 32;

}  // namespace

// The data comes from dtAlloc, so it must go back through dtFree, not delete. Resetting the blob
// makes a second call harmless.
void FreeLayerBlob(LayerBlob& blob) {
  if (blob.data) dtFree(blob.data);
  blob = {};
}

std::unique_ptr<dtTileCacheCompressor> MakePassThroughCompressor() {
  return std::make_unique<PassThroughCompressor>();
}

TileVoxeliser::TileVoxeliser(Log& log, const NavSettings& settings, const NavGeometry& geometry,
                             NavBounds bounds)
    : log_(log), settings_(settings), bounds_(bounds) {
  verts_.reserve(geometry.vertices.size() * 3);
  for (const Vec3& v : geometry.vertices) verts_.insert(verts_.end(), {v.x, v.y, v.z});
  const auto vertexCount = static_cast<std::int32_t>(geometry.vertices.size());
  tris_.reserve(geometry.indices.size());
  // The condition t + 2 < size ignores an incomplete last triangle: with 7 indices, triangles
  // start at 0 and 3 and the seventh index is dropped.
  for (std::size_t t = 0; t + 2 < geometry.indices.size(); t += 3) {
    const std::int32_t* idx = &geometry.indices[t];
    if (idx[0] < 0 || idx[1] < 0 || idx[2] < 0 || idx[0] >= vertexCount || idx[1] >= vertexCount ||
        idx[2] >= vertexCount) {
      // The number logged is the triangle's place in the input. Bins use the place in tris_, which
      // counts kept triangles only: if input triangle 1 is skipped, input triangle 2 is stored as
      // number 1.
      log_.Warning("navigation: triangle " + std::to_string(t / 3) + " has a vertex index out of range; skipped");
      continue;
    }
    tris_.insert(tris_.end(), {idx[0], idx[1], idx[2]});
  }

  const float tileWorld = TileWorldSize();
  // Rounds up so a partly covered tile still exists: 100 m over 14.4 m tiles (48 cells of 0.3 m)
  // is 6.94, giving 7 columns. The minimum of 1 also keeps the upper limit in clampTile from going
  // below 0.
  columns_ = std::max(1, static_cast<int>(std::ceil((bounds_.max.x - bounds_.min.x) / tileWorld)));
  rows_ = std::max(1, static_cast<int>(std::ceil((bounds_.max.z - bounds_.min.z) / tileWorld)));
  // Erosion also eats inwards from the edge of the heightfield, so the border must be wider than
  // the agent radius for tile seams to stay open. With radius 0.5 and cells of 0.3 this is 2 + 3 =
  // 5 cells, or 1.5 m.
  borderCells_ = static_cast<int>(std::ceil(settings_.agentRadius / settings_.cellSize)) + 3;

  // Bin every triangle into each tile column whose bordered box its xz bounds overlap, so a
  // tile voxelises only its neighbourhood instead of the whole level.
  bins_.assign(static_cast<std::size_t>(columns_) * rows_, {});
  const float border = borderCells_ * settings_.cellSize;
  const std::size_t triCount = tris_.size() / 3;
  for (std::size_t t = 0; t < triCount; ++t) {
    float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
    for (int k = 0; k < 3; ++k) {
      const float* v = &verts_[static_cast<std::size_t>(tris_[t * 3 + k]) * 3];
      minX = std::min(minX, v[0]);
      maxX = std::max(maxX, v[0]);
      minZ = std::min(minZ, v[2]);
      maxZ = std::max(maxZ, v[2]);
    }
    auto clampTile = [](float f, int count) {
      return std::clamp(static_cast<int>(std::floor(f)), 0, count - 1);
    };
    // This test must come before the clamping, which would otherwise pull a far-away triangle into
    // an edge tile.
    if (maxX < bounds_.min.x - border || minX > bounds_.max.x + border || maxZ < bounds_.min.z - border ||
        minZ > bounds_.max.z + border)
      continue;
    // With 14.4 m tiles, a 1.5 m border and bounds starting at 0, a triangle spanning x 13 to 14
    // gives 11.5 / 14.4 and 15.5 / 14.4, so it lands in columns 0 and 1. Column 1 needs it because
    // its bordered box starts at 12.9.
    const int tx0 = clampTile((minX - border - bounds_.min.x) / tileWorld, columns_);
    const int tx1 = clampTile((maxX + border - bounds_.min.x) / tileWorld, columns_);
    const int ty0 = clampTile((minZ - border - bounds_.min.z) / tileWorld, rows_);
    const int ty1 = clampTile((maxZ + border - bounds_.min.z) / tileWorld, rows_);
    for (int ty = ty0; ty <= ty1; ++ty)
      for (int tx = tx0; tx <= tx1; ++tx)
        bins_[static_cast<std::size_t>(ty) * columns_ + tx].push_back(static_cast<std::int32_t>(t));
  }
}

TileVoxeliser::~TileVoxeliser() = default;

float TileVoxeliser::TileWorldSize() const { return settings_.tileSize * settings_.cellSize; }

// Expects tx and ty inside the grid; they are not checked. Layers are appended as they are
// finished, so after a failure `out` can already hold blobs of this column, which the caller still
// has to free.
bool TileVoxeliser::BuildColumn(int tx, int ty, dtTileCacheCompressor& compressor,
                                std::vector<LayerBlob>& out) {
  const std::vector<std::int32_t>& bin = bins_[static_cast<std::size_t>(ty) * columns_ + tx];
  if (bin.empty()) return true;

  RecastLog ctx(log_);
  const NavSettings& s = settings_;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
  // Each rounding goes to the strict side: height and radius round up, climb rounds down. The
  // defaults give 2.0 / 0.2 = 10 cells of headroom, 0.6 / 0.2 = 3 cells of climb and 0.5 / 0.3 =
  // 1.67, so 2 cells of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.tileSize = s.tileSize;
  cfg.borderSize = borderCells_;
  // The border lies on both sides: 48 + 2 * 5 = 58 cells. The bounds below grow by the same border
  // in metres, so cell count and box size must change together.
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  const float tileWorld = TileWorldSize();
  const float border = cfg.borderSize * cfg.cs;
  cfg.bmin[0] = bounds_.min.x + tx * tileWorld - border;
  cfg.bmin[1] = bounds_.min.y;
  cfg.bmin[2] = bounds_.min.z + ty * tileWorld - border;
  cfg.bmax[0] = bounds_.min.x + (tx + 1) * tileWorld + border;
  cfg.bmax[1] = bounds_.max.y;
  cfg.bmax[2] = bounds_.min.z + (ty + 1) * tileWorld + border;

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    log_.Error("navigation: out of memory for the heightfield of tile " + std::to_string(tx) + "," + std::to_string(ty));
    return false;
  }

  std::vector<int> tris;
  tris.reserve(bin.size() * 3);
  // Indices still refer to the whole vertex array, which is passed along unchanged, so nothing is
  // renumbered per tile.
  for (std::int32_t t : bin) tris.insert(tris.end(), &tris_[static_cast<std::size_t>(t) * 3], &tris_[static_cast<std::size_t>(t) * 3] + 3);
  const int triCount = static_cast<int>(bin.size());
  const int vertCount = static_cast<int>(verts_.size() / 3);
  // Marking only sets triangles that are flat enough. Steep ones keep the null area but are still
  // rasterised, so they block as solid voxels.
  std::vector<unsigned char> areas(bin.size(), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts_.data(), vertCount, tris.data(), triCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts_.data(), vertCount, tris.data(), areas.data(), triCount, *solid,
                            cfg.walkableClimb))
    return false;

  // Order matters: the first filter makes low steps walkable again, and run after the ledge filter
  // it could undo that filter's result.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  // The remaining stages read only the compact field, so the solid one is released early to lower
  // peak memory.
  solid.reset();
  // Shrinks the walkable area by the agent radius, so a path can treat the agent as a point. It
  // has to precede layer building, which copies the area flags.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;

  std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(rcAllocHeightfieldLayerSet());
  // Passing the border size cuts the border off again, so each layer covers just the tile's own
  // cells.
  if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset)) return false;

  const int layerCount = std::min(lset->nlayers, kMaxLayersPerColumn);
  if (lset->nlayers > kMaxLayersPerColumn)
    log_.Warning("navigation: tile " + std::to_string(tx) + "," + std::to_string(ty) + " has " +
                 std::to_string(lset->nlayers) + " layers; only " + std::to_string(kMaxLayersPerColumn) + " kept");
  for (int i = 0; i < layerCount; ++i) {
    const rcHeightfieldLayer& layer = lset->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    // The header stores cell counts in bytes; the documented tileSize limit of 48 keeps them well
    // within 255.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    LayerBlob blob;
    dtStatus status = dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                            &blob.data, &blob.size);
    if (dtStatusFailed(status)) {
      log_.Error("navigation: could not store layer " + std::to_string(i) + " of tile " + std::to_string(tx) + "," +
                 std::to_string(ty));
      FreeLayerBlob(blob);
      return false;
    }
    // LayerBlob has no destructor, so this copies the pointer and hands the allocation to the
    // holder of `out`.
    out.push_back(blob);
  }
  return true;
}

}  // namespace isle::nav
