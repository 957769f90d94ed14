#include "monetization/AllAnalytics.h"

namespace isle {

void AllAnalytics::Report(const std::string& eventName, const AnalyticsParameters& parameters) {
  if (service_) service_->ReportEvent(eventName, parameters);
}

void AllAnalytics::SendToolsUpgrade(const std::string& toolName, int toolTier) {
  Report("tools_upgraded", {{"tool_name", toolName}, {"tool_tier", static_cast<int32_t>(toolTier)}});
}

}  // namespace isle
