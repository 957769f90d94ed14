/*
 * Finds or creates the game's analytics system and implements its SQLite sink. Report only appends
 * to a memory buffer; the database is touched when the sink is opened, flushed and closed. Flush
 * writes the whole buffer in one transaction and empties it only after a successful commit, so a
 * failed flush can be retried without doubling rows.
 */
#include "platform/services/Analytics.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/data/Json.h"

namespace isle {

AnalyticsSystem& AnalyticsSystem::Of(Game& game) {
  if (AnalyticsSystem* s = game.GetSystem<AnalyticsSystem>()) return *s;
  return game.AddSystem(std::make_unique<AnalyticsSystem>());
}

// The sink is returned even when the file cannot be used: db_ then stays null, Flush does nothing
// and events pile up in pending_.
std::unique_ptr<SqliteAnalytics> SqliteAnalytics::Open(const std::string& path, Log& log) {
  std::unique_ptr<SqliteAnalytics> sink(new SqliteAnalytics(path, log));
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db,
                   "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS events("
                   "seq INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, params TEXT NOT NULL)",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    log.Error("analytics: cannot use " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory") +
              "; events stay in memory.");
    // A failed sqlite3_open usually still yields a handle that must be closed; closing null is a
    // no-op.
    sqlite3_close(db);
    db = nullptr;
  }
  sink->db_ = db;
  return sink;
}

SqliteAnalytics::~SqliteAnalytics() { sqlite3_close(static_cast<sqlite3*>(db_)); }

void SqliteAnalytics::Report(const std::string& name, const AnalyticsParams& params) {
  pending_.push_back({name, params});
}

void SqliteAnalytics::Flush() {
  auto* db = static_cast<sqlite3*>(db_);
  if (!db || pending_.empty()) return;
  sqlite3_stmt* insert = nullptr;
  // BEGIN IMMEDIATE takes the write lock up front, so a competing writer fails the flush before
  // any row is inserted.
  bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "INSERT INTO events(name, params) VALUES(?, ?)", -1, &insert, nullptr) == SQLITE_OK;
  for (size_t i = 0; ok && i < pending_.size(); ++i) {
    Json params = Json::object();
    for (const auto& param : pending_[i].params)
      std::visit([&](const auto& x) { params[param.first] = x; }, param.second);
    std::string text = DumpJson(params, false);
    sqlite3_bind_text(insert, 1, pending_[i].name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, text.c_str(), -1, SQLITE_TRANSIENT);
    ok = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    pending_.clear();
    return;
  }
  // The error text is read before ROLLBACK, which would replace it.
  log_.Error("analytics: flushing to " + path_ + " failed: " + sqlite3_errmsg(db) + "; events kept.");
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace isle
