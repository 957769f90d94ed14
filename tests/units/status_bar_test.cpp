// The unit status bar: each feedback kind forced on, forced off or left to the game-wide
// switch; the damage, healing and experience numbers with their texts, sizes, places and
// delays; the hit and soul effects; the bar hidden at death and shown at revival; and the
// health bar's fill, clamped whatever the division gives, turned like the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/base/GameEvents.h"
#include "frame/base/GameSettings.h"
#include "frame/base/TemplateManager.h"
#include "game_registration.h"
#include "platform/core/Camera.h"
#include "platform/core/Game.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "units/GameHealthbar.h"
#include "units/UnitBase.h"
#include "units/UnitExperienceRewardModule.h"
#include "units/UnitStatusBarModule.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

/// One floating-text request as the interface would have heard it.
struct Heard {
  // A copy of the text, so the record stays valid after the event. Gradient, curve and sender are
  // kept as pointers, and the tests compare them by address. The order of the fields has to match
  // the braces in InterfaceProbe::OnText.
  std::string text;
  Vec3 position;
  float startFontSize, finishFontSize, delay, lifeTime;
  const Gradient* color;
  const AnimationCurve* curve;
  const GameObject* sender;
};

/// Takes the interface's place on the hub and keeps what it hears.
class InterfaceProbe : public Component {
 public:
  // Set by the fixture right after the component is added, since OnText writes through it without
  // a check.
  std::vector<Heard>* heard = nullptr;
  void OnText(const FlyingTextRequested& r) {
    heard->push_back(Heard{std::string(r.text), r.position, r.startFontSize, r.finishFontSize, r.delay,
                           r.lifeTime, r.color, r.fontSizeCurve, r.sender});
  }
};

constexpr Vec3 kUnitAt{5, 0, 5};
// Has to agree with the offsets in StatusBar::Unit: (5, 0, 5) plus (0, 2, 0) here, plus (0, 1,
// 0.5) for the hit point below.
constexpr Vec3 kSpawnPoint{5, 2, 5};   // "TextSpawnPoint", 2 m over the unit
constexpr Vec3 kHitPoint{5, 1, 5.5f};  // "HitEffectPoint"

class StatusBar : public ::testing::Test {
 protected:
  StatusBar() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    settings = &game.CreateObject("Settings").AddComponent<GameSettings>();
    InterfaceProbe& probe = game.CreateObject("Interface").AddComponent<InterfaceProbe>();
    probe.heard = &heard;
    // The probe listens at the interface's rank, so it receives the requests that the status bar
    // sends through the hub.
    GameEvents::Of(game).Subscribe<&InterfaceProbe::OnText>(GameEventRank::Interface, probe);
    GameObject& managers = game.CreateObject("Templates");
    // Off while the effect templates are filled in, so the manager has them when it is switched
    // on.
    managers.SetActive(false);
    TemplateManager& templates = managers.AddComponent<TemplateManager>();
    templates.templateEffectPhysicalHit = &Effect("HitSpark");
    templates.templateEffectPhysicalCrit = &Effect("CritSpark");
    templates.templateEffectDeathSoul = &Effect("Soul");
    managers.SetActive(true);
  }

  GameObject& Effect(const char* tag) {
    // The tag doubles as the name, and copies are found through it. The template itself is not
    // among the results: after one hit the tests expect exactly one "HitSpark".
    GameObject& t = game.CreateTemplate(tag);
    t.SetTag(tag);
    return t;
  }
  std::vector<GameObject*> Effects(const char* tag) { return game.FindGameObjectsWithTag(tag); }

  /// A unit laid out as the level has them (core, bar, text and hit points), `set` applied to
  /// its status bar before its creation step; with an experience reward when `rewardMultiplier`
  /// is given.
  UnitStatusBarModule& Unit(float health, int level = 0, float rewardMultiplier = -1,
                            void (*set)(UnitStatusBarModule&) = nullptr) {
    // The unit is put together as a template and copied at the end, so the layout, the images and
    // whatever `set` changes are there before the live copy is created. Callers get the copy's
    // status bar; changes to the template afterwards would not be what they test.
    GameObject& t = game.CreateTemplate("Goblin");
    t.transform().SetPosition(kUnitAt);
    UnitBase& u = t.AddComponent<UnitBase>();
    u.unitTeam = UnitTeam::Enemy;
    u.unitStatsDefault.health = health;
    u.level = level;
    // Zero is a valid multiplier and still adds the module; only a negative one, the default,
    // leaves it out.
    if (rewardMultiplier >= 0) t.AddComponent<UnitExperienceRewardModule>().experienceRewardMultiplier = rewardMultiplier;
    UnitStatusBarModule& bar = t.AddComponent<UnitStatusBarModule>();
    if (set) set(bar);
    GameObject& core = game.CreateTemplate("UnitCore", &t.transform());
    GameObject& healthBar = game.CreateTemplate("HealthBar", &core.transform());
    healthBar.transform().SetLocalPosition({0, 2.5f, 0});
    healthBar.AddComponent<RectTransform>();
    Image& background = healthBar.AddComponent<Image>();
    GameObject& fill = game.CreateTemplate("Fill", &healthBar.transform());
    fill.AddComponent<RectTransform>();
    Image& fillImage = fill.AddComponent<Image>();
    GameHealthbar& g = healthBar.AddComponent<GameHealthbar>();
    // Wired up on the template; the tests reach the copy's images through its own healthbar.
    g.imageBackground = &background;
    g.imageHealth = &fillImage;
    game.CreateTemplate("TextSpawnPoint", &core.transform()).transform().SetLocalPosition({0, 2, 0});
    game.CreateTemplate("HitEffectPoint", &core.transform()).transform().SetLocalPosition({0, 1, 0.5f});
    UnitStatusBarModule& copy = game.Instantiate(bar);
    // One frame lets the copy start before a test uses it. A unit with zero health already dies
    // here.
    Frames(1);
    return copy;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }
  std::vector<std::string> Texts() const {
    // Keeps the order in which the requests arrived, so an expected list also checks their
    // sequence.
    std::vector<std::string> texts;
    for (const Heard& h : heard) texts.push_back(h.text);
    return texts;
  }

  Game game;
  GameSettings* settings = nullptr;
  std::vector<Heard> heard;
};

