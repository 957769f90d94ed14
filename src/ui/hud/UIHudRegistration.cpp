/*
 * Binds the HUD's component classes to the strings they are created by, in one call on the given
 * type table.
 */
#include "ui/hud/UIHudRegistration.h"

#include "ui/hud/DirectionHint.h"
#include "ui/hud/UIPopupChooseSkill.h"
#include "ui/hud/UIBoostTab.h"
#include "ui/hud/UIPauseMenu.h"
#include "ui/hud/UIPopupPause.h"
#include "ui/hud/UIScreenGame.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

// The strings are separate from the class names, so renaming a class here does not rename it for
// data that refers to it.
void RegisterUIHudTypes(TypeRegistry& types) {
  types.Register<UIScreenGame>("UIScreenGame");
  types.Register<DirectionHint>("DirectionHint");
  types.Register<UIPopupChooseSkill>("UIPopupChooseSkill");
  types.Register<UIPopupChooseSkillItem>("UIPopupChooseSkillItem");
  types.Register<UIBoostTab>("UIBoostTab");
  types.Register<UIBoostItem>("UIBoostItem");
  types.Register<UIPauseMenu>("UIPauseMenu");
  types.Register<UIPopupPause>("UIPopupPause");
}

}  // namespace isle
