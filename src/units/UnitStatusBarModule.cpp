/*
 * Turns a unit's damage, healing, death and revival events into visible feedback. Awake resolves
 * the child objects, Start subscribes to the unit, and OnDestroy drops those subscriptions;
 * between them, event handlers produce effects and texts while Update polls health for the bar.
 * Number handlers check their display mode, format into a stack buffer and pass through ShowText,
 * which raises a single request on the game-event hub. Missing children or templates drop or
 * relocate the feedback concerned rather than stopping the rest.
 */
#include "units/UnitStatusBarModule.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "frame/base/GameEvents.h"
#include "frame/base/GameSettings.h"
#include "frame/base/TemplateManager.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "units/UnitExperienceRewardModule.h"

namespace isle {

namespace {

/// A float as a whole number for display: rounded by `round` (floor or truncation), clamped to
/// the range of int; not-a-number shows 0.
template <class Round>
int WholeNumber(float value, Round round) {
  // Tested first because a not-a-number value fails both range comparisons below and would reach
  // the cast, where the conversion to int is undefined.
  if (std::isnan(value)) return 0;
  // The work is done in double because INT_MAX has no exact float value. An infinite amount ends
  // at one of the two limits, and 7.9 under floor gives 7.
  const double whole = round(static_cast<double>(value));
  if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(whole);
}

/// `prefix` + n + `suffix` written into `buffer` (no allocation).
template <std::size_t N>
std::string_view Format(char (&buffer)[N], std::string_view prefix, int n, std::string_view suffix) {
  // The result is a view into the caller's buffer, without a terminating zero, so it must not
  // outlive that buffer. The prefix is copied without a bounds check and has to be shorter than N;
  // the suffix is cut off at the end of the buffer. The longest text built here, "+ " with an
  // 11-character number and " Exp", takes 17 of 32 characters.
  char* out = buffer;
  char* const end = buffer + N;
  for (char c : prefix) *out++ = c;
  out = std::to_chars(out, end, n).ptr;
  for (char c : suffix)
    if (out < end) *out++ = c;
  return {buffer, static_cast<std::size_t>(out - buffer)};
}

/// On for `Visible`, by the game-wide switch for `GlobalSettings` (on when the level has no
/// settings, as the switches default to on), off for `Invisible` and any other number.
bool IsOn(StatusBarMode mode, bool GameSettings::*globalSwitch, const Game& game) {
  switch (mode) {
    case StatusBarMode::Visible: return true;
    case StatusBarMode::GlobalSettings: {
      // Settings are looked up on each call, so a changed switch takes effect with the next
      // number, effect or bar update.
      const GameSettings* settings = GameSettings::Instanse(game);
      return settings ? settings->*globalSwitch : true;
    }
    default: return false;
  }
}

}  // namespace

// Lists the fields that data can set by name. The handles to the unit, the core and its children
// are left out because Awake finds them in the hierarchy.
void UnitStatusBarModule::Describe(FieldList<UnitStatusBarModule>& f) {
  f.Add("showHealthbar", &UnitStatusBarModule::showHealthbar)
      .Add("showDamage", &UnitStatusBarModule::showDamage)
      .Add("showHeal", &UnitStatusBarModule::showHeal)
      .Add("showExpReward", &UnitStatusBarModule::showExpReward)
      .Add("showHitEffect", &UnitStatusBarModule::showHitEffect)
      .Add("showSoulEffectOnDeath", &UnitStatusBarModule::showSoulEffectOnDeath)
      .Add("textDamageColor", &UnitStatusBarModule::textDamageColor)
      .Add("textHealColor", &UnitStatusBarModule::textHealColor)
      .Add("textExpColor", &UnitStatusBarModule::textExpColor)
      .Add("textStartFontSize", &UnitStatusBarModule::textStartFontSize)
      .Add("textFinishFontSize", &UnitStatusBarModule::textFinishFontSize)
      .Add("textCritFontSizeMultiplier", &UnitStatusBarModule::textCritFontSizeMultiplier)
      .Add("textExpFontSizeMultiplier", &UnitStatusBarModule::textExpFontSizeMultiplier)
      .Add("fontSizeDamageCurve", &UnitStatusBarModule::fontSizeDamageCurve)
      .Add("fontSizeDamageCritCurve", &UnitStatusBarModule::fontSizeDamageCritCurve)
      .Add("fontSizeHealingCurve", &UnitStatusBarModule::fontSizeHealingCurve)
      .Add("fontSizeExperienceCurve", &UnitStatusBarModule::fontSizeExperienceCurve)
      .Add("textStartVelocity", &UnitStatusBarModule::textStartVelocity)
      .Add("textFinishVelocity", &UnitStatusBarModule::textFinishVelocity)
      .Add("textOffset", &UnitStatusBarModule::textOffset)
      .Add("textLifetime", &UnitStatusBarModule::textLifetime);
}

void UnitStatusBarModule::Awake() {
  unitBase = GetComponent<isle::UnitBase>();
  Transform* core = transform().Find("UnitCore");
  unitCore = core ? &core->gameObject() : nullptr;
  // Without the core, the remaining handles stay as they were. With them empty, Update does
  // nothing, hit effects are skipped and texts start at this object's own position.
  if (!core) {
    game().log().Warning(name() + " : the status bar has no UnitCore child.");
    return;
  }
  Transform* bar = core->Find("HealthBar");
  // A "HealthBar" child that lacks the GameHealthbar component is treated like a missing child.
  healthbar = bar ? bar->gameObject().GetComponent<GameHealthbar>() : nullptr;
  Transform* spawn = core->Find("TextSpawnPoint");
  textSpawnPoint = spawn ? &spawn->gameObject() : nullptr;
  Transform* hit = core->Find("HitEffectPoint");
  hitEffectPoint = hit ? &hit->gameObject() : nullptr;
}

void UnitStatusBarModule::Start() {
  isle::UnitBase* unit = unitBase.get();
  if (!unit) {
    game().log().Warning(name() + " : the status bar has no unit core to show.");
    return;
  }
  // The unit is remembered separately from the public `unitBase`, so OnDestroy removes the
  // callbacks from the unit that holds them even if `unitBase` has been changed since.
  subscribedTo_ = unit;
  // The hit effect first, then the number, as the blow lands.
  onDamageHitEffect_ = unit->OnGetDamage.Add(
      [this](isle::UnitBase* source, float amount, bool crit, UnitDamageType type) {
        ShowHitEffect(source, amount, crit, type);
      });
  onDamageNumber_ = unit->OnGetDamage.Add([this](isle::UnitBase* source, float amount, bool crit, UnitDamageType type) {
    ShowDamageNumber(source, amount, crit, type);
  });
  onHeal_ = unit->OnGetHeal.Add([this](isle::UnitBase* source, float amount) { ShowHealingNumber(source, amount); });
  onDeath_ = unit->OnDeath.Add([this](isle::UnitBase& dead, const std::string&) { OnUnitDeath(dead); });
  onRevive_ = unit->OnRevive.Add([this] { OnUnitRevive(); });
}

void UnitStatusBarModule::OnDestroy() {
  // The callbacks capture `this`, so they have to leave the unit's lists before this component
  // goes away. When Start found no unit, or the unit is already gone, the handle is empty and
  // there is nothing to remove.
  isle::UnitBase* unit = subscribedTo_.get();
  if (!unit) return;
  unit->OnGetDamage.Remove(onDamageHitEffect_);
  unit->OnGetDamage.Remove(onDamageNumber_);
  unit->OnGetHeal.Remove(onHeal_);
  unit->OnDeath.Remove(onDeath_);
  unit->OnRevive.Remove(onRevive_);
}

void UnitStatusBarModule::Update() {
  GameHealthbar* bar = healthbar.get();
  if (!bar) return;
  bool shown;
  switch (showHealthbar) {
    // Returns before the fill is written, since a bar forced off has no use for it. An unknown
    // mode returns as well, but without touching the bar's active state.
    case StatusBarMode::Invisible: bar->gameObject().SetActive(false); return;
    case StatusBarMode::Visible: shown = true; break;
    case StatusBarMode::GlobalSettings: shown = IsOn(showHealthbar, &GameSettings::ShowHealthbars, game()); break;
    default: return;
  }
  bar->gameObject().SetActive(shown);
  // The fill is the current share of default health. It is written even while the game-wide switch
  // hides the bar, so the value is up to date when the switch comes back on.
  if (const isle::UnitBase* unit = unitBase.get()) bar->SetHealth(unit->HealthCurrent() / unit->HealthDefault());
}

// Source and amount are unused; the parameters mirror what OnGetDamage passes. Mode, point and
// template are checked in turn, and a missing one means no effect is created.
void UnitStatusBarModule::ShowHitEffect(isle::UnitBase*, float, bool isCrit, UnitDamageType damageType) {
  if (!IsOn(showHitEffect, &GameSettings::ShowHitEffects, game())) return;
  const GameObject* point = hitEffectPoint.get();
  if (!point) return;
  const TemplateManager* templates = TemplateManager::Instanse(game());
  const GameObject* effect = templates ? templates->GetHitEffect(damageType, isCrit) : nullptr;
  if (!effect) return;
  game().Instantiate(*effect, point->transform().position(), Quat::Identity());
}

void UnitStatusBarModule::ShowDamageNumber(isle::UnitBase*, float damageAmount, bool isCrit, UnitDamageType) {
  if (!IsOn(showDamage, &GameSettings::ShowDamageNumbers, game())) return;
  char buffer[24];
  const std::string_view text =
      Format(buffer, "-", WholeNumber(damageAmount, [](double v) { return std::floor(v); }), "");
  // Scales both ends of the size change: with the default sizes 3 and 1 and factor 1.25, a
  // critical number runs from 3.75 to 1.25.
  const float size = isCrit ? textCritFontSizeMultiplier : 1.0f;
  ShowText(text, textDamageColor, textStartFontSize * size, textFinishFontSize * size,
           isCrit ? fontSizeDamageCritCurve : fontSizeDamageCurve, textStartVelocity, textFinishVelocity, 0,
           textLifetime, Vec3{});
}

// Works like the damage number, but with its own switch, colour and curve and no critical variant.
void UnitStatusBarModule::ShowHealingNumber(isle::UnitBase*, float healAmount) {
  if (!IsOn(showHeal, &GameSettings::ShowHealNumbers, game())) return;
  char buffer[24];
  const std::string_view text =
      Format(buffer, "+", WholeNumber(healAmount, [](double v) { return std::floor(v); }), "");
  ShowText(text, textHealColor, textStartFontSize, textFinishFontSize, fontSizeHealingCurve, textStartVelocity,
           textFinishVelocity, 0, textLifetime, kHealOffset);
}

void UnitStatusBarModule::ShowExperienceRewardText(const isle::UnitBase& unitDead) {
  const auto* reward = unitDead.GetComponent<UnitExperienceRewardModule>();
  if (!reward) return;
  // The level comes from the unit the reward module points to, or from the dead unit when that
  // handle is empty.
  const isle::UnitBase* rewarded = reward->unitBase ? reward->unitBase.get() : &unitDead;
  // A multiplier of 1.5 at level 2 gives 1.5 × 5 = 7.5, shown as "+ 7 Exp".
  const float amount = reward->experienceRewardMultiplier * static_cast<float>(rewarded->level + 3);
  ShowExperienceRewardText(WholeNumber(amount, [](double v) { return std::trunc(v); }));
}

void UnitStatusBarModule::ShowExperienceRewardText(int expAmount) {
  // The game-wide switch followed here is the one for damage numbers, so turning those off also
  // removes experience texts unless `showExpReward` is Visible.
  if (!IsOn(showExpReward, &GameSettings::ShowDamageNumbers, game())) return;
  char buffer[32];
  const std::string_view text = Format(buffer, "+ ", expAmount, " Exp");
  ShowText(text, textExpColor, textStartFontSize * textExpFontSizeMultiplier,
           textFinishFontSize * textExpFontSizeMultiplier, fontSizeExperienceCurve, textStartVelocity,
           textFinishVelocity, kExpDelay, textLifetime, kExpOffset);
}

void UnitStatusBarModule::OnUnitDeath(isle::UnitBase& unitDead) {
  // The soul has a plain on/off flag of its own and follows no game-wide switch.
  if (showSoulEffectOnDeath) {
    const TemplateManager* templates = TemplateManager::Instanse(game());
    if (const GameObject* soul = templates ? templates->templateEffectDeathSoul.get() : nullptr)
      game().Instantiate(*soul, unitDead.transform().position() + kSoulOffset, Quat::Identity());
  }
  ShowExperienceRewardText(unitDead);
  // Hiding goes through the bar component, not through the object's active flag, which Update
  // keeps writing. OnUnitRevive undoes it with Show.
  if (GameHealthbar* bar = healthbar.get()) bar->Hide();
}

void UnitStatusBarModule::OnUnitRevive() {
  if (GameHealthbar* bar = healthbar.get()) bar->Show();
}

void UnitStatusBarModule::ShowText(std::string_view text, const Gradient& color, float startFontSize,
                                   float finishFontSize, const AnimationCurve& fontSizeCurve, Vec3 startVelocity,
                                   Vec3 finishVelocity, float delay, float lifeTime, Vec3 offset) {
  const GameObject* spawn = textSpawnPoint.get();
  // Offsets add up on this origin: a spawn point at height 2 puts a healing number at 2 - 0.85 =
  // 1.15, plus `textOffset`.
  const Vec3 origin = spawn ? spawn->transform().position() : transform().position();
  // The text is a view into the calling method's stack buffer, and colour and curve are pointers
  // to this component's fields. A listener that keeps the request beyond the call needs its own
  // copies. The delay is only passed along; nothing waits here.
  GameEvents::Raise(game(), FlyingTextRequested{.raiser = name(),
                                                .sender = &gameObject(),
                                                .position = origin + offset + textOffset,
                                                .text = text,
                                                .color = &color,
                                                .startFontSize = startFontSize,
                                                .finishFontSize = finishFontSize,
                                                .fontSizeCurve = &fontSizeCurve,
                                                .startVelocity = startVelocity,
                                                .finishVelocity = finishVelocity,
                                                .delay = delay,
                                                .lifeTime = lifeTime});
}

}  // namespace isle
