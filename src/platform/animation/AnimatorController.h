// Animator controllers: the states, parameters and transitions an `Animator` plays, as level
// data (`data/animators/<name>.json`, one `AnimatorControllerData` record each).
//
//   {"parameters": [{"name": "Run", "type": 0, "defaultBool": false}, ...],
//    "layers": [{"name": "Base", "defaultState": "Idle", "defaultWeight": 1,
//                "states": [{"name": "Idle", "length": 1, "loop": true}, ...],
//                "transitions": [{"from": "Idle", "to": "Run",
//                                 "conditions": [{"parameter": "Run", "mode": 0}]}]}]}
//
// Transitions from "" (any state) are checked before the current state's own. A state's
// `events` call `OnAnimationEvent(name)` on every component of the animator's object when its
// normalised time passes `time` (every loop for looping states).
//
// A state's `curves` pose the animator's object tree: each names a descendant by path
// ("Body/ArmR"; "" for the animator's own object), a property and keys at normalised times of
// the state. Layers are applied in order, each overriding what the layers before it set by its
// weight; parts a layer's state has no curve for keep what the earlier layers gave them, and
// parts no layer touches keep the pose they had when the animator first posed them.
//
//   "curves": [{"path": "ArmR", "property": 1,
//               "keys": [{"time": 0, "value": {"x": 0, "y": 0, "z": 0}},
//                        {"time": 0.5, "value": {"x": -90, "y": 0, "z": 0}}]}]
#pragma once

#include <string>
#include <vector>

#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"

namespace isle {

enum class AnimatorParameterType { Bool = 0, Int = 1, Float = 2, Trigger = 3 };
ISLE_ENUM(AnimatorParameterType, Bool, Int, Float, Trigger)

/// How a condition compares its parameter: If/IfNot for bools and triggers, Greater/Less/
/// Equals/NotEqual against `threshold` for ints and floats.
enum class AnimatorConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };
ISLE_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorParameterData {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;
  int defaultInt = 0;
  float defaultFloat = 0;

  static void Describe(FieldList<AnimatorParameterData>& f) {
    f.Add("name", &AnimatorParameterData::name)
        .Add("type", &AnimatorParameterData::type)
        .Add("defaultBool", &AnimatorParameterData::defaultBool)
        .Add("defaultInt", &AnimatorParameterData::defaultInt)
        .Add("defaultFloat", &AnimatorParameterData::defaultFloat);
  }
};

struct AnimationEventData {
  /// Normalised time of the state (0..1) at which the event fires.
  float time = 0;
  std::string name;

  static void Describe(FieldList<AnimationEventData>& f) {
    f.Add("time", &AnimationEventData::time).Add("name", &AnimationEventData::name);
  }
};

/// What an animation curve drives: the local position (metres), the local rotation as Euler
/// angles (degrees) or the local scale of its part.
enum class AnimationCurveProperty { LocalPosition = 0, LocalEuler = 1, LocalScale = 2 };
ISLE_ENUM(AnimationCurveProperty, LocalPosition, LocalEuler, LocalScale)

struct AnimationKeyData {
  /// Normalised time of the state (0..1).
  float time = 0;
  Vec3 value{};

  static void Describe(FieldList<AnimationKeyData>& f) {
    f.Add("time", &AnimationKeyData::time).Add("value", &AnimationKeyData::value);
  }
};

struct AnimationCurveData {
  /// The posed descendant of the animator's object, names separated by '/'; "" is the object.
  std::string path;
  AnimationCurveProperty property = AnimationCurveProperty::LocalEuler;
  /// Keys in ascending time; linear between keys, held before the first and after the last.
  std::vector<AnimationKeyData> keys;

  static void Describe(FieldList<AnimationCurveData>& f) {
    f.Add("path", &AnimationCurveData::path)
        .Add("property", &AnimationCurveData::property)
        .Add("keys", &AnimationCurveData::keys);
  }

  /// The value at normalised time `t`; (0, 0, 0) for a curve without keys.
  Vec3 Sample(float t) const;
};

struct AnimatorStateData {
  std::string name;
  /// Seconds one pass of the state takes at speed 1.
  float length = 1;
  bool loop = false;
  float speed = 1;
  /// A float parameter multiplying the speed ("" for none).
  std::string speedParameter;
  std::vector<AnimationEventData> events;
  std::vector<AnimationCurveData> curves;

  static void Describe(FieldList<AnimatorStateData>& f) {
    f.Add("name", &AnimatorStateData::name)
        .Add("length", &AnimatorStateData::length)
        .Add("loop", &AnimatorStateData::loop)
        .Add("speed", &AnimatorStateData::speed)
        .Add("speedParameter", &AnimatorStateData::speedParameter)
        .Add("events", &AnimatorStateData::events)
        .Add("curves", &AnimatorStateData::curves);
  }
};

struct AnimatorConditionData {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;

  static void Describe(FieldList<AnimatorConditionData>& f) {
    f.Add("parameter", &AnimatorConditionData::parameter)
        .Add("mode", &AnimatorConditionData::mode)
        .Add("threshold", &AnimatorConditionData::threshold);
  }
};

struct AnimatorTransitionData {
  /// The state the transition leaves; "" means any state.
  std::string from;
  std::string to;
  /// When true the transition waits until the state's normalised time reaches `exitTime`.
  bool hasExitTime = false;
  float exitTime = 1;
  /// Every condition must hold (none: only the exit time counts).
  std::vector<AnimatorConditionData> conditions;

  static void Describe(FieldList<AnimatorTransitionData>& f) {
    f.Add("from", &AnimatorTransitionData::from)
        .Add("to", &AnimatorTransitionData::to)
        .Add("hasExitTime", &AnimatorTransitionData::hasExitTime)
        .Add("exitTime", &AnimatorTransitionData::exitTime)
        .Add("conditions", &AnimatorTransitionData::conditions);
  }
};

struct AnimatorLayerData {
  std::string name;
  std::string defaultState;
  float defaultWeight = 1;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransitionData> transitions;

  static void Describe(FieldList<AnimatorLayerData>& f) {
    f.Add("name", &AnimatorLayerData::name)
        .Add("defaultState", &AnimatorLayerData::defaultState)
        .Add("defaultWeight", &AnimatorLayerData::defaultWeight)
        .Add("states", &AnimatorLayerData::states)
        .Add("transitions", &AnimatorLayerData::transitions);
  }
};

struct AnimatorControllerData {
  std::vector<AnimatorParameterData> parameters;
  std::vector<AnimatorLayerData> layers;

  static void Describe(FieldList<AnimatorControllerData>& f) {
    f.Add("parameters", &AnimatorControllerData::parameters).Add("layers", &AnimatorControllerData::layers);
  }

  /// Problems a reader of the data should know (unknown default states, transition targets,
  /// condition parameters, non-positive lengths), one message each, prefixed by `source`.
  std::vector<std::string> Validate(const std::string& source) const;
};

}  // namespace isle
