/*
 * Deals random skills to a row of cards and lets the player take one while the game is paused. A
 * click travels from the card's button through its OnClick event to the popup's ItemClick, which
 * teaches the skill and ends the popup. A paid re-roll comes back as an event and runs the same
 * deal again on the same cards. Two flags guard the order: isActive admits one choice, and
 * holdsPause_ makes sure the pause taken in Awake is given back once.
 */
#include "ui/hud/UIPopupChooseSkill.h"

#include "audio/AudioManager.h"
#include "frame/base/GameManager.h"
#include "monetization/AllAds.h"
#include "platform/core/Game.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "player/Player.h"
#include "player/PlayerSkillsManager.h"
#include "player/PlayerSkillsModule.h"

namespace isle {

// ---- card -----------------------------------------------------------------------------------

void UIPopupChooseSkillItem::Awake() { ConnectButton(); }

void UIPopupChooseSkillItem::ConnectButton() {
  // Awake and each SetSkill come through here, and a second listener would report one click twice.
  // The flag is set only after a listener is added, so a call that finds no button leaves the next
  // one free to try again.
  if (buttonConnected_) return;
  Button* button = buttonSkill.get();
  if (!button) return;
  // The listener captures a handle instead of `this`, so a click arriving after the card is gone
  // finds null and does nothing.
  Handle<UIPopupChooseSkillItem> self(this);
  button->onClick.Add([self] {
    if (UIPopupChooseSkillItem* card = self.get()) card->ButtonClick();
  });
  buttonConnected_ = true;
}

void UIPopupChooseSkillItem::SetSkill(const PlayerSkill& skill) {
  playerSkill = skill;
  if (Image* icon = imageSkillIcon.get()) {
    icon->emoji = skill.icon;
    // An image without an icon would draw as a plain panel.
    icon->SetEnabled(!skill.icon.empty());
  }
  if (Text* t = textSkillName.get()) t->SetText(skill.name);
  if (Text* t = textSkillTooltip.get()) t->SetText(skill.tooltip);
  if (Text* t = textBonusValue.get()) t->SetText("+" + skill.BonusValueTooltip());
  ConnectButton();
  if (Button* button = buttonSkill.get()) button->interactable = true;
}

void UIPopupChooseSkillItem::SetCurrentBonus(const std::string& text) {
  if (Text* t = textCurrentBonusValue.get()) t->SetText("CURRENT: " + text);
}

void UIPopupChooseSkillItem::ButtonClick() { OnClick.Invoke(playerSkill); }

void UIPopupChooseSkillItem::OnDestroy() { OnClick.Clear(); }

// ---- popup ----------------------------------------------------------------------------------

void UIPopupChooseSkill::Awake() {
  UIPopup::Awake();
  if (GameManager* manager = GameManager::Instanse(game())) {
    manager->PauseGame(true);
    holdsPause_ = true;
  } else {
    game().log().Warning(name() + " : there is no game manager to pause the game.");
  }
  if (Button* button = buttonShowRewarded.get()) {
    Handle<UIPopupChooseSkill> self(this);
    button->onClick.Add([self] {
      if (UIPopupChooseSkill* popup = self.get()) popup->BtnShowRewarded();
    });
  }
  GameEvents::Of(game()).Subscribe<&UIPopupChooseSkill::ChooseNewSkills>(GameEventRank::Interface, *this);
  // The deal must follow the taking of the pause: if no card can be dealt it calls ReleasePause,
  // which does nothing unless holdsPause_ is already set.
  ChooseRandomSkills();
}

void UIPopupChooseSkill::ChooseRandomSkills() {
  Game& g = game();
  const PlayerSkillsManager* catalog = PlayerSkillsManager::Instanse(g);
  std::vector<PlayerSkill> candidates;
  // The deal removes entries from this local list, so the catalog stays whole for the next
  // re-roll.
  if (catalog) candidates = catalog->Skills();
  else g.log().Warning(name() + " : there is no skill catalog to offer skills from.");
  Player* player = Player::Instanse(g);
  const PlayerSkillsModule* learned = player ? player->SkillsModule() : nullptr;
  bool tooFew = false;
  int dealt = 0;
  for (const Handle<UIPopupChooseSkillItem>& handle : items) {
    UIPopupChooseSkillItem* card = handle.get();
    // Empty handles are not counted as dealt, so a popup whose items are all empty also ends with
    // dealt at 0 and closes.
    if (!card) continue;
    if (candidates.empty()) {
      card->gameObject().SetActive(false);
      tooFew = true;
      continue;
    }
    // A card hidden by an earlier deal has to be switched on again.
    card->gameObject().SetActive(true);
    const int pick = g.random().Range(0, static_cast<int>(candidates.size()));
    const PlayerSkill& skill = candidates[static_cast<size_t>(pick)];
    card->SetSkill(skill);
    // Without a skills module the card shows "CURRENT: " with nothing after it.
    card->SetCurrentBonus(learned ? learned->GetSkillBonusString(skill.skillData.skillType) : std::string());
    Handle<UIPopupChooseSkill> self(this);
    card->OnClick.Clear();  // one listener, however often the cards are dealt
    card->OnClick.Add([self](const PlayerSkill& chosen) {
      if (UIPopupChooseSkill* popup = self.get()) popup->ItemClick(chosen);
    });
    // Taking the skill out keeps the cards distinct: five skills on three cards are drawn from 5,
    // then 4, then 3. `skill` refers into this list, so it must not be used after the erase.
    candidates.erase(candidates.begin() + pick);
    ++dealt;
  }
  // A missing catalog was already logged above, so this warning is kept for one that is merely too
  // small.
  if (tooFew && catalog) g.log().Warning(name() + " : the skill catalog holds fewer skills than there are cards.");
  if (dealt == 0) {
    // Nothing to choose from: a popup without cards would hold the game paused for good.
    g.log().Warning(name() + " : no skill could be offered; the choice closes.");
    // With isActive false, a click or reward that still reaches this popup is ignored.
    isActive = false;
    ReleasePause();
    g.Destroy(gameObject());
  }
}

void UIPopupChooseSkill::ChooseNewSkills(const NewSkillsRewarded&) {
  if (isActive) ChooseRandomSkills();
}

void UIPopupChooseSkill::ItemClick(const PlayerSkill& playerSkill) {
  if (!isActive) return;
  Game& g = game();
  if (AudioManager* audio = AudioManager::instance(g)) audio->Play("choose_skill");
  // Cleared before the skill is added, so a further click on any card cannot teach a second one.
  isActive = false;
  Player* player = Player::Instanse(g);
  if (PlayerSkillsModule* learned = player ? player->SkillsModule() : nullptr)
    learned->AddSkill(playerSkill);
  else
    g.log().Warning(name() + " : there are no player skills to learn " + playerSkill.name + ".");
  if (AllAds* ads = AllAds::instance(g)) ads->ShowInterstitialAd(kCloseInterstitial, kCloseInterstitialDelay);
  ReleasePause();
  g.Destroy(gameObject());
}

void UIPopupChooseSkill::BtnShowRewarded() {
  if (!isActive) return;
  Game& g = game();
  g.prefs().SetInt(kNewSkillsKey, 1);
  // This popup is the one whose cards the reward renews, also when another choice opened later.
  GameEvents::Of(g).Subscribe<&UIPopupChooseSkill::ChooseNewSkills>(GameEventRank::Interface, *this);
  if (AllAds* ads = AllAds::instance(g))
    ads->ShowRewardedAd(kNewSkillsKey);
  else
    g.log().Warning(name() + " : there is no ads front to show the rewarded ad.");
}

void UIPopupChooseSkill::ReleasePause() {
  // Several paths end here, such as a choice followed by OnDestroy. Only the first sends
  // PauseGame(false), so a popup that has already let go does not lift a pause taken by something
  // else since.
  if (!holdsPause_) return;
  holdsPause_ = false;
  if (GameManager* manager = GameManager::Instanse(game())) manager->PauseGame(false);
}

void UIPopupChooseSkill::OnDestroy() {
  ReleasePause();
  UIPopup::OnDestroy();
}

}  // namespace isle
