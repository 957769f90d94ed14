/*
 * Collects the handles to the player's modules on creation, then drives the character each frame
 * from what those modules report: status flags first, then the locomotion clip, then the choice
 * between an attack and a gathering swing. `playerState` gates these steps; a knock-out and a
 * death both switch it off through `GoDown`, and a timed sequence switches it back on through
 * `StandUp`. Calls forwarded on behalf of other subsystems tolerate an absent module. The last
 * part turns the player into a save record and back, with one slot table shared by both
 * directions.
 */
#include "player/Player.h"

#include "camera/CameraShake.h"
#include "frame/base/GameEvents.h"
#include "frame/base/Vibration.h"
#include "items/ArtifactsModule.h"
#include "items/PlayerItemModule.h"
#include "items/PlayerItemsManager.h"
#include "items/PlayerModel.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavAgents.h"
#include "platform/physics/Collider.h"
#include "player/PlayerAnimationModule.h"
#include "player/PlayerAttackModule.h"
#include "player/PlayerCore.h"
#include "player/PlayerExperienceModule.h"
#include "player/PlayerGatherModule.h"
#include "player/PlayerMovementModule.h"
#include "player/PlayerSkillsModule.h"
#include "player/PlayerStatsModule.h"
#include "player/PlayerTooltipModule.h"
#include "resources/InventoryModule.h"
#include "ui/UIController.h"
#include "units/UnitBase.h"
#include "units/UnitBuff.h"

