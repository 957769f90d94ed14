/*
 * Evaluates keyframe curves and colour gradients at a time t. Both go through Piecewise, which
 * answers for empty lists and for times outside the keys, then bisects for the two neighbouring
 * keys and hands them to a segment function: cubic Hermite for curves, linear blend for gradients.
 * The bisection relies on ascending times, so SortKeys must run before Evaluate on data that may
 * be out of order.
 */
#include "platform/services/Curve.h"

#include <algorithm>
#include <cmath>

namespace isle {

namespace {

// Index of the first key whose time is greater than t, by bisection; keys ascending by time.
// Written out rather than std::upper_bound so that unsorted data breaks no library precondition:
// callers know keys[0].time < t < keys.back().time, and the result then stays in 1..size-1.
template <class Key>
size_t UpperIndex(const std::vector<Key>& keys, float t) {
  // With key times 0, 1, 2, 4 and t = 1.5: mid 1 moves lo to 1, mid 2 moves hi to 2, and 2 is
  // returned. Among keys sharing the time t, the last becomes the left key.
  size_t lo = 0, hi = keys.size() - 1;  // keys[lo].time <= t < keys[hi].time
  while (hi - lo > 1) {
    size_t mid = lo + (hi - lo) / 2;
    if (t < keys[mid].time) hi = mid;
    else lo = mid;
  }
  return hi;
}

// Shared shape of a clamped, piecewise lookup: calls segment(left, right, t) between keys.
template <class Key, class Value, class Get, class Segment>
Value Piecewise(const std::vector<Key>& keys, float t, Value empty, Get get, Segment segment) {
  if (keys.empty()) return empty;
  if (!(t > keys.front().time)) return get(keys.front());  // also catches NaN t
  if (t >= keys.back().time) return get(keys.back());
  size_t hi = UpperIndex(keys, t);  // 1..size-1 here
  return segment(keys[hi - 1], keys[hi], t);
}

// Equal times give 0 rather than a division by zero, whose infinite result Evaluate would treat as
// a step.
float Slope(float t0, float v0, float t1, float v1) {
  return t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
}

}  // namespace

float AnimationCurve::Evaluate(float t) const {
  return Piecewise(
      keys, t, 0.0f, [](const Keyframe& k) { return k.value; },
      [](const Keyframe& a, const Keyframe& b, float time) {
        float dt = b.time - a.time;
        // Sorted keys always have dt > 0 here; this guards the division for unsorted ones.
        if (!(dt > 0.0f)) return b.value;
        // Must come before the Hermite sum, where an infinite tangent times a zero weight would
        // give NaN.
        if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
        float s = (time - a.time) / dt;
        float s2 = s * s, s3 = s2 * s;
        // Tangents are per time unit while s runs from 0 to 1, hence the factor dt. EaseInOut(0,
        // 0, 2, 10) at t = 0.5 has s = 0.25 and h01 = 0.15625, giving 1.5625.
        float h00 = 2 * s3 - 3 * s2 + 1;
        float h10 = s3 - 2 * s2 + s;
        float h01 = -2 * s3 + 3 * s2;
        float h11 = s3 - s2;
        return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
      });
}

void AnimationCurve::SortKeys() {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // With both tangents equal to the slope the cubic collapses to the line: from (0, 0) to (2, 10)
  // the slope is 5 and t = 0.5 gives 2.5.
  float slope = Slope(t0, v0, t1, v1);
  AnimationCurve c;
  c.keys = {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
  return c;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  AnimationCurve c;
  c.keys = {{t0, value, 0, 0}, {t1, value, 0, 0}};
  return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  c.keys = {{t0, v0, 0, 0}, {t1, v1, 0, 0}};
  return c;
}

Color Gradient::Evaluate(float t) const {
  auto lerp = [](float a, float b, float ta, float tb, float time) {
    float span = tb - ta;
    // A span that is not positive takes the right key's value, as in AnimationCurve::Evaluate.
    float f = span > 0.0f ? (time - ta) / span : 1.0f;
    return a + (b - a) * f;
  };
  Color rgb = Piecewise(
      colorKeys, t, Color::White(), [](const GradientColorKey& k) { return k.color; },
      [&](const GradientColorKey& a, const GradientColorKey& b, float time) {
        return Color{lerp(a.color.r, b.color.r, a.time, b.time, time),
                     lerp(a.color.g, b.color.g, a.time, b.time, time),
                     lerp(a.color.b, b.color.b, a.time, b.time, time), 1.0f};
      });
  float alpha = Piecewise(
      alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
      [&](const GradientAlphaKey& a, const GradientAlphaKey& b, float time) {
        return lerp(a.alpha, b.alpha, a.time, b.time, time);
      });
  // Whatever alpha the colour lookup returned is dropped here; the two key lists are searched
  // independently and need not share times.
  return {rgb.r, rgb.g, rgb.b, alpha};
}

void Gradient::SortKeys() {
  std::stable_sort(colorKeys.begin(), colorKeys.end(),
                   [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                   [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

}  // namespace isle