// ---- modes ---------------------------------------------------------------------------------

TEST_F(StatusBar, EachFeedbackFollowsItsModeOrTheGameWideSwitch) {
  enum class Kind { Damage, Heal, Experience, HitEffect, Healthbar };
  struct Case {
    Kind kind;
    int mode;  // a StatusBarMode number; 7 is none of them
    bool globalSwitch;
    bool shown;
  };
  // Mode 0 follows the switch, 1 shows, 2 hides, and 7 hides numbers and effects alike. The forced
  // rows set the switch against the expected result, so a mode that merely followed the switch
  // would fail. An unknown mode of the health bar behaves differently and has its own test below.
  const Case cases[] = {
      {Kind::Damage, 0, true, true},      {Kind::Damage, 0, false, false},     {Kind::Damage, 1, false, true},
      {Kind::Damage, 2, true, false},     {Kind::Damage, 7, true, false},      {Kind::Heal, 0, true, true},
      {Kind::Heal, 0, false, false},      {Kind::Heal, 1, false, true},        {Kind::Heal, 2, true, false},
      {Kind::Experience, 0, true, true},  {Kind::Experience, 0, false, false}, {Kind::Experience, 1, false, true},
      {Kind::Experience, 2, true, false}, {Kind::HitEffect, 0, true, true},    {Kind::HitEffect, 0, false, false},
      {Kind::HitEffect, 1, false, true},  {Kind::HitEffect, 2, true, false},   {Kind::HitEffect, 7, true, false},
      {Kind::Healthbar, 0, true, true},   {Kind::Healthbar, 0, false, false},  {Kind::Healthbar, 1, false, true},
      {Kind::Healthbar, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << ", mode " << c.mode << ", switch "
                                    << c.globalSwitch);
    // Back to all on for each row, so a switch turned off by the row before cannot decide this
    // one.
    settings->ShowDamageNumbers = settings->ShowHealNumbers = settings->ShowHitEffects = settings->ShowHealthbars = true;
    heard.clear();
    const auto mode = static_cast<StatusBarMode>(c.mode);
    // Level 2 with multiplier 1 makes the reward 1 × (2 + 3) = 5, the number in the experience
    // text below.
    UnitStatusBarModule& bar = Unit(100, 2, 1);
    UnitBase& unit = *bar.unitBase;
    switch (c.kind) {
      case Kind::Damage:
        settings->ShowDamageNumbers = c.globalSwitch;
        // Changed on the finished unit: the mode is looked up when the feedback is due, not fixed
        // at creation.
        bar.showDamage = mode;
        unit.GetDamage(nullptr, 10, false, UnitDamageType::Physical);
        EXPECT_EQ(!heard.empty(), c.shown);
        break;
      case Kind::Heal:
        settings->ShowHealNumbers = c.globalSwitch;
        bar.showHeal = mode;
        // The unit is at full health, and the healing is announced all the same.
        unit.GetHeal(nullptr, 5);
        EXPECT_EQ(!heard.empty(), c.shown);
        break;
      case Kind::Experience:
        // The experience text goes by the damage numbers' switch.
        settings->ShowDamageNumbers = c.globalSwitch;
        bar.showExpReward = mode;
        unit.Die();
        // Both checks are needed: the first asks for exactly this one text, the second makes sure
        // that a hidden reward leaves no other text in its place.
        EXPECT_EQ(Texts() == std::vector<std::string>{"+ 5 Exp"}, c.shown);
        EXPECT_EQ(!heard.empty(), c.shown);
        break;
      case Kind::HitEffect: {
        settings->ShowHitEffects = c.globalSwitch;
        bar.showHitEffect = mode;
        // A difference, because sparks from earlier rows can still be in the game; the damage rows
        // also make them.
        const size_t before = Effects("HitSpark").size();
        unit.GetDamage(nullptr, 10, false, UnitDamageType::Physical);
        EXPECT_EQ(Effects("HitSpark").size() - before, c.shown ? 1u : 0u);
        break;
      }
      case Kind::Healthbar:
        settings->ShowHealthbars = c.globalSwitch;
        bar.showHealthbar = mode;
        // The bar is brought up to date once a frame, unlike the numbers and effects, which follow
        // directly from the call.
        Frames(1);
        EXPECT_EQ(bar.healthbar->gameObject().activeSelf(), c.shown);
        break;
    }
    game.Destroy(bar.gameObject());
    Frames(1);
  }
}

