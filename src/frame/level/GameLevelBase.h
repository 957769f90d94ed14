// The main level's bootstrap: shows the game screen, returns the player to its start and
// switches the obstacle queue on — or first rebuilds the navigation mesh behind the loading
// screen. Building completion effects stay suppressed while the level is set up and restored.
#pragma once

#include "frame/level/LevelLoading.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/navigation/NavigationGraph.h"

namespace isle {

class GameLevelBase : public Component {
 public:
  /// The level rebuilds the navigation mesh when play starts (level data).
  bool rebuildOnStart = false;
  /// The navigation graph on the same object.
  Handle<NavigationGraph> pathfinder;
  /// A rebuild was requested and has not yet begun scanning.
  bool rebuildNextFrame = false;
  bool showCompleteEffect = false;

  static void Describe(FieldList<GameLevelBase>& f) { f.Add("rebuildOnStart", &GameLevelBase::rebuildOnStart); }

  static GameLevelBase* Instanse(const Game& game) { return game.Instance<GameLevelBase>(); }
  /// Once set, no later level start of this run rebuilds the navigation mesh.
  static bool& blockRebuildOnStart(Game& game) { return game.Statics<GameLevelStartFlags>().blockRebuildOnStart; }

  /// Whether construction-complete and upgrade-complete effects may play.
  bool ShowBuildingEffect() const { return showCompleteEffect; }
  /// Requests a rebuild; ignored while one is pending.
  void RebuildNavigationMesh();

  void Awake() override;
  void Start() override;

 private:
  Sequence EnableEffectsAfter(double seconds);
  /// Lets building effects play from now on (here and for the buildings, which ask the hold).
  void EnableBuildingEffects();
  Sequence Rebuild();
  void ShowLevel();
};

}  // namespace isle
