// The frame-loop side of navigation: which graph is the scene's, which agents and cuts exist,
// and the crowd update. Runs in `AfterUpdate` (after every component's Update, before timed
// sequences and LateUpdate): agents that game code moved in Update are placed, the crowd
// advances by the frame's scaled time (nothing moves while the time scale is 0) and the
// agents' transforms are written back.
#pragma once

#include <vector>

#include "platform/core/Game.h"
#include "platform/navigation/NavigationHost.h"

namespace isle {

class NavigationGraph;
class NavAgentBase;
class NavMeshCut;

class NavigationSystem : public GameSystem, public NavigationHost {
 public:
  /// The game's navigation system, added to the frame loop on first use.
  static NavigationSystem& Of(Game& game);

  void AfterUpdate(Game& game) override;

  /// The first enabled, living graph registered, or null.
  NavigationGraph* graph() const override;

  // ---- called by the components (see NavigationHost.h) ----
  void Add(NavigationGraph& graph) override;
  void Remove(NavigationGraph& graph) override;
  void Add(NavAgentBase& agent) override;
  void Add(NavMeshCut& cut) override;
  void RefreshCuts(NavigationGraph& graph) override;
  const std::vector<Handle<NavMeshCut>>& cuts();
  const std::vector<Handle<NavAgentBase>>& agents();

 private:
  template <class T>
  static void Compact(std::vector<Handle<T>>& list);

  std::vector<Handle<NavigationGraph>> graphs_;
  std::vector<Handle<NavAgentBase>> agents_;
  std::vector<Handle<NavMeshCut>> cuts_;
};

}  // namespace isle
