/*
 * Ties the component classes of the items layer to the text names under which the type table knows
 * them, in one flat run of calls that keeps no state of its own. The table is only borrowed for
 * the call.
 */
#include "items/ItemsRegistration.h"

#include "items/ArtifactsModule.h"
#include "items/Cards.h"
#include "items/LootCards.h"
#include "items/PlayerItem.h"
#include "items/PlayerItemModule.h"
#include "items/PlayerItemsManager.h"
#include "items/PlayerModel.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

// Each string repeats its class name; renaming a class must leave the string alone as long as data
// files use it.
void RegisterItemsTypes(TypeRegistry& types) {
  types.Register<Cards>("Cards");
  types.Register<LootCards>("LootCards");
  types.Register<ArtifactsModule>("ArtifactsModule");
  types.Register<PlayerItemsManager>("PlayerItemsManager");
  types.Register<PlayerItemModule>("PlayerItemModule");
  types.Register<PlayerItem>("PlayerItem");
  types.Register<PlayerTool>("PlayerTool");
  types.Register<PlayerItemModel>("PlayerItemModel");
  types.Register<PlayerModel>("PlayerModel");
  types.Register<PlayerHandParent>("PlayerHandParent");
  types.Register<PlayerHeadParent>("PlayerHeadParent");
  types.Register<PlayerFeetParent>("PlayerFeetParent");
  types.Register<PlayerBackParent>("PlayerBackParent");
  types.Register<ModelAnimationEvents>("ModelAnimationEvents");
}

}  // namespace isle
