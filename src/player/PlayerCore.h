// The player's "UnitCore" child: holds the exchangeable character model (its child "Model").
// Body armor supplies the whole model, so equipping armor or changing the look replaces it
// here; the item models on the old model go with it and are re-created by the equipment.
#pragma once

#include "items/PlayerCoreBase.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class PlayerModel;
class PlayerWearerBase;

class PlayerCore : public PlayerCoreBase {
 public:
  /// The player root, handed over by `Init` when the root is created. Not a described field:
  /// no level data names it, and templates (never played) always hold it empty.
  Handle<PlayerWearerBase> player;
  Handle<PlayerModel> playerModel;

  PlayerModel* GetPlayerModel() const override { return playerModel.get(); }
  void SetPlayerModel(PlayerModel* model);

  /// Takes the character model of the child "Model".
  void Awake() override;
  /// Stores the player and initialises the current model, if any; called by the player root
  /// on its creation.
  void Init(Handle<PlayerWearerBase> player);
  /// Destroys the current model and makes an instance of `modelTemplate` the model: a child
  /// named "Model" at local position (0, 0, 0) without local rotation, initialised with the
  /// player and this core. A null template only removes the current model.
  void CreateNewModel(const PlayerModel* modelTemplate) override;

  static void Describe(FieldList<PlayerCore>& f);
};

}  // namespace isle
