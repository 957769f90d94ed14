// The shared template objects of the game (player, floating text, skill-choice popup, hit and
// death effects). A persistent single instance; the templates are level data, owned here and
// only ever copied.
#pragma once

#include "frame/base/UnitDamageType.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class TemplateManager : public Component {
 public:
  Handle<GameObject> templatePlayer;
  /// The floating text the interface copies for damage numbers and resource gains: an object
  /// with a UIFlyingText (the interface looks the component up when it copies it).
  Handle<GameObject> templateGameUIFlyingText;
  /// The popup created on a level-up.
  Handle<GameObject> templateUIPopupChooseSkill;
  Handle<GameObject> templateEffectPhysicalHit;
  Handle<GameObject> templateEffectPhysicalCrit;
  /// Created where a unit dies.
  Handle<GameObject> templateEffectDeathSoul;

  static TemplateManager* Instanse(const Game& game) { return game.Instance<TemplateManager>(); }

  void Awake() override;

  /// The hit effect for a kind of damage: the crit or plain physical effect for Physical,
  /// none for any other kind.
  GameObject* GetHitEffect(UnitDamageType damageType, bool isCrit) const;

  static void Describe(FieldList<TemplateManager>& f);
};

}  // namespace isle
