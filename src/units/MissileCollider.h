// A passive marker on a collider of a missile: it carries the link to its missile so that
// whoever meets the collider can tell which missile it belongs to. It reacts to nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "units/MissileBase.h"

namespace isle {

class MissileCollider : public Component {
 public:
  Handle<MissileBase> missile;

  void Init(MissileBase* value) { missile = value; }

  static void Describe(FieldList<MissileCollider>& f) { f.Add("missile", &MissileCollider::missile); }
};

}  // namespace isle