namespace isle {

void Player::Teleport(Vec3 position) {
  transform().SetPosition(position);
  // The `PathAgent` is looked up only when there is no `NavMeshAgent`, so a root with both has
  // just the latter moved.
  if (NavMeshAgent* agent = GetComponent<NavMeshAgent>()) agent->Warp(position);
  else if (PathAgent* path = GetComponent<PathAgent>()) path->Teleport(position, true);
}

namespace {
/// Spin of the model on a critical attack, degrees, and its share of the attack's duration.
constexpr float kCritSpinAngle = -720;
constexpr float kCritSpinShare = 0.95f;
/// Jump of the model on a finishing swing: share of the swing's duration, heights in units.
constexpr float kCritJumpShare = 0.45f;
constexpr float kCritJumpHeightStone = 3;
constexpr float kCritJumpHeightTree = 2;
/// Seconds the death clip counts as playing.
constexpr float kDieAnimationTime = 4;
constexpr int kVibrationMedium = 1;
}  // namespace

void Player::SetAnimationModule(PlayerAnimationModule* module) { animationModule = module; }

void Player::ReloadAnimation() {
  if (PlayerAnimationModule* animation = AnimationModule()) animation->ReloadAnimation();
}

void Player::PlayActionAnimation(UnitAnimationType animation, bool restartAnimation, float speed,
                                 float customAnimationTime) {
  if (PlayerAnimationModule* module = AnimationModule())
    module->PlayActionAnimation(animation, restartAnimation, speed, customAnimationTime);
}

Transform* Player::CollectPoint() const {
  GameObject* point = collectPoint.get();
  return point ? &point->transform() : &transform();
}

void Player::OnWeakResourceHit() {
  if (PlayerTooltipModule* tooltips = TooltipModule()) tooltips->TryShowNewResourceTooltip();
}

void Player::AddExperience(float experienceAmount) {
  if (PlayerExperienceModule* experience = ExperienceModule())
    experience->AddExperience(experienceAmount);
  else
    game().log().Warning(name() + " : no experience module; the experience is lost.");
}

void Player::UpdateArtsBuffs() {
  if (ArtifactsModule* arts = ArtModule()) arts->UpdateArtsBuffs();
}

void Player::Awake() {
  // Has to come first: a refused registration leaves before any handle is filled or any event
  // subscribed, so a surplus player never takes part in the game events.
  if (!game().RegisterInstance(*this)) return;
  game().RegisterInstance<PlayerBase>(*this);
  // Taken before play can move the character; the return after a death and `ReturnToStartPosition`
  // both rely on it.
  startPosition = transform().position();
  // Without this child the core, animator, trigger and collect point handles stay unset;
  // `CollectPoint` then answers with the root's transform and `GetAnimator` with null.
  if (Transform* core = transform().Find("UnitCore")) {
    playerCoreObject = &core->gameObject();
    playerCore = core->gameObject().GetComponent<PlayerCore>();
    if (Transform* model = core->Find("Model")) animator = model->gameObject().GetComponent<Animator>();
    if (Transform* t = core->Find("Trigger")) trigger = t->gameObject().GetComponent<Collider>();
    if (Transform* point = core->Find("CollectPoint")) collectPoint = &point->gameObject();
  }
  unitBase = GetComponent<UnitBase>();
  movementModule = GetComponent<PlayerMovementModule>();
  attackModule = GetComponent<PlayerAttackModule>();
  gatherModule = GetComponent<PlayerGatherModule>();
  inventoryModule = GetComponent<PlayerInventoryModule>();
  itemModule = GetComponent<PlayerItemModule>();
  statsModule = GetComponent<PlayerStatsModule>();
  experienceModule = GetComponent<PlayerExperienceModule>();
  if (PlayerExperienceModule* experience = experienceModule.get())
    GameEvents::Of(game()).Subscribe<&PlayerExperienceModule::OnUnitKilled>(GameEventRank::Cards, *experience);
  skillsModule = GetComponent<PlayerSkillsModule>();
  buffModule = GetComponent<UnitBuffModule>();
  artifactsModule = GetComponent<ArtifactsModule>();
  animationModule = GetComponent<PlayerAnimationModule>();
  tooltipModule = GetComponent<PlayerTooltipModule>();
  cameraShake = game().FindObjectOfType<CameraShake>();
  // The module handles are filled by now, so a core that asks this player for a module during
  // `Init` finds it.
  if (PlayerCore* core = playerCore.get()) core->Init(this);
  // Overrides the value the component came with, so a look set through `SetCharacterType` carries
  // over to the next player created.
  characterType = game().Statics<PlayerStatics>().staticCharacterType;
}

void Player::Start() {
  UpdateName(characterType);
  // Without a unit neither event can arrive, and the fall check in `Update` is the one remaining
  // way to `OnDeathExecute` in this code.
  if (UnitBase* unit = unitBase.get()) {
    unit->OnNockOut.Add([this](UnitBase& u, const std::string& source) { OnNockOutExecute(&u, source); });
    unit->OnDeath.Add([this](UnitBase& u, const std::string& source) { OnDeathExecute(&u, source); });
  }
}

// The order matters: `UpdateFindNewTask` decides by the attack and gathering flags that
// `UpdateStatus` has just refreshed.
void Player::Update() {
  UpdateStatus();
  UpdateAnimator();
  UpdateFindNewTask();
  // The state test makes a fall count once: `OnDeathExecute` sets the player inactive at once,
  // while the body stays below the limit for the whole recovery time. A player knocked out in
  // mid-fall is handled here too, as soon as it is active again.
  if (transform().position().y < kFallHeight && playerState == PlayerState::Active) OnDeathExecute(nullptr, "Fall");
}

void Player::UpdateStatus() {
  // While the player is down the flags keep the values `GoDown` gave them.
  if (playerState != PlayerState::Active) return;
  const PlayerAttackModule* attack = attackModule.get();
  const PlayerGatherModule* gather = gatherModule.get();
  const PlayerMovementModule* movement = movementModule.get();
  isAttacking = attack && attack->attackTimeLeft > 0;
  isGathering = gather && gather->gatherTimeLeft > 0;
  isMoving = movement && movement->IsMoving();
  isBuilding = false;
}

// Asks for a clip every frame without forcing a restart, and the animation module ignores a
// request for the clip already running. The early return while inactive keeps the idle clip from
// replacing the death clip.
void Player::UpdateAnimator() {
  if (playerState != PlayerState::Active) return;
  PlayerAnimationModule* animation = animationModule.get();
  if (!animation) return;
  const PlayerMovementModule* movement = movementModule.get();
  if (movement && movement->IsMoving())
    animation->PlayMovementAnimation(UnitAnimationType::Run, false, movement->CurrentAnimationMultiplier(), 0);
  else
    animation->PlayMovementAnimation(UnitAnimationType::Idle, false, 1, 0);
}

void Player::UpdateFindNewTask() {
  if (playerState != PlayerState::Active) return;
  // The timer also runs during a swing, so the next choice follows as soon as the flags clear: set
  // to 0.1 and followed by a 0.5 s attack, it stands near -0.4 by then. It is set anew rather than
  // added to, so the overrun does not cause a burst of choices.
  findNewTaskTimer -= game().time().deltaTime;
  if (isAttacking || findNewTaskTimer > 0 || isGathering) return;
  findNewTaskTimer = kFindNewTaskInterval;
  PlayerAnimationModule* animation = animationModule.get();
  PlayerCore* core = playerCore.get();
  PlayerModel* model = core ? core->GetPlayerModel() : nullptr;

  // The attack is tried first and a success returns below, so gathering gets its turn only when no
  // attack was started.
  if (PlayerAttackModule* attack = attackModule.get(); attack && attack->TryAttack()) {
    const float speed = attack->currentAttackSpeed;
    if (attack->attackIsCrit) {
      StartSequence(IECritCameraShake(speed));
      if (animation) animation->PlayActionAnimation(UnitAnimationType::AttackMeleeCrit, true, speed, 0);
      if (model) {
        model->isRotating = true;
        model->rotatingTimeCurrent = 0;
        model->rotatingAngle = kCritSpinAngle;
        // At speed 2 the attack lasts 1 / 2 = 0.5 s and the spin 0.5 × 0.95 = 0.475 s, so the two
        // full turns end shortly before the attack clip's own timer, which is also 1 / speed.
        model->rotatingTimeDefault = (1 / speed) * kCritSpinShare;
      }
    } else if (animation) {
      animation->PlayActionAnimation(UnitAnimationType::AttackMelee, true, speed, 0);
    }
    return;
  }

  PlayerGatherModule* gather = gatherModule.get();
  if (!gather || !gather->TryGather()) return;
  const float speed = gather->currentGatherSpeed;
  const ResourceGatherType type = gather->gatheredResourceType;
  const UnitBuffModule* buffs = buffModule.get();
  // A buff can veto the critical look; the swing then plays the plain clip and the model does not
  // jump. Without a buff module there is no veto.
  const bool critAllowed = gather->gatherAnimationCrit && !(buffs && buffs->buffEffects.blockToolCritAnimations);
  // Left unset on purpose of the branches below: stone and tree each fill all three, and any other
  // type returns before they are read, so its swing starts no clip here.
  UnitAnimationType plain, crit;
  float jumpHeight;
  if (type == ResourceGatherType::Stone) {
    plain = UnitAnimationType::GatherStone, crit = UnitAnimationType::GatherStoneCrit, jumpHeight = kCritJumpHeightStone;
  } else if (type == ResourceGatherType::Tree) {
    plain = UnitAnimationType::GatherWood, crit = UnitAnimationType::GatherWoodCrit, jumpHeight = kCritJumpHeightTree;
  } else {
    return;
  }
  if (critAllowed) {
    if (animation) animation->PlayActionAnimation(crit, true, speed, 0);
    if (model) {
      model->isJumping = true;
      model->jumpTimeCurrent = 0;
      model->jumpHeight = jumpHeight;
      // At speed 2 the swing lasts 0.5 s and the jump 0.5 × 0.45 = 0.225 s, so the model has
      // landed before half of the swing is over.
      model->jumpTimeDefault = (1 / speed) * kCritJumpShare;
    }
  } else if (animation) {
    animation->PlayActionAnimation(plain, true, speed, 0);
  }
}

void Player::SetCharacterType(PlayerCharacterType type) {
  characterType = type;
  // Both copies of the look are written before the item module is told, so code that reads
  // `CharacterType()` while the model is rebuilt gets the new look.
  game().Statics<PlayerStatics>().staticCharacterType = type;
  if (PlayerItemModule* items = itemModule.get()) items->SetCharacterType(type);
  UpdateName(type);
}

void Player::UpdateName(PlayerCharacterType type) {
  const char* shown = nullptr;
  switch (type) {
    case PlayerCharacterType::FemaleWhite:
    case PlayerCharacterType::FemaleBlack: shown = "Triss"; break;
    case PlayerCharacterType::MaleWhite:
    case PlayerCharacterType::MaleBlack: shown = "Lambert"; break;
    default: return;
  }
  // A level without a game screen (the loader, tests) simply shows no name.
  if (UIController* ui = UIController::Instanse(game())) ui->SetPlayerName(shown);
}

void Player::GoDown(int vibrations) {
  // Switching the state first stops the per-frame steps, so no new task or locomotion clip can
  // start while the player is down.
  playerState = PlayerState::Inactive;
  if (PlayerAnimationModule* animation = animationModule.get()) {
    animation->StopActionAnimation();
    animation->StopMovementAnimation();
    // The custom time of 4 s outlasts the 3 s recovery. The movement channel therefore stays
    // active until `StandUp`; with a shorter time its layer would fade out while the character
    // still lies there.
    animation->PlayMovementAnimation(UnitAnimationType::Die, false, 1, kDieAnimationTime);
  }
  Vibration* vibration = Vibration::instance(game());
  // The caller sets the count: two pulses for a knock-out, one for a death.
  for (int i = 0; i < vibrations && vibration; ++i) vibration->Vibrate(kVibrationMedium);
  if (PlayerMovementModule* movement = movementModule.get()) movement->Deactivate();
  // Cleared by hand because `UpdateStatus` does nothing while the player is inactive; the flags
  // would otherwise report the interrupted action until the player stands again.
  isAttacking = isGathering = isBuilding = isMoving = false;
}

void Player::StandUp() {
  if (PlayerMovementModule* movement = movementModule.get()) movement->Activate();
  // Runs after every recovery, including one from a fall, where no death was reported by the unit
  // itself.
  if (UnitBase* unit = unitBase.get()) unit->Revive();
  if (PlayerAnimationModule* animation = animationModule.get())
    animation->PlayMovementAnimation(UnitAnimationType::Idle, true, 1, 0);
  // Set last, so anything triggered by the steps above still sees the player as down.
  playerState = PlayerState::Active;
}

void Player::OnNockOutExecute(UnitBase* /*deadUnit*/, const std::string& sourceName) {
  GoDown(2);
  StartSequence(NockOutRecovery());
  // Raised after `GoDown`, so a listener that looks at the player finds it inactive with its flags
  // cleared.
  GameEvents::Raise(game(), PlayerKnockedOut{.raiser = name(), .source = sourceName});
}

// The unit is not used, which is why the fall check may pass null; the source name alone tells the
// causes apart.
void Player::OnDeathExecute(UnitBase* /*deadUnit*/, const std::string& sourceName) {
  GoDown(1);
  StartSequence(DeathSequence());
  // Counted in the statistics, then reported with the new count.
  GameEvents::Raise(game(), PlayerDied{.raiser = name(), .source = sourceName});
  if (PlayerTooltipModule* tooltips = tooltipModule.get()) tooltips->TryShowFirstDeathTooltip();
}

Sequence Player::IECritCameraShake(float /*attackSpeed*/) {
  co_await WaitSeconds(0.3);
  // The handle is resolved after the wait, since the camera's component may have gone in the
  // meantime.
  if (CameraShake* shake = cameraShake.get()) shake->Shake(3, 0.3f);
}

Sequence Player::NockOutRecovery() {
  co_await WaitSeconds(kRecoveryTime);
  StandUp();
}

Sequence Player::DeathSequence() {
  co_await WaitSeconds(kRecoveryTime);
  // The move has to precede `StandUp`: a player who fell would otherwise be active while still
  // below the fall height, and the next `Update` could count a second death.
  transform().SetPosition(startPosition);
  StandUp();
  // Raised once the player is active at the start position again. A recovery from a knock-out
  // raises no such event.
  GameEvents::Raise(game(), PlayerRespawned{.raiser = name()});
}

}  // namespace isle

