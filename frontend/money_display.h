// The money display with its two money achievements, and the receiver of a watched rewarded
// video.
#pragma once

#include "core/game_behaviour.h"
#include "core/type_table.h"

namespace qv {

// o_hud_money: shows global.money; one frame after creation and every 500 frames after, posts
// the money achievements the amount has reached.
class MoneyDisplay final : public GameBehaviour {
 public:
  void on_create() override;
  void on_timer(int k) override;
  void on_draw() override;
};

// o_b_reward: invisible; a "video_watched" event pays its reward (a whole 1..1000, once per
// event however many receivers stand in the room).
class RewardReceiver final : public GameBehaviour {
 public:
  double alpha = 0;  // everything it draws; nothing raises it
  void on_create() override;
  void on_press(const Touch&) override;
  void on_release_anywhere(const Touch&) override;
  void on_async(const AsyncEvent& event) override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;
};

void money_display_types(TypeTables& tables);

}  // namespace qv
