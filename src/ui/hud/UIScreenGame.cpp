/*
 * Feeds the game screen's panels from the player and hides or shows them as a group. Every frame
 * Update pushes tools, resources, level and experience from the player's modules into whichever
 * panels are present. It does not look at interfaceShown, so hidden panels go on being fed and are
 * current when they return. The switch button flips that flag and applies it to the panels, the
 * two containers and the ad banner together.
 */
#include "ui/hud/UIScreenGame.h"

#include "items/PlayerItemData.h"
#include "items/PlayerItemModule.h"

#include "monetization/AllAds.h"
#include "platform/core/Game.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "player/Player.h"
#include "player/PlayerExperienceModule.h"
#include "resources/InventoryModule.h"
#include "ui/UIPlayerInfo.h"
#include "ui/UIResourcesTab.h"
#include "ui/UIToolsTab.h"

namespace isle {

void UIScreenGame::Describe(FieldList<UIScreenGame>& f) {
  f.Add("playerInfo", &UIScreenGame::playerInfo)
      .Add("playerToolsTab", &UIScreenGame::playerToolsTab)
      .Add("playerResourcesTab", &UIScreenGame::playerResourcesTab)
      .Add("buttonSwitchInterface", &UIScreenGame::buttonSwitchInterface)
      .Add("cardsContainer", &UIScreenGame::cardsContainer)
      .Add("questsContainer", &UIScreenGame::questsContainer)
      .Add("interfaceShown", &UIScreenGame::interfaceShown);
}

void UIScreenGame::Awake() {
  // The listener holds a bare `this`, so OnDestroy must remove it by the stored id before this
  // component goes away.
  if (buttonSwitchInterface) switchListener_ = buttonSwitchInterface->onClick.Add([this] { OnSwitchInterfaceClick(); });
  // The HUD's panels at the screen's edges: labels of the world kept on the screen (a site's
  // chip, its edge marker) slide off them instead of hiding under them.
  auto keepClear = [](GameObject* panel) {
    // A panel that already has a cover keeps it with the kind it was given, and no second one is
    // added.
    if (!panel || panel->GetComponent<WorldUICover>()) return;
    panel->AddComponent<WorldUICover>().kind = WorldUICover::Kind::KeepClear;
  };
  keepClear(playerInfo ? &playerInfo->gameObject() : nullptr);
  keepClear(playerToolsTab ? &playerToolsTab->gameObject() : nullptr);
  keepClear(playerResourcesTab ? &playerResourcesTab->gameObject() : nullptr);
  keepClear(buttonSwitchInterface ? &buttonSwitchInterface->gameObject() : nullptr);
  keepClear(cardsContainer.get());
  keepClear(questsContainer.get());
}

void UIScreenGame::OnDestroy() {
  if (buttonSwitchInterface) buttonSwitchInterface->onClick.Remove(switchListener_);
  switchListener_ = 0;
}

void UIScreenGame::Update() {
  Player* player = Player::Instanse(game());
  // Without a player nothing is pushed, so the panels keep their last contents.
  if (!player) return;
  if (playerToolsTab && player->itemModule) {
    // tools_ is a member so that its storage is reused; clearing it each frame keeps the entries
    // from piling up.
    tools_.clear();
    for (const PlayerItemData* tool : player->itemModule->PlayerTools())
      if (tool) tools_.push_back(UIToolEntry{tool->Icon(), tool->Level()});
    playerToolsTab->SetTools(tools_);
  }
  if (playerResourcesTab && player->inventoryModule) playerResourcesTab->SetResources(player->inventoryModule->Resources());
  // The level is passed on one higher than the module counts it, so a stored level 0 reaches the
  // panel as 1.
  if (playerInfo && player->experienceModule)
    playerInfo->SetInfo(player->experienceModule->PlayerLevel() + 1, player->experienceModule->ExperienceValue());
}

void UIScreenGame::OnSwitchInterfaceClick() {
  interfaceShown = !interfaceShown;
  // One copy of the new state drives every part below, so they all end up alike. The switch button
  // is not among them, since it has to stay on the screen to bring the rest back.
  const bool shown = interfaceShown;
  if (playerInfo) shown ? playerInfo->Show() : playerInfo->Hide();
  if (playerToolsTab) shown ? playerToolsTab->Show() : playerToolsTab->Hide();
  if (playerResourcesTab) shown ? playerResourcesTab->Show() : playerResourcesTab->Hide();
  if (cardsContainer) cardsContainer->SetActive(shown);
  if (questsContainer) questsContainer->SetActive(shown);
  if (AllAds* ads = AllAds::instance(game()))
    shown ? ads->ShowBanner() : ads->HideBanner();
  else
    game().log().Warning(name() + " : there is no ads front for the banner.");
}

void UIScreenGame::SetPlayerName(const std::string& name) {
  // Here `name` is the parameter, which hides the component's own name() used in the warning
  // above.
  if (playerInfo) playerInfo->SetPlayerName(name);
}

}  // namespace isle
