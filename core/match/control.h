// The match controller o_control and its banners and ring-out watcher.
#pragma once

#include "core/game_behaviour.h"

namespace qv {

class Control : public GameBehaviour {
 public:
  double shake = 0;  // view rotation in degrees; falls by 1 every frame

  void on_create() override;
  void on_timer(int k) override;
  void on_room_start() override;
  void on_step() override;
  void on_draw() override;  // the fight HUD
  void visit_vars(VarVisitor& v) override;

 private:
  void set_up_offline();
  void set_up_online();
  void start_background_and_music();
  void apply_shake();
  void knock_out_offline();
  void knock_out_online();
  void clean_up_after_knock_out();
  void limit_values(bool online);
  void move_camera(bool online);
};

// A banner that holds the fighters (start: for 170 frames; end: until the room changes).
class StartBanner : public GameBehaviour {
 public:
  double playersmove = 0;
  void on_create() override;
  void on_timer(int k) override;
  void on_step() override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;
};

class EndBanner : public GameBehaviour {
 public:
  double playersmove = 0;
  void on_create() override;
  void on_timer(int k) override;  // 0 after a win, 1 after a loss
  void on_step() override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;
};

class ArenaLimits : public GameBehaviour {
 public:
  double xlimit1 = 80, xlimit2 = 0, p1time = 60;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;
};

// Sets `move` on every fighter state object of both sides.
void set_fighters_move(World& w, double move);
// Writes Stats/Money to the save file at once.
void save_money(Game& game);

}  // namespace qv
