// Choosing the first scene and leaving the tutorial: the loader sends a first-time player into
// "Tutorial" and everybody else into "Map_1" behind a loading bar; the tutorial's portal marks
// the tutorial done and loads "Map_1".
#pragma once

#include <memory>
#include <string>

#include "frame/base/LevelEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Record.h"
#include "platform/ui/Graphic.h"

namespace isle {

/// Class-wide values of the level start: once `blockRebuildOnStart` is set (by leaving the
/// tutorial), no later level start of this run rebuilds the navigation mesh.
struct GameLevelStartFlags {
  bool blockRebuildOnStart = false;
};

/// The loading canvas, its bar and the asynchronous load both scene switches share.
class SceneLoaderBase : public Component {
 public:
  Handle<GameObject> _canvasLoad;
  Handle<Image> _progressBar;
  /// The fill the bar moves toward.
  float _target = 0;

  /// Loads a scene by name at once (at the end of this frame).
  void LoadScene(const std::string& name) { game().scenes().LoadScene(name); }
  void Update() override;

 protected:
  /// Shows the loading canvas and starts the asynchronous load sequence.
  void StartAsyncLoad(const std::string& name, bool muteSounds);

 private:
  Sequence LoadSequence(std::string name, bool muteSounds);
};

class LevelManager : public SceneLoaderBase {
 public:
  static void Describe(FieldList<LevelManager>& f) {
    f.Add("_canvasLoad", &LevelManager::_canvasLoad).Add("_progressBar", &LevelManager::_progressBar);
  }
  void Start() override;
  void LoadSceneAsync(const std::string& name) { StartAsyncLoad(name, false); }
};

/// The tutorial's exit portal. Level events (the tutorial boss as it leaves) open it with the
/// method "OpenPortal".
class LoadMainScene : public SceneLoaderBase, public LevelEventReceiver {
 public:
  /// Set by the tutorial boss when it leaves.
  bool PortalAvailable = false;

  static void Describe(FieldList<LoadMainScene>& f) {
    f.Add("_canvasLoad", &LoadMainScene::_canvasLoad)
        .Add("_progressBar", &LoadMainScene::_progressBar)
        .Add("PortalAvailable", &LoadMainScene::PortalAvailable);
  }
  void Start() override;
  void OnTriggerEnter(Collider& other) override { TryLeave(other); }
  /// A player already standing in the portal when it opens leaves as well.
  void OnTriggerStay(Collider& other) override { TryLeave(other); }
  /// Shows the loading canvas and loads `name` asynchronously.
  void LoadScene(const std::string& name) { StartAsyncLoad(name, true); }
  bool ReceiveLevelEvent(std::string_view method, std::string_view argument) override;

 private:
  /// Leaves for the main island when the portal is open and `other` is the player (once).
  void TryLeave(Collider& other);
  bool leaving_ = false;
};

}  // namespace isle
