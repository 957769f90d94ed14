// What the navigation components tell the game's navigation system, and how they find it.
//
// Graphs, agents and cuts register through this interface only, so none of them includes the
// system that drives them (NavigationSystem.h includes the components, not the other way
// round), and the graph reaches the cuts through the system rather than through their header.
// `NavigationSystem` is the one implementation.
#pragma once

namespace isle {

class Game;
class NavAgentBase;
class NavMeshCut;
class NavigationGraph;

class NavigationHost {
 public:
  /// The game's navigation system, added to the frame loop on first use (defined with it).
  static NavigationHost& Of(Game& game);

  /// The first enabled, living graph registered, or null.
  virtual NavigationGraph* graph() const = 0;

  virtual void Add(NavigationGraph& graph) = 0;
  /// The graph leaves; every agent detaches from its mesh.
  virtual void Remove(NavigationGraph& graph) = 0;
  virtual void Add(NavAgentBase& agent) = 0;
  virtual void Add(NavMeshCut& cut) = 0;
  /// Every living cut, in the order registered, queues its box into `graph`'s mesh when it
  /// moved since its last push (or was never pushed there).
  virtual void RefreshCuts(NavigationGraph& graph) = 0;

 protected:
  ~NavigationHost() = default;
};

}  // namespace isle
