// The match's object rows and the save of the money it pays.
#include "core/fighter/fight_types.h"
#include "core/fighter/fighter_state.h"
#include "core/match/control.h"
#include "core/save_file.h"
#include "engine/log.h"

namespace qv {
namespace {

// Returns a factory, not an object: each call of it makes a fresh behaviour, so instances share no
// fields.
template <typename B>
BehaviourFactory make() {
  return [] { return std::make_unique<B>(); };
}

// The partner's fighter in an online match; online play drives its fields.
class RemoteFighterFields : public FighterState {
 public:
  // Built as the computer's side, since the partner stands where the opponent does offline.
  RemoteFighterFields() : FighterState(Side::Computer) {}
  void on_create() override { efecto = obj::o_ef_punch1; }
  // Timers 11 and 0 only clear their flag here and do not reach FighterState; every other timer
  // does.
  void on_timer(int k) override {
    if (k == 11)
      hit = 0;
    else if (k == 0)
      hurtother = 0;
    else
      FighterState::on_timer(k);
  }
};

// Without a factory the type has no behaviour of its own, as with the spawn markers and the floor.
// Callers set parent, depth and flags on the returned copy before adding it.
ObjectType row(TypeId n, const char* name, BehaviourFactory f = {}, SpriteId sprite = kNone) {
  ObjectType t;
  t.number = n;
  t.name = name;
  t.sprite = sprite;
  t.make = std::move(f);
  return t;
}

}  // namespace

void register_match_types(ObjectRegistry& types) {
  ObjectType control = row(obj::o_control, "o_control", make<Control>());
  control.visible = true;
  types.add(control);
  ObjectType start =
      row(obj::o_hud_txt_start, "o_hud_txt_start", make<StartBanner>(), spr::s_hud_txt_start);
  start.depth = -1000;
  types.add(start);
  ObjectType end = row(obj::o_hud_txt_end, "o_hud_txt_end", make<EndBanner>(), spr::s_hud_txt_end);
  end.depth = -1000;
  types.add(end);
  types.add(row(obj::o_arena_limits, "o_arena_limits", make<ArenaLimits>()));
  // The markers stay invisible, since create_at_marker needs only their position.
  ObjectType p1spawn = row(obj::o_p1_spawn, "o_p1_spawn");
  p1spawn.visible = false;
  types.add(p1spawn);
  ObjectType pcspawn = row(obj::o_pc_spawn, "o_pc_spawn");
  pcspawn.visible = false;
  types.add(pcspawn);
  ObjectType floor = row(obj::o_floor, "o_floor", {}, 1116);
  floor.parent = obj::o_parent_solid;
  floor.solid = true;
  types.add(floor);
  ObjectType remote =
      row(obj::o_online_player2, "o_online_player2", make<RemoteFighterFields>(), 1029);
  // This parent lets set_fighters_move and the camera find the partner's fighter just as they find
  // an offline opponent.
  remote.parent = obj::o_parent_pc;
  types.add(remote);
}

void save_money(Game& game) {
  save_write(game, save::kMoney, game.g.money);
}

}  // namespace qv