namespace isle {

// Asks the current model first, because the handle from `Awake` may belong to a model since
// replaced. That handle serves as the fallback when the core, its model or the model's animator is
// missing.
Animator* Player::GetAnimator() const {
  if (PlayerCore* core = playerCore.get()) {
    if (PlayerModel* model = core->GetPlayerModel()) {
      if (Animator* current = model->GetAnimator()) return current;
    }
  }
  return animator.get();
}

// ---- save record ----------------------------------------------------------------------------

namespace {

/// The seven equipment slots in record order, with the record field of each.
struct SavedSlot {
  PlayerItemType type;
  // A pointer to member: `data.*slot.level` reaches this slot's field in whichever record is at
  // hand, so saving and loading need no switch over the slots.
  int32_t PlayerSaveData::*level;
};
// Saving and loading both walk this table, so a further slot takes one row here plus its field in
// the record. Loading equips the items in this order.
constexpr SavedSlot kSavedSlots[] = {
    {PlayerItemType::WeaponMelee, &PlayerSaveData::weaponMeleeLevel},
    {PlayerItemType::TreeTool, &PlayerSaveData::treeToolLevel},
    {PlayerItemType::StoneTool, &PlayerSaveData::stoneToolLevel},
    {PlayerItemType::BodyArmor, &PlayerSaveData::bodyArmorLevel},
    {PlayerItemType::Helmet, &PlayerSaveData::helmetLevel},
    {PlayerItemType::Boots, &PlayerSaveData::bootsLevel},
    {PlayerItemType::Shield, &PlayerSaveData::shieldLevel},
};

}  // namespace

PlayerSaveData Player::GetSaveData() const {
  // Starts from the record's defaults; a module that is absent, or a slot without an item, leaves
  // its fields at them.
  PlayerSaveData data;
  data.gameObjectActive = gameObject().activeSelf();
  data.position = transform().position();
  data.rotation = transform().eulerAngles();
  data.scale = transform().localScale();
  if (PlayerInventoryModule* inventory = inventoryModule.get()) data.resourcesStored = inventory->Resources();
  data.characterType = characterType;
  if (const PlayerExperienceModule* experience = experienceModule.get()) {
    data.playerLevel = experience->playerLevel;
    data.playerExperience = experience->experienceCurrent;
  }
  if (const PlayerSkillsModule* learned = skillsModule.get()) data.playerSkills = learned->Skills();
  if (PlayerItemModule* items = itemModule.get())
    for (const SavedSlot& slot : kSavedSlots)
      if (const PlayerItemData* item = items->GetItem(slot.type)) data.*slot.level = item->Level();
  if (const PlayerTooltipModule* tooltips = tooltipModule.get()) data.tooltipData = tooltips->TooltipData();
  return data;
}

void Player::SetSaveData(const PlayerSaveData& saveData) {
  gameObject().SetActive(saveData.gameObjectActive);
  if (PlayerInventoryModule* inventory = inventoryModule.get()) {
    inventory->Clear();
    inventory->SetAmount(saveData.resourcesStored);
  }
  // Assigned directly, since `SetCharacterType` would also change the class-wide look. It has to
  // happen before the item loop, which asks the catalog for items of this look.
  characterType = saveData.characterType;
  UpdateName(characterType);
  if (PlayerExperienceModule* experience = experienceModule.get()) {
    experience->SetLevel(saveData.playerLevel);
    experience->SetExperience(saveData.playerExperience);
  }
  if (PlayerSkillsModule* learned = skillsModule.get()) learned->AddSkills(saveData.playerSkills);
  PlayerItemModule* items = itemModule.get();
  const PlayerItemsManager* catalog = PlayerItemsManager::Instanse(game());
  if (items && catalog) {
    for (const SavedSlot& slot : kSavedSlots) {
      // A saved boots level of 2 asks for the level 2 boots made for the restored look. A saved 0
      // is looked up like any other level, and a miss affects that slot alone.
      const PlayerItemData* item = catalog->GetItem(slot.type, saveData.*slot.level, characterType);
      if (!item) {
        game().log().Warning(name() + " : the catalog has no " + std::string(EnumName(slot.type)) + " of level " +
                             std::to_string(saveData.*slot.level) + "; the equipped one stays.");
        continue;
      }
      items->SetItem(item, false);
    }
  } else if (items) {
    game().log().Warning(name() + " : no item catalog; the saved item levels are not applied.");
  }
  if (PlayerTooltipModule* tooltips = tooltipModule.get()) tooltips->SetTooltipData(saveData.tooltipData);
}

}  // namespace isle