TEST_F(StatusBar, AnUnknownModeLeavesTheBarAsItWasAndAForcedOnBarShowsWithTheSwitchOff) {
  UnitStatusBarModule& bar = Unit(100);
  // Switched off by hand and then given a mode outside the enumeration: the two frames may neither
  // switch it on nor fill it, so the fill stays at 1 although health is down to 50.
  bar.healthbar->gameObject().SetActive(false);
  bar.showHealthbar = static_cast<StatusBarMode>(9);
  bar.unitBase->SetHealthCurrent(50);
  Frames(2);
  EXPECT_FALSE(bar.healthbar->gameObject().activeSelf()) << "not switched on";
  EXPECT_FLOAT_EQ(bar.healthbar->imageHealth->fillAmount, 1) << "and not filled";
  settings->ShowHealthbars = false;
  bar.showHealthbar = StatusBarMode::Visible;
  Frames(1);
  EXPECT_TRUE(bar.healthbar->gameObject().activeSelf());
  // Once the mode is valid the bar catches up with the health set earlier: 50 / 100 = 0.5.
  EXPECT_FLOAT_EQ(bar.healthbar->imageHealth->fillAmount, 0.5f);
}

// ---- numbers -------------------------------------------------------------------------------

TEST_F(StatusBar, DamageShowsMinusTheWholeAmountAndCriticalHitsLarger) {
  struct Case {
    float amount;
    bool crit;
    const char* text;
    float startSize, finishSize;
  };
  // The amount is cut, not rounded (12.7 to 12, 0.99 to 0), and the minus sign is there even at
  // zero. A critical hit is 1.25 times as large: 3 becomes 3.75 and 1 becomes 1.25. The 250 is
  // more than the unit's health and is shown in full.
  const Case cases[] = {
      {12.7f, true, "-12", 3.75f, 1.25f}, {12.7f, false, "-12", 3, 1}, {0, false, "-0", 3, 1},
      {0.99f, true, "-0", 3.75f, 1.25f},  {250, false, "-250", 3, 1},
  };
  UnitStatusBarModule& bar = Unit(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    heard.clear();
    // Called directly rather than through damage, so health stays as it is and one unit serves the
    // whole table.
    bar.ShowDamageNumber(nullptr, c.amount, c.crit, UnitDamageType::Physical);
    ASSERT_EQ(heard.size(), 1u);
    const Heard& h = heard[0];
    EXPECT_EQ(h.text, c.text);
    EXPECT_FLOAT_EQ(h.startFontSize, c.startSize);
    EXPECT_FLOAT_EQ(h.finishFontSize, c.finishSize);
    // Compared by address: the request has to point at the curve of this very status bar, not at
    // one with equal keys.
    EXPECT_EQ(h.curve, c.crit ? &bar.fontSizeDamageCritCurve : &bar.fontSizeDamageCurve);
    EXPECT_EQ(h.color, &bar.textDamageColor);
    EXPECT_EQ(h.position, kSpawnPoint);
    EXPECT_FLOAT_EQ(h.delay, 0);
    EXPECT_FLOAT_EQ(h.lifeTime, 3);
    EXPECT_EQ(h.sender, &bar.gameObject());
  }
}

