/*
 * Exercises the preference store, the file helpers and the data folder lookup, mostly against real
 * files in a temporary folder per test. Store tests usually open, change values in memory, save,
 * close by leaving a scope, then reopen and compare, because a reopened store shows what reached
 * the file. Raw SQLite connections and raw byte writes play the part of other tools, damage and
 * interrupted runs. The folder and the capturing log sit in a shared fixture, so a log assertion
 * sees every line since the last clear in that test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/PreferenceStore.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards, and a log that captures instead of printing.
class StoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id separates concurrent runs, and the suite and test names separate the tests
    // within one run.
    dir_ = fs::temp_directory_path() /
           ("isle_store_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    // A crashed process with the same id may have left files here, and an old prefs.db would be
    // loaded as this test's own data.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log_.SetCapture(true);
    log_.SetQuiet(true);
  }
  // Stores local to the test body are already destroyed at this point, so their database files are
  // closed before the folder goes.
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  std::string DbPath() const { return PathOf("prefs.db"); }
  std::unique_ptr<PreferenceStore> Open() { return PreferenceStore::OpenFile(DbPath(), log_); }

  // Looks at every line captured since the last ClearLines(), so errors from several opens in one
  // test add up. Warnings do not count.
  bool LoggedError() const {
    for (const LogLine& line : log_.Lines())
      if (line.level == LogLevel::Error) return true;
    return false;
  }

  // The stream closes on return, so the bytes are in the file before the caller opens a store on
  // it.
  static void WriteRaw(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  // A file that cannot be opened reads as an empty string, just like an empty file, so this alone
  // does not prove that a file exists.
  static std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Runs SQL on the file through a connection of its own, as another tool would.
  static void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper but not from the test that called it, which carries
    // on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message is copied and the connection closed before rc is asserted, because a failing
    // ASSERT returns at once and would leak both.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }

  fs::path dir_;
  Log log_;
};

// ---- Values and types ----------------------------------------------------------------------

using PreferenceStoreValues = StoreFolder;

TEST_F(PreferenceStoreValues, EachGetterReturnsItsOwnTypeOrTheDefaultBeforeAndAfterReopen) {
  // One flag per row names the getter that must return the stored value; the other two must return
  // their defaults. For "int", GetInt gives 42 while GetFloat gives -7.5 and GetString gives
  // "none".
  struct Row {
    const char* key;
    void (*set)(PreferenceStore&, const char*);
    bool isInt, isFloat, isString;
  };
  // The "zero" and "empty" rows hold exactly what a getter returns for a missing key when no
  // default is passed. The check therefore passes -7 and "none", which tells a stored 0 or "" from
  // an absent value.
  const Row rows[] = {
      {"int", [](PreferenceStore& s, const char* k) { s.SetInt(k, 42); }, true, false, false},
      {"float", [](PreferenceStore& s, const char* k) { s.SetFloat(k, 2.5f); }, false, true, false},
      {"string", [](PreferenceStore& s, const char* k) { s.SetString(k, "wood"); }, false, false, true},
      {"zero", [](PreferenceStore& s, const char* k) { s.SetInt(k, 0); }, true, false, false},
      {"empty", [](PreferenceStore& s, const char* k) { s.SetString(k, ""); }, false, false, true},
  };
  auto check = [&](const PreferenceStore& s, const char* when) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.key) + " " + when);
      EXPECT_TRUE(s.HasKey(r.key));
      EXPECT_EQ(s.GetInt(r.key, -7), r.isInt ? (std::string(r.key) == "zero" ? 0 : 42) : -7);
      EXPECT_EQ(s.GetFloat(r.key, -7.5f), r.isFloat ? 2.5f : -7.5f);
      EXPECT_EQ(s.GetString(r.key, "none"), r.isString ? (std::string(r.key) == "empty" ? "" : "wood") : "none");
    }
    EXPECT_FALSE(s.HasKey("missing"));
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetFloat("missing"), 0.0f);
    EXPECT_EQ(s.GetString("missing"), "");
  };
  {
    auto store = Open();
    for (const Row& r : rows) r.set(*store, r.key);
    check(*store, "in memory");
    ASSERT_TRUE(store->Save());
  }
  // The temporary store lives until the end of the full expression, so the reference stays valid
  // throughout the check.
  check(*Open(), "after reopen");
  EXPECT_FALSE(LoggedError());
}

TEST_F(PreferenceStoreValues, SettingAnotherTypeReplacesTheValueAndPersists) {
  {
    auto store = Open();
    store->SetInt("k", 5);
    ASSERT_TRUE(store->Save());
    // The int 5 is already in the file here, so the save below has to replace a row of another
    // type, not just add one.
    store->SetString("k", "five");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "five");
    ASSERT_TRUE(store->Save());
  }
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "five");
    // This time the old type was loaded from the file instead of being set in the same session.
    store->SetFloat("k", 5.f);
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  EXPECT_EQ(store->GetString("k", "gone"), "gone");
  EXPECT_EQ(store->GetFloat("k"), 5.f);
}

// Patterns are compared instead of floats because == treats -0.0 as equal to 0.0 and a NaN as
// unequal to itself.
TEST_F(PreferenceStoreValues, FloatsReadBackBitIdentical) {
  // The last literal is 2^24 + 1, which a float cannot hold; rounding to nearest makes it
  // 16777216.
  const uint32_t patterns[] = {
      std::bit_cast<uint32_t>(0.1f),
      std::bit_cast<uint32_t>(-0.0f),
      std::bit_cast<uint32_t>(std::numeric_limits<float>::denorm_min()),
      std::bit_cast<uint32_t>(std::numeric_limits<float>::max()),
      std::bit_cast<uint32_t>(std::numeric_limits<float>::lowest()),
      std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity()),
      std::bit_cast<uint32_t>(-std::numeric_limits<float>::infinity()),
      0x7fc00001u,  // quiet NaN with a payload
      0xffa00000u,  // negative signalling-pattern NaN
      std::bit_cast<uint32_t>(16777217.0f),
  };
  {
    auto store = Open();
    // The decimal text of the pattern is the key, so each value has its own row and the second
    // loop can rebuild the key from the table.
    for (uint32_t bits : patterns) store->SetFloat(std::to_string(bits), std::bit_cast<float>(bits));
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  for (uint32_t bits : patterns)
    EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat(std::to_string(bits), 1.f)), bits) << std::hex << bits;
}

TEST_F(PreferenceStoreValues, IntsAndStringsKeepTheirExtremesAndBytes) {
  // The length is explicit because a plain literal would end at the NUL after "a". The six bytes
  // are a, NUL, b, ff, c3 and a9, and the lone ff makes them invalid UTF-8.
  const std::string binary("a\0b\xff\xc3\xa9", 6);
  const std::string big(100000, 'x');
  {
    auto store = Open();
    store->SetInt("min", std::numeric_limits<int>::min());
    store->SetInt("max", std::numeric_limits<int>::max());
    store->SetString("binary", binary);
    store->SetString("big", big);
    store->SetString(std::string_view("key\0nul", 7), "v");
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->GetString("binary"), binary);
  EXPECT_EQ(store->GetString("big"), big);
  EXPECT_EQ(store->GetString(std::string_view("key\0nul", 7)), "v");
  // A key cut short at its NUL would have been stored as "key", so this shows that all seven bytes
  // form the key.
  EXPECT_FALSE(store->HasKey("key"));
}

// ---- Saving --------------------------------------------------------------------------------

using PreferenceStoreSave = StoreFolder;

TEST_F(PreferenceStoreSave, DeleteKeyAndDeleteAllPersistAfterReopen) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "3");
    ASSERT_TRUE(store->Save());
    store->DeleteKey("b");
    // A delete is visible in memory at once; the reopened store below shows that it also reached
    // the file.
    EXPECT_FALSE(store->HasKey("b"));
    ASSERT_TRUE(store->Save());
  }
  {
    auto store = Open();
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("c"));
    store->DeleteAll();
    // "a" disappears from memory before any save, although its row is still in the file at this
    // moment.
    EXPECT_FALSE(store->HasKey("a"));
    store->SetInt("after", 9);  // set after DeleteAll in the same save survives it
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetInt("after"), 9);
}

TEST_F(PreferenceStoreSave, SetThenDeleteBeforeSavingLeavesNoRow) {
  {
    auto store = Open();
    store->SetInt("keep", 1);
    ASSERT_TRUE(store->Save());
    // "keep" already has a row in the file, so the delete must cancel the pending 2 and also
    // remove the saved 1. "brief" was never saved, so its delete has no row to remove but must
    // still cancel the pending insert.
    store->SetInt("keep", 2);
    store->DeleteKey("keep");
    store->SetInt("brief", 3);
    store->DeleteKey("brief");
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("keep"));
  EXPECT_FALSE(store->HasKey("brief"));
}

TEST_F(PreferenceStoreSave, DestroyingWithoutSaveDropsTheChanges) {
  {
    auto store = Open();
    store->SetInt("saved", 1);
    ASSERT_TRUE(store->Save());
    store->SetInt("saved", 2);
    store->SetInt("unsaved", 3);
    // This leaves a pending wipe and a pending row set after it. If either leaked out on
    // destruction, "saved" would be gone or "also_unsaved" present below.
    store->DeleteAll();
    store->SetString("also_unsaved", "x");
    EXPECT_TRUE(store->HasUnsavedChanges());
  }  // no Save: the destructor must not commit
  auto store = Open();
  EXPECT_EQ(store->GetInt("saved"), 1);
  EXPECT_FALSE(store->HasKey("unsaved"));
  EXPECT_FALSE(store->HasKey("also_unsaved"));
  EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST_F(PreferenceStoreSave, SavingNothingOrTheSameValuesWritesNothing) {
  auto store = Open();
  store->SetInt("a", 1);
  store->SetFloat("nan", std::bit_cast<float>(0x7fc00001u));
  ASSERT_TRUE(store->Save());
  // The size of the write-ahead log serves as the measure of a write: in WAL mode a commit appends
  // to this file, so an unchanged size means nothing was committed.
  const std::string wal = DbPath() + "-wal";
  const auto walSize = fs::file_size(wal);
  // Shows that the first save really went through the WAL; without that, the equal size below
  // would prove nothing.
  ASSERT_GT(walSize, 0u);

  store->SetInt("a", 1);
  // A NaN is unequal to itself, so a comparison with == would report a change here. The same bit
  // pattern has to count as the same value.
  store->SetFloat("nan", std::bit_cast<float>(0x7fc00001u));
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_TRUE(store->Save());
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(fs::file_size(wal), walSize);

  store->SetFloat("nan", std::bit_cast<float>(0x7fc00002u));  // a different NaN is a change
  EXPECT_TRUE(store->HasUnsavedChanges());
  ASSERT_TRUE(store->Save());
  EXPECT_GT(fs::file_size(wal), walSize);
}

TEST_F(PreferenceStoreSave, AFailedSaveCommitsNothingAndTheNextSaveRetriesEverything) {
  {
    auto store = Open();
    store->SetInt("old", 1);
    ASSERT_TRUE(store->Save());
  }
  // The trigger is part of the database schema, so it stays after this connection closes and then
  // acts on the store's own connection. It aborts the insert of the "poison" row and leaves other
  // keys alone.
  RunSql(DbPath(),
         "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.k = 'poison' "
         "BEGIN SELECT RAISE(ABORT, 'refused by test'); END;");
  auto store = Open();
  // The set, the delete and the refused row belong to one save. If it were committed in part, the
  // reader below would find "a" or miss "old".
  store->SetInt("a", 10);
  store->DeleteKey("old");
  store->SetString("poison", "x");
  StoreStatus failed = store->Save();
  EXPECT_FALSE(failed);
  EXPECT_NE(failed.message.find(DbPath()), std::string::npos) << failed.message;
  EXPECT_TRUE(log_.Contains("refused by test"));
  // The changes stay pending after the failure, which is why the second Save() below can write all
  // three without the test setting them again.
  EXPECT_TRUE(store->HasUnsavedChanges());

  {
    // Nothing of the failed save reached the file (read through a second store, then closed).
    Log other;
    other.SetQuiet(true);
    auto reader = PreferenceStore::OpenFile(DbPath(), other);
    EXPECT_TRUE(reader->HasKey("old"));
    EXPECT_FALSE(reader->HasKey("a"));
  }

  // Changing the schema through another connection while the store is open also shows that the
  // failed save left no transaction holding a lock.
  RunSql(DbPath(), "DROP TRIGGER refuse;");
  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(store->HasUnsavedChanges());
  store.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("a"), 10);
  EXPECT_FALSE(reopened->HasKey("old"));
  EXPECT_EQ(reopened->GetString("poison"), "x");
  EXPECT_TRUE(reopened->CheckIntegrity());
}

TEST_F(PreferenceStoreSave, UsesTheDocumentedTableAndWalJournal) {
  {
    auto store = Open();
    store->SetInt("i", 3);
    store->SetString("s", "t");
    ASSERT_TRUE(store->Save());
    // Checked while the store is open, because closing the last connection normally removes the
    // -wal file.
    EXPECT_TRUE(fs::exists(DbPath() + "-wal"));
  }
  // Another tool (a save inspector) can read the rows: t is the type, v the value.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT k, t, v FROM kv ORDER BY k", -1, &s, nullptr), SQLITE_OK);
  // ORDER BY k puts "i" before "s". The rows must read ("i", 1, 3) and ("s", 3, "t"), so type code
  // 1 goes with an int and 3 with a string. These codes are on disk, and changing them would make
  // existing files read differently.
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "i");
  EXPECT_EQ(sqlite3_column_int(s, 1), 1);
  EXPECT_EQ(sqlite3_column_int(s, 2), 3);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 1), 3);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)), "t");
  EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
  sqlite3_finalize(s);
  // WAL mode is recorded in the database file itself, so a fresh connection that sets nothing
  // still reports it.
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

TEST_F(PreferenceStoreSave, OpenFileCreatesMissingFolders) {
  // Neither "a" nor "b" exists yet, since the fixture creates just the top folder.
  const std::string path = PathOf("a/b/prefs.db");
  {
    auto store = PreferenceStore::OpenFile(path, log_);
    EXPECT_EQ(store->Path(), path);
    store->SetInt("x", 1);
    ASSERT_TRUE(store->Save());
  }
  EXPECT_EQ(PreferenceStore::OpenFile(path, log_)->GetInt("x"), 1);
  EXPECT_FALSE(LoggedError());
}

TEST_F(PreferenceStoreSave, InMemoryStoreSavesWithoutAFile) {
  auto store = PreferenceStore::InMemory(log_);
  store->SetInt("x", 1);
  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_EQ(store->GetInt("x"), 1);
  // An empty path is how a caller can see that this store has no file behind it, even though
  // Save() succeeds and clears the pending changes.
  EXPECT_EQ(store->Path(), "");
  EXPECT_TRUE(store->CheckIntegrity());
}

TEST_F(PreferenceStoreSave, AStoreThatCannotCreateItsFileStillWorksButEverySaveFails) {
  // A regular file standing where a folder is needed blocks creation for root as well, which
  // permission bits would not do.
  WriteRaw(PathOf("not_a_folder"), "x");
  const std::string path = PathOf("not_a_folder/prefs.db");
  auto store = PreferenceStore::OpenFile(path, log_);
  EXPECT_TRUE(log_.Contains(path));
  store->SetInt("x", 4);
  EXPECT_EQ(store->GetInt("x"), 4);
  StoreStatus status = store->Save();
  EXPECT_FALSE(status);
  EXPECT_NE(status.message.find(path), std::string::npos);
  // A failed save must not mark the changes as saved, or the caller would believe the 4 had been
  // stored.
  EXPECT_TRUE(store->HasUnsavedChanges());
  // The file in the way has to survive; creating the missing folders must not replace it.
  EXPECT_EQ(ReadRaw(PathOf("not_a_folder")), "x");
}

// ---- Bad files -----------------------------------------------------------------------------

using PreferenceStoreBadFile = StoreFolder;

// Builds a real store file with enough rows to span several pages, checkpointed into the main
// file, and returns its bytes.
std::string MakeValidStoreBytes(const std::string& path) {
  // A log of its own keeps lines from building the template out of the test's captured log.
  Log log;
  log.SetQuiet(true);
  {
    auto store = PreferenceStore::OpenFile(path, log);
    // 400 values of 200 bytes are 80,000 bytes, about twenty pages of 4096, which leaves room to
    // damage the fourth page while the first stays intact.
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
    store->Save();
  }  // the last connection closing checkpoints the WAL into the main file
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(PreferenceStoreBadFile, IsMovedAsideKeptAndReplacedByAFreshStore) {
  const std::string valid = MakeValidStoreBytes(PathOf("template.db"));
  // The damage below ends at byte 3 * 4096 + 1100 = 13,388 and the truncation cuts at 12,298, so a
  // file of more than eight pages contains both positions.
  ASSERT_GT(valid.size(), 8 * 4096u);
  std::string scribbled = valid;
  // Overwrite the middle of a b-tree page: the header still says SQLite, the pages do not.
  for (size_t i = 3 * 4096 + 100; i < 3 * 4096 + 1100; ++i) scribbled[i] = char(i * 7);

  // A fixed formula makes a failure repeatable. The bytes begin 17, 148, 23, and as 131 is odd,
  // all 256 values appear before the sequence repeats.
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage.push_back(char((i * 131 + 17) & 0xff));

  struct Case {
    const char* name;
    std::string bytes;
  };
  // The cases fail at different depths: no header, a header with nonsense behind it, sound pages
  // around a damaged one, and a file shorter than its header says. The explicit 16 keeps the NUL
  // that ends the header string.
  const Case cases[] = {
      {"garbage bytes", garbage},
      {"database header then garbage", std::string("SQLite format 3\0", 16) + garbage},
      {"scribbled pages", scribbled},
      {"truncated database", valid.substr(0, 3 * 4096 + 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own file, such as garbage_bytes.db, so the number after .broken- starts
    // at 1 every time.
    std::string file = std::string(c.name) + ".db";
    std::replace(file.begin(), file.end(), ' ', '_');
    const std::string path = PathOf(file);
    WriteRaw(path, c.bytes);
    // A -wal left behind would end up beside the fresh database, so it must travel with the broken
    // file. Its text names the case, which would expose a mix-up.
    const std::string companion = std::string("companion of ") + c.name;
    WriteRaw(path + "-wal", companion);
    // Drops the lines of the previous case, so the log checks below speak about this open alone.
    log_.ClearLines();

    auto store = PreferenceStore::OpenFile(path, log_);
    EXPECT_EQ(store->MovedAsidePath(), path + ".broken-1");
    // The kept copy must match byte for byte: trying to open the broken file may not change what
    // could still be recovered from it.
    EXPECT_EQ(ReadRaw(path + ".broken-1"), c.bytes);
    EXPECT_EQ(ReadRaw(path + ".broken-1-wal"), companion);
    EXPECT_TRUE(LoggedError());
    EXPECT_TRUE(log_.Contains(path));
    EXPECT_TRUE(log_.Contains(".broken-1"));

    // The game gets an empty store that works and persists.
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("fresh", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(store->CheckIntegrity());
    store.reset();
    auto reopened = PreferenceStore::OpenFile(path, log_);
    EXPECT_EQ(reopened->GetInt("fresh"), 1);
    // The replacement must itself be a good store; otherwise each start would move another file
    // aside.
    EXPECT_EQ(reopened->MovedAsidePath(), "");
  }
}

TEST_F(PreferenceStoreBadFile, PicksAnUnusedNameAndMovesTheCompanionFilesToo) {
  const std::string path = DbPath();
  // Number 1 is taken by a main file and number 2 by a lone -wal, so 3 is the first number with no
  // file at all. Choosing 2 would overwrite the stray companion or pair it with a database it does
  // not belong to.
  WriteRaw(path + ".broken-1", "earlier casualty");
  WriteRaw(path + ".broken-2-wal", "stray companion");
  WriteRaw(path, "not a database, not even close");
  WriteRaw(path + "-wal", "junk wal");
  WriteRaw(path + "-shm", "junk shm");

  auto store = Open();
  EXPECT_EQ(store->MovedAsidePath(), path + ".broken-3");
  EXPECT_EQ(ReadRaw(path + ".broken-1"), "earlier casualty");
  EXPECT_EQ(ReadRaw(path + ".broken-2-wal"), "stray companion");
  EXPECT_EQ(ReadRaw(path + ".broken-3"), "not a database, not even close");
  EXPECT_EQ(ReadRaw(path + ".broken-3-wal"), "junk wal");
  EXPECT_EQ(ReadRaw(path + ".broken-3-shm"), "junk shm");
  store->SetString("s", "ok");
  EXPECT_TRUE(store->Save());
}

TEST_F(PreferenceStoreBadFile, ADatabaseWithAnotherTableLayoutIsMovedAside) {
  // The file is a healthy SQLite database with a table of the right name but no t column, so it is
  // the layout, not damage, that gets it moved.
  RunSql(DbPath(), "CREATE TABLE kv(k TEXT PRIMARY KEY, v BLOB) WITHOUT ROWID; INSERT INTO kv VALUES('a', 1);");
  auto store = Open();
  EXPECT_EQ(store->MovedAsidePath(), DbPath() + ".broken-1");
  EXPECT_TRUE(fs::exists(DbPath() + ".broken-1"));
  EXPECT_FALSE(store->HasKey("a"));
  store->SetInt("a", 2);
  EXPECT_TRUE(store->Save());
}

TEST_F(PreferenceStoreBadFile, AnUnreadableRowIsSkippedWithAWarningAndTheRestLoads) {
  {
    auto store = Open();
    store->SetInt("good", 1);
    ASSERT_TRUE(store->Save());
  }
  // The rows are unreadable for different reasons: "odd" has a type code of 9, and "toolong"
  // claims to be an int but holds 99999999999, beyond the 32-bit maximum of 2147483647.
  RunSql(DbPath(), "INSERT INTO kv VALUES('odd', 9, 'x'), ('toolong', 1, 99999999999);");
  auto store = Open();
  EXPECT_EQ(store->MovedAsidePath(), "");
  EXPECT_EQ(store->GetInt("good"), 1);
  EXPECT_FALSE(store->HasKey("odd"));
  EXPECT_FALSE(store->HasKey("toolong"));
  EXPECT_TRUE(log_.Contains("odd"));
  // One bad row costs a warning, not an error, and the file stays in place, so the good rows are
  // not lost with it.
  EXPECT_FALSE(LoggedError());
}

TEST_F(PreferenceStoreBadFile, AnUnreadableRowKeepsItsBytesUntilItIsSetOrDeleted) {
  {
    auto store = Open();
    store->SetInt("good", 1);
    ASSERT_TRUE(store->Save());
  }
  // Each row has a role: "odd" will be overwritten, "gone" will be deleted, and "blob" has the
  // string type code but is stored as a BLOB of the bytes 00 ff 41.
  RunSql(DbPath(), "INSERT INTO kv VALUES('odd', 9, 'the bytes'), ('blob', 3, x'00ff41'), ('gone', 7, 'x');");
  {
    auto store = Open();
    EXPECT_EQ(store->KindOf("odd"), PreferenceStore::ValueKind::Unreadable);
    EXPECT_EQ(store->RawValue("odd"), "the bytes");
    EXPECT_EQ(store->KindOf("good"), PreferenceStore::ValueKind::Int);
    EXPECT_EQ(store->RawValue("good"), "1");
    EXPECT_EQ(store->KindOf("missing"), PreferenceStore::ValueKind::Missing);
    EXPECT_EQ(store->RawValue("missing"), std::nullopt);
    // A string row is readable whatever its storage class.
    EXPECT_EQ(store->GetString("blob"), std::string("\0\xff" "A", 3));

    store->SetString("odd", "replaced");
    store->DeleteKey("gone");
    EXPECT_EQ(store->KindOf("gone"), PreferenceStore::ValueKind::Missing);
    ASSERT_TRUE(store->Save());
  }
  // The first open warned about the unreadable rows. With those lines dropped, a line logged by
  // the next open means such a row is still in the file, so an empty log proves the delete.
  log_.ClearLines();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetString("odd"), "replaced");
  EXPECT_EQ(reopened->KindOf("gone"), PreferenceStore::ValueKind::Missing);
  EXPECT_TRUE(log_.Lines().empty()) << "the deleted row is still in the file";
}

// ---- Stores that cannot be written --------------------------------------------------------

// A good store whose file is intact but cannot be written: it is read, nothing is moved, one
// line says progress will not be saved, and saves fail without another word.
class PreferenceStoreUnwritable : public StoreFolder {
 protected:
  // A store with `key` = 7 whose last commit is still in the -wal file (a kill before any
  // checkpoint), so a reader that skipped the WAL would miss it.
  void MakeStoreWithWalContent() {
    {
      auto store = Open();
      store->SetInt("early", 1);
      ASSERT_TRUE(store->Save());
    }
    // A raw connection writes the second row because a store that closes normally would move its
    // WAL into the main file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; INSERT INTO kv VALUES('key', 1, 7);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // Closing the last connection would checkpoint the WAL and delete it. This switch prevents
    // both, so the row with 7 stays in the -wal file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(DbPath() + "-wal"), 0u);
  }

  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to let two listings be
    // compared directly.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Everything the sound behaviour promises about a read-only store already opened.
  void ExpectServedReadOnly(PreferenceStore& store, const std::vector<std::string>& namesBefore,
                            const std::string& dbBytes, const std::string& walBytes) {
    // "key" comes from the WAL and "early" from the main file, so both sources have to be read.
    // The caller must clear the log before opening, because the line count below covers everything
    // captured.
    EXPECT_EQ(store.GetInt("key"), 7);
    EXPECT_EQ(store.GetInt("early"), 1);
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_EQ(store.MovedAsidePath(), "");
    // An ASSERT, since the next line indexes the first entry and would read past the end of an
    // empty log.
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log_.Contains("progress will not be saved"));
    EXPECT_TRUE(log_.Contains(DbPath()));

    store.SetInt("key", 8);
    StoreStatus saved = store.Save();
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.message.find("read-only"), std::string::npos) << saved.message;
    EXPECT_TRUE(store.HasUnsavedChanges());
    // The new value stays usable in memory for the rest of the session although it cannot be
    // stored.
    EXPECT_EQ(store.GetInt("key"), 8);
    EXPECT_EQ(log_.Lines().size(), 1u) << "a failed save repeated what the open said";

    // Compared after the failed save, so neither the open nor the save may have added, renamed or
    // rewritten a file.
    EXPECT_EQ(FolderNames(), namesBefore);
    EXPECT_EQ(ReadRaw(DbPath()), dbBytes);
    EXPECT_EQ(ReadRaw(DbPath() + "-wal"), walBytes);
  }
};

TEST_F(PreferenceStoreUnwritable, AShmThatCannotBeOpenedIsReadFromTheWalAndNothingIsMoved) {
  // Both fixtures fail for root too: a symbolic link is refused (SQLite opens companions with
  // O_NOFOLLOW), and a directory opens for reading only.
  struct Case {
    const char* name;
    void (*block)(const std::string& shm);
  };
  const Case cases[] = {
      {"shm is a symbolic link", [](const std::string& shm) { fs::create_symlink("/nonexistent/isle-shm", shm); }},
      {"shm is a directory", [](const std::string& shm) { fs::create_directory(shm); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case ended with a successful save and a normal close, so the state with content
    // in the WAL has to be built again.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    MakeStoreWithWalContent();
    const std::string shm = DbPath() + "-shm";
    fs::remove(shm);
    c.block(shm);
    // Taken after the obstacle is in place, so its name belongs to the expected listing.
    const std::vector<std::string> names = FolderNames();
    const std::string dbBytes = ReadRaw(DbPath());
    const std::string walBytes = ReadRaw(DbPath() + "-wal");
    log_.ClearLines();
    {
      // The scope closes the read-only store before the obstacle is removed and the file is opened
      // again.
      auto store = Open();
      ExpectServedReadOnly(*store, names, dbBytes, walBytes);
    }
    // Once the obstacle is gone the same file opens for writing, progress intact.
    fs::remove_all(shm);
    log_.ClearLines();
    auto store = Open();
    EXPECT_FALSE(store->IsReadOnly());
    // Still 7, because the 8 set on the read-only store was refused and went away with that store.
    EXPECT_EQ(store->GetInt("key"), 7);
    store->SetInt("key", 9);
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(LoggedError());
  }
}

// Runs `check` where the store's folder and files cannot be written: as root in a child that
// has become an unprivileged user (root ignores permission bits), otherwise after taking the
// write bits away. Returns what the check reported ("" when it passed).
std::string RunWithoutWriteAccess(const fs::path& dir, const std::string& db, std::string (*check)(const std::string&)) {
  int report[2];
  if (::pipe(report) != 0) return "no pipe";
  const bool root = ::geteuid() == 0;
  // Touches regular files and the folder itself, but not entries of other kinds.
  auto setModes = [&](fs::perms files, fs::perms folder) {
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file()) fs::permissions(entry.path(), files);
    fs::permissions(dir, folder);
  };
  // These modes take away writing but keep reading and entering the folder, so the store can still
  // find and load its files.
  if (!root) setModes(fs::perms(0444), fs::perms(0555));
  pid_t child = ::fork();
  if (child < 0) {
    // Without the write bits the fixture could not delete the folder afterwards, so they are
    // restored on this path too.
    if (!root) setModes(fs::perms(0644), fs::perms(0755));
    return "cannot fork";
  }
  if (child == 0) {
    ::close(report[0]);
    // Failures recorded by the test framework in the child would vanish with it, so the check
    // returns text and the pipe carries it to the parent.
    std::string result;
    // The group has to change first: once the user id is dropped, the process no longer has the
    // right to change its group. Doing this in the child leaves the parent root.
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) result = "cannot drop privileges";
    if (result.empty()) result = check(db);
    // An empty result writes zero bytes, which counts as success, and the parent then reads end of
    // file and returns "".
    ssize_t written = ::write(report[1], result.data(), result.size());
    ::_exit(written == ssize_t(result.size()) ? 0 : 1);
  }
  ::close(report[1]);
  std::string result;
  char buffer[512];
  // End of file arrives when the child exits, because the parent has closed its own write end.
  // Reading before waitpid() keeps a long report from filling the pipe and blocking the child
  // forever.
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) result.append(buffer, size_t(n));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!root) {
    fs::permissions(dir, fs::perms(0755));  // the folder first, so its files can be listed
    setModes(fs::perms(0644), fs::perms(0755));
  }
  // A child that crashed before writing would otherwise return "" and look like a pass.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += " (the child failed)";
  return result;
}

TEST_F(PreferenceStoreUnwritable, AReadOnlyFolderAndFilesAreReadAndNothingIsMoved) {
  struct Case {
    const char* name;
    // True leaves the row with 7 in the -wal file; false writes both rows through one normal save
    // and close.
    bool walContent;
  };
  const Case cases[] = {
      // No -wal or -shm left, and a reader cannot create them in this folder.
      {"after a clean close", false},
      {"after a kill, the last commit in the -wal", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (c.walContent) {
      MakeStoreWithWalContent();
    } else {
      auto store = Open();
      store->SetInt("early", 1);
      store->SetInt("key", 7);
      ASSERT_TRUE(store->Save());
    }
    // When the tests run as root, the child becomes another user, and this mode lets it list and
    // enter the folder whatever the umask was.
    fs::permissions(dir_, fs::perms(0755));
    // Names and contents are recorded before the child runs, so the parent can detect a change
    // made by a process it cannot otherwise look into.
    const std::vector<std::string> names = FolderNames();
    std::map<std::string, std::string> bytes;
    for (const std::string& name : names) bytes[name] = ReadRaw(PathOf(name));

    // The lambda captures nothing, as a plain function pointer requires, so the path arrives as an
    // argument and the child builds its own log.
    std::string problems = RunWithoutWriteAccess(dir_, DbPath(), [](const std::string& db) -> std::string {
      Log log;
      log.SetCapture(true);
      log.SetQuiet(true);
      auto store = PreferenceStore::OpenFile(db, log);
      std::string out;
      if (store->GetInt("key") != 7 || store->GetInt("early") != 1) out += "progress not loaded; ";
      if (!store->IsReadOnly()) out += "not read-only; ";
      if (log.Lines().size() != 1 || !log.Contains("progress will not be saved")) out += "not one clear line; ";
      store->SetInt("key", 8);
      // Save() has to return failure and add no line, so the count must still be the 1 left by the
      // open.
      if (store->Save() || log.Lines().size() != 1) out += "save did not fail quietly; ";
      // An empty string means success; the captured lines are added just for a failure, to explain
      // it.
      if (out.empty()) return out;
      for (const LogLine& line : log.Lines()) out += "[" + line.text + "] ";
      return out;
    });
    EXPECT_EQ(problems, "");
    EXPECT_EQ(FolderNames(), names);
    for (const std::string& name : names) EXPECT_EQ(ReadRaw(PathOf(name)), bytes[name]) << name;
  }
}

// ---- Files ---------------------------------------------------------------------------------

using FilesTest = StoreFolder;

TEST_F(FilesTest, AtomicWritesRoundTripAndLeaveNoTemporaryFile) {
  const std::string text = PathOf("level.json");
  const std::string bin = PathOf("blob.bin");
  // Holds each byte value once, including NUL and both newline characters, so a text conversion or
  // an early stop would show.
  std::vector<uint8_t> bytes(256);
  for (int i = 0; i < 256; ++i) bytes[i] = uint8_t(i);

  EXPECT_TRUE(Files::WriteText(text, "first"));
  EXPECT_TRUE(Files::WriteText(text, "second, longer than the first"));
  EXPECT_TRUE(Files::WriteBinary(bin, bytes));
  EXPECT_EQ(Files::ReadText(text), "second, longer than the first");
  EXPECT_EQ(Files::ReadBinary(bin), bytes);
  // Writing nothing over a longer text must leave an empty file, and reading it must yield "" and
  // not the failure that a missing file gives.
  EXPECT_TRUE(Files::WriteText(text, ""));
  EXPECT_EQ(Files::ReadText(text), "");

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // A temporary file left by one of the four writes would appear as an extra name.
  EXPECT_EQ(names, (std::vector<std::string>{"blob.bin", "level.json"}));
}

TEST_F(FilesTest, OverwritingKeepsThePermissionBits) {
  const std::string path = PathOf("private.txt");
  ASSERT_TRUE(Files::WriteText(path, "a"));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0644));
  // Narrower than the 0644 of a new file. A write that swaps in a new file has to carry these bits
  // over, or private content would become readable to others.
  fs::permissions(path, fs::perms(0600));
  ASSERT_TRUE(Files::WriteText(path, "b"));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0600));
}

TEST_F(FilesTest, FailuresNameThePathAndLogOnlyWhenGivenALog) {
  const std::string missingFolder = PathOf("nope/file.txt");
  FileStatus quiet = Files::WriteText(missingFolder, "x");
  EXPECT_FALSE(quiet);
  EXPECT_NE(quiet.message.find(missingFolder), std::string::npos) << quiet.message;
  EXPECT_FALSE(Files::ReadText(PathOf("missing.txt")));
  // A folder exists but has no bytes to read, so it must count as a failure, not as an empty file.
  EXPECT_FALSE(Files::ReadBinary(dir_));
  // None of the three failures above was given a log, so the caller learns of them through the
  // return value alone.
  EXPECT_TRUE(log_.Lines().empty());

  EXPECT_FALSE(Files::WriteBinary(missingFolder, std::vector<uint8_t>{1}, &log_));
  EXPECT_FALSE(Files::ReadText(PathOf("missing.txt"), &log_));
  // One line per failure, so neither call stays silent or reports twice.
  ASSERT_EQ(log_.Lines().size(), 2u);
  EXPECT_TRUE(log_.Contains(missingFolder));
  EXPECT_TRUE(log_.Contains("missing.txt"));
  // Unlike opening a store, writing a file does not create its missing folder.
  EXPECT_FALSE(fs::exists(PathOf("nope")));
}

TEST_F(FilesTest, CreateDirectoryMakesParentsAndRefusesAFileInTheWay) {
  const std::string nested = PathOf("x/y/z");
  EXPECT_TRUE(Files::CreateDirectory(nested));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(Files::CreateDirectory(nested));  // already there is fine
  EXPECT_TRUE(Files::Exists(nested));

  ASSERT_TRUE(Files::WriteText(PathOf("file"), "x"));
  // The parent "file" is a regular file, so no folder can be made beneath it. The message must
  // name the requested path, which is the one the caller knows.
  FileStatus blocked = Files::CreateDirectory(PathOf("file/sub"), &log_);
  EXPECT_FALSE(blocked);
  EXPECT_NE(blocked.message.find(PathOf("file/sub")), std::string::npos);
  EXPECT_TRUE(LoggedError());
  EXPECT_FALSE(Files::Exists(PathOf("nothing")));
}

// ---- Data folder ---------------------------------------------------------------------------

TEST(DataFolder, ResolvesOverrideThenXdgThenHome) {
  struct Case {
    const char* name;
    // An absent override and an empty one are separate inputs, yet both fall through to the
    // environment.
    std::optional<std::string> overrideDir;
    std::map<std::string, std::string, std::less<>> env;
    std::string expected;
  };
  // An override is used exactly as given, with no folder name added. XDG_DATA_HOME counts when it
  // is absolute and gets /cloudisle, without doubling a trailing slash; HOME gets
  // /.local/share/cloudisle. An empty variable is treated as unset, and with nothing left the
  // result is "", which callers must handle.
  const Case cases[] = {
      {"override wins", "/tmp/mine", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/tmp/mine"},
      {"relative override kept as given", "data", {{"HOME", "/home/p"}}, "data"},
      {"empty override ignored", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/cloudisle"},
      {"xdg", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/cloudisle"},
      {"xdg with trailing slash", std::nullopt, {{"XDG_DATA_HOME", "/xdg/"}}, "/xdg/cloudisle"},
      {"empty xdg falls back to home", std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
       "/home/p/.local/share/cloudisle"},
      {"relative xdg is ignored", std::nullopt, {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}},
       "/home/p/.local/share/cloudisle"},
      {"home only", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/cloudisle"},
      {"nothing usable", std::nullopt, {{"HOME", ""}}, ""},
      {"empty environment", std::nullopt, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table replaces the process environment, so the results do not depend on the machine or
    // the user running the test.
    EXPECT_EQ(ResolveDataFolder(c.overrideDir, Environment::FromTable(c.env)), c.expected);
  }
}

TEST(DataFolder, ProcessEnvironmentReadsRealVariables) {
  // PATH is set in every environment the tests run in; a made-up name is not.
  EXPECT_TRUE(Environment::Process().Get("PATH").has_value());
  EXPECT_FALSE(Environment::Process().Get("ISLE_SURELY_NOT_SET_4711").has_value());
  // A default-constructed environment is empty and does not fall back to the process, where the
  // first check has just found PATH.
  EXPECT_FALSE(Environment{}.Get("PATH").has_value());
}

}  // namespace
}  // namespace isle
