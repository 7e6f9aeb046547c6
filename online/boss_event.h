// The boss event of an official server: the event room's controller o_event, the lobby's
// event button and the room's Play button. The fight itself is an ordinary offline match at
// difficulty 3 against fighter 40, strengthened by the server's boss level.
#pragma once

#include <string>

#include "core/game_behaviour.h"
#include "core/type_table.h"
#include "online/online_button.h"

namespace qv {

// Money for a won boss fight at boss level `level`: 30 + 1.5 per level, halves rounded up.
double boss_reward(double level);

// o_event: lives from rm_event into rm_map_3 and ends in the first other room it reaches,
// handing back the difficulty the settings hold (the forced 3 is never saved).
class BossEvent final : public GameBehaviour {
 public:
  double playerpcdifficult = 0;
  double bossdeaths = -1;  // the boss level from the server; -1 until it has arrived
  std::string lastkill, lastkill2, lastkill3;
  std::string txt1, txt2, txt3;  // level label, winners label, rules

  void on_create() override;
  void on_destroy() override;
  void on_timer(int k) override;
  void on_step() override;
  void on_room_start() override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;

  // The server's msg_boss_info: the level and the last three winners, last first.
  void boss_info(double level, std::string last, std::string second, std::string third);

 private:
  void won();
  void draw_record(Renderer& r);
  void draw_fight_level(Renderer& r);
  bool restored_ = false;
};

// o_button_event: the lobby's way to the event, only on an official server.
class EventButton final : public OnlineButton {
 public:
  using OnlineButton::OnlineButton;
  void on_create() override;
};

// o_button_play_event: drawn and pressable only while o_event knows the level; its release
// loads the boss and, a frame later, strengthens it and goes to the fight.
class PlayEventButton final : public GameBehaviour {
 public:
  void on_create() override;
  void on_timer(int k) override;
  void on_press(const Touch&) override;
  void on_release(const Touch&) override;
  void on_release_anywhere(const Touch&) override { self().image_index = 0; }
  void on_draw() override;

 private:
  std::string caption_;
};

// The event's rows in the online table, o_event's moved from the core's.
void boss_event_types(TypeTables& tables);

}  // namespace qv
