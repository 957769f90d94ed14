/*
 * Runs three world popups whose buttons are connected once and whose listeners are dropped on
 * destruction, before the base class finishes. On a paid upgrade the click runs the listeners
 * first and then decides whether to close, and a listener can keep the popup open by calling
 * Refuse. The production popup inherits these buttons and clicks and adds only the filling of its
 * figures.
 */
#include "buildings/UIWPopupBuilding.h"

#include "frame/base/GameEvents.h"
#include "platform/core/Game.h"
#include "platform/services/Curve.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "resources/ResourcesManager.h"
#include "ui/UIResourcesTab.h"

namespace isle {

namespace {

// An unset handle is skipped here and in SetText, so a popup template may leave out parts.
void SetShown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

void SetText(const Handle<Text>& text, std::string value) {
  if (Text* t = text.get()) t->SetText(std::move(value));
}

}  // namespace

// ---- upgrade popup --------------------------------------------------------------------------

void UIWPopupBuildingUpgrade::ConnectButtons() {
  // While both buttons are unset the flag stays false and a later call can try again. One button
  // is enough to set it, so both must be in place by the call that finds the first.
  if (connected_ || (!buttonUpgrade && !buttonUpgradeFree)) return;
  connected_ = true;
  if (Button* b = buttonUpgrade.get()) b->onClick.Add([this] { OnUpgradeClick(); });
  if (Button* b = buttonUpgradeFree.get()) b->onClick.Add([this] { OnUpgradeFreeClick(); });
}

void UIWPopupBuildingUpgrade::Show() {
  ConnectButtons();
  UIWorldPopup::Show();
}

void UIWPopupBuildingUpgrade::OnUpgradeClick() {
  // Cleared before the listeners run, so a refusal from an earlier click does not hold the popup
  // open on this one.
  refused_ = false;
  if (OnUpgrade.Count() > 0) OnUpgrade.Invoke();
  // The flag is read once, right after Invoke, so a refusal counts only if it is made during that
  // call.
  if (!refused_) Close();
}

void UIWPopupBuildingUpgrade::Refuse(std::string_view text) {
  refused_ = true;
  if (Button* b = buttonUpgrade.get()) {
    Tweens::Shake shake;
    shake.duration = 0.4f;
    shake.strength = {0.12f, 0.12f, 0};
    shake.vibrato = 12;
    // Linked to the button's object because the popup can be closed while the shake is still
    // running.
    Tweens::ShakeScale(game(), b->transform(), shake).SetLink(b->gameObject());
  }
  // A red line rising over the building, where the player looks.
  static const Gradient kRefusal = [] {
    // Built on the first refusal and then kept until the program ends, so the pointer put into the
    // request below stays valid after this method returns.
    Gradient g;
    g.colorKeys = {{Color{1.0f, 0.45f, 0.4f, 1}, 0}, {Color{1.0f, 0.45f, 0.4f, 1}, 1}};
    // Alpha holds at 1 up to 0.7 of the gradient and falls to 0 at its end; the colour is the same
    // throughout.
    g.alphaKeys = {{1, 0}, {1, 0.7f}, {0, 1}};
    return g;
  }();
  GameEvents::Raise(game(), FlyingTextRequested{.raiser = name(),
                                                .sender = &gameObject(),
                                                .position = popupPosition + Vec3{0, 1.5f, 0},
                                                .text = text,
                                                .color = &kRefusal,
                                                .startFontSize = 44,
                                                .finishFontSize = 40,
                                                .startVelocity = {0, 0.8f, 0},
                                                .finishVelocity = {0, 0.4f, 0},
                                                .lifeTime = 2});
}

// The free path does not look at the refusal flag: the popup closes whatever the listeners do.
void UIWPopupBuildingUpgrade::OnUpgradeFreeClick() {
  if (OnUpgradeFree.Count() > 0) OnUpgradeFree.Invoke();
  Close();
}

void UIWPopupBuildingUpgrade::OnDestroy() {
  // The button handlers capture `this`, so they have to go before the popup does.
  OnUpgrade.Clear();
  OnUpgradeFree.Clear();
  if (Button* b = buttonUpgrade.get()) b->onClick.Clear();
  if (Button* b = buttonUpgradeFree.get()) b->onClick.Clear();
  UIWorldPopup::OnDestroy();
}

// ---- production popup -----------------------------------------------------------------------

void UIWPopupProduction::SetStats(const PopupProductionUpgradeStats& stats, int perMinModifier) {
  SetText(textHeader, stats.header);
  // An empty list is allowed: the icon then stays as it is and the rate reads 0.
  const bool producing = !stats.perMinuteCurrent.empty();
  if (Image* icon = imageResource.get(); icon && producing) {
    if (ResourcesManager* catalog = ResourcesManager::Instanse(game()))
      icon->emoji = catalog->GetIconSprite(stats.perMinuteCurrent.front().name);
  }
  // The amount is per cycle: 5 units at 6 cycles per minute show as 30.
  SetText(textPerMinCurrent, std::to_string(producing ? perMinModifier * stats.perMinuteCurrent.front().amount : 0));
  SetText(textCapacityCurrent, std::to_string(stats.capacityCurrent));
  SetShown(shownAlways, true);
  // With no upgrade the method ends here, so the next tier's texts and the cost tab keep their
  // earlier contents.
  if (!stats.upgradeAvailable) {
    SetShown(backgroundSmall, true);
    SetShown(backgroundFull, false);
    SetShown(shownWhenUpgradeAvailable, false);
    return;
  }
  SetShown(backgroundSmall, false);
  SetShown(backgroundFull, true);
  SetShown(shownWhenUpgradeAvailable, true);
  const int next = stats.perMinuteNext.empty() ? 0 : perMinModifier * stats.perMinuteNext.front().amount;
  SetText(textPerMinNext, std::to_string(next));
  SetText(textCapacityNext, std::to_string(stats.capacityNext));
  if (UIResourcesTab* cost = buttonUpgradeResourceTab.get()) cost->SetResources(stats.resourceRequirements);
  // Tiers count from 0 and levels from 1, so the next level is two above the current tier: at tier
  // 0 the player sees level 1 and the button offers level 2.
  const std::string shown = std::to_string(stats.tierCurrent + 2);
  SetText(buttonUpgradeText, "UPGRADE TO LEVEL " + shown);
  SetText(buttonUpgradeFreeText, "UPGRADE TO LEVEL  " + shown);
}

// ---- info popup -----------------------------------------------------------------------------

void UIWPopupBuildingInfo::ConnectButtons() {
  // Leaves the flag unset while there is no button, which lets the call from Show succeed where
  // the one from Awake found nothing.
  if (connected_ || !buttonClose) return;
  connected_ = true;
  buttonClose->onClick.Add([this] { Close(); });
}

void UIWPopupBuildingInfo::Show() {
  ConnectButtons();
  UIWorldPopup::Show();
}

void UIWPopupBuildingInfo::SetStats(const std::string& buildingName, const std::string& tooltip) {
  SetText(textHeader, buildingName);
  SetText(textTooltip, tooltip);
}

void UIWPopupBuildingInfo::OnDestroy() {
  if (Button* b = buttonClose.get()) b->onClick.Clear();
  UIWorldPopup::OnDestroy();
}

}  // namespace isle
