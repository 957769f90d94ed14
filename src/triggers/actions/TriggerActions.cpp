/*
 * Holds what each action trigger does at the moment it fires. Handles and the player are looked up
 * on each firing, not cached, so something destroyed in the meantime leads to a warning or a
 * skipped entry. Lists whose entries get commands are copied or walked by index, since a command
 * can run code that changes the list.
 */
#include "triggers/actions/TriggerActions.h"

#include <string>

#include "items/PlayerItemModule.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "player/Player.h"
#include "resources/InventoryModule.h"
#include "units/UnitBase.h"

namespace isle {

void TriggerAddResources::ExecuteAction() {
  auto* own = GetComponent<InventoryModule>();
  if (!own) {
    game().log().Warning(name() + " has no inventory to hand out.");
    return;
  }
  Player* player = Player::Instanse(game());
  InventoryModule* target = player ? player->inventoryModule.get() : nullptr;
  // Covers a missing player as well as a missing inventory. Leaving before the clear below keeps
  // the resources for a later firing.
  if (!target) {
    game().log().Warning(name() + " : the player has no inventory.");
    return;
  }
  // Copies of the records: the trigger's own list stays as it is unless cleared.
  target->AddAmount(own->ResourcesCopy());
  if (clearInventoryAfterUse) own->Clear();
}

void TriggerCustomEvent::ExecuteAction() { CustomFunctions.Invoke(game().log(), name()); }

void TriggerCustomEvent::OnDestroy() {
  CustomFunctions.calls.clear();
  CustomFunctions.RemoveAllListeners();
}

void TriggerGetScale::ExecuteAction() {
  GameObject* source = sourceTransform.get();
  if (!source) {
    game().log().Warning(name() + " has no scale source.");
    return;
  }
  // A one-time copy of the local value: later changes of the source are not followed, and under
  // differently scaled parents the two may still differ in size.
  transform().SetLocalScale(source->transform().localScale());
}

void TriggerNPSCommand::ExecuteAction() {
  // Walks a copy, so a command that changes `npsUnits` cannot invalidate the loop.
  const auto list = npsUnits;
  for (const auto& entry : list) {
    UnitAINPSModule* nps = entry.get();
    if (!nps) continue;
    switch (targetState) {
      case UnitAINPSState::Inactive: nps->Deactivate(); break;
      case UnitAINPSState::Sleep: nps->Sleep(); break;
      case UnitAINPSState::Idle: nps->Idle(); break;
      case UnitAINPSState::Return: nps->Return(); break;
    }
  }
}

void TriggerObjectSwitcher::ExecuteAction() {
  // On before off, so an object in both lists ends switched off.
  Switch(activateObjects, true);
  Switch(deactivateObjects, false);
}

void TriggerObjectSwitcher::Switch(std::vector<Handle<GameObject>>& objects, bool on) {
  for (size_t i = 0; i < objects.size();) {
    GameObject* o = objects[i].get();
    if (!o) {
      // The index is the position at this moment, after earlier removals: in [null, X, null] the
      // gone entries are reported as items 0 and 1.
      game().log().Warning(name() + " - " + name() + " : item " + std::to_string(i) + " is null.");
      objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Walked by index: a switched object's callbacks may change this very list.
    o->SetActive(on);
    ++i;
  }
}

void TriggerPlayerSetTool::ExecuteAction() {
  Player* player = Player::Instanse(game());
  PlayerItemModule* items = player ? player->ItemModule() : nullptr;
  if (!items) {
    game().log().Warning(name() + " : the player has no item module.");
    return;
  }
  items->SetItem(&templateTool);
}

void TriggerUnitCommand::ExecuteAction() {
  // Copied as in `TriggerNPSCommand`; each handle is resolved just before its command.
  const auto list = units;
  for (const auto& entry : list)
    if (UnitAIModule* unit = entry.get()) Command(*unit);
}

void TriggerUnitCommand::Command(UnitAIModule& unit) {
  GameObject* first = targets && !targets->empty() ? targets->front().get() : nullptr;
  // Tells an empty list from a first entry whose object is gone: the first sends no Follow or
  // Chase, the second sends it with null.
  const bool hasTarget = targets && !targets->empty();
  switch (commandType) {
    case UnitAIState::Inactive: unit.Deactivate(); break;
    case UnitAIState::Sleep: unit.Sleep(); break;
    case UnitAIState::Idle: unit.Idle(); break;
    case UnitAIState::Return: unit.Return(); break;
    case UnitAIState::Patrol: unit.Patrol(targets, false); break;
    case UnitAIState::Follow:
      if (hasTarget) unit.Follow(first);
      break;
    case UnitAIState::Chase:
      if (hasTarget) unit.Chase(first ? first->GetComponent<UnitBase>() : nullptr);
      break;
    case UnitAIState::Attack: unit.Attack(); break;
    // Named one by one without a default, so compilers that check enum switches can point out a
    // state added later.
    case UnitAIState::Walk:
    case UnitAIState::Run:
    case UnitAIState::Death:
    case UnitAIState::Respawn: break;
  }
}

}  // namespace isle
