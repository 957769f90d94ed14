// The animator of an object: parameters by name, the current state of each layer with its
// normalised time, layer weights, and transitions driven by the parameters. The states' clips
// (keyframed curves, see AnimatorController.h) pose the parts of the object tree after every
// advance, layer over layer by weight; models without clips read the state to pose themselves.
//
// Animators advance after every component's Update and before timed sequences (the animation
// system's AfterUpdate), by the scaled frame time times `speed`. Parameters and Play take effect
// at the next advance; GetCurrentStateInfo reads the state as of the last advance or Play.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"

namespace isle {

struct AnimatorStateInfo {
  std::string name;
  /// Passes through the state so far: 0..1 in the first pass, growing past 1 for loops.
  float normalizedTime = 0;
  float length = 1;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
 public:
  /// Name of the controller file in the data folder's `animators/` (level data).
  std::string controller;
  /// Multiplier of the animation time.
  float speed = 1;

  static void Describe(FieldList<Animator>& f) {
    f.Add("controller", &Animator::controller).Add("speed", &Animator::speed);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Uses `data` instead of the named controller file (tests, code-built models).
  void SetController(std::shared_ptr<const AnimatorControllerData> data);
  bool HasController() const { return static_cast<bool>(data_); }

  // Parameters. An unknown name writes a diagnostic line and does nothing (reads give 0/false).
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  /// Plays `state` on `layer` from `normalizedTime` (0 = its start). An unknown state writes a
  /// diagnostic line and keeps the current one.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  int GetLayerIndex(std::string_view name) const;

  /// Advances by `deltaTime` seconds (called by the animation system), then poses the parts.
  void Advance(float deltaTime);
  /// Poses the parts the controller's curves drive for the current states, times and layer
  /// weights (Advance does this; call it to see a Play or a weight change at once). The first
  /// call takes the parts' current local values as their rest pose.
  void ApplyPose();

 private:
  struct Param {
    std::string name;
    AnimatorParameterType type;
    bool b = false;
    int i = 0;
    float f = 0;
  };
  struct Layer {
    const AnimatorLayerData* data = nullptr;
    int state = -1;
    float normalizedTime = 0;
    float weight = 1;
  };

  void Build();
  Param* FindParam(std::string_view name, AnimatorParameterType type, const char* op);
  const Param* FindParamConst(std::string_view name) const;
  int FindState(const Layer& layer, std::string_view name) const;
  bool ConditionsHold(const AnimatorTransitionData& t);
  void ConsumeTriggers(const AnimatorTransitionData& t);
  void FireEvents(const AnimatorStateData& state, float from, float to);

  /// One posed property of one part, with its rest value.
  struct Binding {
    std::string path;
    AnimationCurveProperty property = AnimationCurveProperty::LocalEuler;
    Handle<GameObject> target;
    Vec3 restValue{};
    Quat restRotation{};
  };
  void BindPose();

  std::shared_ptr<const AnimatorControllerData> data_;
  std::vector<Binding> bindings_;
  /// [layer][state][binding]: index of the state's curve for the binding, -1 for none.
  std::vector<std::vector<std::vector<int>>> curveOf_;
  bool poseBound_ = false;
  std::vector<Param> params_;
  std::vector<Layer> layers_;
  bool registered_ = false;
  /// The components an event is told to, kept between events so that firing one (a walking
  /// character's footsteps) allocates nothing; an event raised from inside another's handler
  /// lists its own.
  std::vector<Component*> eventTargets_;
  bool eventTargetsInUse_ = false;
};

/// Advances every enabled animator once per frame, after Update.
class AnimationSystem : public GameSystem {
 public:
  static AnimationSystem& Of(Game& game);
  void Add(Animator& animator) { animators_.emplace_back(&animator); }
  void Remove(Animator& animator);
  void AfterUpdate(Game& game) override;
  /// The controller named `name`, read once per game from the data folder; null (with a
  /// diagnostic line naming the file and what is wrong) when missing or broken.
  std::shared_ptr<const AnimatorControllerData> Controller(Game& game, const std::string& name);

 private:
  std::vector<Handle<Animator>> animators_;
  std::vector<Handle<Animator>> snapshot_;  // reused each frame: a steady frame allocates nothing
  std::vector<std::pair<std::string, std::shared_ptr<const AnimatorControllerData>>> controllers_;
};

}  // namespace isle
