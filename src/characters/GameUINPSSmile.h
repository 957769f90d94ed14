// The emoticon bubble over a scripted character: one image, `imageFace`, that takes the look of
// one of the face images below (each an image of the bubble's template holding its emoji).
// Late in each frame the bubble takes the main camera's turn, so it faces the screen whatever
// way the character turns.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/ui/Graphic.h"

namespace isle {

class GameUINPSSmile : public Component {
 public:
  enum class SmileFaceType {
    Angry = 0,
    AngryRed = 1,
    Confused = 2,
    Kiss = 3,
    Cry = 4,
    OpenEyes = 5,
    Happy = 6,
    Hushed = 7,
    Sleeping = 8,
    Angel = 9,
    Evil = 10
  };

  /// The image shown.
  Handle<Image> imageFace;
  /// The faces `SetRandomFace` chooses from.
  std::vector<Handle<Image>> availableFaces;
  Handle<Image> faceAngry;
  Handle<Image> faceConfused;
  Handle<Image> faceKiss;
  Handle<Image> faceCry;
  Handle<Image> faceOpenEyes;
  Handle<Image> faceHappy;
  Handle<Image> faceHushed;
  Handle<Image> faceAngryRed;
  Handle<Image> faceSleeping;
  Handle<Image> faceAngel;
  Handle<Image> faceEvil;

  /// Switch the bubble's object on / off.
  void Activate();
  void Deactivate();
  /// Shows the face of `faceType`; any other number (or a face without its image) changes
  /// nothing.
  void SetFace(SmileFaceType faceType);
  /// Shows one of `availableFaces`, chosen uniformly; nothing when the list is empty.
  void SetRandomFace();
  /// The image of `faceType`, or null.
  Image* FaceImage(SmileFaceType faceType) const;

  void LateUpdate() override;

  static void Describe(FieldList<GameUINPSSmile>& f) {
    f.Add("imageFace", &GameUINPSSmile::imageFace)
        .Add("availableFaces", &GameUINPSSmile::availableFaces)
        .Add("faceAngry", &GameUINPSSmile::faceAngry)
        .Add("faceConfused", &GameUINPSSmile::faceConfused)
        .Add("faceKiss", &GameUINPSSmile::faceKiss)
        .Add("faceCry", &GameUINPSSmile::faceCry)
        .Add("faceOpenEyes", &GameUINPSSmile::faceOpenEyes)
        .Add("faceHappy", &GameUINPSSmile::faceHappy)
        .Add("faceHushed", &GameUINPSSmile::faceHushed)
        .Add("faceAngryRed", &GameUINPSSmile::faceAngryRed)
        .Add("faceSleeping", &GameUINPSSmile::faceSleeping)
        .Add("faceAngel", &GameUINPSSmile::faceAngel)
        .Add("faceEvil", &GameUINPSSmile::faceEvil);
  }

 private:
  void Show(const Image& face);
};

}  // namespace isle
