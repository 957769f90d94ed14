// Plays a loaded level through the touch screen only, as a person would: walk with the stick,
// let go by a tree or rock and let the character gather, stand in a site's zone until it is
// paid. Every step stops at a shared budget of game time and reports whether it got there.
#pragma once

#include <cmath>

#include "app/StickWalker.h"
#include "app/VirtualThumb.h"
#include "buildings/BuildingBase.h"
#include "buildings/BuildingZone.h"
#include "platform/core/Game.h"
#include "platform/input/Input.h"
#include "player/Player.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourceObjectBase.h"

namespace isle {

class StickPlay {
 public:
  static constexpr double kStep = 1.0 / 60;

  /// `budgetSeconds`: game time all steps together may take.
  StickPlay(Game& game, double budgetSeconds)
      : game_(game), thumb_(game), walker_(game, thumb_), limit_(static_cast<int>(budgetSeconds / kStep)) {}

  double seconds() const { return frames_ * kStep; }
  bool inTime() const { return frames_ < limit_; }
  Vec3 at() const { return Player::Instanse(game_)->transform().position(); }
  InventoryModule& inventory() const { return *Player::Instanse(game_)->inventoryModule; }

  /// One frame; the stick is pushed by the walker while `walking`.
  void Frame(bool walking) {
    Input::Of(game_).BeginFrame();
    if (walking) walker_.Step(at(), static_cast<float>(kStep));
    game_.Frame(kStep);
    ++frames_;
  }

  /// Walks until within `radius` of `goal`; false when stuck or out of time.
  bool WalkTo(Vec3 goal, float radius) {
    walker_.WalkTo(goal, radius);
    while (inTime() && walker_.status() == StickWalker::Status::Walking) Frame(true);
    return walker_.status() == StickWalker::Status::Arrived;
  }

  /// Walks to the nearest standing resource of `kind` and lets go there, again and again,
  /// until the inventory holds `amount`. False when none stands, one cannot be reached or time
  /// runs out.
  bool GatherUntil(ResourceType kind, int amount) {
    while (inTime() && inventory().GetAmount(kind) < amount) {
      ResourceObjectBase* nearest = nullptr;
      float best = 1e9f;
      for (ResourceObjectBase* r : game_.FindObjectsOfType<ResourceObjectBase>()) {
        Vec3 p = r->transform().position();
        float d = std::hypot(p.x - at().x, p.z - at().z);
        if (r->isActive && r->resourceType == kind && d < best) best = d, nearest = r;
      }
      if (!nearest || !WalkTo(nearest->transform().position(), 1.2f)) return false;
      while (inTime() && (nearest->isActive || InFlight())) Frame(false);
    }
    return inventory().GetAmount(kind) >= amount;
  }

  /// Stands in the site's zone until nothing is outstanding and every item landed.
  bool PayAt(BuildingBase& site) {
    if (!site.buildingZone || !WalkTo(site.buildingZone->transform().position(), 0.4f)) return false;
    while (inTime() && (site.TotalAmount() > 0 || InFlight())) Frame(false);
    return site.TotalAmount() == 0;
  }

  bool InFlight() const { return !game_.FindObjectsOfType<PickableItemBase>().empty(); }

  StickWalker& walker() { return walker_; }

 private:
  Game& game_;
  VirtualThumb thumb_;
  StickWalker walker_;
  int frames_ = 0;
  int limit_;
};

}  // namespace isle