TEST_F(StatusBar, AHitAbsorbedByArmourShowsMinusZeroThroughTheUnitsEvent) {
  UnitStatusBarModule& bar = Unit(100);
  // Armour above the 12.7 of the hit leaves no damage, yet the event still goes out and the text
  // reads "-0".
  bar.unitBase->unitStatsCurrent.armor = 50;
  bar.unitBase->GetDamage(nullptr, 12.7f, false, UnitDamageType::Physical);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"-0"}));
}

TEST_F(StatusBar, HealingShowsPlusTheWholeAmountBelowTheDamageNumbers) {
  UnitStatusBarModule& bar = Unit(100);
  bar.textOffset = {0.1f, 0.2f, 0.3f};
  bar.ShowHealingNumber(nullptr, 7.9f);
  // Nothing is missing from the health, so the amount actually healed is 0 and the text shows that
  // rather than 20.
  bar.unitBase->GetHeal(nullptr, 20);  // at full health
  ASSERT_EQ(Texts(), (std::vector<std::string>{"+7", "+0"}));
  for (const Heard& h : heard) {
    // The drop of 0.85 and the bar's own text offset add up: (5, 2, 5) becomes (5.1, 1.35, 5.3).
    // Compared with a tolerance because the order of the additions can change the last digits.
    const Vec3 expected = kSpawnPoint + Vec3{0, -0.85f, 0} + Vec3{0.1f, 0.2f, 0.3f};
    EXPECT_NEAR(h.position.x, expected.x, 1e-5f);
    EXPECT_NEAR(h.position.y, expected.y, 1e-5f);
    EXPECT_NEAR(h.position.z, expected.z, 1e-5f);
    EXPECT_FLOAT_EQ(h.startFontSize, 3);
    EXPECT_FLOAT_EQ(h.finishFontSize, 1);
    EXPECT_EQ(h.curve, &bar.fontSizeHealingCurve);
    EXPECT_EQ(h.color, &bar.textHealColor);
    EXPECT_FLOAT_EQ(h.delay, 0);
  }
}

TEST_F(StatusBar, TheExperienceOfAKillShowsBesideTheNumbersAfterThem) {
  struct Case {
    int level;
    float multiplier;
    const char* text;
  };
  // multiplier × (level + 3), truncated: 1 × 5; 1.5 × 3 = 4.5; 0.3 × 3 = 0.9.
  const Case cases[] = {{2, 1, "+ 5 Exp"}, {0, 1.5f, "+ 4 Exp"}, {0, 0.3f, "+ 0 Exp"}, {7, 2, "+ 20 Exp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    heard.clear();
    UnitStatusBarModule& bar = Unit(100, c.level, c.multiplier);
    // A direct death without damage, so the experience text is the only one heard and no number
    // comes before it.
    bar.unitBase->Die();
    ASSERT_EQ(heard.size(), 1u);
    const Heard& h = heard[0];
    EXPECT_EQ(h.text, c.text);
    // Damage and healing texts have no delay, so the reward of a killing blow appears after its
    // number, and 0.85 to the side of it along x.
    EXPECT_FLOAT_EQ(h.delay, 0.65f);
    EXPECT_EQ(h.position, (kSpawnPoint + Vec3{0.85f, 0, 0}));
    EXPECT_FLOAT_EQ(h.startFontSize, 3.75f);
    EXPECT_FLOAT_EQ(h.finishFontSize, 1.25f);
    EXPECT_EQ(h.curve, &bar.fontSizeExperienceCurve);
    EXPECT_EQ(h.color, &bar.textExpColor);
    game.Destroy(bar.gameObject());
    Frames(1);
  }
}

TEST_F(StatusBar, AUnitWithoutAnExperienceRewardShowsNoExperience) {
  // No multiplier is given, so the unit has no reward module to ask.
  UnitStatusBarModule& bar = Unit(100, 2);
  bar.unitBase->Die();
  EXPECT_TRUE(heard.empty());
}

TEST_F(StatusBar, WithoutATextSpawnPointTextsStartAtTheUnit) {
  UnitStatusBarModule& bar = Unit(100);
  // Removes the point from the live copy. The text then starts at the unit's own position, 2 lower
  // than usual, instead of being dropped.
  game.Destroy(*bar.textSpawnPoint);
  Frames(1);
  bar.ShowDamageNumber(nullptr, 3, false, UnitDamageType::Physical);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].position, kUnitAt);
}

