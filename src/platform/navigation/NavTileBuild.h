// Voxelising one tile column of the navigation mesh into tile-cache layers. Used only by
// NavMeshWorld; kept apart because it is the heavy, self-contained part of a scan.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/navigation/NavGeometry.h"

struct dtTileCacheCompressor;

namespace isle {

class Log;
struct NavSettings;

namespace nav {

/// One compressed tile-cache layer, allocated with dtAlloc. Ownership passes to the tile
/// cache once added; until then the holder frees it.
struct LayerBlob {
  unsigned char* data = nullptr;
  int size = 0;
};
void FreeLayerBlob(LayerBlob& blob);

/// Tile-cache compressor that stores layers as they are (bounds-checked copies).
std::unique_ptr<dtTileCacheCompressor> MakePassThroughCompressor();

/// The tile grid over the world bounds and the triangles binned per tile column.
class TileVoxeliser {
 public:
  TileVoxeliser(Log& log, const NavSettings& settings, const NavGeometry& geometry, NavBounds bounds);
  ~TileVoxeliser();

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int TileCount() const { return columns_ * rows_; }
  /// World size of a tile edge, metres.
  float TileWorldSize() const;
  const NavBounds& Bounds() const { return bounds_; }

  /// Builds the layers of tile column (tx, ty); appends them to `out`. False on failure
  /// (logged); a column without triangles gives no layers and succeeds.
  bool BuildColumn(int tx, int ty, dtTileCacheCompressor& compressor, std::vector<LayerBlob>& out);

 private:
  Log& log_;
  const NavSettings& settings_;
  NavBounds bounds_;
  std::vector<float> verts_;                     // x, y, z per vertex
  std::vector<std::int32_t> tris_;               // 3 indices per triangle
  std::vector<std::vector<std::int32_t>> bins_;  // triangle numbers per tile column
  int columns_ = 0, rows_ = 0;
  int borderCells_ = 0;
};

}  // namespace nav
}  // namespace isle
