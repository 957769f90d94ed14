#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

struct Spinner : Component {
  float speed = 1;
  int turns = 0;
  std::vector<int> steps;
  Handle<GameObject> target;
  Handle<Spinner> partner;
  static void Describe(FieldList<Spinner>& f) {
    f.Add("speed", &Spinner::speed)
        .Add("turns", &Spinner::turns)
        .Add("steps", &Spinner::steps)
        .Add("target", &Spinner::target)
        .Add("partner", &Spinner::partner);
  }
};

struct Keeper : Component {
  int awakes = 0;
  void Awake() override {
    ++awakes;
    if (game().RegisterInstance(*this)) game().DontDestroyOnLoad(gameObject());
  }
};

// A data folder of its own per test, with the given scene and template files.
class DataFolder {
 public:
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

 private:
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
  static inline int counter_ = 0;
  std::filesystem::path root_;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    game.types().Register<Spinner>("Spinner");
    game.types().Register<Keeper>("Keeper");
    game.scenes().SetDataFolder(data.path());
  }
  DataFolder data;
  Game game;
};

TEST_F(SceneTest, LoadsObjectsFieldsReferencesAndTemplateInstances) {
  data.Template("Tree", R"({"object": {"name": "Tree", "tag": "ResourceObject", "layer": 9,
    "components": [{"type": "Spinner", "fields": {"speed": 2, "target": {"ref": 2}}}],
    "children": [{"id": 2, "name": "Crown", "position": {"x": 0, "y": 3, "z": 0}}]}})");
  data.Scene("Island", R"({"objects": [
    {"id": 1, "name": "Root", "position": {"x": 1, "y": 0, "z": 0}, "euler": {"x": 0, "y": 90, "z": 0},
     "components": [{"type": "Spinner", "id": 10, "fields": {"speed": 0.1, "steps": [1, 2], "target": {"ref": 3}, "partner": {"ref": 4}}}],
     "children": [{"id": 3, "name": "Child", "active": false}]},
    {"id": 4, "template": "Tree", "name": "Tree-1", "position": {"x": 5, "y": 0, "z": 5},
     "components": [{"type": "Spinner", "fields": {"turns": 7}}]}
  ]})");
  ASSERT_TRUE(game.scenes().LoadNow("Island")) << game.scenes().errors().front();
  EXPECT_EQ(game.scenes().activeScene(), "Island");
  GameObject* root = game.Find("Root");
  ASSERT_TRUE(root);
  Spinner* s = root->GetComponent<Spinner>();
  EXPECT_EQ(s->speed, 0.1f);
  EXPECT_EQ(s->steps, (std::vector<int>{1, 2}));
  EXPECT_EQ(s->target.get(), &root->transform().Find("Child")->gameObject());
  EXPECT_FALSE(s->target->activeSelf());
  EXPECT_NEAR(root->transform().eulerAngles().y, 90, 1e-3);

  GameObject* tree = game.Find("Tree-1");
  ASSERT_TRUE(tree);
  EXPECT_EQ(s->partner.get(), tree->GetComponent<Spinner>()) << "an object id names its component";
  Spinner* ts = tree->GetComponent<Spinner>();
  EXPECT_EQ(ts->speed, 2) << "template value kept";
  EXPECT_EQ(ts->turns, 7) << "instance override applied";
  EXPECT_EQ(tree->tag(), "ResourceObject");
  EXPECT_EQ(tree->layer(), 9);
  EXPECT_EQ(ts->target.get(), &tree->transform().Find("Crown")->gameObject())
      << "a reference inside the template points at the copy's own child";
  GameObject* tmpl = game.scenes().Template("Tree");
  ASSERT_TRUE(tmpl);
  EXPECT_TRUE(tmpl->isTemplate());
  EXPECT_FALSE(tmpl->activeInHierarchy());
  EXPECT_EQ(game.FindObjectsOfType<Spinner>().size(), 2u) << "templates are not part of play";
}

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
  data.Scene("A", R"({"objects": [{"name": "Managers", "components": [{"type": "Keeper"}]},
                                  {"name": "Level"}]})");
  data.Scene("B", R"({"objects": [{"name": "Managers", "components": [{"type": "Keeper"}]},
                                  {"name": "Level B"}]})");
  ASSERT_TRUE(game.scenes().LoadNow("A"));
  Keeper* first = game.Instance<Keeper>();
  ASSERT_TRUE(first);
  game.Frame(kStep);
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
  for (int i = 0; i < 40; ++i)
    objects += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) +
               R"(", "components": [{"type": "Spinner"}]})";
  data.Scene("Big", "{\"objects\": [" + objects + "]}");
  game.scenes().SetAsyncBudget(10);
  auto load = game.scenes().LoadSceneAsync("Big");
  std::vector<float> seen;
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
    for (const auto& e : game.scenes().errors()) found = found || e.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << "got: " << game.scenes().errors().front();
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
  game.scenes().LoadScene("Bad");
  game.Frame(kStep);
  EXPECT_NE(game.scenes().fatalError().find("Bad.json"), std::string::npos);
  EXPECT_NE(game.Find("Here"), nullptr);
}

}  // namespace
}  // namespace isle
