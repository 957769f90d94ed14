// The main level's building and cloud trigger zones over the terrain mesh: the collision world
// keeps each zone-terrain answer while neither has changed, and that must give exactly the
// events of testing every pair on every step. Two games play the same seeded autoplay side by
// side, one with the reuse switched off, and every frame's events must match. Between steps
// both games also move, resize, re-layer and disable some of the zones that rest on the
// terrain, the same way at the same frames.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/services/Random.h"

namespace isle {
namespace {

struct SeededPlay {
  Game game;
  std::unique_ptr<AutoplayBot> bot;

  explicit SeededPlay(bool reuse) {
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    game.random().Reseed(1);
    loaded = game.scenes().LoadNow("Map_1");
    PhysicsSystem::Of(game).world().SetMeshTouchReuse(reuse);
    bot = std::make_unique<AutoplayBot>(game, nullptr);
  }

  const std::vector<PhysicsEvent>& Frame() {
    Input::Of(game).BeginFrame();
    bot->BeforeFrame(1.0f / 60);
    game.Frame(1.0 / 60);
    return PhysicsSystem::Of(game).world().Events();
  }

  bool loaded = false;
};

// Trigger boxes of the game seen touching a terrain mesh in these events, by collider id.
std::vector<Handle<BoxCollider>> ZonesOnTerrain(Game& game, const std::set<uint64_t>& meshes,
                                         const std::vector<PhysicsEvent>& events) {
  std::set<uint64_t> touching;
  for (const PhysicsEvent& e : events)
    if (e.kind == PhysicsEventKind::TriggerStay && meshes.count(e.other)) touching.insert(e.self);
  std::vector<Handle<BoxCollider>> zones;
  for (BoxCollider* box : game.FindObjectsOfType<BoxCollider>())
    if (box->isTrigger() && touching.count(static_cast<uint64_t>(box->InstanceId())))
      zones.emplace_back(box);
  return zones;
}

// What happens to the chosen zones at a frame of each ten-second cycle: lifted off the terrain
// and put back, nudged by a few centimetres, flattened and restored, moved to the layer that
// touches nothing and back, switched off and on, and raised in small steps that part it from
// the ground while their bounds still meet.
void Disturb(BoxCollider& zone, int homeLayer, int frame) {
  Transform& t = zone.transform();
  switch (frame % 600) {
    case 100: t.Translate({0, 3, 0}); break;
    case 130: t.Translate({0, -3, 0}); break;
    case 160: t.Translate({0, -0.02f, 0}); break;
    case 190: t.Translate({0, 0.02f, 0}); break;
    case 220: zone.SetSize(Vec3::Scale(zone.size(), {1, 0.1f, 1})); break;
    case 250: zone.SetSize(Vec3::Scale(zone.size(), {1, 10, 1})); break;
    case 280: zone.gameObject().SetLayer(kLayerNoCollision); break;
    case 310: zone.gameObject().SetLayer(homeLayer); break;
    case 340: zone.SetEnabled(false); break;
    case 370: zone.SetEnabled(true); break;
    case 400: t.Translate({0, 0.3f, 0}); break;
    case 430: t.Translate({0, 0.3f, 0}); break;
    case 460: t.Translate({0, 0.3f, 0}); break;
    case 490: t.Translate({0, -0.9f, 0}); break;
    default: break;
  }
}

TEST(TriggerTerrainEvents, ReusedAnswersGiveTheEventsOfTestingEveryStep) {
  SeededPlay reusing(true), testing(false);
  ASSERT_TRUE(reusing.loaded && testing.loaded);
  std::set<uint64_t> meshes;
  for (MeshCollider* m : testing.game.FindObjectsOfType<MeshCollider>())
    meshes.insert(static_cast<uint64_t>(m->InstanceId()));
  ASSERT_FALSE(meshes.empty());

  // Long enough for clouds to open and buildings to be built (their zones appear, move,
  // switch off and change), well short of the whole level.
  constexpr int kFrames = 200 * 60;
  int enters = 0, stays = 0, exits = 0;
  std::vector<Handle<BoxCollider>> zonesA, zonesB;
  std::vector<int> homeLayers;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame == 60) {
      zonesA = ZonesOnTerrain(reusing.game, meshes, PhysicsSystem::Of(reusing.game).world().Events());
      zonesB = ZonesOnTerrain(testing.game, meshes, PhysicsSystem::Of(testing.game).world().Events());
      ASSERT_EQ(zonesA.size(), zonesB.size());
      ASSERT_FALSE(zonesA.empty()) << "some trigger zones rest on the terrain";
      for (const Handle<BoxCollider>& zone : zonesA) homeLayers.push_back(zone->gameObject().layer());
    }
    // A zone may be destroyed by the play (a site replaced by its building); then both are.
    for (std::size_t z = 0; z < zonesA.size() && z < 4; ++z) {
      ASSERT_EQ(static_cast<bool>(zonesA[z]), static_cast<bool>(zonesB[z]));
      if (!zonesA[z]) continue;
      Disturb(*zonesA[z], homeLayers[z], frame);
      Disturb(*zonesB[z], homeLayers[z], frame);
    }
    const std::vector<PhysicsEvent>& a = reusing.Frame();
    const std::vector<PhysicsEvent>& b = testing.Frame();
    ASSERT_EQ(a, b) << "frame " << frame;
    for (const PhysicsEvent& e : b) {
      if (!meshes.count(e.other)) continue;
      enters += e.kind == PhysicsEventKind::TriggerEnter;
      stays += e.kind == PhysicsEventKind::TriggerStay;
      exits += e.kind == PhysicsEventKind::TriggerExit;
    }
  }
  EXPECT_EQ(reusing.bot->milestones(), testing.bot->milestones());
  EXPECT_GE(testing.bot->milestones().size(), 3u) << "clouds opened and buildings finished";
  // Zones touched the terrain, held it over many steps, and some left it.
  EXPECT_GT(enters, 0);
  EXPECT_GT(stays, 1000);
  EXPECT_GT(exits, 0);
}

}  // namespace
}  // namespace isle
