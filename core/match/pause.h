// The pause of an offline match: the pause button, and the pause screen with its resume,
// restart and quit buttons. Pausing freezes every instance of the game, those that live across
// rooms too; resuming wakes them all, and restart or quit leave the room, which wakes the ones
// that live on and discards the rest.
#pragma once

#include "core/game_behaviour.h"
#include "core/type_table.h"
#include "engine/var_visitor.h"

namespace qv {

// A two-frame button that stays at a fixed place on the screen: a press shows frame 1, any
// release frame 0, a release on it runs its action. No click sound.
class PauseMenuButton : public GameBehaviour {
 public:
  enum class Action { Pause, Resume, Restart, Quit };
  explicit PauseMenuButton(Action action) : action_(action) {}
  void on_create() override;
  void on_end_step() override;
  void on_press(const Touch&) override;
  void on_release(const Touch&) override;
  void on_release_anywhere(const Touch&) override;

 private:
  void place();
  Action action_;
};

// o_pausa: black over the whole view, its title `txt` at the top centre.
class PauseScreen : public GameBehaviour {
 public:
  std::string txt = "PAUSE";
  void on_draw() override;
  void visit_vars(VarVisitor& v) override { v("txt", txt); }
};

// The pause's rows and behaviours.
void pause_types(TypeTables& tables);

}  // namespace qv
