// The animator controllers in data/animators and the models that use them: every controller
// reads and validates, every model named with a controller has every part its curves pose, a
// controller driven by one bool per state reaches each state from each other one, and the
// Monsters test ground shows every monster model playing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game_registration.h"
#include "platform/animation/Animator.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/JsonRecord.h"

namespace isle {
namespace {

namespace fs = std::filesystem;
constexpr double kStep = 1.0 / 60.0;

// The build has to define this macro as the path of the data folder; the tests read the files
// there directly.
const fs::path kData = ISLE_SOURCE_DATA_DIR;

// A file that cannot be opened yields empty text and no error here; the JSON reading that follows
// is what reports it.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads each controller file in strict mode, keyed by file name without extension, which is the
// name the models use. A file that fails to read is recorded as a test failure and left out, so
// the rest are still checked.
std::map<std::string, AnimatorControllerData> Controllers() {
  std::map<std::string, AnimatorControllerData> out;
  for (const auto& entry : fs::directory_iterator(kData / "animators")) {
    if (entry.path().extension() != ".json") continue;
    std::string name = entry.path().stem().string();
    JsonReadContext ctx(ReadMode::Strict, name + ".json");
    auto data = FromJson<AnimatorControllerData>(ReadText(entry.path()), ctx);
    EXPECT_TRUE(data) << name << ": " << (ctx.errors.empty() ? "" : ctx.errors.front());
    if (data) out.emplace(name, std::move(*data));
  }
  return out;
}

/// Every template naming a controller on one of its objects: template name -> controller names.
std::map<std::string, std::set<std::string>> ModelsByTemplate() {
  std::map<std::string, std::set<std::string>> out;
  for (const auto& entry : fs::directory_iterator(kData / "templates")) {
    if (entry.path().extension() != ".json") continue;
    nlohmann::json doc = nlohmann::json::parse(ReadText(entry.path()));
    // Walks the object tree with an explicit stack instead of recursion. The stack holds pointers
    // into the parsed document, which stays unchanged and alive until the walk is over.
    std::vector<const nlohmann::json*> open{&doc["object"]};
    while (!open.empty()) {
      const nlohmann::json& o = *open.back();
      open.pop_back();
      if (o.contains("components"))
        for (const auto& c : o["components"])
          if (c.value("type", "") == "Animator" && c.contains("fields") && c["fields"].contains("controller"))
            out[entry.path().stem().string()].insert(c["fields"]["controller"].get<std::string>());
      if (o.contains("children"))
        for (const auto& child : o["children"]) open.push_back(&child);
    }
  }
  return out;
}

/// The controllers the scenes' own objects name (props placed in a level, not templates).
std::set<std::string> ControllersOfSceneProps() {
  std::set<std::string> out;
  for (const auto& entry : fs::directory_iterator(kData / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    nlohmann::json doc = nlohmann::json::parse(ReadText(entry.path()));
    std::vector<const nlohmann::json*> open;
    // A scene has a list of root objects where a template has one, so the walk starts with all of
    // them on the stack.
    for (const auto& o : doc["objects"]) open.push_back(&o);
    while (!open.empty()) {
      const nlohmann::json& o = *open.back();
      open.pop_back();
      if (o.contains("components"))
        for (const auto& c : o["components"])
          if (c.value("type", "") == "Animator" && c.contains("fields") && c["fields"].contains("controller"))
            out.insert(c["fields"]["controller"].get<std::string>());
      if (o.contains("children"))
        for (const auto& child : o["children"]) open.push_back(&child);
    }
  }
  return out;
}

/// A layer whose transitions are entered by a bool named after the state they lead to.
bool DrivenByStateBools(const AnimatorControllerData& c, const AnimatorLayerData& layer) {
  // One match is enough: a transition to "Idle" with a condition on a Bool parameter also called
  // "Idle" qualifies the layer. The type is checked as well, because a parameter of another kind
  // with the same name cannot be held on.
  for (const auto& t : layer.transitions)
    for (const auto& cond : t.conditions)
      if (cond.parameter == t.to)
        for (const auto& p : c.parameters)
          if (p.name == t.to && p.type == AnimatorParameterType::Bool) return true;
  return false;
}

// Picks out the captured lines that mention "animator" in lower case, so the tests can insist on
// silence from the animators without tripping over unrelated messages.
std::vector<std::string> AnimatorLines(const Log& log) {
  std::vector<std::string> out;
  for (const LogLine& line : log.Lines())
    if (line.text.find("animator") != std::string::npos) out.push_back(line.text);
  return out;
}

TEST(ShippedAnimators, EveryControllerReadsValidatesAndIsUsedByAModel) {
  auto controllers = Controllers();
  ASSERT_GE(controllers.size(), 4u) << "the player's, the resource objects' and the monsters' two";
  // Gathers names from both templates and scenes, because a controller used by a scene prop alone
  // is still in use.
  std::set<std::string> used;
  for (const auto& [model, names] : ModelsByTemplate()) used.insert(names.begin(), names.end());
  std::set<std::string> props = ControllersOfSceneProps();
  used.insert(props.begin(), props.end());
  for (const auto& [name, data] : controllers) {
    SCOPED_TRACE(name);
    std::vector<std::string> problems = data.Validate(name + ".json");
    // gtest evaluates the message only when the check fails, so front() is not called on an empty
    // list. The same holds for the similar checks below.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(used.count(name)) << "no model template or scene prop uses it";
    for (const auto& layer : data.layers) {
      for (const auto& state : layer.states) {
        if (state.name == "Die") {
          EXPECT_FALSE(state.loop) << "a death is played once and held";
        }
      }
    }
  }
  // The opposite direction of the check in the loop: each name in use must also have a controller
  // file.
  for (const auto& name : used) EXPECT_TRUE(controllers.count(name)) << "a model names a missing controller: " << name;
}

TEST(ShippedAnimators, EveryModelHasEveryPartItsControllerPosesInEveryState) {
  auto controllers = Controllers();
  auto models = ModelsByTemplate();
  ASSERT_FALSE(models.empty());
  for (const auto& [model, names] : models) {
    SCOPED_TRACE(model);
    // A new game per model keeps the log and the instances of one model away from the next. A
    // failed ASSERT still ends the whole test, so the models after it are not examined.
    Game game;
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    GameObject* t = game.scenes().Template(model);
    ASSERT_NE(t, nullptr) << (game.log().Lines().empty() ? "" : game.log().Lines().front().text);
    GameObject& copy = game.Instantiate(*t);
    game.Frame(kStep);
    std::vector<Animator*> animators = copy.GetComponentsInChildren<Animator>(true);
    ASSERT_FALSE(animators.empty());
    for (Animator* animator : animators) {
      // Compares the loaded copy with what was read straight from the template's file, and also
      // makes sure the lookup of the controller's data below uses a known name.
      ASSERT_TRUE(names.count(animator->controller)) << animator->controller;
      ASSERT_TRUE(animator->HasController()) << animator->controller;
      const AnimatorControllerData& data = controllers.at(animator->controller);
      for (size_t l = 0; l < data.layers.size(); ++l) {
        for (const auto& state : data.layers[l].states) {
          // An empty path names no separate part, so there is nothing to look up. Any other path
          // must be found starting from the animator's own object.
          for (const auto& curve : state.curves)
            EXPECT_TRUE(curve.path.empty() || animator->transform().Find(curve.path))
                << animator->controller << " state " << state.name << " poses a part the model lacks: " << curve.path;
          // Puts the state on directly without touching a parameter. If a transition out of it
          // could fire under the default parameters, the name would differ after the three frames.
          animator->Play(state.name, static_cast<int>(l));
          for (int i = 0; i < 3; ++i) game.Frame(kStep);
          EXPECT_EQ(animator->GetCurrentStateInfo(static_cast<int>(l)).name, state.name)
              << "a state that plays on its own stays until something switches it";
        }
      }
    }
    std::vector<std::string> lines = AnimatorLines(game.log());
    EXPECT_TRUE(lines.empty()) << lines.front();
  }
}

TEST(ShippedAnimators, ABoolPerStateReachesEachStateFromEveryOtherOneAndHoldsIt) {
  auto controllers = Controllers();
  auto models = ModelsByTemplate();
  int checked = 0;
  for (const auto& [name, data] : controllers) {
    // Only the first layer is examined, and controllers without layers or without such bools are
    // skipped. The count at the end guards against skipping too many.
    const AnimatorLayerData* layer = data.layers.empty() ? nullptr : &data.layers.front();
    if (!layer || !DrivenByStateBools(data, *layer)) continue;
    SCOPED_TRACE(name);
    std::string model;
    // Any template using the controller will do; the last match is taken. A controller used by
    // scene props alone would fail the check that follows.
    for (const auto& [m, names] : models)
      if (names.count(name)) model = m;
    ASSERT_FALSE(model.empty());
    Game game;
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    GameObject* t = game.scenes().Template(model);
    ASSERT_NE(t, nullptr);
    Animator* animator = game.Instantiate(*t).GetComponentInChildren<Animator>(true);
    ASSERT_NE(animator, nullptr);
    game.Frame(kStep);
    for (const auto& from : layer->states) {
      for (const auto& to : layer->states) {
        if (from.name == to.name) continue;
        // All bools are cleared before the starting state is put on, so nothing left from the
        // previous pair can pull the animator elsewhere. After that the target's bool is the only
        // one set, and a single frame has to complete the switch.
        for (const auto& s : layer->states) animator->SetBool(s.name, false);
        animator->Play(from.name);
        animator->SetBool(to.name, true);
        game.Frame(kStep);
        EXPECT_EQ(animator->GetCurrentStateInfo().name, to.name) << "from " << from.name;
        // The bool stays set during the next frame. A transition that entered the same state again
        // would throw its time back, so the time has to grow.
        float t0 = animator->GetCurrentStateInfo().normalizedTime;
        game.Frame(kStep);
        EXPECT_EQ(animator->GetCurrentStateInfo().name, to.name) << "held, from " << from.name;
        EXPECT_GT(animator->GetCurrentStateInfo().normalizedTime, t0)
            << to.name << " is not restarted while its bool stays set";
        ++checked;
      }
    }
    std::vector<std::string> lines = AnimatorLines(game.log());
    EXPECT_TRUE(lines.empty()) << lines.front();
  }
  // Twelve states with eleven others each make 132 pairs per controller and 264 for two. Without
  // this floor the test would also pass if no controller had been recognised.
  EXPECT_GE(checked, 2 * 12 * 11) << "the monsters' two controllers, twelve states each";
}

TEST(ShippedAnimators, TheMonstersTestGroundShowsEveryMonsterModelWithItsAnimatorPlaying) {
  std::set<std::string> kinds;
  for (const auto& [model, names] : ModelsByTemplate())
    if (model.rfind("MonsterModel_", 0) == 0) kinds.insert(model);
  ASSERT_GE(kinds.size(), 5u);
  Game game;
  game.log().SetCapture(true);
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  ASSERT_TRUE(game.scenes().LoadNow("Monsters")) << game.scenes().errors().front();
  // Half a second of play, so the time inside the state can show that the animators advance.
  for (int i = 0; i < 30; ++i) game.Frame(kStep);
  std::vector<Animator*> animators = game.FindObjectsOfType<Animator>();
  // The count and the comparison of the sets at the end belong together: the sets show that no
  // kind is missing, and the equal count rules out a second model of the same kind.
  EXPECT_EQ(animators.size(), kinds.size()) << "one model of each kind";
  std::set<std::string> shown;
  for (Animator* a : animators) {
    SCOPED_TRACE(a->transform().parent() ? a->transform().parent()->gameObject().name() : a->name());
    EXPECT_TRUE(a->HasController());
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Idle");
    EXPECT_GT(a->GetCurrentStateInfo().normalizedTime, 0.25f) << "it plays";
    // The kind is taken from the parent object, whose name must be the template name without its
    // prefix. A model without a parent is not added, so its kind would be missing in the final
    // comparison.
    if (Transform* holder = a->transform().parent()) shown.insert("MonsterModel_" + holder->gameObject().name());
  }
  EXPECT_EQ(shown, kinds);
  std::vector<std::string> lines = AnimatorLines(game.log());
  EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
}  // namespace isle
