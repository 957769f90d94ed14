// A small flat level for the units' AI, movement and animation tests: 60 x 60 units of ground
// around the origin with its navigation mesh, the game settings, and builders for a monster laid
// out as the level has it (root modules and agent, "UnitCore" with "Model" and its animator, a
// "Trigger" volume on the target layer) and for plain units to be found, chased and hit.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "frame/base/GameSettings.h"
#include "game_registration.h"
#include "platform/animation/Animator.h"
#include "platform/core/Game.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavAgents.h"
#include "platform/navigation/NavigationGraph.h"
#include "platform/physics/Collider.h"
#include "units/UnitAIModule.h"
#include "units/UnitAnimationModule.h"
#include "units/UnitAttackModule.h"
#include "units/UnitBase.h"
#include "units/UnitCore.h"
#include "units/UnitMovementModule.h"

namespace isle::unit_test {

inline constexpr double kStep = 1.0 / 60.0;
inline constexpr int kFramesPerSecond = 60;

/// A controller with every parameter the animation module sets: a boolean per named animation
/// and its "Multiplier" float.
inline std::shared_ptr<const AnimatorControllerData> UnitController() {
  auto data = std::make_shared<AnimatorControllerData>();
  AnimatorLayerData layer;
  layer.name = "Base";
  layer.defaultState = "Idle";
  for (int v = 0; v < 12; ++v) {
    const std::string name(UnitAnimationModule::GetAnimationName(static_cast<UnitAnimationType>(v)));
    data->parameters.push_back({name, AnimatorParameterType::Bool});
    AnimatorParameterData speed{name + "Multiplier", AnimatorParameterType::Float};
    speed.defaultFloat = 1;
    data->parameters.push_back(speed);
    AnimatorStateData state;
    state.name = name;
    layer.states.push_back(state);
  }
  data->layers.push_back(layer);
  return data;
}

struct MonsterParts {
  bool movement = true, animation = true, attack = true, agent = true;
};

class UnitWorld : public ::testing::Test {
 protected:
  Game game;
  GameSettings* settings = nullptr;
  NavigationGraph* graph = nullptr;

  UnitWorld() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    game.SetFixedDeltaTime(static_cast<float>(kStep));
    settings = &game.CreateObject("Settings").AddComponent<GameSettings>();
    GameObject& ground = game.CreateObject("Ground");
    ground.SetLayer(8);
    ground.AddComponent<MeshCollider>().SetHeightfield({-30, 0, -30}, 2, 31, 31, std::vector<float>(31 * 31, 0.0f));
    GameObject& level = game.CreateObject("Level");
    graph = &level.AddComponent<NavigationGraph>();
    EXPECT_TRUE(graph->Scan());
  }

  /// A monster of the enemy team at `at`: health 100, running speed 4, attack range 1.5, one
  /// attack a second. `setup` sees the unit before its creation steps (level data).
  UnitAIModule& Monster(Vec3 at, const std::function<void(UnitAIModule&, UnitBase&)>& setup = {},
                        MonsterParts parts = {}, std::string name = "Wolf") {
    GameObject& o = game.CreateObject(std::move(name));
    o.SetActive(false);
    o.SetTag("Unit");
    o.transform().SetPosition(at);
    UnitBase& u = o.AddComponent<UnitBase>();
    u.unitTeam = UnitTeam::Enemy;
    u.unitStatsDefault.health = 100;
    u.unitStatsDefault.movementSpeed = 4;
    u.unitStatsDefault.attackRange = 1.5f;
    u.unitStatsDefault.attackSpeed = 1;
    o.AddComponent<Rigidbody>();
    if (parts.agent) o.AddComponent<PathAgent>();
    if (parts.movement) o.AddComponent<UnitMovementModule>();
    if (parts.animation) o.AddComponent<UnitAnimationModule>();
    if (parts.attack) o.AddComponent<UnitAttackModule>();
    UnitAIModule& ai = o.AddComponent<UnitAIModule>();
    GameObject& core = game.CreateObject("UnitCore", &o.transform());
    core.AddComponent<UnitCore>();
    GameObject& model = game.CreateObject("Model", &core.transform());
    model.AddComponent<Animator>().SetController(UnitController());
    Volume(core);
    if (setup) setup(ai, u);
    o.SetActive(true);
    return ai;
  }

  /// A unit without AI (the player's side by default) with its target volume, placed at `at`.
  UnitBase& Hero(Vec3 at, UnitTeam team = UnitTeam::Player, std::string name = "Hero") {
    GameObject& o = game.CreateObject(std::move(name));
    o.SetActive(false);
    o.transform().SetPosition(at);
    UnitBase& u = o.AddComponent<UnitBase>();
    u.unitTeam = team;
    u.unitStatsDefault.health = 100;
    o.AddComponent<Rigidbody>();
    Volume(o);
    o.SetActive(true);
    return u;
  }

  GameObject& Point(Vec3 at, std::string name = "Point") {
    GameObject& o = game.CreateObject(std::move(name));
    o.transform().SetPosition(at);
    return o;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * kFramesPerSecond + 0.5)); }
  /// Plays frames until `done` holds, at most `seconds`; whether it came to hold.
  bool Until(const std::function<bool()>& done, double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * kFramesPerSecond); i < n; ++i) {
      if (done()) return true;
      game.Frame(kStep);
    }
    return done();
  }

  int LogCount(std::string_view fragment) {
    int n = 0;
    for (const LogLine& l : game.log().Lines()) n += l.text.find(fragment) != std::string::npos;
    return n;
  }

  static float Ground(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
  static Vec3 At(const Component& c) { return c.transform().position(); }
  static Vec3 At(const GameObject& o) { return o.transform().position(); }
  static bool BoolOn(const UnitAIModule& ai, std::string_view name) {
    return ai.animationModule->animator->GetBool(name);
  }

 private:
  /// The trigger volume the target searches find: layer 7, tag "Unit", radius 0.5.
  void Volume(GameObject& parent) {
    GameObject& trigger = game.CreateObject("Trigger", &parent.transform());
    trigger.SetLayer(7);
    trigger.SetTag("Unit");
    auto& sphere = trigger.AddComponent<SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(0.5f);
  }
};

}  // namespace isle::unit_test
