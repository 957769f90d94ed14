// Scene loading by name, at once or over several frames with a progress fraction, and the
// template files that scenes and code copy objects from.
//
// Files live in the data folder: `scenes/<name>.json` and `templates/<name>.json` (format in
// SceneLoader.h). Loading is strict: a broken file fails the load with messages naming the file,
// the JSON path and what was expected, and nothing of it is left in the game. A failed load
// requested during play leaves `fatalError()` set; the app stops with that message rather than
// run a half-loaded scene. Files are held to the limits in SceneLoader.h, and a load stops early
// when the cancel check says the game is quitting.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/SceneLoader.h"

namespace isle {

class Game;
class GameObject;

/// A load in progress. Progress rises from 0 to 1; 1 once the scene is active.
class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(Game& game);
  ~SceneManager();

  /// The folder holding `scenes/` and `templates/`.
  void SetDataFolder(std::string folder) { dataFolder_ = std::move(folder); }
  const std::string& dataFolder() const { return dataFolder_; }
  std::string ScenePath(std::string_view name) const;
  std::string TemplatePath(std::string_view name) const;
  bool SceneExists(std::string_view name) const;

  /// Name of the scene loaded last ("" before the first load).
  const std::string& activeScene() const { return active_; }
  /// How many scenes have been made active so far: a change tells that the scene was replaced
  /// (also by a new load of the same name).
  uint64_t loadCount() const { return loadCount_; }

  /// Loads at once (call between frames): builds the scene, then replaces the current one and
  /// runs the creation steps. False when the file is missing or broken (see `errors()`); the
  /// current scene is then left as it was.
  bool LoadNow(const std::string& name);
  /// The same from a text instead of a file (tests, tools); `source` names it in messages.
  bool LoadFromText(const std::string& name, std::string_view text, const std::string& source);
  /// Loads at the end of the current frame.
  void LoadScene(const std::string& name);
  /// Loads over the following frames; the returned record shows the progress.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);

  /// The template's root object (never part of play), loaded on first use. Null, with a
  /// diagnostic line, when the file is missing or broken.
  GameObject* Template(const std::string& name);
  /// Like `Template`, reporting problems into `errors` instead of the log.
  GameObject* LoadTemplate(const std::string& name, std::vector<std::string>& errors);

  /// Messages of the last failed load.
  const std::vector<std::string>& errors() const { return errors_; }
  /// Set when a load requested during play failed: the game cannot go on.
  const std::string& fatalError() const { return fatal_; }

  /// Called by the frame loop at the end of each frame.
  void EndOfFrame();

  /// Units of work an asynchronous load does per frame (objects or components).
  void SetAsyncBudget(int units) { asyncBudget_ = units < 1 ? 1 : units; }

  /// The bounds every later load holds its files to (the defaults unless a test lowers them).
  void SetLimits(const SceneLimits& limits) { limits_ = limits; }
  const SceneLimits& limits() const { return limits_; }
  /// Asked during every later load, at a cheap interval; when it answers true the load stops,
  /// fails with kReadStoppedMessage and leaves nothing of itself (the app's quit signal).
  void SetCancelCheck(std::function<bool()> cancelled) { cancelled_ = std::move(cancelled); }

 private:
  bool Finish(SceneJob& job, const std::string& name);
  void Fail(const std::vector<std::string>& errors);
  /// Parses `text` and sets up its job; null with `errors` filled when it cannot.
  std::unique_ptr<SceneJob> MakeJob(SceneJob::Kind kind, const std::string& source, std::string_view text,
                                    std::vector<std::string>& errors);
  /// The text of the file at `path`, refused unread when it is larger than the limit; empty with
  /// a message in `errors` (`missing` when there is no such file) otherwise.
  std::optional<std::string> ReadDataFile(const std::string& path, const std::string& missing,
                                          std::vector<std::string>& errors) const;

  Game& game_;
  std::string dataFolder_;
  std::string active_;
  uint64_t loadCount_ = 0;
  std::string pendingLoad_;
  std::vector<std::string> errors_;
  std::string fatal_;
  std::unordered_map<std::string, Handle<GameObject>> templates_;
  std::set<std::string> loadingTemplates_;
  std::unique_ptr<SceneJob> asyncJob_;
  std::shared_ptr<AsyncLoad> asyncLoad_;
  int asyncBudget_ = 64;
  SceneLimits limits_;
  std::function<bool()> cancelled_;
};

}  // namespace isle
