/*
 * Changes the bubble's look by copying a template image's emoji, sprite and colour onto the one
 * displayed image, leaving the template untouched. SetFace and SetRandomFace differ only in how
 * they find the template; both hand it to Show.
 */
#include "characters/GameUINPSSmile.h"

#include "platform/core/Camera.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace isle {

void GameUINPSSmile::Activate() { gameObject().SetActive(true); }

void GameUINPSSmile::Deactivate() { gameObject().SetActive(false); }

Image* GameUINPSSmile::FaceImage(SmileFaceType faceType) const {
  switch (faceType) {
    case SmileFaceType::Angry: return faceAngry.get();
    case SmileFaceType::AngryRed: return faceAngryRed.get();
    case SmileFaceType::Confused: return faceConfused.get();
    case SmileFaceType::Kiss: return faceKiss.get();
    case SmileFaceType::Cry: return faceCry.get();
    case SmileFaceType::OpenEyes: return faceOpenEyes.get();
    case SmileFaceType::Happy: return faceHappy.get();
    case SmileFaceType::Hushed: return faceHushed.get();
    case SmileFaceType::Sleeping: return faceSleeping.get();
    case SmileFaceType::Angel: return faceAngel.get();
    case SmileFaceType::Evil: return faceEvil.get();
  }
  // Reached by a number outside the enum, which SetFace then ignores just like an unset face
  // image.
  return nullptr;
}

void GameUINPSSmile::SetFace(SmileFaceType faceType) {
  if (Image* face = FaceImage(faceType)) Show(*face);
}

void GameUINPSSmile::SetRandomFace() {
  // Keeps Range from being asked for an index into an empty list.
  if (availableFaces.empty()) return;
  int index = game().random().Range(0, static_cast<int>(availableFaces.size()));
  if (Image* face = availableFaces[static_cast<size_t>(index)].get()) Show(*face);
}

void GameUINPSSmile::Show(const Image& face) {
  Image* shown = imageFace.get();
  // The displayed image may itself be among the choices, and copying it onto itself would do
  // nothing.
  if (!shown || shown == &face) return;
  shown->emoji = face.emoji;
  shown->sprite = face.sprite;
  shown->color = face.color;
}

void GameUINPSSmile::LateUpdate() {
  // Without a main camera the bubble keeps its last rotation.
  if (Camera* camera = Camera::Main(game()))
    transform().SetRotation(Quat::Euler(camera->transform().rotation().EulerAngles()));
}

}  // namespace isle
