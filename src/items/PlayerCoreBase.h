// The player's core as its equipment and its character model see it: the holder of the
// exchangeable character model. The player's core derives from it, so items include this face
// instead of the player's own headers.
#pragma once

#include "platform/core/Component.h"

namespace isle {

class PlayerModel;

class PlayerCoreBase : public Component {
 public:
  /// The current character model, or null.
  virtual PlayerModel* GetPlayerModel() const = 0;
  /// Destroys the current model and makes an instance of `modelTemplate` the model; a null
  /// template only removes the current model.
  virtual void CreateNewModel(const PlayerModel* modelTemplate) = 0;
};

}  // namespace isle
