// The fight's hooks that the match core fills itself: the player's step, fighter data, the
// form change.
#pragma once

namespace qv {

class Game;

// Plugs the player's step, the fighter data scripts and the form change into Game::fight_hooks;
// hooks that later code has set already are kept.
void install_default_fight_hooks(Game& game);

}  // namespace qv
