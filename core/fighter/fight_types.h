// Object type numbers of the fight that data and network messages name; fixed for good.
#pragma once

#include <cstddef>
#include <iterator>

#include "core/effects/effect_types.h"
#include "core/object_numbers.h"
#include "engine/types.h"
#include "qv_sound_ids.h"   // qv::snd, from data/sounds.tsv
#include "qv_sprite_ids.h"  // qv::spr, from data/sprites.tsv

namespace qv::obj {

// Fighter 1: the main objects and the first combo step of each side (objcombo).
inline constexpr TypeId o_p1_arvel = main_object(1, Side::Player);
inline constexpr TypeId o_pc_arvel = main_object(1, Side::Computer);
inline constexpr TypeId o_p1_arvel_combo1 = combo_object(1, Side::Player, 1);
inline constexpr TypeId o_pc_arvel_combo1 = combo_object(1, Side::Computer, 1);
static_assert(o_p1_arvel_combo1 == o_p1_arvel + 1 && o_pc_arvel_combo1 == o_pc_arvel + 1);
// The forms that fighter 1 transforms into (their rows come with the roster).
inline constexpr TypeId o_p1_jasmor = main_object(36, Side::Player);
inline constexpr TypeId o_pc_jasmor = main_object(36, Side::Computer);
inline constexpr TypeId o_p1_korlin = main_object(37, Side::Player);
inline constexpr TypeId o_pc_korlin = main_object(37, Side::Computer);

// Shared members of the fighter family.
inline constexpr TypeId o_p1_hurt = 522;
inline constexpr TypeId o_pc_hurt = 523;
inline constexpr TypeId o_p1_hurtblocktp = 524;
inline constexpr TypeId o_pc_hurtblocktp = 525;
inline constexpr TypeId o_p1_skill1_cast = 526;
inline constexpr TypeId o_pc_skill1_cast = 527;

// The match and its room furniture.
inline constexpr TypeId o_control = 528;
inline constexpr TypeId o_hud_txt_start = 529;
inline constexpr TypeId o_hud_txt_end = 530;
inline constexpr TypeId o_arena_limits = 531;
inline constexpr TypeId o_p1_spawn = 532;
inline constexpr TypeId o_pc_spawn = 533;
inline constexpr TypeId o_parent_solid = 534;
inline constexpr TypeId o_floor = 535;
inline constexpr TypeId o_android_control = 536;

// Neighbours the fight creates or tests for (their behaviour comes with their own code).
inline constexpr TypeId o_parent_p1_aura = 537;
inline constexpr TypeId o_p1_aura = 538;
inline constexpr TypeId o_pc_aura = 539;
inline constexpr TypeId o_p1_rayos = 540;
inline constexpr TypeId o_pc_rayos = 541;
inline constexpr TypeId o_parent_p1_bola = 542;
inline constexpr TypeId o_parent_pc_bola = 543;
inline constexpr TypeId o_p1_bola = 544;
inline constexpr TypeId o_pc_bola = 545;
inline constexpr TypeId o_parent_p1_skill = 546;
inline constexpr TypeId o_parent_pc_skill = 547;
inline constexpr TypeId o_p1_skill1 = 548;
inline constexpr TypeId o_pc_skill1 = 549;
inline constexpr TypeId o_bk_1 = 550;
inline constexpr TypeId o_bk_2 = 551;
inline constexpr TypeId o_bk_3 = 552;
inline constexpr TypeId o_bk_4 = 553;
inline constexpr TypeId o_sombras = 554;
inline constexpr TypeId o_boton_pausa = 555;
inline constexpr TypeId o_hud_add_money = 556;
inline constexpr TypeId o_ads_controller = 557;
inline constexpr TypeId o_client = 558;
inline constexpr TypeId o_event = 559;
inline constexpr TypeId o_tournament = 560;
inline constexpr TypeId o_online_player2 = 561;
inline constexpr TypeId o_button_waiting_back = 562;
inline constexpr TypeId o_hud_whitescreen = 563;
inline constexpr TypeId o_ef_explosion_piso = 564;
inline constexpr TypeId o_particle = 565;             // dust of walking and charging fighters
inline constexpr TypeId o_hud_event_boss = 566;       // the boss event's animated picture
inline constexpr TypeId o_online_player2_aura = 567;  // the remote fighter's aura

inline constexpr TypeId o_parent_p1 = 582;
inline constexpr TypeId o_parent_pc = 583;

// The seed items' timed effects and the player's seed aura.
inline constexpr TypeId o_semilla_regeneracion_vida = 606;
inline constexpr TypeId o_semilla_regeneracion_energia = 607;
inline constexpr TypeId o_semilla_aumentar_fuerza = 608;
inline constexpr TypeId o_semilla_quitar_vida = 609;
inline constexpr TypeId o_semilla_aura = 610;
// The pause screen and its buttons.
inline constexpr TypeId o_pausa = 611;
inline constexpr TypeId o_boton_reanudar = 612;
inline constexpr TypeId o_boton_reiniciar = 613;
inline constexpr TypeId o_boton_quitar = 614;

// The core's numbers lie above the fighters' runs and below the front end's block.
constexpr bool core_numbers_are_clear() {
  // clang-format off
  constexpr TypeId core[] = {
      o_p1_hurt, o_pc_hurt, o_p1_hurtblocktp, o_pc_hurtblocktp, o_p1_skill1_cast, o_pc_skill1_cast,
      o_control, o_hud_txt_start, o_hud_txt_end, o_arena_limits, o_p1_spawn, o_pc_spawn,
      o_parent_solid, o_floor, o_android_control, o_parent_p1_aura, o_p1_aura, o_pc_aura,
      o_p1_rayos, o_pc_rayos, o_parent_p1_bola, o_parent_pc_bola, o_p1_bola, o_pc_bola,
      o_parent_p1_skill, o_parent_pc_skill, o_p1_skill1, o_pc_skill1, o_bk_1, o_bk_2, o_bk_3,
      o_bk_4, o_sombras, o_boton_pausa, o_hud_add_money, o_ads_controller, o_client, o_event,
      o_tournament, o_online_player2, o_button_waiting_back, o_hud_whitescreen,
      o_ef_explosion_piso, o_particle, o_hud_event_boss, o_parent_p1, o_parent_pc, o_ef_punch1,
      o_ef_punch2, o_ef_explosion_1, o_ef_bola_fade, o_ef_power_clash, o_effect_skill_p,
      o_online_player2_aura, o_ef_firework_caster, o_ef_firework,
      o_semilla_regeneracion_vida, o_semilla_regeneracion_energia, o_semilla_aumentar_fuerza,
      o_semilla_quitar_vida, o_semilla_aura, o_pausa, o_boton_reanudar, o_boton_reiniciar,
      o_boton_quitar};
  // clang-format on
  for (std::size_t i = 0; i < std::size(core); ++i) {
    if (core[i] < kFighterNumbersEnd || core[i] >= kMenuResetStats) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (core[j] == core[i]) return false;
  }
  return true;
}
static_assert(core_numbers_are_clear());

}  // namespace qv::obj
