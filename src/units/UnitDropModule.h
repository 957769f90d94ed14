// What a monster's death leaves for the player: for each line of `unitDrops`, in order, a roll
// against its chance, then between `packsMin` and `packsMax` packs of `amountPerPack` of its
// resource. Each pack is the resource's pickable item, placed within one unit horizontally of
// a point one unit above the corpse; it hops out and flies to the player's collect point,
// where its amount is added to the player's inventory. Once per death: a unit revived in place
// drops again when it dies again.
#pragma once

#include <string>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "units/UnitDrop.h"

namespace isle {

class UnitBase;
struct PickableReceiver;

class UnitDropModule : public Component {
 public:
  /// The sibling unit, found on creation.
  Handle<UnitBase> unitBase;
  /// The drop table, rolled in order; a line whose `packsMax` is below its `packsMin` is
  /// corrected in place when rolled.
  std::vector<UnitDrop> unitDrops;

  /// Takes the unit and listens to its death.
  void Awake() override;
  void OnDestroy() override;

  void OnDeathExecute(UnitBase& deadUnit, const std::string& sourceName);

  static void Describe(FieldList<UnitDropModule>& f) { f.Add("unitDrops", &UnitDropModule::unitDrops); }

 private:
  /// One pack of `amount`, aimed at `receiver`.
  void DropItem(const GameObject& itemTemplate, int amount, const PickableReceiver& receiver);
  CallbackList<UnitBase&, const std::string&>::Id subscription_ = 0;
};

}  // namespace isle
