// A model that stays visible behind scenery: where a tree, a building or a hill hides any of the
// parts of this object and its descendants, the hidden part shows through as a flat see-through
// tint, so the player can follow a character walking behind the leaves.
//
// Only a marker with its tint: the renderer finds the enabled silhouettes in the game's
// `SilhouetteSet` and draws their parts itself (see render/Renderer.h). Silhouettes are not
// nested (a part under two would be drawn twice).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"

namespace isle {

class Silhouette;

/// The enabled and active silhouettes of one game, in no particular order.
struct SilhouetteSet {
  std::vector<Silhouette*> items;
};

class Silhouette : public Component {
 public:
  /// The tint of the hidden parts; its alpha is how strongly it shows over the scenery.
  Color color{0.35f, 0.78f, 1.0f, 0.55f};

  static void Describe(FieldList<Silhouette>& f) { f.Add("color", &Silhouette::color); }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace isle
