// The base of every game object's behaviour: the engine's behaviour plus the way to its game.
// Kept apart from core/game.h so that declaring a behaviour costs one light include.
#pragma once

#include "engine/behaviour.h"
#include "engine/world.h"

namespace qv {

class Game;
struct Globals;

// Every game behaviour reaches its game through this.
class GameBehaviour : public Behaviour {
 public:
  Game& game() const { return *static_cast<Game*>(world().context()); }
  Globals& g() const;
};

}  // namespace qv
