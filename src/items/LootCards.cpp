#include "items/LootCards.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "frame/base/TagManager.h"
#include "items/Cards.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenSystem.h"

namespace isle {

namespace {
// Seconds of one turn of a waiting card, and how far it floats up and down in that time (metres).
constexpr float kSpinSeconds = 4;
constexpr float kBobHeight = 0.15f;
}  // namespace

int LootCards::TierRollBound(float a) {
  // Half to even, as the roll's bound has always been rounded.
  const double n = std::nearbyint(1001.0 - static_cast<double>(a) / 8.0);
  return n < 1 ? 1 : static_cast<int>(n);
}

int LootCards::TierOfRoll(float a, int r) {
  const float roll = static_cast<float>(r);
  if (roll <= 650.0f - 0.5f * a) return 0;
  if (roll <= 950.0f - 0.25f * a) return 1;
  if (roll <= 995.0f - a / 6.0f) return 2;
  return 3;
}

int LootCards::HardTierOf(int monsterTier) {
  return monsterTier >= 1 && monsterTier <= 4 ? monsterTier - 1 : -1;
}

const std::vector<Handle<GameObject>>* LootCards::Looks(int typeIndex) const {
  switch (typeIndex) {
    case 0: return &artsOne;
    case 1: return &artsTwo;
    case 2: return &artsThree;
    case 3: return &artsFour;
    default: return nullptr;
  }
}

void LootCards::Start() {
  Cards* keeper = Cards::instance(game());
  cards = keeper;
  if (!keeper) {
    game().log().Warning(name() + " : no card keeper in the level; the card stays empty.");
    return;
  }
  cardType = keeper->cardType;
  cardTier = keeper->cardTier;
  mobTier = keeper->mobTier;
  if (cardType.empty() || cardTier.empty()) {
    game().log().Warning(name() + " : the card keeper has no types or tiers.");
    return;
  }
  ty = game().random().Range(0, static_cast<int>(cardType.size()));
  const float a = keeper->mobTierLootCoef * static_cast<float>(keeper->mobTier);
  ti = TierOfRoll(a, game().random().Range(0, TierRollBound(a)));
  if (keeper->mobHardTier)
    if (int fixed = HardTierOf(keeper->mobTier); fixed >= 0) ti = fixed;
  if (hardTierActive) {
    const int fixed = hardTierNmb - 1;
    if (fixed >= 0 && fixed < static_cast<int>(cardTier.size()))
      ti = fixed;
    else
      game().log().Warning(name() + " : hardTierNmb " + std::to_string(hardTierNmb) + " names no tier; the rolled one stays.");
  }
  if (ti >= static_cast<int>(cardTier.size())) ti = static_cast<int>(cardTier.size()) - 1;
  type = cardType[static_cast<size_t>(ty)];
  tier = cardTier[static_cast<size_t>(ti)];

  const std::vector<Handle<GameObject>>* looks = Looks(ty);
  GameObject* look = looks && ti < static_cast<int>(looks->size()) ? (*looks)[static_cast<size_t>(ti)].get() : nullptr;
  if (!look) {
    game().log().Warning(name() + " : has no look for " + type + " " + tier + ".");
    return;
  }
  // The look's template places itself relative to the card (a copy made at a fixed world point
  // would show every card at the same spot, far from where it dropped).
  GameObject& shown = game().Instantiate(*look, &transform());
  // The card floats and turns slowly while it waits, so that it catches the eye.
  Handle<GameObject> spun(&shown);
  const Vec3 rest = shown.transform().localPosition();
  Tweens::TweenFloat(
      game(), [] { return 0.0f; },
      [spun, rest](float p) {
        GameObject* o = spun.get();
        if (!o) return;
        o->transform().SetLocalRotation(Quat::Euler(0, 360.0f * p, 0));
        o->transform().SetLocalPosition(rest + Vec3{0, kBobHeight * std::sin(6.2831853f * p), 0});
      },
      1.0f, kSpinSeconds)
      .SetEase(Ease::Linear)
      .SetLoops(-1)
      .SetLink(shown);
}

void LootCards::OnTriggerEnter(Collider& other) {
  if (collected_) return;
  Rigidbody* body = other.attachedRigidbody();
  if (!body || !body->gameObject().CompareTag(TagManager::TagPlayer)) return;
  Cards* keeper = cards.get();
  if (!keeper || type.empty()) return;  // never set up: nothing to give
  collected_ = true;
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play("loot");
  keeper->CollectCard(ty, ti);
  if (ti >= 0 && ti < static_cast<int>(explosionVfx.size()))
    if (GameObject* vfx = explosionVfx[static_cast<size_t>(ti)].get())
      game().Instantiate(*vfx, transform().position(), Quat{});
  game().Destroy(gameObject());
}

}  // namespace isle
