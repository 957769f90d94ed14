// The ambience loop of the area the player is in, with a cross-fade to another loop when the
// player walks into a zone that names a different one. One per level.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/data/Record.h"

namespace isle {

class SmoothSurroudings : public Component {
 public:
  std::string soundPlaying = "surr_forest";
  float volume = 0;
  float volumeMax = 0.5f;
  /// Volume change per second while fading.
  float volumeStep = 0.25f;
  bool soundUp = false;
  bool soundDown = false;

  static void Describe(FieldList<SmoothSurroudings>& f) {
    f.Add("soundPlaying", &SmoothSurroudings::soundPlaying)
        .Add("volume", &SmoothSurroudings::volume)
        .Add("volumeMax", &SmoothSurroudings::volumeMax)
        .Add("volumeStep", &SmoothSurroudings::volumeStep)
        .Add("soundUp", &SmoothSurroudings::soundUp)
        .Add("soundDown", &SmoothSurroudings::soundDown);
  }

  /// The level's ambience component, or null.
  static SmoothSurroudings* Of(const Game& game) { return game.FindObjectOfType<SmoothSurroudings>(); }

  void Start() override;
  void Update() override;
  /// Fades the current loop down, then after 2 s starts `nextSound` and fades it up.
  void SmoothSoundChanger(const std::string& nextSound);
  /// The loop that plays once every cross-fade started so far has ended: the latest one's, or
  /// `soundPlaying` when none is under way. A zone compares its loop with this one, so that
  /// walking back into the zone whose loop is fading out brings that loop back.
  const std::string& SoundAfterFades() const { return fadesUnderWay_ > 0 ? latestNextSound_ : soundPlaying; }

 private:
  void FadeUp();
  void FadeDown();
  Sequence StartAmbience();
  Sequence CrossFade(std::string nextSound);
  std::string latestNextSound_;
  int fadesUnderWay_ = 0;
};

}  // namespace isle
