#include "platform/data/JsonCodec.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace isle::json_detail {

namespace {

void RangeError(const Json& j, const std::string& range, JsonReadContext& ctx) {
  ctx.Error("expected an integer from " + range + ", found " + DumpJson(j, false));
}

// Float values with magnitude below this round to at most FLT_MAX; at or above it they round to
// infinity (it is the midpoint between FLT_MAX and 2^128).
constexpr double kFloatOverflow = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103

// Converts a double that is known to lie inside the float range. A plain cast rounds twice (once
// from the decimal text to double when the text was parsed, once here), which goes wrong when the
// double lands exactly halfway between two floats although the decimal did not; then the shortest
// decimal of the double, which is the decimal that was written, is rounded to float directly.
float NarrowToFloat(double d) {
  float f = static_cast<float>(d);
  if (static_cast<double>(f) == d) return f;
  float other = std::nextafter(f, d > f ? std::numeric_limits<float>::infinity()
                                        : -std::numeric_limits<float>::infinity());
  double mid = (static_cast<double>(f) + static_cast<double>(other)) * 0.5;
  if (mid != d) return f;
  char buf[32];
  auto written = std::to_chars(buf, buf + sizeof buf, d);
  float direct = f;
  std::from_chars(buf, written.ptr, direct);
  return direct;
}

}  // namespace

bool ReadSigned(const Json& j, std::int64_t min, std::int64_t max, std::int64_t& out, JsonReadContext& ctx) {
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(max)) {
      RangeError(j, std::to_string(min) + " to " + std::to_string(max), ctx);
      return false;
    }
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (j.is_number_integer()) {
    auto v = j.get<std::int64_t>();
    if (v < min || v > max) {
      RangeError(j, std::to_string(min) + " to " + std::to_string(max), ctx);
      return false;
    }
    out = v;
    return true;
  }
  if (j.is_number_float()) {
    ctx.Error("expected an integer, found " + DumpJson(j, false));
    return false;
  }
  ctx.TypeError("an integer", j);
  return false;
}

bool ReadUnsigned(const Json& j, std::uint64_t max, std::uint64_t& out, JsonReadContext& ctx) {
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    if (u > max) {
      RangeError(j, "0 to " + std::to_string(max), ctx);
      return false;
    }
    out = u;
    return true;
  }
  if (j.is_number_integer()) {  // a negative integer: non-negative ones parse as unsigned
    RangeError(j, "0 to " + std::to_string(max), ctx);
    return false;
  }
  if (j.is_number_float()) {
    ctx.Error("expected an integer, found " + DumpJson(j, false));
    return false;
  }
  ctx.TypeError("an integer", j);
  return false;
}

Json WriteFloat(float value, JsonWriteContext& ctx) {
  if (!std::isfinite(value)) {
    ctx.Warning(std::isnan(value) ? "NaN cannot be stored in JSON; written as null"
                                  : "an infinite number cannot be stored in JSON; written as null");
    return Json(nullptr);
  }
  // The shortest decimal that reads back as this float, held as the double nearest to it; the
  // JSON writer prints a double as its own shortest decimal, which is that same text.
  char buf[32];
  auto written = std::to_chars(buf, buf + sizeof buf, value);
  double d = 0;
  std::from_chars(buf, written.ptr, d);
  return Json(d);
}

bool ReadFloat(const Json& j, float& out, JsonReadContext& ctx) {
  if (!j.is_number()) {
    ctx.TypeError("a number", j);
    return false;
  }
  double d = j.get<double>();
  if (!(std::fabs(d) < kFloatOverflow)) {
    ctx.Error("expected a number within the float range (at most 3.4028235e+38 in size), found " + DumpJson(j, false));
    return false;
  }
  if (std::fabs(d) > std::numeric_limits<float>::max())
    out = std::copysign(std::numeric_limits<float>::max(), static_cast<float>(d > 0 ? 1 : -1));
  else
    out = NarrowToFloat(d);
  return true;
}

Json WriteDouble(double value, JsonWriteContext& ctx) {
  if (!std::isfinite(value)) {
    ctx.Warning(std::isnan(value) ? "NaN cannot be stored in JSON; written as null"
                                  : "an infinite number cannot be stored in JSON; written as null");
    return Json(nullptr);
  }
  return Json(value);
}

bool ReadDouble(const Json& j, double& out, JsonReadContext& ctx) {
  if (!j.is_number()) {
    ctx.TypeError("a number", j);
    return false;
  }
  out = j.get<double>();
  return true;
}

}  // namespace isle::json_detail
