/*
 * Switching on records each part's colours and then blends them towards `color`; switching off
 * writes the records back and drops them, skipping parts whose handle now gives null.
 */
#include "platform/graphics/Outline.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/MeshShapes.h"

namespace isle {

namespace {

void CollectShapes(Transform& t, std::vector<MeshShape*>& out) {
  for (const auto& c : t.gameObject().components())
    if (auto* shape = dynamic_cast<MeshShape*>(c.get())) out.push_back(shape);
  for (Transform* child : t.children()) CollectShapes(*child, out);
}

}  // namespace

void Outline::SetFrontRendering(bool on) {
  if (on == front_) return;
  front_ = on;
  if (on) {
    std::vector<MeshShape*> shapes;
    CollectShapes(transform(), shapes);
    // Clamped so that a strength of 1.5 stops at the glow colour instead of overshooting it.
    float k = std::clamp(strength, 0.0f, 1.0f);
    saved_.clear();
    for (MeshShape* s : shapes) {
      // Recorded before the blend, which overwrites both colours.
      saved_.push_back({Handle<MeshShape>(s), s->color, s->topColor});
      s->color = Color::Lerp(s->color, color, k);
      if (s->topColor) s->topColor = Color::Lerp(*s->topColor, color, k);
    }
    return;
  }
  for (Saved& s : saved_)
    if (MeshShape* shape = s.shape.get()) {
      shape->color = s.color;
      shape->topColor = s.topColor;
    }
  saved_.clear();
}

}  // namespace isle
