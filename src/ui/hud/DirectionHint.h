// The arrow on the ground by the character's feet that points to the nearest open site (a
// building or a cloud in construction) the player can pay for in full right now, while no quest
// is on the screen to say where to go. Hidden when the quest panel shows, when nothing open is
// affordable, and in a level without a player.
//
// Layout: this component sits on an object of the player ("DirectionHint"), whose child "Arrow"
// is the model (pointing along its +z); the object is placed a little ahead of the feet, on the
// way to the site, every frame it shows.
//
// Per frame: a countdown and, while it shows, one position and one rotation set. Every
// `chooseSeconds` it walks the level's sites (a cached list, about twenty, a few requirement
// entries each) against the player's inventory; nothing is allocated once the list is cached.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/core/SceneComponents.h"
#include "platform/data/Record.h"

#include <memory>

namespace isle {

class BuildingBase;
class InventoryModule;

class DirectionHint : public Component {
 public:
  /// The model shown while there is a site to point to (this object's child "Arrow" by default).
  Handle<GameObject> arrow;
  /// Metres from the feet, toward the site, at which the arrow lies, and its height above them.
  float distance = 1.1f;
  float height = 0.08f;
  /// Seconds between two choices of the site.
  float chooseSeconds = 0.25f;

  static void Describe(FieldList<DirectionHint>& f) {
    f.Add("arrow", &DirectionHint::arrow)
        .Add("distance", &DirectionHint::distance)
        .Add("height", &DirectionHint::height)
        .Add("chooseSeconds", &DirectionHint::chooseSeconds);
  }

  void Awake() override;
  void Update() override;

  /// The site pointed to now (null: the arrow is hidden).
  BuildingBase* Target() const { return target_.get(); }
  /// Chooses again now: the nearest open site whose whole outstanding requirement `inventory`
  /// holds, measured flat from `from` to the site's zone; null while the quest panel is on
  /// the screen or when none is affordable.
  BuildingBase* Choose(Vec3 from, InventoryModule& inventory);
  /// Whether `inventory` holds everything the open site `site` still asks for (false for a
  /// site not open: hidden, complete, or with nothing outstanding).
  static bool Affordable(BuildingBase& site, InventoryModule& inventory);

 private:
  void Show(BuildingBase* site);
  void Place();

  std::unique_ptr<SceneComponents<BuildingBase>> sites_;
  Handle<BuildingBase> target_;
  float chooseIn_ = 0;
};

}  // namespace isle
