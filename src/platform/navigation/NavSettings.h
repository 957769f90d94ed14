// The tuning of one navigation world: voxel sizes, the agent it is built for, tile and
// capacity limits. Its own header because both the world and the tile voxeliser read it.
#pragma once

#include "platform/math/Vector.h"

namespace isle {

/// Build and runtime tuning. Defaults suit a human-sized agent on an island terrain.
struct NavSettings {
  float cellSize = 0.3f;             ///< Horizontal voxel size, metres. [0.05, 2]
  float cellHeight = 0.2f;           ///< Vertical voxel size, metres. [0.05, 2]
  float agentRadius = 0.5f;          ///< Clearance kept from walls and cuts, metres.
  float agentHeight = 2.0f;          ///< Minimum ceiling height, metres.
  float agentMaxClimb = 0.6f;        ///< Highest step walked up, metres.
  float agentMaxSlopeDegrees = 45;   ///< Steepest walkable slope, degrees.
  int tileSize = 48;                 ///< Tile edge in cells. [8, 48]
  int tilesPerStep = 1;              ///< Tiles voxelised per scan Step. >= 1
  int maxObstacles = 2048;           ///< Tile-cache obstacle slots (a large cut uses several).
  int maxAgents = 512;               ///< Crowd capacity.
  float maxAgentRadius = 1.0f;       ///< Largest AgentParams::radius accepted, metres.
  /// Half box searched around a query point for the nearest mesh polygon, metres.
  Vec3 queryExtents{2, 4, 2};
};

}  // namespace isle
