// How the level save finds what to save: for each kind of saveable object a tag and a way to
// reach the object's saving component, and for the player a way to reach the player root.
//
// The owning subsystems plug their components in here (see DefaultLevelSaveKinds in
// LevelSaveKinds.cpp), so the level save itself never names a building, a scripted character
// or the player type. A kind that is not wired skips its tagged objects (reported once per
// scan); the player hook not wired writes a default player record and applies nothing.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "save/level/GameLevelSaveData.h"

namespace isle {

class Game;
class InventoryModule;

/// One saving component found on a tagged object. `owner` reads empty once the component is
/// destroyed; the level save then writes a default record in its place (keeping the positions
/// of the others) and applies nothing to it.
template <class R>
struct SaveablePart {
  Handle<Component> owner;
  std::function<R()> get;
  std::function<void(const R&)> set;

  bool alive() const { return static_cast<bool>(owner); }
};

template <class R>
struct SaveableKind {
  /// The tag that marks objects of this kind.
  std::string tag;
  /// The saving part of a tagged object; empty when the object has no saving component.
  std::function<std::optional<SaveablePart<R>>(GameObject&)> find;

  bool wired() const { return static_cast<bool>(find); }

  /// Objects tagged `tag` carrying a C with `GetSaveData()` returning R and
  /// `SetSaveData(const R&)`.
  template <class C>
  static SaveableKind Of(std::string tag) {
    SaveableKind kind;
    kind.tag = std::move(tag);
    kind.find = [](GameObject& o) -> std::optional<SaveablePart<R>> {
      C* c = o.GetComponent<C>();
      if (!c) return std::nullopt;
      Handle<C> h(c);
      return SaveablePart<R>{Handle<Component>(c), [h] { return h ? R(h->GetSaveData()) : R{}; },
                             [h](const R& r) {
                               if (h) h->SetSaveData(r);
                             }};
    };
    return kind;
  }

  /// Objects tagged `tag` carrying a C whose saved state is one "still there" flag
  /// (`bool GetSaveData()`, `SetSaveData(bool)`), kept as a PickableObjectSaveData.
  template <class C>
    requires std::same_as<R, PickableObjectSaveData>
  static SaveableKind OfFlag(std::string tag) {
    SaveableKind kind;
    kind.tag = std::move(tag);
    kind.find = [](GameObject& o) -> std::optional<SaveablePart<R>> {
      C* c = o.GetComponent<C>();
      if (!c) return std::nullopt;
      Handle<C> h(c);
      return SaveablePart<R>{Handle<Component>(c),
                             [h] { return PickableObjectSaveData{h ? bool(h->GetSaveData()) : false}; },
                             [h](const PickableObjectSaveData& r) {
                               if (h) h->SetSaveData(r.isActive);
                             }};
    };
    return kind;
  }
};

/// The player root's record: `get` is empty when the level has no player.
struct PlayerSaveHook {
  std::function<std::optional<PlayerSaveData>(Game&)> get;
  std::function<void(Game&, const PlayerSaveData&)> set;
  /// The inventory whose entries the record's `resourcesStored` holds (items flying into it
  /// are counted as landed when saving); empty, or null, when the player type has none.
  std::function<const InventoryModule*(Game&)> inventory;

  bool wired() const { return static_cast<bool>(get) && static_cast<bool>(set); }

  /// A single-instance player type P reached through `P::Instanse(game)`, with
  /// `GetSaveData()` returning a PlayerSaveData and `SetSaveData(const PlayerSaveData&)`;
  /// its inventory is `InventoryModule()` when P has that operation (the caller includes the
  /// inventory's header then).
  template <class P>
  static PlayerSaveHook Of() {
    PlayerSaveHook hook;
    hook.get = [](Game& game) -> std::optional<PlayerSaveData> {
      P* p = P::Instanse(game);
      if (!p) return std::nullopt;
      return PlayerSaveData(p->GetSaveData());
    };
    hook.set = [](Game& game, const PlayerSaveData& data) {
      if (P* p = P::Instanse(game)) p->SetSaveData(data);
    };
    if constexpr (requires(P& p) { p.InventoryModule(); }) {
      hook.inventory = [](Game& game) -> const InventoryModule* {
        P* p = P::Instanse(game);
        return p ? p->InventoryModule() : nullptr;
      };
    }
    return hook;
  }
};

struct LevelSaveKinds {
  SaveableKind<BuildingSaveData> buildings;
  SaveableKind<NPSSaveData> nps;
  SaveableKind<PickableObjectSaveData> resourceGroundPacks;
  SaveableKind<PickableObjectSaveData> pickableBuffs;
  PlayerSaveHook player;
};

/// The kinds of the game: every subsystem with saveable objects adds its line here.
LevelSaveKinds DefaultLevelSaveKinds();

}  // namespace isle
