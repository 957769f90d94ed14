// Seeded random numbers for the simulation. Two generators made with the same seed (and stream)
// give the same sequence on every platform and compiler, which is what makes replays and
// seeded test runs identical.
//
// The generator is PCG32 (the PCG family's XSH RR 64/32 variant): 64-bit LCG state
// `state = state * 6364136223846793005 + inc`, output `rotr32(((old >> 18) ^ old) >> 27, old >> 59)`.
// Seeding follows the reference `pcg32_srandom_r(seed, stream)`: state = 0,
// inc = (stream << 1) | 1, one step, state += seed, one step. With seed 42 and stream 54 the
// first outputs are 0xa15c02b7 0x7b47f409 0xba1d3330, the published reference vector.
// Every derived value (floats, ranges, points) is computed from those outputs with fixed integer
// and single-precision arithmetic; no standard-library distribution is involved (their output
// differs between library implementations).
//
// A Random is a plain value: copy it to fork a sequence. Not thread-safe; one owner at a time.
#pragma once

#include <cstdint>

#include "platform/math/Vector.h"

namespace isle {

class Random {
 public:
  /// The stream used when none is given (the reference implementation's default increment).
  static constexpr uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

  explicit Random(uint64_t seed, uint64_t stream = kDefaultStream) { Reseed(seed, stream); }

  /// Restarts the sequence as if newly constructed with these arguments.
  void Reseed(uint64_t seed, uint64_t stream = kDefaultStream);

  /// The next raw 32-bit output; every other draw is built from these.
  uint32_t NextUInt32();

  /// Uniform in [0, 1], both ends reachable (24-bit resolution). One draw.
  float Value();

  /// Uniform in [min, max], both ends included. The arguments may come in either order; the
  /// result always lies between them. One draw.
  float Range(float min, float max);

  /// Uniform integer in [min, maxExclusive), without modulo bias. Returns `min` without drawing
  /// when maxExclusive <= min. Usually one draw, occasionally more (rejection).
  int Range(int min, int maxExclusive);

  /// Uniform point inside or on the unit sphere (rejection sampling from the cube).
  Vec3 InsideUnitSphere();

  /// Uniform point inside or on the unit circle (rejection sampling from the square).
  Vec2 InsideUnitCircle();

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 1;
};

}  // namespace isle
