/*
 * Registers itself as the game's shared instance and picks a hit effect from the damage kind and
 * the crit flag.
 */
#include "frame/base/TemplateManager.h"

namespace isle {

void TemplateManager::Awake() {
  game().RegisterInstance(*this);
  // Keeps the object across scene loads, so its template handles are still there in the next
  // scene.
  game().DontDestroyOnLoad(gameObject());
}

GameObject* TemplateManager::GetHitEffect(UnitDamageType damageType, bool isCrit) const {
  // Callers must be ready for null, which also comes back when the chosen handle is empty.
  if (damageType != UnitDamageType::Physical) return nullptr;
  return isCrit ? templateEffectPhysicalCrit.get() : templateEffectPhysicalHit.get();
}

void TemplateManager::Describe(FieldList<TemplateManager>& f) {
  f.Add("templatePlayer", &TemplateManager::templatePlayer)
      .Add("templateGameUIFlyingText", &TemplateManager::templateGameUIFlyingText)
      .Add("templateUIPopupChooseSkill", &TemplateManager::templateUIPopupChooseSkill)
      .Add("templateEffectPhysicalHit", &TemplateManager::templateEffectPhysicalHit)
      .Add("templateEffectPhysicalCrit", &TemplateManager::templateEffectPhysicalCrit)
      .Add("templateEffectDeathSoul", &TemplateManager::templateEffectDeathSoul);
}

}  // namespace isle
