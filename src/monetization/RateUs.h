// The invitation to rate the game in the app store, shown once per installation: the first
// free booster schedules it. Its two buttons close the popup or open the store page.
//
// While shown it sets the time scale to 0 itself; the game manager rewrites the scale every
// frame, so that lasts until its next update (the popup is not a pausing object).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"

namespace isle {

class RateUs : public Component {
 public:
  /// Stored once the prompt has been shown (int, 0 until then).
  static constexpr const char* kKey = "rate_us";

  /// The popup's root object, inactive until shown.
  Handle<GameObject> rateUsPopup;
  /// The popup's close and rate buttons (connected on creation).
  Handle<Button> buttonClose;
  Handle<Button> buttonRate;
  /// The app's store page.
  std::string storeUrl = "https://play.google.com/store/apps/details?id=com.cloudisle.game";

  static RateUs* Instanse(const Game& game) { return game.Instance<RateUs>(); }

  void Awake() override;
  void OnDestroy() override;

  /// Shows the popup unless it was ever shown before (on this device).
  void ShowRateUs();
  /// Reports "closed", hides the popup and lets time run again.
  void CloseRateUs();
  /// Reports "went_to_rate", closes, then opens the store page.
  void GoToRateUs();

  static void Describe(FieldList<RateUs>& f) {
    f.Add("rateUsPopup", &RateUs::rateUsPopup)
        .Add("buttonClose", &RateUs::buttonClose)
        .Add("buttonRate", &RateUs::buttonRate)
        .Add("storeUrl", &RateUs::storeUrl);
  }
};

}  // namespace isle
