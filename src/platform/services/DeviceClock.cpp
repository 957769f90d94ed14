#include "platform/services/DeviceClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace isle {

int64_t TicksFromDateTime(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  // Bring the month into 1..12 by carrying whole years, so that the first of the month is a
  // valid date and its conversion is exact; the remaining fields then add linearly.
  int monthIndex = month - 1;
  int carry = monthIndex >= 0 ? monthIndex / 12 : -((11 - monthIndex) / 12);
  year += carry;
  monthIndex -= carry * 12;
  sys_days first = year_month_day{std::chrono::year{year},
                                  std::chrono::month(static_cast<unsigned>(monthIndex + 1)),
                                  std::chrono::day{1}};
  int64_t daysSince1970 = first.time_since_epoch().count() + (day - 1);
  int64_t seconds = static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second;
  return kUnixEpochTicks + daysSince1970 * kTicksPerDay + seconds * kTicksPerSecond;
}

int64_t SystemDeviceClock::NowTicks() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto whole = floor<seconds>(now);
  const std::time_t t = system_clock::to_time_t(whole);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) {
    // Only for times the C library cannot represent; UTC is the best remaining answer.
    gmtime_r(&t, &local);
  }
  const auto fraction = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(now - whole);
  return TicksFromDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min, local.tm_sec) +
         fraction.count();
}

void ManualDeviceClock::AdvanceSeconds(double seconds) {
  ticks_ += static_cast<int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

}  // namespace isle
