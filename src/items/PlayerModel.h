// The visible character and the item models on it.
//
// `PlayerItemModel` sits on every item model (and is the base of the character model): it is
// shown, hidden and can show a fire effect. Attachment points (`PlayerItemModelParent` and its
// kinds) create item models from templates as their children and hold one model per item kind.
// `PlayerModel` is the character model under the player's "UnitCore": it routes item kinds to
// the attachment points, shows one right-hand item at a time, sets the held items on fire for
// buffs and plays the two procedural motions of critical hits (a jump and a spin) relative to
// the player object.
#pragma once

#include <string_view>

#include "items/PlayerItemType.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "units/UnitBuffEffects.h"

namespace isle {

class Animator;
class Outline;
class PlayerCoreBase;
class PlayerWearerBase;

/// The parts of the character items attach to (kept for level data; the game logic names the
/// attachment points directly).
enum class PlayerModelPart { Head = 0, RightHand = 1, LeftHand = 2, Back = 3 };
ISLE_ENUM(PlayerModelPart, Head, RightHand, LeftHand, Back)

class PlayerItemModel : public Component {
 public:
  /// The glow on the same object, taken on creation; may be absent.
  Handle<Outline> outlineEffect;
  /// Child object shown while the item burns (level data); may be empty.
  Handle<GameObject> fireEffect;

  /// Takes the outline and starts without fire or glow.
  void Awake() override;

  /// Activates or deactivates the model's object.
  virtual void Show();
  virtual void Hide();
  /// Activates or deactivates `fireEffect` and switches the outline's glow, each when present.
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
  /// The weapon burns with `weaponFireEffect`, both tools with `toolFireEffect`.
  void SetBuffEffects(const UnitBuffEffects& buffEffects);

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

class PlayerFeetParent : public PlayerItemModelParent {
 public:
  Handle<PlayerItemModel> boots;

  PlayerItemModel* Boots() const { return boots.get(); }
  void SetBoots(PlayerItemModel* model) { boots = model; }
  /// Creates the boots model (the name is the one the equipment data uses for this point).
  void CreateBack(const PlayerItemModel* itemTemplate) { Replace(boots, itemTemplate); }

  static void Describe(FieldList<PlayerFeetParent>& f) { f.Add("boots", &PlayerFeetParent::boots); }
};

class PlayerBackParent : public PlayerItemModelParent {
 public:
  Handle<PlayerItemModel> back;

  PlayerItemModel* Back() const { return back.get(); }
  void SetBack(PlayerItemModel* model) { back = model; }
  void CreateBack(const PlayerItemModel* itemTemplate) { Replace(back, itemTemplate); }

  static void Describe(FieldList<PlayerBackParent>& f) { f.Add("back", &PlayerBackParent::back); }
};

/// Receives the named events of the character's animation clips.
class ModelAnimationEvents : public Component {
 public:
  /// The swing's contact frame; the gathering and attack modules time their hits themselves.
  void Hit() {}
  /// Writes "Hitevent" to the log.
  void HitEvent();
  /// Plays the audio manager's current footstep sound (nothing without an audio manager).
  void PlayFootstepsSound();
  /// Dispatches "Hit", "HitEvent" and "PlayFootstepsSound"; other names are ignored.
  void OnAnimationEvent(std::string_view name) override;

  static void Describe(FieldList<ModelAnimationEvents>&) {}
};

class PlayerModel : public PlayerItemModel {
 public:
  Handle<PlayerWearerBase> player;
  Handle<PlayerCoreBase> playerCore;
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
  Handle<PlayerFeetParent> feetParent;
  Handle<PlayerBackParent> backParent;
  Handle<PlayerHandParent> leftHandParent;
  Handle<PlayerHandParent> rightHandParent;
  /// The model's animator; taken from the model's own object when level data leaves it empty.
  Handle<Animator> animator;

  void Awake() override;
  /// Plays the jump, then the spin (game time), each while its flag is set.
  void Update() override;

  /// Stores the player and its core. Buff effects reach the model through UpdateBuffEffects:
  /// the owner of the buffs calls it with the current effects whenever they change.
  void Init(PlayerWearerBase* player, PlayerCoreBase* playerCore);
  /// Starts a jump peaking at `height` (local units) halfway through `time` seconds.
  void Jump(float height, float time);
  /// Starts a spin by `angle` degrees of yaw over `time` seconds, easing in and out.
  void Rotate(float angle, float time);
  /// Sets the right hand's items on fire as the effects say.
  void SetBuffEffects(const UnitBuffEffects& buffEffects);
  /// Applies the buff owner's current effects to the right hand.
  void UpdateBuffEffects(const UnitBuffEffects& buffEffects) { SetBuffEffects(buffEffects); }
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
