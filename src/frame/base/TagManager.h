// The vocabulary of object tags and physics layers the game recognises objects by.
#pragma once

namespace isle {

struct TagManager {
  static constexpr const char* TagPlayer = "Player";
  static constexpr const char* TagResourceObject = "ResourceObject";
  static constexpr const char* TagFlyingResource = "FlyingResource";
  static constexpr const char* TagUnit = "Unit";
  static constexpr const char* TagBuildingZone = "BuildingZone";
  static constexpr const char* TagTriggerZone = "TriggerZone";
  static constexpr const char* TagWorldSurface = "WorldSurface";
  static constexpr const char* TagMissile = "Missile";
  static constexpr const char* TagBuilding = "Building";
  static constexpr const char* TagNPS = "NPS";
  static constexpr const char* TagResourcePack = "ResourcePack";
  static constexpr const char* TagPickableBuff = "PickableBuff";

  static constexpr int LayerNoCollision = 6;
  static constexpr int LayerTrigger = 7;
  static constexpr int LayerWorldSurface = 8;
  static constexpr int LayerObstacle = 9;
  /// The footstep detector at the player's feet: it touches the world surface only, so zones
  /// and areas hear the player's body once, not once more through its feet.
  static constexpr int LayerFootstep = 10;
  /// Ambience zones and footstep areas: they touch layer 0 only, where the player's body is, so
  /// the trees, rocks, pickups and zones inside them cost nothing.
  static constexpr int LayerPlayerZone = 11;
};

}  // namespace isle
