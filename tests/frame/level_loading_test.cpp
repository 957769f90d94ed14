/*
 * Plays the two ways into a level, the first choice between tutorial and main map and the portal
 * that leaves the tutorial, against real scene files in a temporary folder. The Loading fixture
 * writes those files, points the game's scene manager at them and records analytics in memory. A
 * test then builds a loader through it, switches the loader on and plays frames until the active
 * scene, the saved progress and the events can be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/level/LevelLoading.h"
#include "game_registration.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// A data folder with small "Tutorial" and "Map_1" scenes, and a game reading it.
struct Loading {
  std::filesystem::path dir;
  Game game;
  // Points into the service that the analytics system owns once it is handed over, so it is good
  // for as long as the game lives.
  MemoryAnalytics* events;
  Loading() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("isle-loading-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Tutorial.json") << R"({"objects": [{"name": "Tutorial island"}]})";
    std::string map = R"({"objects": [)";
    // The comma goes before each entry but the first, giving valid JSON with the objects "Part 0"
    // to "Part 29".
    for (int i = 0; i < 30; ++i) map += std::string(i ? "," : "") + R"({"name": "Part )" + std::to_string(i) + "\"}";
    std::ofstream(dir / "scenes" / "Map_1.json") << map + "]}";
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    game.scenes().SetDataFolder(dir.string());
    // With a budget of 4 against 30 objects the load is spread over frames, which lets a test
    // watch the bar rise in between.
    game.scenes().SetAsyncBudget(4);
    auto memory = std::make_unique<MemoryAnalytics>();
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
    events = memory.get();
    AnalyticsSystem::Of(game).SetService(std::move(memory));
    game.CreateObject("Analytics").AddComponent<AllAnalytics>();
    // Without this the scene change would remove the analytics object, and events sent after the
    // load would be missed.
    game.DontDestroyOnLoad(*game.Find("Analytics"));
  }
  ~Loading() { std::filesystem::remove_all(dir); }
  // Builds a hidden canvas with an empty bar and an inactive object that carries T. As the object
  // is inactive, T's fields can be filled before it comes to life; the caller finishes the setup
  // and then activates it.
  template <class T>
  T& Loader(GameObject*& canvas, Image*& bar) {
    GameObject& c = game.CreateObject("Load canvas");
    c.SetActive(false);
    GameObject& b = game.CreateObject("Bar", &c.transform());
    bar = &b.AddComponent<Image>();
    bar->fillAmount = 0;
    canvas = &c;
    GameObject& o = game.CreateObject("Loader");
    o.SetActive(false);
    T& l = o.AddComponent<T>();
    l._canvasLoad = Handle<GameObject>(&c);
    l._progressBar = Handle<Image>(bar);
    return l;
  }
};

TEST(LevelManager, AFirstTimePlayerGoesToTheTutorialWithoutTheLoadingCanvas) {
  Loading l;
  GameObject* canvas;
  Image* bar;
  LevelManager& m = l.Loader<LevelManager>(canvas, bar);
  // Hears it if the (inactive) canvas is ever shown.
  struct ShownFlag : Component {
    bool* shown = nullptr;
    void OnEnable() override { *shown = true; }
  };
  bool shown = false;
  canvas->AddComponent<ShownFlag>().shown = &shown;
  m.gameObject().SetActive(true);
  l.game.Frame(kStep);
  l.game.Frame(kStep);
  EXPECT_FALSE(shown);
  EXPECT_EQ(l.game.scenes().activeScene(), "Tutorial");
  EXPECT_NE(l.game.Find("Tutorial island"), nullptr);
}

TEST(LevelManager, AReturningPlayerLoadsTheMainLevelBehindARisingBar) {
  Loading l;
  l.game.prefs().SetInt("tutorial_completed", 1);
  GameObject* canvas;
  Image* bar;
  LevelManager& m = l.Loader<LevelManager>(canvas, bar);
  // Loading Map_1 can destroy the bar along with its scene. The handle then gives null, where the
  // raw pointer would dangle.
  Handle<Image> barHandle(bar);
  m.gameObject().SetActive(true);
  l.game.Frame(kStep);
  EXPECT_TRUE(canvas->activeSelf());
  float last = 0;
  bool rose = false;
  for (int i = 0; i < 30 && l.game.scenes().activeScene() != "Map_1"; ++i) {
    l.game.Frame(kStep);
    if (Image* b = barHandle.get()) {
      // At 60 frames a second, 3 per second allows 0.05 per frame, so an empty bar needs at least
      // 20 frames to fill; the small extra absorbs float rounding.
      EXPECT_LE(b->fillAmount - last, 3.0f * kStep + 1e-5f) << "at most 3 per second";
      rose = rose || b->fillAmount > last;
      last = b->fillAmount;
    }
  }
  EXPECT_TRUE(rose);
  EXPECT_EQ(l.game.scenes().activeScene(), "Map_1");
  EXPECT_NE(l.game.Find("Part 29"), nullptr);
}

// A player standing in the portal before it opens (the tutorial's portal appears where the
// player may already stand) leaves as soon as it opens, without stepping off and on again.
TEST(LoadMainScene, ThePortalWorksOnlyWhenAvailableAndOnlyForThePlayer) {
  struct Case {
    bool available;
    bool rigidBody;
    const char* tag;
    bool leaves;
    bool opensWhileInside = false;
  };
  // The first three cases each break one condition: portal closed, no rigid body for the trigger
  // contact, wrong tag. The fourth meets them all, and the last two open the portal around someone
  // already inside.
  for (const Case& c : {Case{false, true, "Player", false}, Case{true, false, "Player", false},
                        Case{true, true, "Unit", false}, Case{true, true, "Player", true},
                        Case{false, true, "Player", true, true}, Case{false, true, "Unit", false, true}}) {
    SCOPED_TRACE(std::string(c.tag) + (c.available ? " available" : "") + (c.rigidBody ? " body" : "") +
                 (c.opensWhileInside ? " opens while inside" : ""));
    Loading l;
    GameObject* canvas;
    Image* bar;
    LoadMainScene& portal = l.Loader<LoadMainScene>(canvas, bar);
    portal.gameObject().AddComponent<SphereCollider>().SetTrigger(true);
    portal.PortalAvailable = c.available;
    portal.gameObject().SetActive(true);
    GameObject& walker = l.game.CreateObject("Walker");
    walker.SetTag(c.tag);
    if (c.rigidBody) walker.AddComponent<Rigidbody>();
    walker.AddComponent<SphereCollider>();
    for (int i = 0; i < 40; ++i) l.game.Frame(kStep);
    // Forty frames inside the closed portal must have saved no progress. Only the event changes
    // then; the walker is not moved, so no new entry can be what makes it leave.
    if (c.opensWhileInside) {
      EXPECT_EQ(l.game.prefs().GetInt("tutorial_completed"), 0);
      EXPECT_TRUE(portal.ReceiveLevelEvent("OpenPortal", ""));
      for (int i = 0; i < 40; ++i) l.game.Frame(kStep);
    }
    EXPECT_EQ(l.game.prefs().GetInt("tutorial_completed"), c.leaves ? 1 : 0);
    EXPECT_EQ(l.game.scenes().activeScene() == "Map_1", c.leaves);
    EXPECT_EQ(l.game.Statics<GameLevelStartFlags>().blockRebuildOnStart, c.leaves);
    EXPECT_EQ(l.events->pending.front().name, "tutorial_started");
    EXPECT_EQ(l.events->pending.back().name == "tutorial_done", c.leaves);
  }
}

}  // namespace
}  // namespace isle
