/*
 * Turns the live level into one JSON record in the preference store and puts such a record back
 * onto the level. A scan fills one list per kind of object; saving reads those lists in order and
 * loading writes to them in the same order, so a scan must come before either. Loading parses and
 * range-checks the text before the first setter runs, and falls back to the previous record when
 * the current one is unusable. Two private flags carry the outcome of a load into later saves,
 * where they decide whether the stored text may become the previous record.
 */
#include "save/level/GameLevelSave.h"

#include "frame/base/GameUtility.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/JsonRecord.h"
#include "save/level/DeliveriesInFlight.h"
#include "save/GameStatistics.h"
#include "save/RecordRanges.h"

namespace isle {

namespace {

template <class R>
void Collect(const SaveableKind<R>& kind, GameObject& object, std::vector<SaveablePart<R>>& out,
             int& unwired, Log& log) {
  // An unwired kind is only counted, so the scan can log one total; calling its empty `find` would
  // throw.
  if (!kind.wired()) {
    ++unwired;
    return;
  }
  if (std::optional<SaveablePart<R>> part = kind.find(object))
    out.push_back(std::move(*part));
  else
    log.Warning(object.name() + " : tagged \"" + kind.tag + "\" but has no saving component; skipped.");
}

template <class R>
std::vector<R> Gather(const std::vector<SaveablePart<R>>& parts) {
  std::vector<R> out;
  out.reserve(parts.size());
  // A destroyed part still takes its slot: parts A, B (gone), C give A, a default record, C, so C
  // keeps index 2.
  for (const SaveablePart<R>& p : parts) out.push_back(p.alive() ? p.get() : R{});
  return out;
}

template <class R>
void ApplyPrefix(const std::vector<R>& records, const std::vector<SaveablePart<R>>& parts) {
  // With 3 records and 5 objects, n is 3 and the last two objects keep the state they already
  // have.
  const size_t n = std::min(records.size(), parts.size());
  for (size_t i = 0; i < n; ++i)
    if (parts[i].alive()) parts[i].set(records[i]);
}

}  // namespace

void GameLevelSave::Start() {
  if (!gameLevel) gameLevel = &gameObject();
  // The lists must be filled before the start-up load, which applies records to them.
  ScanObjects();
  StartSequence(StartUp());
}

Sequence GameLevelSave::StartUp() {
  co_await WaitFrames(1);
  co_await WaitFrames(1);
  if (autoload) Load();
  // Set after the load, whether or not it found a record: an automatic save before this point
  // would replace the stored progress with the untouched level.
  inited = true;
}

void GameLevelSave::Update() {
  // The order matters when several requests are set in one frame: save then load reads back the
  // record just written, and clear comes last, so it also removes that record. Each flag drops
  // before its call.
  if (scan) {
    scan = false;
    ScanObjects();
  }
  if (save) {
    save = false;
    Save();
  }
  if (load) {
    load = false;
    Load();
  }
  if (clear) {
    clear = false;
    ClearSave();
  }
}

void GameLevelSave::OnApplicationPause(bool paused) {
  if (paused) AutoSave();
}

void GameLevelSave::OnApplicationFocus(bool focused) {
  if (!focused) AutoSave();
}

void GameLevelSave::OnApplicationQuit() { AutoSave(); }

void GameLevelSave::AutoSave() {
  if (autosave && inited) Save();
}

void GameLevelSave::ScanObjects() {
  allObjects.clear();
  buildings.clear();
  nps.clear();
  resourceGroundPacks.clear();
  pickableBuffs.clear();
  GameObject* root = gameLevel ? gameLevel.get() : &gameObject();
  int unwired = 0;
  Log& log = game().log();
  for (GameObject* o : GameUtility::FindAllChildren(root->transform())) {
    allObjects.emplace_back(o);
    const std::string& tag = o->tag();
    // The chain puts an object in at most one list, and the visiting order becomes its position
    // there, which is what ties it to its record.
    if (tag == kinds.buildings.tag)
      Collect(kinds.buildings, *o, buildings, unwired, log);
    else if (tag == kinds.nps.tag)
      Collect(kinds.nps, *o, nps, unwired, log);
    else if (tag == kinds.resourceGroundPacks.tag)
      Collect(kinds.resourceGroundPacks, *o, resourceGroundPacks, unwired, log);
    else if (tag == kinds.pickableBuffs.tag)
      Collect(kinds.pickableBuffs, *o, pickableBuffs, unwired, log);
  }
  if (unwired > 0)
    log.Warning(name() + " : " + std::to_string(unwired) +
                " tagged objects of a kind the level save cannot reach yet; they are not saved.");
  log.Info("Scan complete!");
}

GameLevelSaveData GameLevelSave::CollectSaveData() const {
  GameLevelSaveData data;
  data.saveVersion = kSaveVersion;
  data.buildingsSaveData = Gather(buildings);
  data.npsSaveData = Gather(nps);
  data.groundPackSaveData = Gather(resourceGroundPacks);
  data.pickableBuffsSaveData = Gather(pickableBuffs);
  if (kinds.player.wired())
    if (std::optional<PlayerSaveData> p = kinds.player.get(game())) data.playerSaveData = std::move(*p);
  if (GameStatistics* s = GameStatistics::Instanse(game())) data.statisticsSaveData = s->GetSaveData();
  DeliveryReceivers receivers;
  receivers.buildings = &buildings;
  if (kinds.player.inventory) receivers.playerInventory = kinds.player.inventory(game());
  // Runs last because it adjusts the records already gathered in `data`; the receivers only point
  // at the live building list and inventory.
  CountDeliveriesInFlight(game(), receivers, data);
  return data;
}

bool GameLevelSave::Save() {
  saveData = CollectSaveData();
  std::string text = ToJson(saveData, true);
  PreferenceStore& prefs = game().prefs();
  // The stored text moves to the previous key only if it is known to be good. After a load that
  // fell back to the previous record, the first save therefore just overwrites the bad text, and
  // the second moves the first save's record along.
  if (storedRecordGood_ && !keepPrevious_ && prefs.HasKey(kSaveKey)) {
    std::string current = prefs.GetString(kSaveKey);
    // Saving an unchanged level must not replace the previous record with a copy of the current
    // one, as pause and focus loss in a row otherwise could.
    if (current != text) prefs.SetString(kPreviousKey, current);
  }
  prefs.SetString(kSaveKey, text);
  storedRecordGood_ = true;
  if (StoreStatus status = prefs.Save(); !status) {
    // A read-only store said once, when it opened, that progress is not saved.
    if (!prefs.IsReadOnly())
      game().log().Error(name() + " : the level record cannot be committed: " + status.message);
    return false;
  }
  game().log().Info("Save complete!");
  return true;
}

std::string GameLevelSave::BrokenKey(int n) {
  // Slot 1 has no suffix, so BrokenKey(1) is "GameLevelSave.broken" and BrokenKey(2) is
  // "GameLevelSave.broken-2".
  return n <= 1 ? std::string(kBrokenKey) : std::string(kBrokenKey) + "-" + std::to_string(n);
}

std::optional<GameLevelSaveData> GameLevelSave::ReadStored(const char* key, std::string& why) {
  PreferenceStore& prefs = game().prefs();
  if (prefs.KindOf(key) != PreferenceStore::ValueKind::String) {
    why = "the stored value is not text";
    return std::nullopt;
  }
  JsonReadContext ctx(ReadMode::Lenient, key);
  std::optional<GameLevelSaveData> data = FromJson<GameLevelSaveData>(prefs.GetString(key), ctx);
  if (!data) {
    why = ctx.errors.empty() ? std::string("not a level record") : ctx.errors.front();
    return std::nullopt;
  }
  RangeCheck check(key);
  data->CheckRanges(check);
  // Reports are logged for usable records too, since CheckRanges may have replaced values in
  // `data`.
  for (const std::string& report : check.reports()) game().log().Warning(name() + " : " + report);
  if (!check.usable()) {
    why = check.reports().empty() ? std::string("a value out of range") : check.reports().back();
    return std::nullopt;
  }
  return data;
}

std::string GameLevelSave::KeepBroken(const std::string& bytes) {
  PreferenceStore& prefs = game().prefs();
  // Unusable text stays under its key until a save replaces it, so repeated loads meet the same
  // bytes; without this search they would fill all the slots with copies.
  for (int n = 1; n <= kBrokenSlots; ++n)
    if (prefs.RawValue(BrokenKey(n)) == bytes) return BrokenKey(n);
  // Oldest first, so nothing is overwritten before it has moved. RawValue keeps each slot's
  // bytes whatever an older build stored there.
  for (int n = kBrokenSlots; n > 1; --n) {
    if (std::optional<std::string> older = prefs.RawValue(BrokenKey(n - 1)))
      prefs.SetString(BrokenKey(n), *older);
  }
  prefs.SetString(BrokenKey(1), bytes);
  return BrokenKey(1);
}

bool GameLevelSave::Load() {
  PreferenceStore& prefs = game().prefs();
  // Only a missing key counts as no save. A value of another type goes on to ReadStored, which
  // rejects it, so its bytes are kept.
  if (prefs.KindOf(kSaveKey) == PreferenceStore::ValueKind::Missing) {
    game().log().Info("Save can not be loaded. No save data.");
    return false;
  }
  std::string why;
  std::optional<GameLevelSaveData> data = ReadStored(kSaveKey, why);
  if (!data) {
    // The unusable text must not become ".previous" at the next save.
    storedRecordGood_ = false;
    std::string kept = KeepBroken(prefs.RawValue(kSaveKey).value_or(""));
    game().log().Error(name() + " : the stored level record cannot be read (" + why + "); it is kept under \"" +
                       kept + "\".");
    if (prefs.KindOf(kPreviousKey) != PreferenceStore::ValueKind::Missing) {
      std::string previousWhy;
      data = ReadStored(kPreviousKey, previousWhy);
      if (data) {
        game().log().Warning(name() + " : the level goes on from the previous record \"" + kPreviousKey + "\".");
      } else {
        std::string previousKept = KeepBroken(prefs.RawValue(kPreviousKey).value_or(""));
        game().log().Error(name() + " : the previous level record cannot be read either (" + previousWhy +
                           "); it is kept under \"" + previousKept + "\".");
      }
    }
    // Reached with no data both when there is no previous record and when that one is unusable as
    // well.
    if (!data) {
      keepPrevious_ = true;
      game().log().Error(name() + " : no usable level record; the level starts as designed.");
      return false;
    }
  } else {
    storedRecordGood_ = true;
  }
  // Replaced only once a usable record is in hand, so a failed load leaves `saveData` and the
  // level as they were.
  saveData = std::move(*data);
  Apply(saveData);
  game().log().Info("Load complete!");
  return true;
}

void GameLevelSave::Apply(const GameLevelSaveData& data) {
  // The counters first: a restore that completes a building for the first time (its last batch
  // was in flight at the save) counts it on top of them, and one restored already complete
  // counts nothing (BuildingBase::SetSaveData).
  if (GameStatistics* s = GameStatistics::Instanse(game())) s->SetSaveData(data.statisticsSaveData);
  ApplyPrefix(data.buildingsSaveData, buildings);
  ApplyPrefix(data.npsSaveData, nps);
  // Ground packs and buffs share one record type, so the compiler would not notice if their lists
  // were swapped.
  ApplyPrefix(data.groundPackSaveData, resourceGroundPacks);
  ApplyPrefix(data.pickableBuffsSaveData, pickableBuffs);
  if (kinds.player.wired()) kinds.player.set(game(), data.playerSaveData);
}

void GameLevelSave::ClearSave() {
  PreferenceStore& prefs = game().prefs();
  // Only the current record goes; the previous one and the broken slots stay, so
  // RestorePreviousSave can still undo a clear.
  if (prefs.HasKey(kSaveKey)) prefs.DeleteKey(kSaveKey);
  storedRecordGood_ = false;
  if (StoreStatus status = prefs.Save(); !status)
    game().log().Error(name() + " : clearing the level record cannot be committed: " + status.message);
  game().log().Info("Clear complete!");
}

bool GameLevelSave::RestorePreviousSave() {
  PreferenceStore& prefs = game().prefs();
  if (!prefs.HasKey(kPreviousKey)) {
    game().log().Warning(name() + " : there is no previous level record to go back to.");
    return false;
  }
  // Copied before the delete, and both changes go into one commit. The running level is not
  // touched; Load applies the restored record.
  prefs.SetString(kSaveKey, prefs.GetString(kPreviousKey));
  prefs.DeleteKey(kPreviousKey);
  storedRecordGood_ = true;
  if (StoreStatus status = prefs.Save(); !status) {
    game().log().Error(name() + " : going back to the previous level record cannot be committed: " +
                       status.message);
    return false;
  }
  game().log().Info(name() + " : the previous level record is the current one again.");
  return true;
}

}  // namespace isle
