// The one place through which the game reports product events to the analytics service. Each
// operation builds a fixed event name and a small parameter map (the service's wire
// vocabulary) and hands it to the service the app connected; without a service the events go
// nowhere.
//
// So far the equipment's upgrade event; the other events join with the analytics rules.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/core/Component.h"
#include "platform/core/Game.h"

namespace isle {

/// A parameter value: a string or a 32-bit integer.
using AnalyticsValue = std::variant<std::string, int32_t>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

/// The analytics service as the game sees it.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void ReportEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
  /// Sends the buffer of pending events.
  virtual void Flush() = 0;
};

class AllAnalytics : public Component {
 public:
  static AllAnalytics* instance(const Game& game) { return game.Instance<AllAnalytics>(); }

  void Awake() override { game().RegisterInstance(*this); }

  /// Connects the service events are handed to (null disconnects).
  void SetService(std::shared_ptr<AnalyticsService> service) { service_ = std::move(service); }

  /// "tools_upgraded" with "tool_name" and "tool_tier".
  void SendToolsUpgrade(const std::string& toolName, int toolTier);

 private:
  void Report(const std::string& eventName, const AnalyticsParameters& parameters);

  std::shared_ptr<AnalyticsService> service_;
};

}  // namespace isle
