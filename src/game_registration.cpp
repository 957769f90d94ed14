// Registers every component type of the game with the runtime's type table.
