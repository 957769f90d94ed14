// The component types of quests/ (the quest line), registered with a game's type table under the
// names data files use. RegisterGameTypes calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterQuestsTypes(TypeRegistry& types);

}  // namespace isle
