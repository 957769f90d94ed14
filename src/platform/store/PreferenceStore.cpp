#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <variant>

#include "platform/core/Log.h"
#include "platform/store/Files.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

// The `t` column: which of the three value types a row holds. Stored in the file, so the
// numbers never change.
enum class ValueType : int { Int = 1, Float = 2, String = 3 };

// Variant order matches ValueType minus one.
using Value = std::variant<int, float, std::string>;

ValueType TypeOf(const Value& v) { return static_cast<ValueType>(v.index() + 1); }

// Same type and same bits (so NaN equals itself and -0 differs from +0).
bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// SQLite result codes that say "this file is damaged". Only a file that fails this way is moved
// aside; every other failure (no permission, a read-only folder or mount, a companion file that
// cannot be opened, another process holding the file, no memory or disk space) says nothing
// about the data, so the file stays where it is and is read without writing when it can be.
bool IsDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return true;
    default:
      return false;
  }
}

// Files SQLite keeps next to the database; they travel with it when it is moved aside.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

constexpr char kSqliteMagic[] = "SQLite format 3";  // 16 bytes with the terminating zero

}  // namespace

struct PreferenceStore::Impl {
  enum class Backing { Memory, File, Unbacked };

  // How a connection is opened. Write is the normal mode; the others never write to the file
  // and serve a store that cannot be written, each where the one before it cannot open:
  //   ReadOnly   a plain read-only connection (needs a readable -shm, or a folder to create it);
  //   Exclusive  exclusive locking keeps the WAL index in memory, so a -shm that cannot be
  //              opened at all is never touched; `query_only` refuses every write;
  //   Immutable  reads the main file alone; only used when there is no WAL content to miss.
  enum class Mode { Write, ReadOnly, Exclusive, Immutable };

  Impl(Log& l, Backing b, std::string p) : log(l), backing(b), path(std::move(p)) {}
  ~Impl() { Close(); }

  // The outcome of trying to open the file: empty reason on success. `damaged` is set only
  // when SQLite (or the header or table layout) says the file itself is bad.
  struct OpenResult {
    std::string reason;
    int code = SQLITE_OK;
    bool damaged = false;
  };

  Log& log;
  Backing backing;
  std::string path;
  std::string movedAside;
  std::string unbackedReason;
  // Set when the file is served read-only: why it cannot be written. Saves fail quietly (the
  // open said once that progress will not be saved) and keep their changes pending.
  std::string readOnlyReason;

  sqlite3* db = nullptr;
  Statement upsert, eraseOne, eraseAll;

  std::map<std::string, Value, std::less<>> values;
  // Rows whose value could not be read as their type, by key: the stored bytes, as found.
  std::map<std::string, std::string, std::less<>> unreadable;
  // Keys changed since the last successful save; a key here that is not in `values` is a delete.
  std::set<std::string, std::less<>> dirty;
  // DeleteAll is pending: the save first clears the table, then applies `dirty`.
  bool clearAll = false;

  std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  void Close() {
    upsert.reset();
    eraseOne.reset();
    eraseAll.reset();
    if (db) {
      // close_v2 so that a statement still alive in a caller's scope cannot keep the file open.
      sqlite3_close_v2(db);
      db = nullptr;
    }
  }

  OpenResult Fail(int code, std::string what) {
    OpenResult r{std::move(what), code, IsDamage(code)};
    // Closing normally would checkpoint and delete the -wal file; a store that failed to open
    // leaves its companions exactly as they were, for MoveAside to keep.
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    return r;
  }