// ---- effects -------------------------------------------------------------------------------

TEST_F(StatusBar, HitEffectsAppearAtTheHitPointByKindAndCrit) {
  UnitStatusBarModule& bar = Unit(100);
  // The three hits take 15 of 100 health, so the unit is alive throughout and no death gets in the
  // way. The crit flag picks the template for physical damage; for the third hit it makes no
  // difference.
  bar.unitBase->GetDamage(nullptr, 5, false, UnitDamageType::Physical);
  bar.unitBase->GetDamage(nullptr, 5, true, UnitDamageType::Physical);
  bar.unitBase->GetDamage(nullptr, 5, true, static_cast<UnitDamageType>(1));  // not physical: no effect
  ASSERT_EQ(Effects("HitSpark").size(), 1u);
  ASSERT_EQ(Effects("CritSpark").size(), 1u);
  for (const char* tag : {"HitSpark", "CritSpark"}) {
    const Transform& t = Effects(tag)[0]->transform();
    EXPECT_EQ(t.position(), kHitPoint) << tag;
    // The effect does not take over a rotation; it stands upright in the world.
    EXPECT_EQ(t.rotation(), Quat::Identity()) << tag;
  }
  EXPECT_EQ(heard.size(), 3u) << "every hit still shows its number";
}

TEST_F(StatusBar, TheSoulRisesOneUnitAboveTheCorpseOnlyWhenAskedFor) {
  // Checks the default first: without the flag a death makes no soul. This unit is removed before
  // the second one is built in the same place.
  UnitStatusBarModule& quiet = Unit(100);
  quiet.unitBase->Die();
  EXPECT_TRUE(Effects("Soul").empty());
  game.Destroy(quiet.gameObject());
  Frames(1);
  // Set through the callback, so the flag is on the template already when the copy is created.
  UnitStatusBarModule& bar = Unit(100, 0, -1, [](UnitStatusBarModule& b) { b.showSoulEffectOnDeath = true; });
  bar.unitBase->Die();
  ASSERT_EQ(Effects("Soul").size(), 1u);
  // Measured from the unit's origin: (5, 1, 5), and so not at the hit point, which is half a unit
  // further along z.
  EXPECT_EQ(Effects("Soul")[0]->transform().position(), (kUnitAt + Vec3{0, 1, 0}));
}

// ---- the bar -------------------------------------------------------------------------------

TEST_F(StatusBar, DeathHidesTheBarsImagesWhileTheBarStaysOnAndRevivalShowsThem) {
  UnitStatusBarModule& bar = Unit(100);
  GameHealthbar& g = *bar.healthbar;
  bar.unitBase->GetDamage(nullptr, 40, false, UnitDamageType::Physical);
  Frames(1);
  // (100 - 40) / 100. The next hit takes more than the 60 that are left, and the fill ends at 0
  // rather than below it.
  EXPECT_FLOAT_EQ(g.imageHealth->fillAmount, 0.6f);
  bar.unitBase->GetDamage(nullptr, 100, false, UnitDamageType::Physical);
  Frames(2);  // the unit notices zero health and dies
  ASSERT_FALSE(bar.unitBase->IsAlive());
  EXPECT_TRUE(g.gameObject().activeSelf()) << "the bar object stays switched on";
  EXPECT_FALSE(g.imageBackground->enabled());
  EXPECT_FALSE(g.imageHealth->enabled());
  // The fill goes on being updated while the images are off, so it already has the right value
  // when they return.
  EXPECT_FLOAT_EQ(g.imageHealth->fillAmount, 0);
  // Revival restores full health, which the bar shows after its next update.
  bar.unitBase->Revive();
  Frames(1);
  EXPECT_TRUE(g.imageBackground->enabled());
  EXPECT_TRUE(g.imageHealth->enabled());
  EXPECT_FLOAT_EQ(g.imageHealth->fillAmount, 1);
}

