// The base of every game object's behaviour: the engine's behaviour plus the way to its game.
// Kept apart from core/game.h so that declaring a behaviour costs one light include.
#pragma once

#include "engine/behaviour.h"
#include "engine/world.h"

namespace qv {

class FighterLookup;
class Game;
class LocalAchievements;
class LocalAdverts;
class Prompts;
class SpriteTable;
class TextTable;
struct FightHooks;
struct Globals;
struct Neighbours;

// Every game behaviour reaches its game through this.
class GameBehaviour : public Behaviour {
 public:
  Game& game() const { return *static_cast<Game*>(world().context()); }
  // The parts of the game most behaviours use, so that using them needs only their own header.
  Globals& g() const;
  TextTable& texts() const;
  Prompts& prompts() const;
  Neighbours& neighbours() const;
  SpriteTable& sprites() const;
  FightHooks& fight_hooks() const;
  FighterLookup& fighters() const;
  LocalAchievements& achievements() const;
  LocalAdverts& ads() const;
};

}  // namespace qv
