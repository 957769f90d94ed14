// The banner that marks a success across the top of the screen: "Cloud opened!", "Sawmill
// built!", "Sawmill level 2!" (a tier is named as the upgrade popup names it). It hears the
// successes on the game-event hub, plays its fanfare with each banner it shows, and pops its
// panel in and fades it out; the completion effects and the camera's shake come from the
// buildings themselves.
//
// Banners that come together wait in a queue and are shown one after the other, each for
// `showSeconds`; at most `maxQueued` wait (a further one is dropped). Nothing is announced
// while the level holds its building effects back (while it is set up and its save restored),
// so restored buildings do not celebrate.
//
// Per frame: a countdown and, while a banner is up, one scale and one colour set; nothing is
// allocated or searched. A banner allocates its text once, when it is announced.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "frame/base/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace isle {

class UICelebrationBanner : public Component {
 public:
  /// Shown while a banner is up; scaled for the pop and faded through its canvas group.
  Handle<GameObject> panel;
  Handle<Text> text;
  /// Played with every banner shown (empty: none).
  std::string sound = "quest_complete";
  /// Seconds a banner stays up; its first `popSeconds` it shrinks from `popScale` to 1, its
  /// last `fadeSeconds` it fades out.
  float showSeconds = 2.4f;
  float popSeconds = 0.25f;
  float popScale = 1.3f;
  float fadeSeconds = 0.4f;
  int maxQueued = 4;

  static void Describe(FieldList<UICelebrationBanner>& f) {
    f.Add("panel", &UICelebrationBanner::panel)
        .Add("text", &UICelebrationBanner::text)
        .Add("sound", &UICelebrationBanner::sound)
        .Add("showSeconds", &UICelebrationBanner::showSeconds)
        .Add("popSeconds", &UICelebrationBanner::popSeconds)
        .Add("popScale", &UICelebrationBanner::popScale)
        .Add("fadeSeconds", &UICelebrationBanner::fadeSeconds)
        .Add("maxQueued", &UICelebrationBanner::maxQueued);
  }

  void Awake() override;
  void Update() override;

  void OnCloudOpened(const CloudOpened& e);
  void OnBuildingCompleted(const BuildingCompleted& e);
  void OnBuildingTierReached(const BuildingTierReached& e);

  /// Shows `line` now, or after the banners before it; nothing while building effects are held.
  void Announce(std::string line);

  bool Showing() const { return left_ > 0; }
  /// The banner up now (empty when none).
  const std::string& Current() const { return current_; }
  std::size_t Waiting() const { return queue_.size(); }
  /// Banners shown since the start, counting the one up now.
  int ShownCount() const { return shown_; }

 private:
  void ShowNext();
  void Present(float elapsed);

  Handle<CanvasGroup> group_;
  std::deque<std::string> queue_;
  std::string current_;
  float left_ = 0;
  int shown_ = 0;
};

}  // namespace isle