  Statement Prepare(const char* sql, int& rc) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    return Statement(s);
  }

  // Opens the file in `mode`, configures the connection, checks it and loads every row. On
  // failure the connection is closed again and nothing is loaded.
  OpenResult TryOpen(Mode mode = Mode::Write) {
    // A file that does not even start like a database is refused before SQLite touches it or
    // its companions.
    if (std::string header = ReadHeader(); !header.empty() && header != std::string_view(kSqliteMagic, 16))
      return {"not a SQLite database (unexpected file header)", SQLITE_NOTADB, true};

    const bool writing = mode == Mode::Write;
    readOnlyReason.clear();
    std::string name = path;
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
      case Mode::Write:
      case Mode::Exclusive:
        // Exclusive mode needs a descriptor that can take write locks; `query_only` below
        // keeps it from writing.
        flags |= SQLITE_OPEN_READWRITE | (writing ? SQLITE_OPEN_CREATE : 0);
        break;
      case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
      case Mode::Immutable:
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = "file:" + UriEscape(path) + "?immutable=1";
        break;
    }
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot open: " + Error());
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // A reading connection leaves the file and its companions exactly as it found them.
    if (!writing) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (mode == Mode::Exclusive) {
      rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA query_only=1", nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return Fail(rc, "cannot lock: " + Error());
    }

    // The check comes before anything that writes (the journal mode lives in the header), so a
    // damaged file is moved aside exactly as it was found.
    if (StoreStatus integrity = RunIntegrityCheck(rc); !integrity) return Fail(rc, integrity.message);

    if (!writing) return LoadRowsIfTable();

    std::string journalMode;
    {
      Statement journal = Prepare("PRAGMA journal_mode=WAL", rc);
      if (rc == SQLITE_OK) rc = sqlite3_step(journal.get());
      if (rc == SQLITE_ROW) {
        const char* answer = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
        journalMode = answer ? answer : "";
      }
    }
    if (rc != SQLITE_ROW) return Fail(rc, "cannot set the journal mode: " + Error());
    // Not fatal: a committed transaction survives a kill in any journal mode; WAL adds
    // power-loss safety and cheaper commits.
    if (journalMode != "wal") log.Warning("preference store " + path + ": journal mode is \"" + journalMode + "\", not wal");
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot set synchronous mode: " + Error());

    rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, t INTEGER, v BLOB) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot create the table: " + Error());

    upsert = Prepare("INSERT INTO kv(k, t, v) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(k) DO UPDATE SET t = excluded.t, v = excluded.v", rc);
    if (rc == SQLITE_OK) eraseOne = Prepare("DELETE FROM kv WHERE k = ?1", rc);
    if (rc == SQLITE_OK) eraseAll = Prepare("DELETE FROM kv", rc);
    if (rc != SQLITE_OK) return LayoutFailure(rc);

    if (OpenResult r = LoadRows(); !r.reason.empty()) return r;

    // A connection can read a file it cannot write (a read-only file or mount, a -shm that
    // opens only for reading): ask for the write lock once, writing nothing, so the store
    // knows now rather than failing every save.
    if (sqlite3_db_readonly(db, "main") == 1) {
      readOnlyReason = "the file is read-only";
    } else if (int lock = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); lock != SQLITE_OK) {
      if ((lock & 0xff) == SQLITE_READONLY || (lock & 0xff) == SQLITE_CANTOPEN || (lock & 0xff) == SQLITE_PERM)
        readOnlyReason = "cannot write: " + Error();
    }
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!readOnlyReason.empty()) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return {};
  }

  // A prepare against the table failed: a file with another layout is not our store (damaged);
  // a file that could not be read is not.
  OpenResult LayoutFailure(int rc) {
    OpenResult r = Fail(rc, "unexpected table layout: " + Error());
    if (rc == SQLITE_ERROR) r.damaged = true;
    return r;
  }

  // Read-only modes cannot create the table: a file without one is an empty store.
  OpenResult LoadRowsIfTable() {
    int rc = SQLITE_OK;
    Statement find = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'", rc);
    if (rc == SQLITE_OK) rc = sqlite3_step(find.get());
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) return Fail(rc, "cannot read the schema: " + Error());
    find.reset();
    return LoadRows();
  }

  static std::string UriEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '%' || c == '?' || c == '#') {
        char buffer[4];
        std::snprintf(buffer, sizeof buffer, "%%%02X", static_cast<unsigned char>(c));
        out += buffer;
      } else {
        out += c;
      }
    }
    return out;
  }

  // True when no WAL content could be missed by reading the main file alone: no -wal entry at
  // all, or an empty regular one.
  bool HasNoWalContent() const {
    std::error_code ec;
    fs::file_status wal = fs::symlink_status(path + "-wal", ec);
    if (wal.type() == fs::file_type::not_found) return true;
    return wal.type() == fs::file_type::regular && fs::file_size(path + "-wal", ec) == 0 && !ec;
  }

  // Tries the read-only modes in turn. Empty reason when one opened; `damaged` when one of them
  // found the file itself bad.
  OpenResult TryOpenReadOnly() {
    OpenResult last;
    for (Mode mode : {Mode::ReadOnly, Mode::Exclusive, Mode::Immutable}) {
      if (mode == Mode::Immutable && !HasNoWalContent()) continue;
      values.clear();
      unreadable.clear();
      last = TryOpen(mode);
      if (last.reason.empty() || last.damaged) return last;
    }
    if (last.reason.empty()) last.reason = "it has WAL content that cannot be read";
    return last;
  }

  // The first 16 bytes of the file; empty when it is missing, empty or unreadable (SQLite then
  // decides). A file shorter than the magic yields what it has, which never matches.
  std::string ReadHeader() const {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    char buffer[16];
    size_t n = std::fread(buffer, 1, sizeof buffer, f);
    std::fclose(f);
    return std::string(buffer, n);
  }

  // rc receives the SQLite code when the check could not run at all.
  StoreStatus RunIntegrityCheck(int& rc) {
    Statement check = Prepare("PRAGMA integrity_check", rc);
    std::string problems;
    int lines = 0;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(check.get());
      if (rc != SQLITE_ROW) break;
      const char* line = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
      std::string_view text = line ? line : "";
      if (text == "ok") continue;
      // Keep the message short; the first few lines say enough.
      if (++lines <= 3) problems += (problems.empty() ? "" : "; ") + std::string(text);
    }
    if (rc != SQLITE_DONE) return StoreStatus::Failed("cannot read the file: " + Error());
    rc = SQLITE_OK;
    if (!problems.empty()) {
      rc = SQLITE_CORRUPT;
      return StoreStatus::Failed("integrity check failed: " + problems);
    }
    return StoreStatus::Ok();
  }

  OpenResult LoadRows() {
    int rc = SQLITE_OK;
    Statement select = Prepare("SELECT k, t, v FROM kv", rc);
    if (rc != SQLITE_OK) return LayoutFailure(rc);
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      sqlite3_stmt* s = select.get();
      const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
      int64_t type = sqlite3_column_int64(s, 1);
      int storage = sqlite3_column_type(s, 2);
      std::optional<Value> value;
      if (type == int(ValueType::Int) && storage == SQLITE_INTEGER) {
        int64_t v = sqlite3_column_int64(s, 2);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
          value = static_cast<int>(v);
      } else if (type == int(ValueType::Float) && storage == SQLITE_INTEGER) {
        int64_t bits = sqlite3_column_int64(s, 2);
        if (bits >= 0 && bits <= int64_t(std::numeric_limits<uint32_t>::max()))
          value = std::bit_cast<float>(static_cast<uint32_t>(bits));
      } else if (type == int(ValueType::String) && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
        const void* bytes = storage == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(s, 2))
                                                   : sqlite3_column_blob(s, 2);
        size_t size = static_cast<size_t>(sqlite3_column_bytes(s, 2));
        value = std::string(bytes ? static_cast<const char*>(bytes) : "", bytes ? size : 0);
      }
      if (!value) {
        // One odd row is not a bad file: skip it and keep the rest. It stays in the file until
        // the key is set or deleted, and its bytes stay readable through RawValue.
        log.Warning("preference store " + path + ": ignoring key \"" + key + "\" with unreadable value (type " +
                    std::to_string(type) + ")");
        const void* bytes = storage == SQLITE_BLOB ? sqlite3_column_blob(s, 2)
                                                   : static_cast<const void*>(sqlite3_column_text(s, 2));
        size_t size = static_cast<size_t>(sqlite3_column_bytes(s, 2));
        unreadable.insert_or_assign(std::move(key),
                                    std::string(bytes ? static_cast<const char*>(bytes) : "", bytes ? size : 0));
        continue;
      }
      values.insert_or_assign(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) {
      values.clear();
      unreadable.clear();
      select.reset();
      return Fail(rc, "cannot read the rows: " + Error());
    }
    return {};
  }

  // Picks `<path>.broken-<N>` with the smallest N for which neither the file nor any companion
  // name is taken, and renames the file and its companions there. Returns the error, if any.
  std::string MoveAside() {
    std::error_code ec;
    std::string base;
    for (int n = 1;; ++n) {
      base = path + ".broken-" + std::to_string(n);
      bool taken = fs::exists(base, ec) || fs::is_symlink(base, ec);
      for (const char* suffix : kCompanionSuffixes) taken = taken || fs::exists(base + suffix, ec);
      if (!taken) break;
    }
    fs::rename(path, base, ec);
    if (ec) return "cannot rename " + path + " to " + base + ": " + ec.message();
    movedAside = base;
    for (const char* suffix : kCompanionSuffixes) {
      if (!fs::exists(path + suffix, ec)) continue;
      fs::rename(path + suffix, base + suffix, ec);
      // A companion left behind would be read into the fresh store, so this is an error too.
      if (ec) return "cannot rename " + path + suffix + " to " + base + suffix + ": " + ec.message();
    }
    return {};
  }

  StoreStatus Step(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) return StoreStatus::Failed(Error());
    return StoreStatus::Ok();
  }

  StoreStatus WriteKey(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) {
      sqlite3_bind_text(eraseOne.get(), 1, key.data(), int(key.size()), SQLITE_STATIC);
      return Step(eraseOne.get());
    }
    sqlite3_stmt* s = upsert.get();
    const Value& v = it->second;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, int(TypeOf(v)));
    if (const int* i = std::get_if<int>(&v)) {
      sqlite3_bind_int64(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
      // The bit pattern, not a REAL: SQLite turns NaN into NULL, and this keeps every float exact.
      sqlite3_bind_int64(s, 3, std::bit_cast<uint32_t>(*f));
    } else {
      const std::string& text = std::get<std::string>(v);
      sqlite3_bind_text(s, 3, text.data(), int(text.size()), SQLITE_STATIC);
    }
    return Step(s);
  }

  StoreStatus Commit() {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
      return StoreStatus::Failed("cannot begin: " + Error());
    StoreStatus status = StoreStatus::Ok();
    if (clearAll) status = Step(eraseAll.get());
    for (auto it = dirty.begin(); status && it != dirty.end(); ++it) status = WriteKey(*it);
    if (status && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      status = StoreStatus::Failed("cannot commit: " + Error());
    if (!status && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return status;
  }

  void Set(std::string_view key, Value value) {
    if (auto odd = unreadable.find(key); odd != unreadable.end()) {
      unreadable.erase(odd);
      dirty.emplace(key);
    }
    auto it = values.find(key);
    if (it != values.end()) {
      // Setting what is already there changes nothing, so a save stays a no-op.
      if (SameValue(it->second, value)) return;
      it->second = std::move(value);
    } else {
      values.emplace(std::string(key), std::move(value));
    }
    if (!dirty.contains(key)) dirty.emplace(key);
  }

  template <typename T>
  const T* Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }
};

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory(Log& log) {
  return std::unique_ptr<PreferenceStore>(
      new PreferenceStore(std::make_unique<Impl>(log, Impl::Backing::Memory, std::string())));
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::string& path, Log& log) {
  auto impl = std::make_unique<Impl>(log, Impl::Backing::File, path);
  auto unbacked = [&](std::string reason) {
    log.Error("preference store " + path + ": " + reason + "; changes will not be saved");
    impl->backing = Impl::Backing::Unbacked;
    impl->unbackedReason = std::move(reason);
    impl->readOnlyReason.clear();
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
  };
  if (path.empty()) return unbacked("no file name");

  fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) {
    if (FileStatus made = Files::CreateDirectory(folder); !made) return unbacked(made.message);
  }

  Impl::OpenResult first = impl->TryOpen();
  auto opened = [&] { return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl))); };
  auto readOnly = [&](const std::string& why) {
    impl->readOnlyReason = why;
    log.Error("preference store " + path + ": " + why + "; playing from it read-only: progress will not be saved");
    return opened();
  };
  if (first.reason.empty()) {
    if (!impl->readOnlyReason.empty()) return readOnly(impl->readOnlyReason);
    return opened();
  }
  std::error_code ec;
  if (!fs::exists(path, ec)) return unbacked(first.reason);

  if (!first.damaged) {
    // A good file that cannot be opened for writing is still the player's progress: read it
    // without writing, move nothing.
    Impl::OpenResult reading = impl->TryOpenReadOnly();
    if (reading.reason.empty()) return readOnly(first.reason);
    if (!reading.damaged) return unbacked(first.reason + "; reading it failed too: " + reading.reason);
    first = reading;
  }

  // SQLite says the file is damaged. Keep it for whoever wants to look at it, and start afresh.
  if (std::string error = impl->MoveAside(); !error.empty())
    return unbacked(first.reason + "; " + error);
  Impl::OpenResult fresh = impl->TryOpen();
  if (!fresh.reason.empty() || !impl->readOnlyReason.empty())
    return unbacked(first.reason + "; moved it aside to " + impl->movedAside + ", but a fresh store failed: " +
                    (fresh.reason.empty() ? impl->readOnlyReason : fresh.reason));
  log.Error("preference store " + path + ": " + first.reason + "; moved it aside to " + impl->movedAside +
            " and started a fresh store");
  return opened();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const int* v = impl_->Find<int>(key);
  return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = impl_->Find<float>(key);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = impl_->Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) { impl_->Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { impl_->Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const { return impl_->values.contains(key); }

PreferenceStore::ValueKind PreferenceStore::KindOf(std::string_view key) const {
  if (auto it = impl_->values.find(key); it != impl_->values.end()) {
    switch (TypeOf(it->second)) {
      case ValueType::Int:
        return ValueKind::Int;
      case ValueType::Float:
        return ValueKind::Float;
      case ValueType::String:
        return ValueKind::String;
    }
  }
  return impl_->unreadable.contains(key) ? ValueKind::Unreadable : ValueKind::Missing;
}

std::optional<std::string> PreferenceStore::RawValue(std::string_view key) const {
  if (auto odd = impl_->unreadable.find(key); odd != impl_->unreadable.end()) return odd->second;
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return std::nullopt;
  if (const int* i = std::get_if<int>(&it->second)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&it->second)) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", double(*f));
    return std::string(buffer);
  }
  return std::get<std::string>(it->second);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  bool had = impl_->unreadable.erase(std::string(key)) > 0;
  if (auto it = impl_->values.find(key); it != impl_->values.end()) {
    impl_->values.erase(it);
    had = true;
  }
  if (had && !impl_->dirty.contains(key)) impl_->dirty.emplace(key);
}

