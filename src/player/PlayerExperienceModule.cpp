/*
 * Keeps the player's level, experience and level bonuses in step. Experience gains go through a
 * loop that spends the requirement and levels up until the rest no longer exceeds it, while a
 * direct level set skips the popup and the event. Kills enter separately and only lead to card
 * drops.
 */
#include "player/PlayerExperienceModule.h"

#include "frame/base/TemplateManager.h"
#include "items/Cards.h"
#include "ui/UIController.h"

namespace isle {

// The step depends on the level's band: level 10 needs 5 x 11 = 55, level 11 needs 7 x 12 = 84.
float PlayerExperienceModule::GetExperienceRequirement(int level) {
  int step = 15;
  if (level <= 10)
    step = 5;
  else if (level <= 20)
    step = 7;
  else if (level <= 30)
    step = 9;
  else if (level <= 40)
    step = 11;
  else if (level <= 50)
    step = 13;
  return static_cast<float>(step * (level + 1));
}

// Rebuilt from the per-level and default stats on each call, so repeated calls do not accumulate
// and the level may also go down.
void PlayerExperienceModule::UpdateBonuses() {
  bonusStatsFinal = bonusStatsPerLevelBonus;
  bonusStatsFinal.Multiply(static_cast<float>(playerLevel));
  bonusStatsFinal.Add(bonusStatsDefault);
  bonusStatsGatherFinal = bonusStatsGatherPerLevelBonus;
  bonusStatsGatherFinal.Multiply(static_cast<float>(playerLevel));
  bonusStatsGatherFinal.Add(bonusStatsGatherDefault);
  OnBonusUpdate.Invoke();
}

// Leaves `experienceCurrent` as it is and does not check it against the new requirement.
void PlayerExperienceModule::SetLevel(int level) {
  playerLevel = level;
  experienceDefault = GetExperienceRequirement(level);
  UpdateBonuses();
}

void PlayerExperienceModule::LevelUp() {
  playerLevel += 1;
  experienceDefault = GetExperienceRequirement(playerLevel);
  UpdateBonuses();
  Game& g = game();
  TemplateManager* templates = TemplateManager::Instanse(g);
  GameObject* popup = templates ? templates->templateUIPopupChooseSkill.get() : nullptr;
  UIController* ui = UIController::Instanse(g);
  if (popup && ui) ui->CreateUIPopup(*popup, Vec2{0, 0}, true);
  // Raised last, so listeners find the new level, requirement and bonuses in place.
  GameEvents::Raise(g, PlayerLevelledUp{.raiser = name(), .level = playerLevel});
}

void PlayerExperienceModule::OnUnitKilled(const UnitKilled& e) {
  if (playerLevel < kCardLootPlayerLevel) return;
  Cards* cards = Cards::instance(game());
  if (!cards) {
    game().log().Warning(std::string(e.raiser) + " : no cards to drop.");
    return;
  }
  cards->CardLoot(e.mobTier, e.hardTier, e.position.x, e.position.y, e.position.z);
}

void PlayerExperienceModule::AddLevel(int count) {
  for (int i = 0; i < count; ++i) LevelUp();
}

void PlayerExperienceModule::TryLevelUp() {
  // A requirement of 0 or less would never be used up: such a level is left as it is.
  while (experienceDefault > 0 && experienceCurrent > experienceDefault) {
    // From level 0 with 17 experience: 17 - 5 = 12, then 12 - 10 = 2, which stops at level 2.
    // Experience exactly equal to the requirement does not level up.
    experienceCurrent -= experienceDefault;
    LevelUp();
  }
}

void PlayerExperienceModule::AddExperience(float experienceAmount) {
  experienceCurrent += experienceAmount;
  TryLevelUp();
}

void PlayerExperienceModule::SetExperience(float experienceAmount) {
  experienceCurrent = experienceAmount;
  TryLevelUp();
}

}  // namespace isle
