// The building world with what upgrades and factories need besides the building: a player
// (inventory and collect point), the interface controller, hand-built popup templates and tier
// models with a given number of stages.
#pragma once

#include <string>
#include <vector>

#include "building_fixture.h"
#include "buildings/BuildingProductionModule.h"
#include "buildings/BuildingProductionUpgradeModule.h"
#include "buildings/BuildingUpgradeModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Graphic.h"
#include "player/Player.h"
#include "ui/UIController.h"
#include "ui/UIPlayerInfo.h"
#include "buildings/UIWPopupBuilding.h"

namespace isle::test {

// The constructor sets up the player and the interface before a test makes its buildings, so
// collected stock has an inventory to go to.
class TiersWorld : public BuildingWorld {
 protected:
  TiersWorld() {
    game.CreateObject("UI").AddComponent<UIController>();
    GameObject& p = game.CreateObject("Player");
    p.transform().SetPosition({10, 0, -3});
    // The inventory is added first, so it is already on the object when Player is added.
    playerInventory = &p.AddComponent<PlayerInventoryModule>();
    player = &p.AddComponent<Player>();
    GameObject& core = game.CreateObject("UnitCore", &p.transform());
    // The point hangs one unit above the player's origin, below UnitCore, and moves with the
    // player.
    game.CreateObject("CollectPoint", &core.transform()).transform().SetLocalPosition({0, 1, 0});
  }

  /// A tier model: an obstacle box and `stages` stages.
  GameObject& TierModel(const std::string& name, int stages) {
    // Built from templates, not live objects, so a tier can refer to it and have it copied when
    // the tier is set.
    GameObject& t = game.CreateTemplate(name);
    t.AddComponent<BuildingModelManager>();
    // The obstacle is a child of its own, so it can be switched off without hiding the model's
    // stages.
    GameObject& box = game.CreateTemplate("Collider", &t.transform());
    box.AddComponent<BoxCollider>().SetSize({4, 3, 4});
    box.AddComponent<NavMeshCut>();
    box.AddComponent<DynamicCollider>();
    // The stages are added in index order as siblings of the collider; with stages at 0 the model
    // has none.
    for (int i = 0; i < stages; ++i)
      game.CreateTemplate(name + " stage " + std::to_string(i), &t.transform()).AddComponent<BuildingStateScript>();
    return t;
  }

  /// An upgrade popup template (a production popup when `production`) with both buttons, their
  /// texts and the production texts.
  GameObject& PopupTemplate(bool production) {
    GameObject& t = game.CreateTemplate(production ? "ProductionPopup" : "UpgradePopup");
    t.AddComponent<RectTransform>();
    // Both choices are kept as a pointer to the general upgrade popup, so the buttons below are
    // filled by the same code for either kind.
    UIWPopupBuildingUpgrade* popup = production ? &t.AddComponent<UIWPopupProduction>()
                                                : &t.AddComponent<UIWPopupBuildingUpgrade>();
    // Takes the popup's handles by reference and fills them, so the popup ends up pointing at the
    // objects made here.
    auto button = [&](const char* name, Handle<Button>& b, Handle<Text>& text) {
      GameObject& o = game.CreateTemplate(name, &t.transform());
      o.AddComponent<RectTransform>();
      b = Handle<Button>(&o.AddComponent<Button>());
      text = Handle<Text>(&game.CreateTemplate("Text", &o.transform()).AddComponent<Text>());
      // A marker text: a test that still finds it knows the popup wrote nothing there, and one
      // that finds other words knows it did.
      text->SetText("untouched");
    };
    button("ButtonUpgrade", popup->buttonUpgrade, popup->buttonUpgradeText);
    button("ButtonUpgradeFree", popup->buttonUpgradeFree, popup->buttonUpgradeFreeText);
    // Null for the plain upgrade popup, which has none of the fields filled below.
    if (auto* p = dynamic_cast<UIWPopupProduction*>(popup)) {
      auto child = [&](const char* name) -> GameObject& { return game.CreateTemplate(name, &t.transform()); };
      p->backgroundSmall = Handle<GameObject>(&child("BackgroundSmall"));
      p->backgroundFull = Handle<GameObject>(&child("BackgroundFull"));
      p->shownAlways = Handle<GameObject>(&child("ShownAlways"));
      p->shownWhenUpgradeAvailable = Handle<GameObject>(&child("ShownWhenUpgradeAvailable"));
      auto text = [&](const char* name, Handle<Text>& h) { h = Handle<Text>(&child(name).AddComponent<Text>()); };
      text("Header", p->textHeader);
      text("PerMinCurrent", p->textPerMinCurrent);
      text("PerMinNext", p->textPerMinNext);
      text("CapacityCurrent", p->textCapacityCurrent);
      text("CapacityNext", p->textCapacityNext);
      p->imageResource = Handle<Image>(&child("Icon").AddComponent<Image>());
    }
    return t;
  }

  /// A building in service (`PostComplete`), settled.
  BuildingParts InService(const BuildingSpec& spec = {.required = {{ResourceType::Oak, 10}}}) {
    // Settles before the state changes, so the building has started when it goes into service. The
    // price is not paid; the state is simply set.
    BuildingParts p = MakeBuilding(spec);
    Settle();
    p.building->SetState(BuildingState::PostComplete);
    return p;
  }

  // Counts what has arrived in the inventory. Items still flying towards the player are not in it,
  // so tests run frames before asking.
  int Held(ResourceType kind) { return playerInventory->GetAmount(kind); }

  // Both belong to the game's Player object and are set in the constructor; they must not be used
  // after that object is destroyed.
  Player* player = nullptr;
  PlayerInventoryModule* playerInventory = nullptr;
};

}  // namespace isle::test
