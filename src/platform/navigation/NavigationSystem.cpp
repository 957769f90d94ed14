/*
 * Keeps handles to the graphs, agents and cuts that register themselves, and once a frame runs one
 * crowd update on the first usable graph. Adding ignores duplicates and keeps the order of
 * registration, which decides the graph that wins when several are enabled. The frame pass puts
 * agents into the crowd, advances it, reads the results back and only then writes transforms. A
 * handle tests false once its object is gone, so it is checked before use.
 */
#include "platform/navigation/NavigationSystem.h"

#include <algorithm>

#include "platform/navigation/NavAgents.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavigationGraph.h"

namespace isle {

NavigationSystem& NavigationSystem::Of(Game& game) {
  if (NavigationSystem* s = game.GetSystem<NavigationSystem>()) return *s;
  return game.AddSystem(std::make_unique<NavigationSystem>());
}

NavigationHost& NavigationHost::Of(Game& game) { return NavigationSystem::Of(game); }

template <class T>
void NavigationSystem::Compact(std::vector<Handle<T>>& list) {
  // `remove_if` keeps the living handles in their order, which `graph()` relies on.
  list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h; }), list.end());
}

NavigationGraph* NavigationSystem::graph() const {
  for (const Handle<NavigationGraph>& g : graphs_)
    if (g && g->isActiveAndEnabled()) return g.get();
  return nullptr;
}

void NavigationSystem::Add(NavigationGraph& graph) {
  Compact(graphs_);
  for (const auto& g : graphs_)
    if (g.get() == &graph) return;
  graphs_.emplace_back(&graph);
}

void NavigationSystem::Remove(NavigationGraph& graph) {
  // The handle is emptied first so that `Compact` drops it along with the dead ones.
  for (auto& g : graphs_)
    if (g.get() == &graph) g.reset();
  Compact(graphs_);
  // Agents and cuts of a graph that goes away leave its mesh.
  for (auto& a : agents_)
    if (a) a->Detach();
}

void NavigationSystem::Add(NavAgentBase& agent) {
  for (const auto& a : agents_)
    if (a.get() == &agent) return;
  agents_.emplace_back(&agent);
}

void NavigationSystem::Add(NavMeshCut& cut) {
  for (const auto& c : cuts_)
    if (c.get() == &cut) return;
  cuts_.emplace_back(&cut);
}

void NavigationSystem::RefreshCuts(NavigationGraph& graph) {
  for (const Handle<NavMeshCut>& cut : cuts())
    if (cut) cut->RefreshIfMoved(graph);
}

const std::vector<Handle<NavMeshCut>>& NavigationSystem::cuts() {
  Compact(cuts_);
  return cuts_;
}

const std::vector<Handle<NavAgentBase>>& NavigationSystem::agents() {
  Compact(agents_);
  return agents_;
}

void NavigationSystem::AfterUpdate(Game& game) {
  NavigationGraph* g = graph();
  if (!g || !g->IsReady()) return;
  float dt = game.time().deltaTime;
  if (dt <= 0) return;
  NavMeshWorld& world = g->world();
  Compact(agents_);
  // Agents created by callbacks during this pass join at the next frame.
  size_t count = agents_.size();
  for (size_t i = 0; i < count; ++i)
    if (NavAgentBase* a = agents_[i].get())
      if (a->isActiveAndEnabled()) a->BeforeCrowdUpdate(world);
  world.Update(dt);
  // Callbacks can shrink the list, since `agents()` compacts it: with a count of 5 and 4 handles
  // left, index 4 must not be read.
  for (size_t i = 0; i < count && i < agents_.size(); ++i)
    if (NavAgentBase* a = agents_[i].get())
      if (a->isActiveAndEnabled()) a->AfterCrowdUpdate(world, dt);
  // A loop of its own, so that no transform is written before the agents have taken their crowd
  // results.
  for (size_t i = 0; i < count && i < agents_.size(); ++i)
    if (NavAgentBase* a = agents_[i].get())
      if (a->isActiveAndEnabled()) a->ApplyToTransform();
}

}  // namespace isle
