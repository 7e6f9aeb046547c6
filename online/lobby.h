// The lobby rm_client: the arena list (one button per arena of the last msg_lobby_info), its
// arrows, and the leave button that stands in an online match's map room until the fight.
#pragma once

#include <vector>

#include "core/game_behaviour.h"
#include "core/room_numbers.h"
#include "protocol/messages.h"

namespace qv {

class OnlineClient;

// True while the lobby room is the current room.
inline bool in_lobby(const World& w) {
  return w.room() == room::rm_client;
}

// The map room of an arena's map number 1..4 (any other: rm_map_2), and arena k's map number.
RoomId map_room_of(int map);
inline int map_of_arena(int k) {
  return k % 4 + 1;
}

// Replaces every arena button with one per arena, starting at the client's spawnarenay.
void rebuild_arena_list(World& w, OnlineClient& client, const std::vector<proto::ArenaState>& a);

// o_client_arena.
class ArenaButton final : public GameBehaviour {
 public:
  double arenaid = 0, open = 1, plrwaiting = 0, map = 1;
  void on_create() override { self().image_speed = 0; }
  void on_step() override;
  void on_press(const Touch&) override { self().image_index = 1; }
  void on_release_anywhere(const Touch&) override { self().image_index = 0; }
  void on_release(const Touch&) override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;
};

// o_arenas_up (`down` false) and o_arenas_down: move the list by one row of 33 px.
class ArenaArrow final : public GameBehaviour {
 public:
  explicit ArenaArrow(bool down) : down_(down) {}
  double clicks = 0, clicksmax = 0;
  void on_create() override { self().image_speed = 0; }
  void on_begin_step() override;
  void on_press(const Touch&) override { self().image_index = 1; }
  void on_release_anywhere(const Touch&) override { self().image_index = 0; }
  void on_release(const Touch&) override;
  void visit_vars(VarVisitor& v) override;

 private:
  bool down_;
};

// o_button_waiting_back: leaves the arena while the partner has not appeared.
class WaitingBackButton final : public GameBehaviour {
 public:
  void on_create() override { self().image_speed = 0; }
  void on_step() override;
  void on_end_step() override;
  void on_press(const Touch&) override { self().image_index = 1; }
  void on_release_anywhere(const Touch&) override { self().image_index = 0; }
  void on_release(const Touch&) override;
};

// o_semilla_aura_pc: the partner's seed aura over the computer side's fighter; it ends when
// its timer 0 fires. It looks for that fighter once and keeps it; while there is none it
// looks again only after new instances were made, never by scanning the room every frame.
class PartnerSeedAura final : public GameBehaviour {
 public:
  void on_create() override;
  void on_timer(int k) override;
  void on_end_step() override;
  void on_draw() override;

 private:
  Instance* fighter();
  InstanceId fighter_{};
  std::uint64_t looked_at_ = 0;  // created_count() when it last looked
};

// The lobby's name and fighter buttons' actions.
void change_nick_name(Game& game);
void change_fighter(Game& game);

}  // namespace qv
