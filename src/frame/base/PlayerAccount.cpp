/*
 * Keeps one account in each game's static storage; InitPlayerAccount overwrites the same object
 * that Account hands out by reference.
 */
#include "frame/base/PlayerAccount.h"

#include "platform/core/Game.h"

namespace isle {

namespace {
struct AccountSlot {
  PlayerAccount account;
};
}  // namespace

void PlayerAccount::InitPlayerAccount(Game& game) { game.Statics<AccountSlot>().account = NewAccount(); }

PlayerAccount& PlayerAccount::Account(Game& game) { return game.Statics<AccountSlot>().account; }

}  // namespace isle
