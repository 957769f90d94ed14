/*
 * Exercises scene loading and object copying with a real Game that reads JSON files from a
 * temporary folder. The fixture creates the folder, registers two component types under the names
 * the JSON uses and points the scene manager at the folder. A test then writes scene or template
 * files, loads them at once, at the end of a frame or asynchronously, and looks at the resulting
 * objects or the error messages. Limits and malformed input are covered by tables of cases, where
 * an empty message or a root count marks a load that must succeed. Several tests also check that a
 * refused load leaves the running scene and its objects as they were.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Its fields cover the kinds of value a scene file can set here: a float, integers of three types,
// a list, and references to an object and to a component. The defaults matter to the tests: a
// speed of 1 or turns of 0 shows that a file or an override did not touch the field.
struct Spinner : Component {
  float speed = 1;
  int turns = 0;
  std::vector<int> steps;
  Handle<GameObject> target;
  Handle<Spinner> partner;
  std::uint32_t charges = 0;
  std::int64_t serial = 0;
  // The strings are the member names accepted under "fields" in the JSON. Their order shows up in
  // the unknown-field message, and a case below expects that list to begin with speed, turns.
  static void Describe(FieldList<Spinner>& f) {
    f.Add("speed", &Spinner::speed)
        .Add("turns", &Spinner::turns)
        .Add("steps", &Spinner::steps)
        .Add("target", &Spinner::target)
        .Add("partner", &Spinner::partner)
        .Add("charges", &Spinner::charges)
        .Add("serial", &Spinner::serial);
  }
};

struct Keeper : Component {
  int awakes = 0;
  // A Keeper whose registration is accepted marks its object to outlive scene loads. When
  // RegisterInstance returns false nothing more happens here, so a second Keeper stays an ordinary
  // object of its scene.
  void Awake() override {
    ++awakes;
    if (game().RegisterInstance(*this)) game().DontDestroyOnLoad(gameObject());
  }
};

// A data folder of its own per test, with the given scene and template files.
class DataFolder {
 public:
  // The process id keeps test processes that run side by side apart, and the counter does the same
  // for folders made within one process. Both subfolders must exist before any file is written,
  // because opening an ofstream does not create directories.
  DataFolder() {
    root_ = std::filesystem::temp_directory_path() /
            ("isle-scene-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates");
  }
  ~DataFolder() { std::filesystem::remove_all(root_); }
  void Scene(const std::string& name, const std::string& text) { Write("scenes/" + name + ".json", text); }
  void Template(const std::string& name, const std::string& text) { Write("templates/" + name + ".json", text); }
  std::string path() const { return root_.string(); }
  std::filesystem::path ScenePath(const std::string& name) const { return root_ / "scenes" / (name + ".json"); }

 private:
  // The stream is a temporary, so the file is flushed and closed when this statement ends and a
  // load on the next line sees the whole text. Writing a name again truncates the old file, which
  // the case tables rely on when they reuse one scene name.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
  static inline int counter_ = 0;
  std::filesystem::path root_;
};

class SceneTest : public ::testing::Test {
 protected:
  // The types have to be registered before a load, since a component entry is looked up by its
  // type name and an unknown name fails the file.
  void SetUp() override {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    game.types().Register<Spinner>("Spinner");
    game.types().Register<Keeper>("Keeper");
    game.scenes().SetDataFolder(data.path());
  }
  // Declared before the game, so it is destroyed after it: the folder still exists while the game
  // shuts down.
  DataFolder data;
  Game game;
};

TEST_F(SceneTest, LoadsObjectsFieldsReferencesAndTemplateInstances) {
  // The reference to id 2 is meant within the template: it names the Crown child below it. No
  // object in the scene file has that id, so the copy has to bring its own target.
  data.Template("Tree", R"({"object": {"name": "Tree", "tag": "ResourceObject", "layer": 9,
    "components": [{"type": "Spinner", "fields": {"speed": 2, "target": {"ref": 2}}}],
    "children": [{"id": 2, "name": "Crown", "position": {"x": 0, "y": 3, "z": 0}}]}})");
  // Object 1 refers to object 4, which comes later in the file, so loading must cope with ids it
  // has not met yet. Reference 4 names an object while the partner field holds a Spinner, so it
  // has to resolve to the Spinner on that object.
  data.Scene("Island", R"({"objects": [
    {"id": 1, "name": "Root", "position": {"x": 1, "y": 0, "z": 0}, "euler": {"x": 0, "y": 90, "z": 0},
     "components": [{"type": "Spinner", "id": 10, "fields": {"speed": 0.1, "steps": [1, 2], "target": {"ref": 3}, "partner": {"ref": 4}}}],
     "children": [{"id": 3, "name": "Child", "active": false}]},
    {"id": 4, "template": "Tree", "name": "Tree-1", "position": {"x": 5, "y": 0, "z": 5},
     "components": [{"type": "Spinner", "fields": {"turns": 7}}]}
  ]})");
  // The streamed part of a gtest assertion is evaluated only on failure, so front() is not called
  // on an empty error list when the load succeeds.
  ASSERT_TRUE(game.scenes().LoadNow("Island")) << game.scenes().errors().front();
  EXPECT_EQ(game.scenes().activeScene(), "Island");
  GameObject* root = game.Find("Root");
  ASSERT_TRUE(root);
  Spinner* s = root->GetComponent<Spinner>();
  EXPECT_EQ(s->speed, 0.1f);
  EXPECT_EQ(s->steps, (std::vector<int>{1, 2}));
  // The child is inactive, so it is reached through its parent's transform, and the reference must
  // resolve to it all the same.
  EXPECT_EQ(s->target.get(), &root->transform().Find("Child")->gameObject());
  EXPECT_FALSE(s->target->activeSelf());
  EXPECT_NEAR(root->transform().eulerAngles().y, 90, 1e-3);

  GameObject* tree = game.Find("Tree-1");
  ASSERT_TRUE(tree);
  EXPECT_EQ(s->partner.get(), tree->GetComponent<Spinner>()) << "an object id names its component";
  Spinner* ts = tree->GetComponent<Spinner>();
  // The scene's entry for this Spinner names turns alone. Speed must therefore stay at the
  // template's 2, neither reset to the default 1 nor lost when the override is applied.
  EXPECT_EQ(ts->speed, 2) << "template value kept";
  EXPECT_EQ(ts->turns, 7) << "instance override applied";
  EXPECT_EQ(tree->tag(), "ResourceObject");
  EXPECT_EQ(tree->layer(), 9);
  EXPECT_EQ(ts->target.get(), &tree->transform().Find("Crown")->gameObject())
      << "a reference inside the template points at the copy's own child";
  // This returns the template object itself, not a copy. Two Spinners are in play, on Root and on
  // Tree-1; a count of 3 would mean that the template's own Spinner was counted too.
  GameObject* tmpl = game.scenes().Template("Tree");
  ASSERT_TRUE(tmpl);
  EXPECT_TRUE(tmpl->isTemplate());
  EXPECT_FALSE(tmpl->activeInHierarchy());
  EXPECT_EQ(game.FindObjectsOfType<Spinner>().size(), 2u) << "templates are not part of play";
}

// The copied tree has references in both directions: the parent's Spinner points at the child
// object, and the child's Spinner points back at the parent's Spinner. Both must move to the
// copies, while the one to Outside must not.
TEST_F(SceneTest, InstantiateCopiesFieldsAndRedirectsInnerReferences) {
  GameObject& original = game.CreateObject("Unit");
  GameObject& part = game.CreateObject("Part", &original.transform());
  GameObject& outside = game.CreateObject("Outside");
  Spinner& s = original.AddComponent<Spinner>();
  s.speed = 4;
  s.target = Handle<GameObject>(&part);
  Spinner& p = part.AddComponent<Spinner>();
  p.target = Handle<GameObject>(&outside);
  p.partner = Handle<Spinner>(&s);
  game.Frame(kStep);

  // Instantiating a component copies its whole object with the children and returns the matching
  // component on the copy, which is why the copied part can be reached from the result.
  Spinner& copy = game.Instantiate(s);
  EXPECT_NE(&copy, &s);
  EXPECT_EQ(copy.speed, 4);
  GameObject& copyPart = copy.transform().GetChild(0)->gameObject();
  EXPECT_EQ(copy.target.get(), &copyPart);
  Spinner* cp = copyPart.GetComponent<Spinner>();
  EXPECT_EQ(cp->target.get(), &outside) << "references outside the copy keep their target";
  EXPECT_EQ(cp->partner.get(), &copy);
}

TEST_F(SceneTest, PersistentObjectsSurviveALoadAndDuplicatesDestroyThemselves) {
  // Both scenes bring their own Managers object, so loading B creates a second Keeper while the
  // first is still registered.
  data.Scene("A", R"({"objects": [{"name": "Managers", "components": [{"type": "Keeper"}]},
                                  {"name": "Level"}]})");
  data.Scene("B", R"({"objects": [{"name": "Managers", "components": [{"type": "Keeper"}]},
                                  {"name": "Level B"}]})");
  ASSERT_TRUE(game.scenes().LoadNow("A"));
  Keeper* first = game.Instance<Keeper>();
  ASSERT_TRUE(first);
  game.Frame(kStep);
  // This call just files the request; the scene changes during the Frame call that follows. Level
  // goes with scene A, whereas the first Managers object stays because its Keeper marked it in
  // Awake.
  game.scenes().LoadScene("B");  // carried out at the end of the frame
  game.Frame(kStep);
  EXPECT_EQ(game.scenes().activeScene(), "B");
  EXPECT_EQ(game.Find("Level"), nullptr);
  EXPECT_NE(game.Find("Level B"), nullptr);
  EXPECT_EQ(game.Instance<Keeper>(), first) << "the persistent manager lives on";
  game.Frame(kStep);  // the duplicate's destruction is carried out
  EXPECT_EQ(game.FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(SceneTest, AsyncLoadReportsRisingProgressAndActivatesOnlyAtTheEnd) {
  std::string objects;
  // Builds 40 objects, O0 to O39, with a comma before all but the first. The first and last names
  // are looked up later to tell whether the scene has gone live.
  for (int i = 0; i < 40; ++i)
    objects += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) +
               R"(", "components": [{"type": "Spinner"}]})";
  data.Scene("Big", "{\"objects\": [" + objects + "]}");
  // A small budget against 40 objects with a Spinner apiece forces the load to spread over frames;
  // the test wants at least 5.
  game.scenes().SetAsyncBudget(10);
  auto load = game.scenes().LoadSceneAsync("Big");
  std::vector<float> seen;
  // The bound of 50 frames turns a load that never finishes into a failed assertion instead of a
  // hang. Progress is recorded after the frame has run, so the last entry comes from the frame
  // that completed the load and must be exactly 1.
  for (int i = 0; i < 50 && !load->isDone(); ++i) {
    game.Frame(kStep);
    seen.push_back(load->progress());
    if (!load->isDone()) {
      EXPECT_EQ(game.Find("O0"), nullptr) << "nothing is live before the end";
    }
  }
  ASSERT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_GE(seen.size(), 5u) << "spread over several frames";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_NE(game.Find("O39"), nullptr);
}

TEST_F(SceneTest, BrokenFilesFailWithFilePathAndExpectation) {
  data.Template("Good", R"({"object": {"name": "G"}})");
  struct Case {
    const char* text;
    const char* message;
  };
  // The expected texts are substrings, so lists of known names can be cut short. They pin down the
  // file name and, in most rows, the path to the offending value, such as /objects/0/position/y
  // for a boolean y. For the trailing comma just the file name is required, which leaves the
  // parser's wording open.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "colour": 1}]})",
       "Broken.json: /objects/0/colour: unknown member (known: id, name, tag"},
      {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
       "Broken.json: /objects/0/components/0/type: unknown component type 'Nope'"},
      {R"({"objects": [{"components": [{"type": "Spinner", "fields": {"sped": 1}}]}]})",
       "Broken.json: /objects/0/components/0/fields/sped: unknown field of Spinner (known: speed, turns"},
      {R"({"objects": [{"components": [{"type": "Spinner", "fields": {"speed": "fast"}}]}]})",
       "Broken.json: /objects/0/components/0/fields/speed: expected a number, found a string"},
      {R"({"objects": [{"components": [{"type": "Spinner", "fields": {"target": {"ref": 99}}}]}]})",
       "Broken.json: /objects/0/components/0/fields/target: dangling reference: no object or component has id 99"},
      {R"({"objects": [{"id": 1}, {"id": 1}]})", "Broken.json: /objects/1/id: duplicate id 1"},
      {R"({"objects": [{"template": "Missing"}]})", "template 'Missing' not found"},
      {R"({"objects": [{"position": {"x": 1, "y": true, "z": 0}}]})",
       "Broken.json: /objects/0/position/y: expected a number, found a boolean"},
      {R"({"objects": [{"layer": 40}]})", "Broken.json: /objects/0/layer: expected a layer 0-31, found 40"},
      {R"({"objects": [{"name": "A"},]})", "Broken.json"},
      {R"([1, 2])", "Broken.json: (root): expected an object, found an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    data.Scene("Broken", c.text);
    EXPECT_FALSE(game.scenes().LoadNow("Broken"));
    ASSERT_FALSE(game.scenes().errors().empty());
    bool found = false;
    // All messages are searched because one file may produce several, and the expected one need
    // not come first.
    for (const auto& e : game.scenes().errors()) found = found || e.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << "got: " << game.scenes().errors().front();
    // No scene has been loaded successfully in this test, so any root object found here could only
    // come from the broken file.
    EXPECT_TRUE(game.roots().empty()) << "nothing of a broken file stays";
  }
  EXPECT_FALSE(game.scenes().LoadNow("NoSuchScene"));
  EXPECT_NE(game.scenes().errors().front().find("scene 'NoSuchScene' not found"), std::string::npos);
  EXPECT_FALSE(game.scenes().LoadNow("../etc/passwd")) << "names never leave the data folder";
}

TEST_F(SceneTest, AFailedLoadDuringPlayIsFatalAndKeepsTheCurrentScene) {
  data.Scene("Ok", R"({"objects": [{"name": "Here"}]})");
  data.Scene("Bad", R"({"objects": [{"nme": "x"}]})");
  ASSERT_TRUE(game.scenes().LoadNow("Ok"));
  // A deferred load has no return value to check. Its failure is reported through fatalError()
  // after the frame, and the object of scene Ok must still be there.
  game.scenes().LoadScene("Bad");
  game.Frame(kStep);
  EXPECT_NE(game.scenes().fatalError().find("Bad.json"), std::string::npos);
  EXPECT_NE(game.Find("Here"), nullptr);
}

}  // namespace
}  // namespace isle

// --- hostile files: integers that do not fit, limits, a stop during the load -------------------

namespace isle {
namespace {

// True when one of the load's messages contains `part`; prints them all otherwise.
::testing::AssertionResult HasError(const std::vector<std::string>& errors, const std::string& part) {
  for (const auto& e : errors)
    if (e.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  // The whole list is put into the failure result, so EXPECT_TRUE prints what was reported instead
  // of a bare false.
  auto failure = ::testing::AssertionFailure() << "no message contains \"" << part << "\"; got:";
  for (const auto& e : errors) failure << "\n  " << e;
  return failure;
}

TEST_F(SceneTest, IntegersOutsideTheirTypeAreRefusedWithTheirPathAndNeverWrapped) {
  data.Template("Two", R"({"object": {"name": "Two", "components": [{"type": "Spinner"}, {"type": "Spinner"}]}})");
  struct Case {
    const char* objects;  // the scene's object list
    const char* message;  // empty: the scene loads
  };
  // Several values are chosen so that wrapping would give a plausible result. Index 4294967296 is
  // 2^32 and would become 0, the first Spinner; layer 4294967305 would become 9, a valid layer;
  // reference 18446744073709551615 would become -1, which is the id of the object in that very
  // case. The other rows sit on a type's limit or one step past it, or hold a fraction where an
  // integer is needed.
  const Case cases[] = {
      // A template copy's component index is an int.
      {R"([{"template": "Two", "components": [{"type": "Spinner", "index": 1, "fields": {"turns": 5}}]}])", ""},
      {R"([{"template": "Two", "components": [{"type": "Spinner", "index": 4294967296, "fields": {"turns": 5}}]}])",
       "R.json: /objects/0/components/0/index: expected an integer from 0 to 2147483647, found 4294967296"},
      {R"([{"template": "Two", "components": [{"type": "Spinner", "index": 2147483647}]}])",
       "R.json: /objects/0/components/0/type: the template has no Spinner number 2147483647"},
      {R"([{"template": "Two", "components": [{"type": "Spinner", "index": 2147483648}]}])",
       "R.json: /objects/0/components/0/index: expected an integer from 0 to 2147483647, found 2147483648"},
      {R"([{"template": "Two", "components": [{"type": "Spinner", "index": -1}]}])",
       "R.json: /objects/0/components/0/index: expected an integer from 0 to 2147483647, found -1"},
      {R"([{"template": "Two", "components": [{"type": "Spinner", "index": 1.5}]}])",
       "R.json: /objects/0/components/0/index: expected an integer, found 1.5"},
      // Ids and references are 64-bit signed.
      {R"([{"id": 9223372036854775807, "components": [{"type": "Spinner", "fields": {"target": {"ref": 9223372036854775807}}}]}])", ""},
      {R"([{"id": -9223372036854775808}])", ""},
      {R"([{"id": 9223372036854775808}])",
       "R.json: /objects/0/id: expected an integer from -9223372036854775808 to 9223372036854775807, found 9223372036854775808"},
      {R"([{"id": -1, "components": [{"type": "Spinner", "fields": {"target": {"ref": 18446744073709551615}}}]}])",
       "R.json: /objects/0/components/0/fields/target: expected an integer from -9223372036854775808 to "
       "9223372036854775807, found 18446744073709551615"},
      {R"([{"components": [{"type": "Spinner", "id": 18446744073709551615}]}])",
       "R.json: /objects/0/components/0/id: expected an integer from -9223372036854775808"},
      // The layer is an int before it is a layer.
      {R"([{"layer": 4294967305}])", "R.json: /objects/0/layer: expected an integer from -2147483648 to 2147483647, found 4294967305"},
      // Fields of every integer width.
      {R"([{"components": [{"type": "Spinner", "fields": {"turns": -2147483648, "charges": 4294967295, "serial": -9223372036854775808}}]}])", ""},
      {R"([{"components": [{"type": "Spinner", "fields": {"turns": 2147483648}}]}])",
       "R.json: /objects/0/components/0/fields/turns: expected an integer from -2147483648 to 2147483647, found 2147483648"},
      {R"([{"components": [{"type": "Spinner", "fields": {"charges": 4294967296}}]}])",
       "R.json: /objects/0/components/0/fields/charges: expected an integer from 0 to 4294967295, found 4294967296"},
      {R"([{"components": [{"type": "Spinner", "fields": {"charges": -1}}]}])",
       "R.json: /objects/0/components/0/fields/charges: expected an integer from 0 to 4294967295, found -1"},
      {R"([{"components": [{"type": "Spinner", "fields": {"serial": 9223372036854775808}}]}])",
       "R.json: /objects/0/components/0/fields/serial: expected an integer from -9223372036854775808 to "
       "9223372036854775807, found 9223372036854775808"},
      {R"([{"components": [{"type": "Spinner", "fields": {"charges": 2.5}}]}])",
       "R.json: /objects/0/components/0/fields/charges: expected an integer, found 2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    data.Scene("R", std::string(R"({"objects": )") + c.objects + "}");
    const bool loaded = game.scenes().LoadNow("R");
    // An empty message marks a row that must load; it has no errors to compare, so the loop moves
    // on.
    if (*c.message == '\0') {
      EXPECT_TRUE(loaded) << game.scenes().errors().front();
      continue;
    }
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(HasError(game.scenes().errors(), c.message));
  }
  // What the loads that passed read, so a wrapped value cannot pass for a right one.
  data.Scene("R", R"({"objects": [{"name": "W", "template": "Two",
      "components": [{"type": "Spinner", "index": 1, "fields": {"turns": 5, "charges": 4294967295,
                                                                "serial": -9223372036854775808}}]}]})");
  // The template carries two Spinners and the override addresses index 1, so the values must land
  // on the second one while the first keeps its default.
  ASSERT_TRUE(game.scenes().LoadNow("R"));
  auto spinners = game.Find("W")->GetComponents<Spinner>();
  ASSERT_EQ(spinners.size(), 2u);
  EXPECT_EQ(spinners[0]->turns, 0) << "the first component is left alone";
  EXPECT_EQ(spinners[1]->turns, 5);
  EXPECT_EQ(spinners[1]->charges, 4294967295u);
  EXPECT_EQ(spinners[1]->serial, std::numeric_limits<std::int64_t>::min());
}

// A chain of `depth` objects, each the only child of the one before; `inner` goes into the last.
std::string DeepScene(int depth, const std::string& inner = R"("name": "Bottom")") {
  // Writes depth - 1 openings, the innermost object, then as many closings. A depth of 2 gives
  // {"objects": [{"children": [{"name": "Bottom"}]}]}.
  std::string text = R"({"objects": [)";
  for (int i = 1; i < depth; ++i) text += R"({"children": [)";
  text += "{" + inner + "}";
  for (int i = 1; i < depth; ++i) text += "]}";
  return text + "]}";
}

// Gives the path the loader reports for the object at that depth of the chain: 1 yields /objects/0
// and 3 yields /objects/0/children/0/children/0.
std::string DeepPath(int depth) {
  std::string path = "/objects/0";
  for (int i = 1; i < depth; ++i) path += "/children/0";
  return path;
}

TEST_F(SceneTest, ObjectsNestUpToTheDepthLimitAndNoDeeper) {
  const int limit = game.scenes().limits().maxObjectDepth;
  // The template is three levels deep, and its root takes the place of the chain's last object. A
  // chain of limit - 2 therefore ends exactly at the limit, while limit - 1 ends one level past
  // it.
  data.Template("Three", R"({"object": {"children": [{"children": [{"name": "Leaf"}]}]}})");
  struct Case {
    int depth;                // of the chain in the scene file
    std::string inner;        // members of its last object
    std::string message;      // empty: the scene loads
  };
  const std::string tooDeep = "objects nested more than " + std::to_string(limit) + " levels deep";
  // A chain of n objects nests 2n + 1 JSON arrays and objects. The row at limit + 1 expects the
  // object-depth message, so that file has to stay within the parser's 128 levels: the object
  // limit can be at most 62 for this table to hold.
  const Case cases[] = {
      {limit, R"("name": "Bottom")", ""},
      {limit + 1, R"("name": "Bottom")", "D.json: " + DeepPath(limit + 1) + ": " + tooDeep},
      {limit - 2, R"("template": "Three")", ""},
      {limit - 1, R"("template": "Three")", "D.json: " + DeepPath(limit - 1) + "/template: " + tooDeep},
      // Deeper than the JSON nesting bound: the parser refuses it before anything is built.
      {20000, R"("name": "Bottom")", "arrays and objects nested more than 128 levels deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    data.Scene("D", DeepScene(c.depth, c.inner));
    // A scene from an earlier row may still be running when a file is refused, so the count is
    // compared with the one taken here and not with zero.
    const std::size_t objectsBefore = game.ObjectCount();
    const bool loaded = game.scenes().LoadNow("D");
    if (c.message.empty()) {
      ASSERT_TRUE(loaded) << game.scenes().errors().front();
      ASSERT_EQ(game.roots().size(), 1u);
      int levels = 1;
      // Follows first children from the single root down to the leaf. Both accepted rows must come
      // out at exactly the limit, whether the last levels were written in the scene or came from
      // the template.
      for (Transform* t = &game.roots()[0]->transform(); t->childCount() > 0; t = t->GetChild(0)) ++levels;
      EXPECT_EQ(levels, limit);
      continue;
    }
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(HasError(game.scenes().errors(), c.message));
    EXPECT_EQ(game.scenes().errors().size(), 1u) << "one line tells why";
    EXPECT_EQ(game.ObjectCount(), objectsBefore) << "nothing of a refused file stays";
  }
}

// `count` objects side by side, each with `components` Spinners (or copies of `templateName`).
std::string WideScene(int count, int components, const std::string& templateName = {}) {
  // With a template name the objects are plain copies and the components count is ignored.
  // Otherwise they are named O0, O1 and so on, so a test can look up the last one; zero components
  // gives an empty list.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < count; ++i) {
    text += i ? ",{" : "{";
    if (!templateName.empty()) {
      text += R"("template": ")" + templateName + R"("})";
      continue;
    }
    text += R"("name": "O)" + std::to_string(i) + R"(", "components": [)";
    for (int k = 0; k < components; ++k) text += k ? R"(,{"type": "Spinner"})" : R"({"type": "Spinner"})";
    text += "]}";
  }
  return text + "]}";
}

TEST_F(SceneTest, AFileBuildsAtMostTheObjectLimitCountingComponentsAndTemplateCopies) {
  SceneLimits limits;
  limits.maxObjects = 60;
  game.scenes().SetLimits(limits);
  // A template of 4 objects and 2 components: 6 units a copy.
  data.Template("Six", R"({"object": {"components": [{"type": "Spinner"}],
      "children": [{"components": [{"type": "Spinner"}]}, {}, {}]}})");
  struct Case {
    std::string text;
    std::size_t roots;  // 0: refused
  };
  // An object and a component count as one unit each. Twenty objects with two components make 20 *
  // 3 = 60, which fits, and 21 make 63. Ten template copies make 10 * 6 = 60, and 11 make 66.
  const Case cases[] = {
      {WideScene(60, 0), 60},       {WideScene(61, 0), 0},
      {WideScene(20, 2), 20},       {WideScene(21, 2), 0},  // 63: past it on components
      {WideScene(10, 0, "Six"), 10}, {WideScene(11, 0, "Six"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    data.Scene("W", c.text);
    const bool loaded = game.scenes().LoadNow("W");
    EXPECT_EQ(loaded, c.roots > 0);
    if (loaded) {
      EXPECT_EQ(game.roots().size(), c.roots);
      continue;
    }
    ASSERT_EQ(game.scenes().errors().size(), 1u);
    // Start and end are checked separately because the path between them depends on where in the
    // file the limit is passed.
    EXPECT_TRUE(game.scenes().errors()[0].starts_with("W.json: /objects/"));
    EXPECT_TRUE(game.scenes().errors()[0].ends_with(
        ": more than 60 objects and components in one file (template copies counted in full)"));
  }
  // The last accepted row left its ten roots running, since a refused load keeps the current
  // scene. Loading an empty scene first clears them, so the check for no roots below speaks about
  // the refused file alone.
  game.scenes().LoadFromText("Empty", R"({"objects": []})", "Empty.json");
  data.Scene("W", WideScene(61, 0));
  EXPECT_FALSE(game.scenes().LoadNow("W"));
  EXPECT_TRUE(game.roots().empty()) << "nothing of a refused file stays";
}

TEST_F(SceneTest, AFileLargerThanTheLimitIsRefusedBeforeItIsRead) {
  const std::string exact = R"({"objects": [{"name": "Fits"}]})";
  SceneLimits limits;
  // The limit is inclusive: a file of exactly this size loads, and the extra exclamation mark in
  // the next text makes it one byte too long.
  limits.maxFileBytes = exact.size();
  game.scenes().SetLimits(limits);
  data.Scene("Exact", exact);
  EXPECT_TRUE(game.scenes().LoadNow("Exact"));
  const std::string over = R"({"objects": [{"name": "Fits!"}]})";
  const std::string message = "the file holds " + std::to_string(over.size()) +
                              " bytes; scene and template files hold at most " + std::to_string(exact.size());
  data.Scene("Over", over);
  EXPECT_FALSE(game.scenes().LoadNow("Over"));
  EXPECT_TRUE(HasError(game.scenes().errors(), "Over.json: " + message));
  // Text handed over directly obeys the same limit, and its last argument is the name shown in the
  // messages.
  EXPECT_FALSE(game.scenes().LoadFromText("Over", over, "Text.json"));
  EXPECT_TRUE(HasError(game.scenes().errors(), "Text.json: " + message));
  // Replacing the closing brace with a space keeps the size one byte over the limit but makes the
  // JSON invalid. Getting the size message and no syntax error shows that the size is checked
  // first.
  data.Template("Big", over.substr(0, over.size() - 1) + " ");
  EXPECT_EQ(game.scenes().Template("Big"), nullptr);
  data.Scene("UsesBig", R"({"objects": [{"template": "Big"}]})");
  EXPECT_FALSE(game.scenes().LoadNow("UsesBig"));
  EXPECT_TRUE(HasError(game.scenes().errors(), "Big.json: the file holds"));
  EXPECT_EQ(game.scenes().activeScene(), "Exact");

  // At the real limit a file of a gigabyte (sparse: nothing is written) is refused unread.
  game.scenes().SetLimits(SceneLimits{});
  data.Scene("Huge", "{}");
  // Here 1 << 30 is 1073741824 bytes, the number expected in the message; the default limit of
  // 8388608 is 8 * 1024 * 1024.
  std::filesystem::resize_file(data.ScenePath("Huge"), std::uintmax_t{1} << 30);
  EXPECT_FALSE(game.scenes().LoadNow("Huge"));
  EXPECT_TRUE(HasError(game.scenes().errors(), "Huge.json: the file holds 1073741824 bytes; scene and "
                                               "template files hold at most 8388608"));
  // The size is checked when the load is requested, so the result has already failed before any
  // frame runs.
  EXPECT_TRUE(game.scenes().LoadSceneAsync("Huge")->failed());
}

TEST_F(SceneTest, AStopAskedDuringALoadEndsItAndLeavesNothingOfIt) {
  data.Scene("Ok", R"({"objects": [{"name": "Here"}]})");
  data.Scene("Long", WideScene(3000, 1));
  // A check that never says stop changes nothing; it is asked while parsing and while building.
  int asked = 0;
  // The counter stays positive, so this answers false each time and merely counts how often the
  // loader asks.
  game.scenes().SetCancelCheck([&] { return ++asked < 0; });
  ASSERT_TRUE(game.scenes().LoadNow("Long"));
  EXPECT_NE(game.Find("O2999"), nullptr);
  // Saved now because loading Ok below keeps raising the counter. At least two questions are
  // needed for the first and the last to be different stopping points.
  const int questions = asked;
  ASSERT_GE(questions, 2);

  ASSERT_TRUE(game.scenes().LoadNow("Ok"));
  const std::size_t objectsOfOk = game.ObjectCount();
  // Stopped at the first question (in the parse) or at the last (in the build, near its end).
  for (int stopAt : {1, questions}) {
    SCOPED_TRACE(stopAt);
    asked = 0;
    // Repeating the load of the same file relies on the loader asking equally often, so the last
    // question falls in the same place. The count must then equal stopAt: after a yes the loader
    // does not ask again.
    game.scenes().SetCancelCheck([&] { return ++asked >= stopAt; });
    EXPECT_FALSE(game.scenes().LoadNow("Long"));
    EXPECT_EQ(asked, stopAt);
    EXPECT_EQ(game.scenes().errors(), std::vector<std::string>{"Long.json: loading stopped: the game is quitting"});
    EXPECT_EQ(game.ObjectCount(), objectsOfOk) << "nothing of the stopped load stays";
    EXPECT_NE(game.Find("Here"), nullptr) << "the scene that runs stays";
    EXPECT_EQ(game.scenes().activeScene(), "Ok");
  }

  // An asynchronous load stopped half way is a failed load: the running scene stays.
  bool stop = false;
  // Replaces the check from the loop, which refers to a stopAt that no longer exists, before
  // another load can call it.
  game.scenes().SetCancelCheck([&] { return stop; });
  // With 3000 objects to build, a budget of 500 leaves the load unfinished after one frame. The
  // raised object count shows that parts of it already exist and must be removed when it stops.
  game.scenes().SetAsyncBudget(500);
  auto load = game.scenes().LoadSceneAsync("Long");
  game.Frame(kStep);
  ASSERT_FALSE(load->isDone());
  EXPECT_GT(game.ObjectCount(), objectsOfOk);
  stop = true;
  for (int i = 0; i < 3 && !load->isDone(); ++i) game.Frame(kStep);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_EQ(game.scenes().fatalError(), "Long.json: loading stopped: the game is quitting");
  EXPECT_NE(game.Find("Here"), nullptr);
  EXPECT_EQ(game.ObjectCount(), objectsOfOk);
}

}  // namespace
}  // namespace isle
