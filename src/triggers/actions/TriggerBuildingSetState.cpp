/*
 * Applies building states list by list, then the use calls, through one shared walk that also
 * purges dead entries. A building in several lists receives each call in turn, for example Hidden
 * and then Complete.
 */
#include "triggers/actions/TriggerBuildingSetState.h"

#include <string>

#include "buildings/BuildingBase.h"
#include "platform/core/Game.h"

namespace isle {

// Can be defined outside the header only while this file is its sole user.
template <class F>
void TriggerBuildingSetState::ForEachEntry(std::vector<Handle<GameObject>>& list, F&& apply) {
  for (size_t i = 0; i < list.size();) {
    GameObject* entry = list[i].get();
    if (!entry) {
      game().log().Warning(name() + " - " + name() + " : item " + std::to_string(i) + " is null.");
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (BuildingBase* building = entry->GetComponent<BuildingBase>()) apply(*building);
    ++i;
  }
}

void TriggerBuildingSetState::ExecuteAction() {
  struct Group {
    // A pointer, so that removals reach the trigger's own list rather than a copy.
    std::vector<Handle<GameObject>>* list;
    BuildingState state;
  };
  const Group groups[] = {{&hideBuildings, BuildingState::Hidden},
                          {&constuctBuildings, BuildingState::Construction},
                          {&completeBuildings, BuildingState::Complete},
                          {&postCompleteBuildings, BuildingState::PostComplete}};
  for (const Group& group : groups)
    ForEachEntry(*group.list, [&](BuildingBase& building) { building.SetState(group.state); });
  ForEachEntry(useBuildings, [](BuildingBase& building) { building.Use(); });
}

}  // namespace isle
