// The direction hint's choice of a site: the nearest open one the player can pay for in full,
// none when nothing open is affordable, none while the quest panel is on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../buildings/building_fixture.h"
#include "platform/core/Transform.h"
#include "quests/QuestLineManager.h"
#include "ui/hud/DirectionHint.h"

namespace isle::test {
namespace {

using enum ResourceType;

class DirectionHints : public BuildingWorld {
 protected:
  DirectionHints() {
    GameObject& o = game.CreateObject("DirectionHint");
    arrow = &game.CreateObject("Arrow", &o.transform());
    hint = &o.AddComponent<DirectionHint>();
    carried = &game.CreateObject("Pockets").AddComponent<PlayerInventoryModule>();
  }
  BuildingBase& Site(std::string name, float x, std::vector<ResourceBase> required,
                     BuildingState state = BuildingState::Construction) {
    BuildingParts p = MakeBuilding({.name = std::move(name), .required = std::move(required), .initial = state});
    p.building->transform().SetPosition({x, 0, 0});
    return *p.building;
  }
  std::string Chosen() {
    BuildingBase* b = hint->Choose({0, 0, 0}, *carried);
    return b ? b->BuildingName() : "none";
  }
  void Carry(std::vector<ResourceBase> r) {
    carried->resourceStore.Clear();
    carried->AddAmount(r);
  }

  GameObject* arrow = nullptr;
  DirectionHint* hint = nullptr;
  PlayerInventoryModule* carried = nullptr;
};

TEST_F(DirectionHints, TheNearestSiteThePlayerCanPayInFullIsChosen) {
  Site("Far", 12, {{Oak, 4}});
  Site("Near", 5, {{Oak, 10}});
  Site("Nearest", 3, {{Oak, 2}, {Stone, 5}});
  Site("Hidden", 1, {{Oak, 1}}, BuildingState::Hidden);
  Settle();
  EXPECT_FALSE(arrow->activeSelf()) << "hidden until a site is chosen";
  struct Case {
    std::vector<ResourceBase> carried;
    const char* chosen;
  };
  const Case cases[] = {
      {{}, "none"},
      {{{Oak, 3}}, "none"},                      // not even the cheapest in full
      {{{Oak, 4}}, "Far"},                       // the only one it covers
      {{{Oak, 10}}, "Near"},                     // two covered: the nearer
      {{{Oak, 10}, {Stone, 4}}, "Near"},         // one stone short of the nearest
      {{{Oak, 10}, {Stone, 5}}, "Nearest"},
  };
  for (const Case& c : cases) {
    Carry(c.carried);
    EXPECT_EQ(Chosen(), c.chosen) << c.carried.size() << " kinds carried";
  }
}

TEST_F(DirectionHints, WhatIsAlreadyPaidDoesNotCountAgainstThePlayer) {
  BuildingBase& site = Site("Sawmill", 4, {{Oak, 12}});
  Settle();
  Carry({{Oak, 6}});
  EXPECT_EQ(Chosen(), "none");
  site.buildingZone->AddAmount(ResourceBase(Oak, 6), {});  // half of it on its way already
  EXPECT_EQ(Chosen(), "Sawmill") << "the rest is what the player must hold";
}

TEST_F(DirectionHints, NoHintWhileTheQuestPanelIsOnTheScreen) {
  Site("Sawmill", 4, {{Oak, 2}});
  GameObject& line = game.CreateObject("QuestLine");
  line.SetActive(false);
  GameObject& panel = game.CreateObject("QuestPanel");
  auto& quests = line.AddComponent<QuestLineManager>();
  quests.questUiPanel = Handle<GameObject>(&panel);
  line.SetActive(true);
  Settle();
  Carry({{Oak, 2}});
  const Vec3 parked = panel.transform().localPosition();  // where it waits between quests
  EXPECT_EQ(Chosen(), "Sawmill");
  panel.transform().SetLocalPosition({280, 260, 0});  // slid in
  EXPECT_EQ(Chosen(), "none");
  panel.transform().SetLocalPosition(parked);
  EXPECT_EQ(Chosen(), "Sawmill");
  panel.transform().SetLocalPosition({280, 260, 0});
  panel.SetActive(false);
  EXPECT_EQ(Chosen(), "Sawmill") << "a hidden panel says nothing";
}

}  // namespace
}  // namespace isle::test
