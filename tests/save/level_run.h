// A level of the shipped game data running in a fresh Game, started with a stored level record
// (or none), for the tests that follow the real player, buildings and flying items through a
// save and a restart.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/data/JsonRecord.h"
#include "save/level/GameLevelSave.h"

namespace isle::level_run {

/// The managers, the shipped player at (2, 0, 3) and the level save; nothing else moves the
/// player's inventory or experience.
inline constexpr const char* kPlayerOnlyScene = R"({"objects": [
  {"template": "Managers"},
  {"template": "Player", "name": "Player", "position": {"x": 2, "y": 0, "z": 3}},
  {"name": "Level", "components": [{"type": "GameLevelSave"}]}]})";

struct LevelRun {
  Game game;
  bool loaded = false;

  /// Loads `scene` (a shipped scene name) or, with `sceneText`, that scene text; the store
  /// starts with `storedRecord` under the level save's key when given.
  explicit LevelRun(const std::string& scene, const std::string& storedRecord = {},
                    const std::string& sceneText = {}) {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    if (!storedRecord.empty()) game.prefs().SetString(GameLevelSave::kSaveKey, storedRecord);
    loaded = sceneText.empty() ? game.scenes().LoadNow(scene) : game.scenes().LoadFromText(scene, sceneText, "test");
  }

  std::string FirstError() {
    const auto& errors = game.scenes().errors();
    return errors.empty() ? std::string() : errors.front();
  }

  void Play(int frames) {
    for (int i = 0; i < frames; ++i) game.Frame(1.0 / 60.0);
  }
  /// Plays until `done` holds, at most `maxFrames` frames; whether it came to hold.
  bool PlayUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      game.Frame(1.0 / 60.0);
    }
    return done();
  }

  GameLevelSave* LevelSave() { return game.FindObjectOfType<GameLevelSave>(); }
  /// The text stored under the level save's key (empty when none).
  std::string StoredText() {
    return game.prefs().HasKey(GameLevelSave::kSaveKey) ? game.prefs().GetString(GameLevelSave::kSaveKey)
                                                        : std::string();
  }
  std::optional<GameLevelSaveData> StoredRecord() {
    JsonReadContext ctx(ReadMode::Lenient, "test");
    std::string text = StoredText();
    if (text.empty()) return std::nullopt;
    return FromJson<GameLevelSaveData>(text, ctx);
  }
};

}  // namespace isle::level_run
