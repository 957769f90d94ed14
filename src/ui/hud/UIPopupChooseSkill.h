// The level-up skill choice: a pausing popup of a few cards, each offering one random skill of
// the catalog (no skill twice), with its icon, name, tooltip, "+" amount and the player's
// current bonus of that kind. A click on a card learns the skill, asks for the
// "close_choose_skill" interstitial, lifts the pause and closes the popup. The re-roll button
// asks for a rewarded ad under "3_new_ passive_skills" (the stored flag of that name set to 1
// first, so the rewards manager knows what the reward is); when the reward is paid the hub
// raises NewSkillsRewarded and the popup deals new cards.
//
// The popup holds the game manager's pause flag from its creation until a card is chosen (and
// lets it go if it is destroyed otherwise, so the game never stays paused behind a popup that
// is gone); the interface registers it as a pause object as well.
#pragma once

#include <string>
#include <vector>

#include "frame/base/GameEvents.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "player/PlayerSkillData.h"
#include "ui/UIPopup.h"

namespace isle {

/// One card of the skill choice: shows a skill and reports a click on it with the skill.
class UIPopupChooseSkillItem : public Component {
 public:
  Handle<Image> imageSkillIcon;
  Handle<Button> buttonSkill;
  Handle<Text> textSkillName;
  Handle<Text> textSkillTooltip;
  Handle<Text> textBonusValue;
  Handle<Text> textCurrentBonusValue;
  /// Raised with `playerSkill` when the card's button is clicked; cleared when destroyed.
  PlayerSkillEvent OnClick;
  /// The skill shown.
  PlayerSkill playerSkill;

  /// Shows `skill` (a copy is kept): icon (hidden when the entry has none), name, tooltip and
  /// "+" its amount; the button becomes clickable.
  void SetSkill(const PlayerSkill& skill);
  /// Writes "CURRENT: " + `text`.
  void SetCurrentBonus(const std::string& text);
  /// Raises `OnClick` with the skill shown.
  void ButtonClick();

  void Awake() override;
  void OnDestroy() override;

  static void Describe(FieldList<UIPopupChooseSkillItem>& f) {
    f.Add("imageSkillIcon", &UIPopupChooseSkillItem::imageSkillIcon)
        .Add("buttonSkill", &UIPopupChooseSkillItem::buttonSkill)
        .Add("textSkillName", &UIPopupChooseSkillItem::textSkillName)
        .Add("textSkillTooltip", &UIPopupChooseSkillItem::textSkillTooltip)
        .Add("textBonusValue", &UIPopupChooseSkillItem::textBonusValue)
        .Add("textCurrentBonusValue", &UIPopupChooseSkillItem::textCurrentBonusValue);
  }

 private:
  /// Connects the button once: a click always reports the skill shown at that moment.
  void ConnectButton();
  bool buttonConnected_ = false;
};

class UIPopupChooseSkill : public UIPopup {
 public:
  /// The stored flag (and the rewarded placement) of a re-roll: 1 while its reward is pending.
  static constexpr const char* kNewSkillsKey = "3_new_ passive_skills";
  static constexpr const char* kCloseInterstitial = "close_choose_skill";
  /// Seconds after the choice at which the interstitial is asked to show.
  static constexpr float kCloseInterstitialDelay = 0.8f;

  /// The cards, laid out in the template; each gets a different skill.
  std::vector<Handle<UIPopupChooseSkillItem>> items;
  /// True while a choice can still be made.
  bool isActive = true;
  /// The re-roll control: new cards for a rewarded ad.
  Handle<Button> buttonShowRewarded;

  /// Takes the canvas rectangle, holds the pause, connects the re-roll button, listens for a
  /// paid re-roll and deals the first cards.
  void Awake() override;
  void OnDestroy() override;

  /// Deals every card a different random skill of the catalog, with the player's current bonus
  /// of that kind. A catalog smaller than the cards leaves the extra cards hidden (logged); with
  /// no card dealt at all the popup closes at once (logged), so the game does not stay paused.
  void ChooseRandomSkills();
  /// A re-roll was paid for: new cards.
  void ChooseNewSkills(const NewSkillsRewarded& reward = {});
  /// While a choice can be made: the "choose_skill" sound, the skill learned, the interstitial
  /// asked for, the pause lifted and the popup destroyed.
  void ItemClick(const PlayerSkill& playerSkill);
  /// The re-roll: sets the stored flag to 1 and asks for the rewarded ad.
  void BtnShowRewarded();

  static void Describe(FieldList<UIPopupChooseSkill>& f) {
    f.Add("items", &UIPopupChooseSkill::items)
        .Add("isActive", &UIPopupChooseSkill::isActive)
        .Add("buttonShowRewarded", &UIPopupChooseSkill::buttonShowRewarded);
  }

 private:
  void ReleasePause();
  bool holdsPause_ = false;
};

}  // namespace isle
