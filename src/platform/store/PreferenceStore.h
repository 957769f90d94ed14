// The game's key-value preference store: int, float and string values under string keys, kept
// in one SQLite file in the data folder.
//
// Contract:
// - Reads are served from memory; every row is loaded when the store opens.
// - Sets and deletes change memory only. `Save()` commits every change since the last successful
//   save in one transaction, so after a crash or a kill the file holds exactly the state of the
//   last successful save. The destructor does NOT save: changes not saved are dropped, which is
//   what "the last committed state" means. The game saves on its explicit save points and on
//   pause, focus loss and quit.
// - Each key holds one value of one type. A getter for a different type than the one stored
//   returns its default; a setter replaces whatever the key held.
// - Floats read back bit-identical (NaN payloads and -0 included).
// - A file that SQLite reports as damaged (not a database, corrupt, failing its integrity check,
//   or a table layout that is not ours) is reported with its path, moved aside to
//   `<path>.broken-<N>` (kept, never deleted) together with its -wal/-shm files, and replaced by
//   a fresh empty store.
// - A file that is intact but cannot be opened for writing (a read-only file, folder or mount, a
//   -shm that cannot be opened) is never moved: it is read without writing when it can be, one
//   error line says that progress will not be saved, and every `Save()` then fails quietly
//   (`IsReadOnly()`), keeping its changes pending.
// - A row whose value cannot be read as its type is skipped with a warning; its bytes stay
//   available through `RawValue` until the key is set or deleted.
// - Not thread-safe: one thread owns a store. Never open the same file twice in one process.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace isle {

class Log;

/// The outcome of a store operation: `ok`, or not ok with a message naming the file and reason.
struct StoreStatus {
  bool ok = false;
  std::string message;

  explicit operator bool() const { return ok; }
  static StoreStatus Ok() { return {true, {}}; }
  static StoreStatus Failed(std::string message) { return {false, std::move(message)}; }
};

class PreferenceStore {
 public:
  /// Opens (or creates) the store at `path`, creating its folder if needed. Never returns null:
  /// a damaged file is moved aside and a fresh store takes its place; an intact file that cannot
  /// be written is served read-only (`IsReadOnly()`); if no file can be opened at all the store
  /// still works in memory, and every `Save()` fails with the reason. `log` must outlive the
  /// store.
  static std::unique_ptr<PreferenceStore> OpenFile(const std::string& path, Log& log);
  /// A store with no file behind it: `Save()` succeeds and keeps nothing. For tests and tools.
  static std::unique_ptr<PreferenceStore> InMemory(Log& log);

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;

  /// What a key holds: Unreadable for a row the store could not read as its type (HasKey is
  /// false for it, RawValue still has its bytes).
  enum class ValueKind { Missing, Int, Float, String, Unreadable };
  ValueKind KindOf(std::string_view key) const;
  /// The stored value of a key whatever its type, as bytes: a string as it is, an int or float
  /// as decimal text, an unreadable row's bytes as found in the file. Empty when there is no row.
  /// For keeping a value that is not what its reader expects.
  std::optional<std::string> RawValue(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Commits all changes since the last successful save in one transaction. On failure nothing
  /// of this save reaches the file, the failure is logged, and the changes stay pending so the
  /// next save retries them. Nothing pending: returns ok at once without touching the file.
  StoreStatus Save();
  /// True when there are changes `Save()` has not committed yet.
  bool HasUnsavedChanges() const;

  /// Runs SQLite's full integrity check on the open file; ok for `InMemory`, failed when no file
  /// could be opened.
  StoreStatus CheckIntegrity();

  /// The file this store was opened at; empty for `InMemory`.
  std::string Path() const;
  /// True when the file is read but cannot be written (see the contract above).
  bool IsReadOnly() const;
  /// Where a bad file found at open time was moved (`<path>.broken-<N>`); empty when nothing was.
  std::string MovedAsidePath() const;

 private:
  struct Impl;
  explicit PreferenceStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace isle
