/*
 * Maps single key presses to shortcuts that change the player's resources, level, skills and
 * equipment. Each shortcut looks up the player and the catalog it needs at the moment of the
 * press, so nothing is cached between presses and a missing module ends in a warning. The work is
 * done through the player's own modules, so their usual bonus updates and level checks still run.
 */
#include "player/PlayerCheats.h"

#include "items/PlayerItemModule.h"
#include "items/PlayerItemsManager.h"
#include "platform/input/Input.h"
#include "player/Player.h"
#include "player/PlayerExperienceModule.h"
#include "player/PlayerSkillsManager.h"
#include "player/PlayerSkillsModule.h"
#include "resources/InventoryModule.h"
#include "resources/ResourcesManager.h"

namespace isle {
namespace {

// The slots reset by S, in the order they are equipped.
constexpr PlayerItemType kResetSlots[] = {
    PlayerItemType::WeaponMelee, PlayerItemType::TreeTool, PlayerItemType::StoneTool, PlayerItemType::BodyArmor,
    PlayerItemType::Helmet,      PlayerItemType::Boots,    PlayerItemType::Shield,
};

// Null when there is no player or it has no experience module; callers must check.
PlayerExperienceModule* ExperienceOf(Game& game) {
  Player* player = Player::Instanse(game);
  return player ? player->experienceModule.get() : nullptr;
}

}  // namespace

void PlayerCheats::Awake() {
  // Register only into an empty slot: the single-instance rule would destroy a later one.
  if (!Instanse(game())) game().RegisterInstance(*this);
}

void PlayerCheats::Update() {
  // The keys are tested independently, so several pressed in one frame all take effect, in the
  // order below.
  const Input& input = Input::Of(game());
  Log& log = game().log();
  if (input.GetKeyDown(Key::Q)) {
    AddResources();
    log.Info("Player go +500 resources!");
  }
  if (input.GetKeyDown(Key::W)) {
    AddLevel();
    log.Info("Player got +1 level!");
  }
  if (input.GetKeyDown(Key::E)) {
    AddThirtyLevels();
    log.Info("Player got +30 levels!");
  }
  if (input.GetKeyDown(Key::A)) {
    ResetLevel();
    log.Info("Player level reseted!");
  }
  if (input.GetKeyDown(Key::S)) {
    ResetItems();
    log.Info("Player items reseted!");
  }
}

void PlayerCheats::AddResources() {
  Player* player = Player::Instanse(game());
  PlayerInventoryModule* inventory = player ? player->inventoryModule.get() : nullptr;
  ResourcesManager* catalog = ResourcesManager::Instanse(game());
  if (!inventory || !catalog) {
    game().log().Warning(name() + " : no player inventory or resource catalog to add to.");
    return;
  }
  // Each entry is copied by value, so setting the amount leaves the catalog's own entry untouched.
  for (ResourceBase r : catalog->GetAllResources()) {
    r.amount = kResourceAmount;
    inventory->AddAmount(r);
  }
}

void PlayerCheats::AddLevel() {
  if (PlayerExperienceModule* xp = ExperienceOf(game()))
    xp->AddLevel(1);
  else
    game().log().Warning(name() + " : no player experience to level up.");
}

// The skill half and the level half fail separately: without a skill catalog the levels are still
// granted.
void PlayerCheats::AddThirtyLevels() {
  Player* player = Player::Instanse(game());
  PlayerSkillsModule* learned = player ? player->SkillsModule() : nullptr;
  const PlayerSkillsManager* catalog = PlayerSkillsManager::Instanse(game());
  if (learned && catalog) {
    // The whole catalog is handed over once per round, so five rounds offer each skill five times.
    for (int round = 0; round < kSkillRounds; ++round) learned->AddSkills(catalog->Skills());
  } else {
    game().log().Warning(name() + " : no player skills or skill catalog; no skills learned.");
  }
  // From level 4 this goes straight to 34. `SetLevel` bypasses `LevelUp`, which is what opens the
  // popup and raises the event.
  if (PlayerExperienceModule* xp = ExperienceOf(game()))
    xp->SetLevel(xp->PlayerLevel() + kLevelsAtOnce);
  else
    game().log().Warning(name() + " : no player experience to level up.");
}

void PlayerCheats::ResetLevel() {
  Player* player = Player::Instanse(game());
  if (PlayerSkillsModule* learned = player ? player->SkillsModule() : nullptr)
    learned->ResetSkills();
  else
    game().log().Warning(name() + " : no player skills to forget.");
  if (PlayerExperienceModule* xp = ExperienceOf(game())) {
    // Level 0 sets the requirement to 5. `SetExperience` then checks for level-ups, and 0 is not
    // above 5, so the level stays at 0.
    xp->SetLevel(0);
    xp->SetExperience(0);
  } else {
    game().log().Warning(name() + " : no player experience to reset.");
  }
}

void PlayerCheats::ResetItems() {
  Player* player = Player::Instanse(game());
  PlayerItemModule* items = player ? player->itemModule.get() : nullptr;
  PlayerItemsManager* catalog = PlayerItemsManager::Instanse(game());
  if (!items || !catalog) {
    game().log().Warning(name() + " : no player equipment or item catalog to reset.");
    return;
  }
  // Items are looked up for the player's character type. A slot with no level-0 item in the
  // catalog keeps what it holds. `player` cannot be null here, since `items` was reached through
  // it.
  for (PlayerItemType slot : kResetSlots)
    if (const PlayerItemData* item = catalog->GetItem(slot, 0, player->CharacterType())) items->SetItem(item, false);
}

}  // namespace isle
