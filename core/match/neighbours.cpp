#include "core/match/neighbours.h"

#include <cmath>

#include "core/fighter/fight_types.h"
#include "core/screen_size.h"

namespace qv {
namespace {

// One-shot effects vanish when their animation ends.
class PlayOnce : public GameBehaviour {
 public:
  void on_animation_end() override { world().destroy(self()); }
};

template <typename B>
BehaviourFactory make() {
  return [] { return std::make_unique<B>(); };
}

}  // namespace

void register_neighbour_stand_ins(Game& game) {
  ObjectRegistry& t = game.types;
  auto add = [&](TypeId n, const char* name, BehaviourFactory f = {}, TypeId parent = kNone,
                 SpriteId sprite = kNone, bool persistent = false) {
    if (t.find(n) || t.find(std::string_view(name))) return;
    ObjectType row;
    row.number = n;
    row.name = name;
    row.parent = parent;
    row.sprite = sprite;
    row.persistent = persistent;
    row.make = std::move(f);
    t.add(row);
  };
  add(obj::o_parent_solid, "o_parent_solid");
  add(obj::o_parent_p1_aura, "o_parent_p1_aura");
  add(obj::o_p1_aura, "o_p1_aura", make<AuraFields>(), obj::o_parent_p1_aura);
  add(obj::o_pc_aura, "o_pc_aura", make<AuraFields>());
  add(obj::o_p1_rayos, "o_p1_rayos");
  add(obj::o_pc_rayos, "o_pc_rayos");
  add(obj::o_parent_p1_bola, "o_parent_p1_bola", make<BlastState>());
  add(obj::o_parent_pc_bola, "o_parent_pc_bola", make<BlastState>());
  add(obj::o_p1_bola, "o_p1_bola", make<BlastState>(), obj::o_parent_p1_bola, 4);
  add(obj::o_pc_bola, "o_pc_bola", make<BlastState>(), obj::o_parent_pc_bola, 4);
  add(obj::o_parent_p1_skill, "o_parent_p1_skill", make<SkillState>());
  add(obj::o_parent_pc_skill, "o_parent_pc_skill", make<SkillState>());
  add(obj::o_p1_skill1, "o_p1_skill1", make<SkillState>(), obj::o_parent_p1_skill);
  add(obj::o_pc_skill1, "o_pc_skill1", make<SkillState>(), obj::o_parent_pc_skill);
  // The cast states' behaviour comes with the special skill; until then S starts no cast.
  add(obj::o_p1_skill1_cast, "o_p1_skill1_cast", {}, obj::o_parent_p1);
  add(obj::o_pc_skill1_cast, "o_pc_skill1_cast", {}, obj::o_parent_pc);
  add(obj::o_sombras, "o_sombras");
  add(obj::o_boton_pausa, "o_boton_pausa");
  add(obj::o_hud_add_money, "o_hud_add_money", make<MoneyPopupFields>());
  add(obj::o_ads_controller, "o_ads_controller", make<AdsControllerFields>(), kNone, kNone, true);
  add(obj::o_client, "o_client", make<ClientFields>(), kNone, kNone, true);
  add(obj::o_event, "o_event", {}, kNone, kNone, true);
  add(obj::o_tournament, "o_tournament", make<TournamentFields>(), kNone, kNone, true);
  add(obj::o_button_waiting_back, "o_button_waiting_back");
  add(obj::o_hud_whitescreen, "o_hud_whitescreen");
  add(obj::o_ef_explosion_piso, "o_ef_explosion_piso", make<PlayOnce>(), kNone, 1044);
  add(obj::o_ef_punch1, "o_ef_punch1", make<PlayOnce>(), kNone, 1042);
  add(obj::o_ef_punch2, "o_ef_punch2", make<PlayOnce>(), kNone, 1043);
}

}  // namespace qv
