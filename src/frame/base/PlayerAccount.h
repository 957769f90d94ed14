// The player's account: no fields of its own yet. One instance is kept class-wide (per game).
#pragma once

namespace isle {

class Game;

class PlayerAccount {
 public:
  /// A new, empty account.
  static PlayerAccount NewAccount() { return PlayerAccount{}; }
  /// Sets the class-wide account of `game` to a new one.
  static void InitPlayerAccount(Game& game);
  /// The class-wide account of `game`.
  static PlayerAccount& Account(Game& game);
};

}  // namespace isle
