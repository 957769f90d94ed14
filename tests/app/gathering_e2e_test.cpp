// The first thing a player does, played through the touch screen only: walk to the nearest tree
// with the stick, let go, and watch the character chop it down and the wood fly home.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/StickWalker.h"
#include "app/VirtualThumb.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "player/Player.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourceObjectBase.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(GatheringByStick, WalkingToTheNearestTreeAndLettingGoFillsTheInventoryWithExactlyItsWood) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  ASSERT_TRUE(game.scenes().LoadNow("Gathering")) << game.scenes().errors().front();
  auto frame = [&](auto&& feed) {
    Input::Of(game).BeginFrame();
    feed();
    game.Frame(kStep);
  };
  for (int i = 0; i < 3; ++i) frame([] {});

  Player* player = Player::Instanse(game);
  ASSERT_NE(player, nullptr);
  InventoryModule* inventory = player->inventoryModule.get();
  ASSERT_NE(inventory, nullptr);
  Vec3 start = player->transform().position();
  ResourceObjectBase* tree = nullptr;
  float nearest = std::numeric_limits<float>::max();
  for (ResourceObjectBase* r : game.FindObjectsOfType<ResourceObjectBase>()) {
    Vec3 p = r->transform().position();
    float d = std::hypot(p.x - start.x, p.z - start.z);
    if (r->resourceGatherType == ResourceGatherType::Tree && d < nearest) nearest = d, tree = r;
  }
  ASSERT_NE(tree, nullptr);
  const ResourceType wood = tree->resourceType;
  const int health = tree->healthCurrent;
  EXPECT_EQ(inventory->GetAmount(wood), 0);

  VirtualThumb thumb(game);
  StickWalker walker(game, thumb);
  walker.WalkTo(tree->transform().position(), 1.2f);
  int frames = 0;
  const int limit = static_cast<int>(20 / kStep);
  for (; frames < limit && walker.status() == StickWalker::Status::Walking; ++frames)
    frame([&] { walker.Step(player->transform().position(), static_cast<float>(kStep)); });
  ASSERT_EQ(walker.status(), StickWalker::Status::Arrived) << "after " << frames * kStep << " s";
  EXPECT_FALSE(thumb.IsDown()) << "the stick is let go at the tree";

  // Hands off: the character chops on its own until the tree is down and every piece landed.
  auto inFlight = [&] { return !game.FindObjectsOfType<PickableItemBase>().empty(); };
  for (; frames < limit && (tree->isActive || inFlight()); ++frames) frame([] {});
  ASSERT_FALSE(tree->isActive) << "the tree is down within 20 s";
  EXPECT_FALSE(inFlight());
  const int released = (health - tree->healthCurrent) * tree->amountPerHitpoint;
  EXPECT_GT(released, 0);
  EXPECT_EQ(inventory->GetAmount(wood), released) << "every piece the tree released, counted once";
}

}  // namespace
}  // namespace isle
