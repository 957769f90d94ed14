// A glow around a model: while its front rendering is on, every primitive part of the object
// and its descendants is drawn tinted towards `color` (by `strength`), so the model stands out
// from the scene; switched off, the parts get back the colours they had when it was switched
// on. The tint is applied to the parts' colours, which is what the renderer draws.
//
// Parts added under the object while the glow is on are tinted the next time it is switched
// on; a part whose colour is changed by someone else while the glow is on keeps that change
// only until the glow is switched off.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"

namespace isle {

class MeshShape;

class Outline : public Component {
 public:
  /// Glow colour and how far (0..1) the parts' colours move towards it.
  Color color{1.0f, 0.55f, 0.1f, 1};
  float strength = 0.5f;

  static void Describe(FieldList<Outline>& f) { f.Add("color", &Outline::color).Add("strength", &Outline::strength); }

  /// Switches the glow on or off; switching to the current state changes nothing.
  void SetFrontRendering(bool on);
  bool FrontRendering() const { return front_; }

  void OnDestroy() override { SetFrontRendering(false); }

 private:
  struct Saved {
    Handle<MeshShape> shape;
    Color color;
    std::optional<Color> topColor;
  };
  bool front_ = false;
  std::vector<Saved> saved_;
};

}  // namespace isle