void PreferenceStore::DeleteAll() {
  impl_->values.clear();
  impl_->unreadable.clear();
  impl_->dirty.clear();
  impl_->clearAll = true;
}

StoreStatus PreferenceStore::Save() {
  Impl& s = *impl_;
  if (!HasUnsavedChanges()) return StoreStatus::Ok();
  StoreStatus status = StoreStatus::Ok();
  switch (s.backing) {
    case Impl::Backing::Memory:
      break;
    case Impl::Backing::Unbacked:
      status = StoreStatus::Failed("preference store " + s.path + " is not open: " + s.unbackedReason);
      break;
    case Impl::Backing::File:
      if (!s.readOnlyReason.empty()) {
        // Said once when the store opened; the changes stay pending in memory.
        return StoreStatus::Failed("preference store " + s.path + " is read-only (" + s.readOnlyReason +
                                   "): progress is not saved");
      }
      status = s.Commit();
      if (!status) status.message = "preference store " + s.path + ": save failed: " + status.message;
      break;
  }
  if (!status) {
    s.log.Error(status.message);
    return status;
  }
  s.dirty.clear();
  s.clearAll = false;
  return status;
}

bool PreferenceStore::HasUnsavedChanges() const { return impl_->clearAll || !impl_->dirty.empty(); }

StoreStatus PreferenceStore::CheckIntegrity() {
  if (impl_->backing == Impl::Backing::Memory) return StoreStatus::Ok();
  if (!impl_->db) return StoreStatus::Failed("preference store " + impl_->path + " is not open: " + impl_->unbackedReason);
  int rc = SQLITE_OK;
  StoreStatus status = impl_->RunIntegrityCheck(rc);
  if (!status) status.message = "preference store " + impl_->path + ": " + status.message;
  return status;
}

std::string PreferenceStore::Path() const { return impl_->path; }
std::string PreferenceStore::MovedAsidePath() const { return impl_->movedAside; }
bool PreferenceStore::IsReadOnly() const { return !impl_->readOnlyReason.empty(); }

}  // namespace isle
