// One line of a monster's drop table: with probability `dropChanse`, between `packsMin` and
// `packsMax` packs (both included) of `amountPerPack` of one resource.
#pragma once

#include "platform/data/Record.h"
#include "resources/ResourceType.h"

namespace isle {

struct UnitDrop {
  ResourceType resourceType = ResourceType::Oak;
  /// Probability 0..1: 1 always drops, 0 never.
  float dropChanse = 1;
  int packsMin = 1;
  /// A value below `packsMin` is raised to it when the drop is rolled (the line keeps it).
  int packsMax = 1;
  int amountPerPack = 1;

  static void Describe(FieldList<UnitDrop>& f) {
    f.Add("resourceType", &UnitDrop::resourceType)
        .Add("dropChanse", &UnitDrop::dropChanse)
        .Add("packsMin", &UnitDrop::packsMin)
        .Add("packsMax", &UnitDrop::packsMax)
        .Add("amountPerPack", &UnitDrop::amountPerPack);
  }
};

}  // namespace isle
