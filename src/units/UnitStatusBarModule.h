// The visible feedback of a unit's health: the bar over its head, floating numbers for damage,
// healing and the experience a kill is worth, a hit effect where blows land and a soul rising
// from the corpse. Each kind can be forced on, forced off or left to the game-wide switch of
// GameSettings.
//
// Layout: on the unit's root beside its UnitBase; the child "UnitCore" holds "HealthBar" (with
// a GameHealthbar), "TextSpawnPoint" (where the numbers start) and "HitEffectPoint" (where hit
// effects appear). Texts are asked of the interface on the game-event hub, so they cost the
// game nothing but presentation: no random numbers, no timing.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/base/UnitDamageType.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"
#include "platform/services/Curve.h"
#include "units/GameHealthbar.h"
#include "units/UnitBase.h"

namespace isle {

/// `GlobalSettings`: follow the game-wide switch; `Visible`: always; `Invisible`: never. Any
/// other number turns the feedback off (and leaves the bar alone).
enum class StatusBarMode { GlobalSettings = 0, Visible = 1, Invisible = 2 };
ISLE_ENUM(StatusBarMode, GlobalSettings, Visible, Invisible)

class UnitStatusBarModule : public Component {
 public:
  Handle<isle::UnitBase> unitBase;
  /// The child "UnitCore".
  Handle<GameObject> unitCore;
  /// On the child "HealthBar" of the core.
  Handle<GameHealthbar> healthbar;
  /// Child "TextSpawnPoint" of the core: where numbers start (the unit's own position when
  /// missing).
  Handle<GameObject> textSpawnPoint;
  /// Child "HitEffectPoint" of the core: where hit effects appear (none when missing).
  Handle<GameObject> hitEffectPoint;

  StatusBarMode showHealthbar = StatusBarMode::GlobalSettings;
  StatusBarMode showDamage = StatusBarMode::GlobalSettings;
  StatusBarMode showHeal = StatusBarMode::GlobalSettings;
  StatusBarMode showExpReward = StatusBarMode::GlobalSettings;
  StatusBarMode showHitEffect = StatusBarMode::GlobalSettings;
  bool showSoulEffectOnDeath = false;

  /// Colours of each kind of number over its life (white when a gradient has no keys).
  Gradient textDamageColor, textHealColor, textExpColor;
  /// Font sizes at birth and at the end, canvas units.
  float textStartFontSize = 3;
  float textFinishFontSize = 1;
  /// Size factor of critical damage numbers.
  float textCritFontSizeMultiplier = 1.25f;
  /// Size factor of experience texts.
  float textExpFontSizeMultiplier = 1.25f;
  /// Shape of the font-size change over a text's life; 1 throughout unless level data sets it.
  AnimationCurve fontSizeDamageCurve = AnimationCurve::Constant(0, 1, 1);
  AnimationCurve fontSizeDamageCritCurve = AnimationCurve::Constant(0, 1, 1);
  AnimationCurve fontSizeHealingCurve = AnimationCurve::Constant(0, 1, 1);
  AnimationCurve fontSizeExperienceCurve = AnimationCurve::Constant(0, 1, 1);
  /// World units per second at birth and at the end.
  Vec3 textStartVelocity{0, 0.5f, 0};
  Vec3 textFinishVelocity{0, 0.5f, 0};
  /// Added to every text position.
  Vec3 textOffset{};
  /// Seconds a text is shown.
  float textLifetime = 3;

  /// Healing numbers start this far from the spawn point: below the damage numbers.
  static constexpr Vec3 kHealOffset{0, -0.85f, 0};
  /// Experience texts start this far from the spawn point, beside the damage numbers...
  static constexpr Vec3 kExpOffset{0.85f, 0, 0};
  /// ...and this many seconds after them.
  static constexpr float kExpDelay = 0.65f;
  /// The soul effect rises from this far above the dead unit's position.
  static constexpr Vec3 kSoulOffset{0, 1, 0};

  static void Describe(FieldList<UnitStatusBarModule>& f);

  void Awake() override;
  void Start() override;
  /// Shows, hides and fills the bar by `showHealthbar`.
  void Update() override;
  void OnDestroy() override;

  /// The hit effect of the damage kind (critical or not) at the hit-effect point.
  void ShowHitEffect(isle::UnitBase* damageSource, float damageAmount, bool isCrit, UnitDamageType damageType);
  /// "-N" with N = floor(damageAmount); critical hits larger.
  void ShowDamageNumber(isle::UnitBase* damageSource, float damageAmount, bool isCrit, UnitDamageType damageType);
  /// "+N" with N = floor(healAmount), below the damage numbers.
  void ShowHealingNumber(isle::UnitBase* healSource, float healAmount);
  /// The reward the dead unit's UnitExperienceRewardModule is worth: truncate(multiplier ×
  /// (level + 3)); nothing when it has none.
  void ShowExperienceRewardText(const isle::UnitBase& unitDead);
  /// "+ N Exp", beside the damage numbers and after them.
  void ShowExperienceRewardText(int expAmount);

 private:
  void OnUnitDeath(isle::UnitBase& unitDead);
  void OnUnitRevive();
  void ShowText(std::string_view text, const Gradient& color, float startFontSize, float finishFontSize,
                const AnimationCurve& fontSizeCurve, Vec3 startVelocity, Vec3 finishVelocity, float delay,
                float lifeTime, Vec3 offset);
  /// Which unit the subscriptions below were made on (they are dropped from it on destruction).
  Handle<isle::UnitBase> subscribedTo_;
  CallbackList<>::Id onDamageHitEffect_ = 0, onDamageNumber_ = 0, onHeal_ = 0, onDeath_ = 0, onRevive_ = 0;
};

}  // namespace isle
