/*
 * Owns the swap of the character model under this object. The player handle and the model may
 * arrive in either order: `Init` passes the player to a model already present, and a model created
 * later receives the stored handle.
 */
#include "player/PlayerCore.h"

#include "items/PlayerModel.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"

namespace isle {

void PlayerCore::Describe(FieldList<PlayerCore>& f) {
  f.Add("playerModel", &PlayerCore::playerModel);
}

void PlayerCore::SetPlayerModel(PlayerModel* model) { playerModel = model; }

void PlayerCore::Awake() {
  if (Transform* model = transform().Find("Model")) playerModel = model->gameObject().GetComponent<PlayerModel>();
}

void PlayerCore::Init(Handle<PlayerWearerBase> newPlayer) {
  player = newPlayer;
  if (PlayerModel* model = playerModel.get()) model->Init(newPlayer.get(), this);
}

void PlayerCore::CreateNewModel(const PlayerModel* modelTemplate) {
  if (PlayerModel* old = playerModel.get()) game().Destroy(old->gameObject());
  // Cleared at once, so a null template leaves no reference to the model being destroyed.
  playerModel = nullptr;
  if (!modelTemplate) return;
  PlayerModel& model = game().Instantiate(*modelTemplate, &transform());
  // Keeps the object layout the rest of the player relies on ("UnitCore/Model").
  model.gameObject().SetName("Model");
  model.transform().SetLocalPosition(Vec3{0, 0, 0});
  model.transform().SetLocalRotation(Quat::Identity());
  playerModel = &model;
  // Before `Init` has run this passes a null player; `Init` later initialises the model again.
  model.Init(player.get(), this);
}

}  // namespace isle
