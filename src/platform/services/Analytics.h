// The analytics service the game reports product events to: an event name with an optional map
// of named parameters (strings or 32-bit integers), buffered until flushed.
//
// `AnalyticsSystem::Of(game).service()` is the game's service: a memory buffer by default (tests
// read it); the app installs the local SQLite sink, which appends every flushed event to a table.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Game.h"

namespace isle {

using AnalyticsValue = std::variant<std::string, int32_t>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsParams params;
  bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void Report(const std::string& name, const AnalyticsParams& params = {}) = 0;
  /// Hands every pending event on (to the sink); nothing is lost on failure (logged, kept).
  virtual void Flush() = 0;
};

/// Keeps events in memory: `pending` until a flush moves them to `flushed`.
class MemoryAnalytics : public AnalyticsService {
 public:
  void Report(const std::string& name, const AnalyticsParams& params = {}) override {
    pending.push_back({name, params});
  }
  void Flush() override {
    flushed.insert(flushed.end(), pending.begin(), pending.end());
    pending.clear();
    ++flushes;
  }
  std::vector<AnalyticsEvent> pending;
  std::vector<AnalyticsEvent> flushed;
  int flushes = 0;
};

/// Buffers events and appends them, on flush, to the table `events(seq, name, params)` of a
/// SQLite file (params as a JSON object). A file that cannot be written is reported; the events
/// stay buffered for the next flush.
class SqliteAnalytics : public AnalyticsService {
 public:
  static std::unique_ptr<SqliteAnalytics> Open(const std::string& path, Log& log);
  ~SqliteAnalytics() override;
  void Report(const std::string& name, const AnalyticsParams& params = {}) override;
  void Flush() override;
  size_t PendingCount() const { return pending_.size(); }

 private:
  SqliteAnalytics(std::string path, Log& log) : path_(std::move(path)), log_(log) {}
  std::string path_;
  Log& log_;
  void* db_ = nullptr;
  std::vector<AnalyticsEvent> pending_;
};

class AnalyticsSystem : public GameSystem {
 public:
  static AnalyticsSystem& Of(Game& game);
  AnalyticsSystem() : service_(std::make_unique<MemoryAnalytics>()) {}
  AnalyticsService& service() { return *service_; }
  void SetService(std::unique_ptr<AnalyticsService> service) {
    if (service) service_ = std::move(service);
  }

 private:
  std::unique_ptr<AnalyticsService> service_;
};

}  // namespace isle
