// The bot and the cards: it walks to a card lying near once no monster is near, reports every
// card it sees collected, and when the HUD card button wears its badge it opens the window,
// upgrades every tier it can (types and tiers in their fixed order, so a seeded run stays the
// same), and closes the window again.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/AutoplayBot.h"
#include "app/AutoplayBotSight.h"
#include "items/Cards.h"
#include "items/LootCards.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/Player.h"
#include "ui/CardsUI.h"
#include "units/UnitBase.h"

namespace isle {

namespace {

// A card this near (flat distance) is worth the walk; the bot walks right into it.
constexpr float kCardSight = 12;
constexpr float kCardReach = 0.2f;
// Monsters this near keep the bot from walking off to a card or opening the window.
constexpr float kCardEnemyClear = 9;
// Looks (decisions) spent walking to one card before the bot gives it up: a card that fell
// where the character cannot reach is left lying.
constexpr int kCardSeekLooks = 60;

std::string Word(const std::vector<std::string>& words, int i) {
  return i >= 0 && i < static_cast<int>(words.size()) ? words[static_cast<size_t>(i)] : std::to_string(i);
}

}  // namespace

void AutoplayBot::WatchCards() {
  // What the window shows of each tier: the cards collected and not spent. Looked at again
  // whenever a card appears or vanishes, and after the bot's own upgrades.
  const Cards* cards = Cards::instance(game_);
  if (!cards) return;
  cards_.All();
  if (cardCountsValid_ && cardsVersion_ == cards_.version()) return;
  cardsVersion_ = cards_.version();
  const int types = static_cast<int>(cards->cardType.size());
  const int tiers = static_cast<int>(cards->cardTier.size());
  cardCounts_.resize(static_cast<size_t>(types * tiers), 0);
  for (int type = 0; type < types; ++type)
    for (int tier = 0; tier < tiers; ++tier) {
      const int now = cards->CurrentCardAmount(type, tier);
      int& seen = cardCounts_[static_cast<size_t>(type * tiers + tier)];
      if (cardCountsValid_ && watching_)
        for (int i = seen; i < now; ++i) Milestone("card collected: " + cards->cardType[static_cast<size_t>(type)] + " " +
                                                   cards->cardTier[static_cast<size_t>(tier)]);
      seen = now;
    }
  cardCountsValid_ = true;
}

bool AutoplayBot::PlayCards(Player& player, Vec3 position) {
  CardsUI* window = CardsUI::Instanse(game_);
  Cards* cards = Cards::instance(game_);
  if (!window || !cards) return false;
  Vec2 centre;
  if (window->IsOpen()) {
    walker_.Stop();
    activity_ = "upgrade cards";
    if (!ReadPopup(window)) return true;
    if (cardTapped_.type >= 0) {
      const int stage = cards->CurrentCardStage(cardTapped_.type, cardTapped_.tier);
      if (stage > cardTapped_.stage)
        Milestone("card upgraded: " + Word(cards->cardType, cardTapped_.type) + " " +
                  Word(cards->cardTier, cardTapped_.tier) + " " + std::to_string(stage));
      cardTapped_ = {};
      cardCountsValid_ = false;  // the spent cards are not new ones
      WatchCards();
    }
    for (int type = 0; type < CardsUI::kTypes; ++type)
      for (int tier = 0; tier < static_cast<int>(cards->cardTier.size()); ++tier) {
        Button* upgrade = window->UpgradeButton(type, tier);
        if (!upgrade || !upgrade->interactable || !ScreenCentre(upgrade, centre)) continue;
        cardTapped_ = {type, tier, cards->CurrentCardStage(type, tier)};
        thumb_.Tap(centre);
        return true;
      }
    if (ScreenCentre(window->buttonClose.get(), centre)) thumb_.Tap(centre);
    return true;
  }
  // The badge on the HUD button: something can be upgraded. Opened only with no monster near.
  GameObject* badge = window->upgradeSignal.get();
  if (!badge || !badge->activeInHierarchy()) return false;
  UnitBase* self = player.unitBase.get();
  if (!self || !self->IsAlive() || retreating_ || foe_ || NearestEnemy(position, kCardEnemyClear)) return false;
  GameObject* hud = window->cardWindowBtn.get();
  if (!hud || !ScreenCentre(hud->GetComponent<Button>(), centre)) return false;
  walker_.Stop();
  activity_ = "open cards";
  thumb_.Tap(centre);
  return true;
}

bool AutoplayBot::SeekCard(Player& player, Vec3 position) {
  UnitBase* self = player.unitBase.get();
  if (!self || !self->IsAlive() || retreating_ || foe_ || NearestEnemy(position, kCardEnemyClear)) return false;
  LootCards* nearest = nullptr;
  float best = kCardSight;
  for (LootCards* card : cards_.All()) {
    // A card that never showed its look (no card keeper) cannot be collected.
    if (!cards_.Active(card) || card->Collected() || card->type.empty()) continue;
    if (std::any_of(cardsGivenUp_.begin(), cardsGivenUp_.end(),
                    [&](const Handle<LootCards>& h) { return h.get() == card; }))
      continue;
    const Vec3 p = card->transform().position();
    if (!Known(p)) continue;
    const float d = std::hypot(p.x - position.x, p.z - position.z);
    if (d <= best) best = d, nearest = card;
  }
  if (!nearest) {
    cardSought_ = Handle<LootCards>();
    return false;
  }
  activity_ = "collect card";
  if (cardSought_.get() != nearest) cardSeekLooks_ = 0;
  if (++cardSeekLooks_ > kCardSeekLooks) {
    std::erase_if(cardsGivenUp_, [](const Handle<LootCards>& h) { return !h; });
    cardsGivenUp_.emplace_back(nearest);
    cardSought_ = Handle<LootCards>();
    return false;
  }
  if (cardSought_.get() != nearest || walker_.status() != StickWalker::Status::Walking) {
    cardSought_ = nearest;
    walker_.WalkTo(nearest->transform().position(), kCardReach);
  }
  return true;
}

}  // namespace isle
