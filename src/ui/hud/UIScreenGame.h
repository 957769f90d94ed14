// The game screen: the HUD with the player's info panel, tools and resources, refreshed every
// frame from the player, and the button that hides or shows the whole interface (and with it
// the banner ad).
#pragma once

#include <vector>

#include "ui/UIToolsTab.h"

#include <string>

#include "platform/core/CallbackList.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "ui/UIScreenBase.h"

namespace isle {

class Button;
class UIPlayerInfo;
class UIResourcesTab;
class UIToolsTab;

class UIScreenGame : public UIScreenBase {
 public:
  Handle<UIPlayerInfo> playerInfo;
  Handle<UIToolsTab> playerToolsTab;
  Handle<UIResourcesTab> playerResourcesTab;
  Handle<Button> buttonSwitchInterface;
  /// Groups of HUD elements shown and hidden with the interface.
  Handle<GameObject> cardsContainer;
  Handle<GameObject> questsContainer;
  bool interfaceShown = true;

  static void Describe(FieldList<UIScreenGame>& f);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Flips `interfaceShown` and shows or hides the HUD groups and the banner accordingly.
  void OnSwitchInterfaceClick();
  void SetPlayerName(const std::string& name) override;

 private:
  CallbackList<>::Id switchListener_ = 0;
  std::vector<UIToolEntry> tools_;  // reused every frame
};

}  // namespace isle
