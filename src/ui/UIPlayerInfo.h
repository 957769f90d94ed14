// The HUD panel with the player's name, level number and experience bar, and the fill bar it
// uses.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Graphic.h"

namespace isle {

class Image;
class Text;

class UIBar : public Component {
 public:
  /// A fill image (fill amount 0..1); this object's image when the data names none.
  Handle<Image> imageFill;

  static void Describe(FieldList<UIBar>& f) { f.Add("imageFill", &UIBar::imageFill); }

  void Awake() override;
  /// Fill = `value` clamped to [0, 1].
  void SetValue(float value);
};

class UIPlayerInfo : public Component {
 public:
  Handle<Text> textName;
  Handle<Text> textLevel;
  Handle<UIBar> experienceBar;

  static void Describe(FieldList<UIPlayerInfo>& f) {
    f.Add("textName", &UIPlayerInfo::textName)
        .Add("textLevel", &UIPlayerInfo::textLevel)
        .Add("experienceBar", &UIPlayerInfo::experienceBar);
  }

  void Show();
  void Hide();
  void SetPlayerName(const std::string& name);
  /// `level` as shown (the caller adds 1 to the 0-based level); `experienceValue` the share
  /// of the current level already earned.
  void SetInfo(int level, float experienceValue);
};

}  // namespace isle
