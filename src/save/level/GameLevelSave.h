// Keeps the whole state of the level in one record in the preference store and restores it at
// the next start.
//
// Collecting: every object under `gameLevel` (itself and inactive objects included, depth-first
// pre-order) is looked at by tag; each kind of `kinds` (LevelSaveKinds.h) picks its saving
// component. Records are matched to objects by position in each list only, so the level's
// hierarchy must keep its order between saving and loading.
//
// Writing: the record is the level as if every resource still flying had landed (see
// DeliveriesInFlight.h), so a restart neither loses nor doubles a batch on its way.
// Applying: the statistics counters first, then buildings, scripted characters, ground packs,
// pickable buffs and the player, each list up to the shorter of records and objects.
//
// Timing: start of play scans, waits two frames, then loads (with `autoload`) and sets
// `inited`. Saves happen on pause, focus loss and quit once `inited` is set (with `autosave`),
// or on request; each save writes the record and commits the store in the same step, so a
// save is either wholly on disk or not at all.
//
// Keys of the preference store:
//   "GameLevelSave"           the current record (pretty-printed JSON of GameLevelSaveData)
//   "GameLevelSave.previous"  the good record the current one replaced; RestorePreviousSave()
//                             puts it back (for a record written by a faulty build)
//   "GameLevelSave.broken", "GameLevelSave.broken-2" ... "-5"
//                             stored values that could not be used as a record, newest first,
//                             byte for byte whatever the row's type, so the only copy of a
//                             player's progress is never lost; the oldest drops out
// Reading a record: the text is parsed, then every field is checked against its range
// (RecordRanges.h): a value outside is reported and replaced by the nearest valid one; a value
// with no sound substitute makes the record unusable, as does text that cannot be read (not
// JSON, cut short, wrong member types, a row that is not text). An unusable current record
// applies nothing: a diagnostic line, its bytes kept in the broken slots, and the level goes on
// from ".previous" when that one is usable (a line says so), else starts as designed. Either
// way the unusable text is never moved into ".previous"; and after a load that found no usable
// record at all, no save of that run replaces ".previous", so the last good record stays.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/core/Sequence.h"
#include "platform/data/Record.h"
#include "save/level/GameLevelSaveData.h"
#include "save/level/LevelSaveKinds.h"

namespace isle {

class GameLevelSave : public Component {
 public:
  static constexpr const char* kSaveKey = "GameLevelSave";
  static constexpr const char* kPreviousKey = "GameLevelSave.previous";
  /// The newest broken slot; the older ones are BrokenKey(2) .. BrokenKey(kBrokenSlots).
  static constexpr const char* kBrokenKey = "GameLevelSave.broken";
  static constexpr int kBrokenSlots = 5;
  /// The key of broken slot `n` (1 = newest, kBrokenKey).
  static std::string BrokenKey(int n);
  static constexpr int kSaveVersion = 1;

  /// The subtree searched; the component's own object when not set.
  Handle<GameObject> gameLevel;
  /// One-shot requests, each served (and cleared) on the next frame.
  bool scan = false;
  bool save = false;
  bool load = false;
  bool clear = false;
  bool autosave = true;
  bool autoload = true;

  /// What the last scan collected.
  std::vector<Handle<GameObject>> allObjects;
  std::vector<SaveablePart<BuildingSaveData>> buildings;
  std::vector<SaveablePart<NPSSaveData>> nps;
  std::vector<SaveablePart<PickableObjectSaveData>> resourceGroundPacks;
  std::vector<SaveablePart<PickableObjectSaveData>> pickableBuffs;

  /// The last record written or read.
  GameLevelSaveData saveData;
  /// Set once the start-up load step has run; no automatic save happens before.
  bool inited = false;

  /// How saveable objects are found; DefaultLevelSaveKinds() unless replaced before Start.
  LevelSaveKinds kinds = DefaultLevelSaveKinds();

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  void ScanObjects();
  /// Builds the record from the collected objects, stores it and commits the store. False
  /// when the commit failed (the change stays pending and the next save retries it).
  bool Save();
  /// Applies the stored record, each list up to the shorter of records and objects. False when
  /// there was nothing (readable) to apply.
  bool Load();
  void ClearSave();
  /// Puts the record kept under ".previous" back as the current one and commits. False when
  /// there is none.
  bool RestorePreviousSave();

  /// The record of the level as it is now (what Save() would write).
  GameLevelSaveData CollectSaveData() const;

  static void Describe(FieldList<GameLevelSave>& f) {
    f.Add("gameLevel", &GameLevelSave::gameLevel)
        .Add("scan", &GameLevelSave::scan)
        .Add("save", &GameLevelSave::save)
        .Add("load", &GameLevelSave::load)
        .Add("clear", &GameLevelSave::clear)
        .Add("autosave", &GameLevelSave::autosave)
        .Add("autoload", &GameLevelSave::autoload);
  }

 private:
  Sequence StartUp();
  void AutoSave();
  void Apply(const GameLevelSaveData& data);
  /// Reads the value stored under `key` as a record and checks its ranges. Empty, with the
  /// reason in `why`, when it cannot be used.
  std::optional<GameLevelSaveData> ReadStored(const char* key, std::string& why);
  /// Keeps `bytes` in the newest broken slot, shifting the older ones down (the oldest drops
  /// out); bytes already in a slot are not kept twice. Returns the key holding them.
  std::string KeepBroken(const std::string& bytes);

  /// The current stored text is known to be a good record (read or written by this run).
  bool storedRecordGood_ = false;
  /// A load of this run found no usable record: ".previous" is left as it is.
  bool keepPrevious_ = false;
};

}  // namespace isle
