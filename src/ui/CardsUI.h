// The artifacts window of the game screen. A HUD button (shown once the first card was
// collected) opens a full-screen panel with one row per card type: the type's total and, per
// tier, its percentage ("+20% crit dmg"), the collected cards against those the next stage
// needs ("3 / 5", "3 / MAX" at a tier's top), an upgrade button usable exactly when they
// suffice, and the "unlocked" marker once a card of the tier was ever collected. The HUD
// button shakes at a pickup (at most once per 1.1 s) and wears a badge while some tier could be
// upgraded ("upgradeSignalState" keeps the badge across restarts); opening the window clears it.
//
// The window keeps no card state: its upgrade buttons select their row's type and upgrade their
// tier through the level's `Cards`, which calls back to refresh it.
//
// Layout (level data): the HUD button `cardWindowBtn` (a Button) with the badge `upgradeSignal`
// and the hint `arrowHint`; `CameraCanvas` (the full-screen backdrop) holding `ArtsWindow`;
// `otherUI`, hidden while the window is open; `buttonClose` closes it.
#pragma once

#include <string>
#include <vector>

#include "items/CardsWindowBase.h"
#include "platform/core/CallbackList.h"
#include "platform/core/References.h"
#include "platform/core/Sequence.h"
#include "platform/data/Record.h"

namespace isle {

class Button;
class Cards;
class Text;

class CardsUI : public CardsWindowBase {
 public:
  /// Stored int: 1 while the HUD button's badge should show.
  static constexpr const char* kUpgradeSignalStateKey = "upgradeSignalState";
  /// Seconds the HUD button's shake cools down.
  static constexpr double kWinBtnAnimCooldown = 1.1;
  static constexpr int kTypes = 4;

  /// Label per type shown after each tier's percentage.
  std::vector<std::string> buffDescription = {"dmg", "crit dmg", "income", "rewards"};
  /// True while the HUD button's shake cools down.
  bool animWinBtnDelay = false;
  Handle<GameObject> CameraCanvas;
  Handle<GameObject> ArtsWindow;
  Handle<GameObject> otherUI;
  Handle<GameObject> upgradeSignal;
  /// The "unlocked" marker of each tier slot, one list per type.
  std::vector<Handle<GameObject>> firstSignalTypeTierBtn, secondSignalTypeTierBtn, therdSignalTypeTierBtn,
      fourthSignalTypeTierBtn;
  /// Each type's total: its panel and its text.
  std::vector<Handle<GameObject>> fullTypeBuffObject;
  std::vector<Handle<Text>> fullTypeBuffText;
  /// Per type, per tier: percentage text, card count text, upgrade button.
  std::vector<Handle<Text>> firstTypeTierBuffText, firstTypeTierCardsAmountText;
  std::vector<Handle<Button>> upgradeFirstTypeTierBtn;
  std::vector<Handle<Text>> secondTypeTierBuffText, secondTypeTierCardsAmountText;
  std::vector<Handle<Button>> upgradeSecondTypeTierBtn;
  std::vector<Handle<Text>> therdTypeTierBuffText, therdTypeTierCardsAmountText;
  std::vector<Handle<Button>> upgradeTherdTypeTierBtn;
  std::vector<Handle<Text>> fourthTypeTierBuffText, fourthTypeTierCardsAmountText;
  std::vector<Handle<Button>> upgradeFourthTypeTierBtn;
  /// Closes the window (as the HUD button does).
  Handle<Button> buttonClose;

  static CardsUI* Instanse(const Game& game) { return game.Instance<CardsUI>(); }

  /// Registers as the level's cards window (also under its face) and connects the buttons.
  void Awake() override;
  /// Shows the HUD button once the first card was collected, and the badge as stored.
  void Start() override;
  void OnDestroy() override;

  /// Opens the window (everything refreshed, the badge cleared) or closes it; a click either way.
  void BtnArtsWindow();
  bool IsOpen() const;
  /// Refreshes the totals and every type's texts, buttons and markers without opening.
  void UIFullUpdate();
  void UpdateTypesContainer();
  void UpdateCurrentTypeTiersCard(int type);
  void UpdateCurrentTypeTiersTexts(int type);
  void UpdateCurrentTypeTiersBtns(int type);
  void UpdateCurrentTypeTiersPlugs(int type);
  /// Shakes the tier's marker and the type's total panel.
  void TierSignals(int type, int tier);
  void TypeSignals(int type, int tier) { TierSignals(type, tier); }
  /// "+<percentage>% <label>", e.g. "+20% crit dmg".
  std::string CurrentCardBuff(int type, int tier) const;
  /// "<collected> / <needed>", e.g. "3 / 5"; "<collected> / MAX" at the tier's top.
  std::string CurrentCardAmount(int type, int tier) const;
  int PlugNumber(int type, int tier) const;
  void UpgradeSignal(int state);
  void SetUpgradeSignalState();

  void CardUpgradeUiUpdate(int type, int tier) override;
  void PlayAnimOnCardWindowBtn() override;
  void CheckAllUpgradePossibilityes() override;

  /// The upgrade button of (type, tier), or null.
  Button* UpgradeButton(int type, int tier) const;

  static void Describe(FieldList<CardsUI>& f);

 private:
  const std::vector<Handle<GameObject>>* Markers(int type) const;
  const std::vector<Handle<Text>>* BuffTexts(int type) const;
  const std::vector<Handle<Text>>* AmountTexts(int type) const;
  const std::vector<Handle<Button>>* UpgradeButtons(int type) const;
  Cards* Keeper() const;
  void ClickSound();
  Sequence CoolDownWinBtnAnim();

  struct Connection {
    Handle<Button> button;
    CallbackList<>::Id id = 0;
  };
  std::vector<Connection> connections_;
};

}  // namespace isle
