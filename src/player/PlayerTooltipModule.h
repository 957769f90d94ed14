// Two one-time explanatory popups of the player: one at the first death, one the first time a
// hit on a resource does (almost) nothing because the tool is too weak. Whether each may still
// be shown is `tooltipData`, which travels with the level save.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "player/PlayerTooltipData.h"

namespace isle {

class UIPopup;

class PlayerTooltipModule : public Component {
 public:
  /// Popup templates (level data).
  Handle<UIPopup> templatePopupNewResource;
  Handle<UIPopup> templatePopupFirstDeath;
  /// Both flags true while both popups may still be shown.
  PlayerTooltipData tooltipData;

  const PlayerTooltipData& TooltipData() const { return tooltipData; }
  void SetTooltipData(const PlayerTooltipData& data) { tooltipData = data; }

  /// The first time only: clears `firstDeath` and opens the first-death popup at (0, 0) with
  /// the game paused while it is open.
  void TryShowFirstDeathTooltip();
  /// The same with `newResource` and the new-resource popup.
  void TryShowNewResourceTooltip();

  static void Describe(FieldList<PlayerTooltipModule>& f);

 private:
  /// Clears `flag` when set and opens `popupTemplate`; false when the flag was already clear.
  bool TryShow(bool& flag, const UIPopup* popupTemplate, const char* what);
};

}  // namespace isle
