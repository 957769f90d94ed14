// The visible character and the item models on it.
//
// `PlayerItemModel` sits on every item model (and is the base of the character model): it is
// shown, hidden and can show a fire effect. Attachment points (`PlayerItemModelParent` and its
// kinds) create item models from templates as their children and hold one model per item kind.
// `PlayerModel` is the character model under the player's "UnitCore": it routes item kinds to
// the attachment points and shows one right-hand item at a time.
//
// So far the model handles item creation and hand visibility; the crit jump and spin, the
// feet and back points and the buff fire effects join with the character model's own rules.
#pragma once

#include "items/PlayerItemType.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class Animator;
class Player;
class PlayerCore;

class PlayerItemModel : public Component {
 public:
  /// Child object shown while the item burns (level data); may be empty.
  Handle<GameObject> fireEffect;

  /// Every item model starts without fire.
  void Awake() override { ShowFire(false); }

  /// Activates or deactivates the model's object.
  virtual void Show();
  virtual void Hide();
  /// Activates or deactivates `fireEffect` when there is one.
  void ShowFire(bool show);

  static void Describe(FieldList<PlayerItemModel>& f) { f.Add("fireEffect", &PlayerItemModel::fireEffect); }
};

/// An attachment point: item models are created as its children.
class PlayerItemModelParent : public Component {
 public:
  /// An instance of `itemTemplate` as a child at local position (0, 0, 0) without local
  /// rotation; null for a null template.
  virtual PlayerItemModel* CreateNewModel(const PlayerItemModel* itemTemplate);
  virtual void Show() { gameObject().SetActive(true); }
  virtual void Hide() { gameObject().SetActive(false); }

 protected:
  /// Destroys the model held in `slot` and holds a new one made from `itemTemplate` (which
  /// may be null, leaving the slot empty).
  void Replace(Handle<PlayerItemModel>& slot, const PlayerItemModel* itemTemplate);
};

/// A hand: the right hand holds the weapon and both tools, the left hand the shield.
class PlayerHandParent : public PlayerItemModelParent {
 public:
  Handle<PlayerItemModel> weaponMelee;
  Handle<PlayerItemModel> treeTool;
  Handle<PlayerItemModel> stoneTool;
  Handle<PlayerItemModel> shield;

  PlayerItemModel* WeaponMelee() const { return weaponMelee.get(); }
  PlayerItemModel* TreeTool() const { return treeTool.get(); }
  PlayerItemModel* StoneTool() const { return stoneTool.get(); }
  PlayerItemModel* Shield() const { return shield.get(); }

  void CreateWeaponMelee(const PlayerItemModel* itemTemplate) { Replace(weaponMelee, itemTemplate); }
  void CreateTreeTool(const PlayerItemModel* itemTemplate) { Replace(treeTool, itemTemplate); }
  void CreateStoneTool(const PlayerItemModel* itemTemplate) { Replace(stoneTool, itemTemplate); }
  void CreateShield(const PlayerItemModel* itemTemplate) { Replace(shield, itemTemplate); }

  /// Hides the weapon and both tools, then shows the one of that kind (none for any other
  /// kind). The shield is left as it is.
  void ShowTool(PlayerItemType itemType);
  /// Hides the weapon and both tools (those that exist).
  void HideTools();

  static void Describe(FieldList<PlayerHandParent>& f) {
    f.Add("weaponMelee", &PlayerHandParent::weaponMelee)
        .Add("treeTool", &PlayerHandParent::treeTool)
        .Add("stoneTool", &PlayerHandParent::stoneTool)
        .Add("shield", &PlayerHandParent::shield);
  }
};

class PlayerHeadParent : public PlayerItemModelParent {
 public:
  Handle<PlayerItemModel> helmet;

  PlayerItemModel* Helmet() const { return helmet.get(); }
  void CreateHelmet(const PlayerItemModel* itemTemplate) { Replace(helmet, itemTemplate); }

  static void Describe(FieldList<PlayerHeadParent>& f) { f.Add("helmet", &PlayerHeadParent::helmet); }
};

class PlayerModel : public PlayerItemModel {
 public:
  Handle<Player> player;
  Handle<PlayerCore> playerCore;
  /// The crit jump (local units and seconds) and the critical-attack spin (degrees and
  /// seconds); the player starts them by setting these fields, the model plays them.
  bool isJumping = false;
  float jumpTimeDefault = 0;
  float jumpTimeCurrent = 0;
  float jumpHeight = 0;
  bool isRotating = false;
  float rotatingTimeDefault = 0;
  float rotatingTimeCurrent = 0;
  float rotatingAngle = 0;
  /// Attachment points (level data of the model).
  Handle<PlayerHeadParent> headParent;
  Handle<PlayerHandParent> leftHandParent;
  Handle<PlayerHandParent> rightHandParent;
  /// The model's animator; taken from the model's own object when level data leaves it empty.
  Handle<Animator> animator;

  void Awake() override;

  void Init(Player* player, PlayerCore* playerCore);
  /// Replaces the model of that kind on its attachment point; kinds without one (WeaponRange,
  /// BodyArmor, Boots) change nothing.
  void CreateItem(const PlayerItemModel* itemTemplate, PlayerItemType itemType);
  /// WeaponMelee, TreeTool, StoneTool: the right hand's; Helmet: the head's; Shield: the left
  /// hand's; null otherwise.
  PlayerItemModel* GetItem(PlayerItemType playerItemType) const;
  void ShowTool(PlayerItemType itemType);
  void HideTools();
  /// Local position (0, 0, 0) and no local rotation.
  void ResetPosition();
  Animator* GetAnimator() const { return animator.get(); }

  static void Describe(FieldList<PlayerModel>& f);
};

}  // namespace isle
