#include "platform/services/Random.h"

namespace isle {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// 2^24 - 1: the top 24 bits of an output map onto [0, 1] exactly in single precision.
constexpr float kInv24 = 1.0f / 16777215.0f;
}  // namespace

void Random::Reseed(uint64_t seed, uint64_t stream) {
  state_ = 0;
  inc_ = (stream << 1u) | 1u;
  NextUInt32();
  state_ += seed;
  NextUInt32();
}

uint32_t Random::NextUInt32() {
  uint64_t old = state_;
  state_ = old * kMultiplier + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

float Random::Value() { return static_cast<float>(NextUInt32() >> 8u) * kInv24; }

float Random::Range(float min, float max) {
  float lo = min < max ? min : max;
  float hi = min < max ? max : min;
  float t = Value();
  // Weighted form: no overflow of hi - lo for wide ranges, and t = 0 or 1 gives lo or hi
  // exactly; the clamp catches a rounding step past either end in between.
  float v = lo * (1.0f - t) + hi * t;
  return v > hi ? hi : (v < lo ? lo : v);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // The span fits in 32 bits even for the whole int range.
  auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
  // Reject the lowest (2^32 mod span) outputs so every residue is equally likely.
  uint32_t threshold = (0u - span) % span;
  uint32_t r = NextUInt32();
  while (r < threshold) r = NextUInt32();
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

Vec3 Random::InsideUnitSphere() {
  while (true) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

Vec2 Random::InsideUnitCircle() {
  while (true) {
    Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

}  // namespace isle