TEST_F(StatusBar, ZeroMaximumHealthKeepsTheFillWithinTheBar) {
  struct Case {
    float current;
    float fill;
  };
  // 5 / 0 = +inf, -5 / 0 = -inf, 0 / 0 is not a number.
  for (const Case& c : {Case{5, 1}, Case{-5, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.current);
    UnitStatusBarModule& bar = Unit(0);  // dies of its zero health at once; the bar still fills
    // The current health is taken as given, even above a maximum of 0 or below zero; that is what
    // produces the two infinities. The bar is filled from it in the frame that follows.
    bar.unitBase->SetHealthCurrent(c.current);
    Frames(1);
    const float fill = bar.healthbar->imageHealth->fillAmount;
    EXPECT_FLOAT_EQ(fill, c.fill);
    game.Destroy(bar.gameObject());
    Frames(1);
  }
}

TEST(GameHealthbarFill, IsClampedToTheBar) {
  Game game;
  RegisterGameTypes(game.types());
  // A bare object with the image and the bar on it is enough: SetHealth is called directly, with
  // no unit, camera or frame.
  GameObject& o = game.CreateObject("Bar");
  Image& fill = o.AddComponent<Image>();
  GameHealthbar& bar = o.AddComponent<GameHealthbar>();
  bar.imageHealth = &fill;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float percent, fill;
  };
  // A value that is not a number fails every ordered comparison, so a clamp has to deal with it on
  // purpose to arrive at 0; the infinities go to the end they lie beyond.
  for (const Case& c : {Case{0.5f, 0.5f}, Case{0, 0}, Case{1, 1}, Case{-0.2f, 0}, Case{1.7f, 1}, Case{kInf, 1},
                        Case{-kInf, 0}, Case{std::nanf(""), 0}}) {
    // A starting value that no case expects, so a call that left the fill alone would fail in each
    // of them.
    fill.fillAmount = 0.25f;
    bar.SetHealth(c.percent);
    EXPECT_FLOAT_EQ(fill.fillAmount, c.fill) << c.percent;
  }
}

TEST(GameHealthbarFacing, TurnsLikeTheMainCameraLateInTheFrame) {
  Game game;
  RegisterGameTypes(game.types());
  GameObject& cam = game.CreateObject("Camera");
  // The camera is given the main camera's tag, as the bar takes its direction from that camera.
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  cam.transform().SetRotation(Quat::Euler(35, 120, 0));
  GameObject& unit = game.CreateObject("Unit");
  // The parent is turned away on purpose: a bar that copied the camera's rotation as a local one
  // would come out 70° off.
  unit.transform().SetRotation(Quat::Euler(0, -70, 0));
  GameObject& o = game.CreateObject("HealthBar", &unit.transform());
  o.AddComponent<GameHealthbar>();
  game.Frame(kStep);
  // Compares the forward directions instead of the quaternions, because q and -q describe the same
  // rotation and would differ by component.
  const Vec3 facing = o.transform().rotation() * Vec3{0, 0, 1};
  const Vec3 camForward = cam.transform().rotation() * Vec3{0, 0, 1};
  EXPECT_NEAR(facing.x, camForward.x, 1e-4f);
  EXPECT_NEAR(facing.y, camForward.y, 1e-4f);
  EXPECT_NEAR(facing.z, camForward.z, 1e-4f);
  // The camera turns again (it follows the player); the bar follows in the next frame.
  cam.transform().SetRotation(Quat::Euler(20, 10, 0));
  game.Frame(kStep);
  const Vec3 after = o.transform().rotation() * Vec3{0, 0, 1};
  const Vec3 camAfter = cam.transform().rotation() * Vec3{0, 0, 1};
  EXPECT_NEAR(after.x, camAfter.x, 1e-4f);
  EXPECT_NEAR(after.z, camAfter.z, 1e-4f);
}

}  // namespace
}  // namespace isle
