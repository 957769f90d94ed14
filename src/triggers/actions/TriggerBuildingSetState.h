// A level trigger that moves buildings to states: every building of the first four lists to
// `Hidden`, `Construction`, `Complete` and `PostComplete` (list by list, in that order), then
// uses every building of `useBuildings`. Objects without a `BuildingBase` are passed over; an
// entry whose object no longer exists is reported once and removed from its list in place.
#pragma once

#include <vector>

#include "buildings/BuildingState.h"
#include "platform/core/References.h"
#include "triggers/TriggerBase.h"

namespace isle {

class TriggerBuildingSetState : public TriggerBase {
 public:
  std::vector<Handle<GameObject>> hideBuildings;
  std::vector<Handle<GameObject>> constuctBuildings;
  std::vector<Handle<GameObject>> completeBuildings;
  std::vector<Handle<GameObject>> postCompleteBuildings;
  std::vector<Handle<GameObject>> useBuildings;

  static void Describe(FieldList<TriggerBuildingSetState>& f) {
    TriggerBase::Describe(f);
    f.Add("hideBuildings", &TriggerBuildingSetState::hideBuildings)
        .Add("constuctBuildings", &TriggerBuildingSetState::constuctBuildings)
        .Add("completeBuildings", &TriggerBuildingSetState::completeBuildings)
        .Add("postCompleteBuildings", &TriggerBuildingSetState::postCompleteBuildings)
        .Add("useBuildings", &TriggerBuildingSetState::useBuildings);
  }

 protected:
  void ExecuteAction() override;

 private:
  /// Applies `apply` to the building of every living entry, in list order; an entry that no
  /// longer exists is reported with its index and removed, and the walk goes on with the next.
  template <class F>
  void ForEachEntry(std::vector<Handle<GameObject>>& list, F&& apply);
};

}  // namespace isle
