// Designer-authored curves: AnimationCurve maps a time to a value through keyframes with
// tangents (cubic Hermite between neighbouring keys), Gradient maps a time to a colour through
// colour and alpha keys (linear blend). Both are plain records whose public fields level data
// fills directly; evaluation is const, allocates nothing and costs O(log keys).
//
// Keys are expected in ascending time. Data that may arrive out of order should be passed through
// SortKeys() once after loading; unsorted keys give meaningless but finite values, never a crash.
#pragma once

#include <vector>

#include "platform/data/Record.h"
#include "platform/math/Vector.h"

namespace isle {

/// One key of an AnimationCurve. Tangents are slopes in value units per time unit: inTangent on
/// the side arriving at the key, outTangent on the side leaving it. An infinite tangent makes the
/// segment it borders a step (holds the left key's value until the right key).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  static void Describe(FieldList<Keyframe>& f) {
    f.Add("time", &Keyframe::time).Add("value", &Keyframe::value)
        .Add("inTangent", &Keyframe::inTangent).Add("outTangent", &Keyframe::outTangent);
  }
};

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;

  /// Value at time t: the key's value exactly at a key time; the first key's value before the
  /// first key and the last key's value after the last (clamped). An empty curve gives 0.
  float Evaluate(float t) const;

  /// Orders keys by time (stable, so keys sharing a time keep their order).
  void SortKeys();

  /// Straight line from (t0, v0) to (t1, v1); tangents are the line's slope (0 when t0 == t1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// The value `value` from t0 to t1 (and, clamped, everywhere).
  static AnimationCurve Constant(float t0, float t1, float value);
  /// S-shaped ease from (t0, v0) to (t1, v1) with flat tangents at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  /// Level data lists keys in ascending time.
  static void Describe(FieldList<AnimationCurve>& f) { f.Add("keys", &AnimationCurve::keys); }
};

struct GradientColorKey {
  Color color;  // only r, g, b are used; alpha comes from the alpha keys
  float time = 0;  // 0..1

  static void Describe(FieldList<GradientColorKey>& f) {
    f.Add("color", &GradientColorKey::color).Add("time", &GradientColorKey::time);
  }
};

struct GradientAlphaKey {
  float alpha = 1;  // 0..1
  float time = 0;   // 0..1

  static void Describe(FieldList<GradientAlphaKey>& f) {
    f.Add("alpha", &GradientAlphaKey::alpha).Add("time", &GradientAlphaKey::time);
  }
};

class Gradient {
 public:
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;

  /// Colour at time t: r, g, b blended linearly between the colour keys around t, alpha blended
  /// between the alpha keys around t, each clamped to its first/last key outside them. No colour
  /// keys give white; no alpha keys give alpha 1.
  Color Evaluate(float t) const;

  /// Orders both key lists by time (stable).
  void SortKeys();

  /// Level data lists keys in ascending time.
  static void Describe(FieldList<Gradient>& f) {
    f.Add("colorKeys", &Gradient::colorKeys).Add("alphaKeys", &Gradient::alphaKeys);
  }
};

}  // namespace isle
