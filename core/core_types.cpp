/*
 * Builds the core's share of the type tables in three layers: rows give each type its parent,
 * picture, depth and flags, bindings give it a behaviour factory, and contact lists say which
 * other types it reacts to. The tables are only filled here; register_content installs them after
 * the roster has added its own types. One behaviour class often serves both sides, with the Side
 * passed to its factory as the only difference. The contact lists name parent types alone, so the
 * parent column of a row decides which collisions a concrete type takes part in.
 */
#include "core/core_types.h"

#include "core/android_control.h"
#include "core/effects/aura.h"
#include "core/effects/backgrounds.h"
#include "core/effects/dust.h"
#include "core/effects/effect_types.h"
#include "core/effects/shadows.h"
#include "core/effects/simple_effects.h"
#include "core/fighter/cast_state.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/hurt_state.h"
#include "core/fighter/projectile.h"
#include "core/hud/event_boss.h"
#include "core/items/seed_items.h"
#include "core/match/control.h"
#include "core/match/match_types.h"
#include "core/match/pause.h"
#include "core/match/remote_fighter.h"
#include "core/object_numbers.h"
#include "core/startup.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;
using namespace spr;

// Stands for "none" in both the parent and the sprite column. A row without a sprite can still
// show one: the auras have none here, and Aura::on_end_step sets sprite_index each frame.
constexpr TypeId _ = kNone;
// Marks types that carry no behaviour, such as the spawn points, the floor and the solid parent.
// Each row below has either this flag or a binding made from core_types, never both, so a type
// that gains a behaviour must lose the flag when its binding is added.
constexpr unsigned kData = kNoEvents;

// clang-format off
constexpr TypeRow kCoreRows[] = {
//  number                name                     parent             sprite                  depth  flags
  {o_init,                "o_init",                _,                 _,                          0, 0},
  // the fighter family
  {o_parent_p1,           "o_parent_p1",           _,                 _,                          0, 0},
  {o_parent_pc,           "o_parent_pc",           _,                 _,                          0, 0},
  {o_p1_hurt,             "o_p1_hurt",             o_parent_p1,       _,                          0, 0},
  {o_pc_hurt,             "o_pc_hurt",             o_parent_pc,       _,                          0, 0},
  {o_p1_hurtblocktp,      "o_p1_hurtblocktp",      o_parent_p1,       s_player_teleport,          0, 0},
  {o_pc_hurtblocktp,      "o_pc_hurtblocktp",      o_parent_pc,       s_player_teleport,          0, 0},
  {o_p1_skill1_cast,      "o_p1_skill1_cast",      o_parent_p1,       _,                          0, 0},
  {o_pc_skill1_cast,      "o_pc_skill1_cast",      o_parent_pc,       _,                          0, 0},
  {o_online_player2,      "o_online_player2",      o_parent_pc,       s_online_player,            0, 0},
  {o_online_player2_aura, "o_online_player2_aura", _,                 _,                          1, 0},
  // blasts, skills, auras and other effects
  {o_parent_p1_bola,      "o_parent_p1_bola",      _,                 _,                          0, 0},
  {o_parent_pc_bola,      "o_parent_pc_bola",      _,                 _,                          0, 0},
  {o_p1_bola,             "o_p1_bola",             o_parent_p1_bola,  s_arvel_bola,               0, 0},
  {o_pc_bola,             "o_pc_bola",             o_parent_pc_bola,  s_arvel_bola,               0, 0},
  {o_parent_p1_skill,     "o_parent_p1_skill",     _,                 _,                          0, 0},
  {o_parent_pc_skill,     "o_parent_pc_skill",     _,                 _,                          0, 0},
  {o_p1_skill1,           "o_p1_skill1",           o_parent_p1_skill, _,                          0, 0},
  {o_pc_skill1,           "o_pc_skill1",           o_parent_pc_skill, _,                          0, 0},
  {o_parent_p1_aura,      "o_parent_p1_aura",      _,                 _,                          0, kData},
  // the aura behind its fighter, the lightning over it
  {o_p1_aura,             "o_p1_aura",             o_parent_p1_aura,  _,                          1, 0},
  {o_pc_aura,             "o_pc_aura",             _,                 _,                          1, 0},
  {o_p1_rayos,            "o_p1_rayos",            _,                 _,                         -1, 0},
  {o_pc_rayos,            "o_pc_rayos",            _,                 _,                         -1, 0},
  {o_sombras,             "o_sombras",             _,                 _,                          0, 0},
  {o_hud_whitescreen,     "o_hud_whitescreen",     _,                 _,                      -9000, 0},
  {o_ef_explosion_1,      "o_ef_explosion_1",      _,                 s_ef_explosion_1,          -2, 0},
  {o_ef_bola_fade,        "o_ef_bola_fade",        _,                 _,                         -1, 0},
  {o_ef_power_clash,      "o_ef_power_clash",      _,                 s_ef_power_clash,          -3, 0},
  {o_effect_skill_p,      "o_effect_skill_p",      _,                 s_effect_skill_p_1,        -1, 0},
  {o_ef_firework_caster,  "o_ef_firework_caster",  _,                 _,                          0, 0},
  {o_ef_firework,         "o_ef_firework",         _,                 s_ef_firework,            -900, 0},
  {o_particle,            "o_particle",            _,                 s_particle_grass,           0, 0},
  {o_ef_explosion_piso,   "o_ef_explosion_piso",   _,                 s_ef_explosion_piso,        0, 0},
  {o_ef_punch1,           "o_ef_punch1",           _,                 s_ef_punch1,                0, 0},
  {o_ef_punch2,           "o_ef_punch2",           _,                 s_ef_punch2,                0, 0},
  // the match and its room furniture
  {o_control,             "o_control",             _,                 _,                       -900, 0},
  {o_hud_event_boss,      "o_hud_event_boss",      _,                 s_hud_event_boss,           0, 0},
  {o_hud_txt_start,       "o_hud_txt_start",       _,                 s_hud_txt_start,        -1000, 0},
  {o_hud_txt_end,         "o_hud_txt_end",         _,                 s_hud_txt_end,          -1000, 0},
  {o_arena_limits,        "o_arena_limits",        _,                 _,                          0, 0},
  {o_p1_spawn,            "o_p1_spawn",            _,                 _,                          0, kHidden | kData},
  {o_pc_spawn,            "o_pc_spawn",            _,                 _,                          0, kHidden | kData},
  {o_parent_solid,        "o_parent_solid",        _,                 _,                          0, kData},
  {o_floor,               "o_floor",               o_parent_solid,    s_floor_1,                  0, kSolid | kData},
  {o_android_control,     "o_android_control",     _,                 _,                          0, 0},
  {o_bk_1,                "o_bk_1",                _,                 s_bk_1,                 10000, 0},
  {o_bk_2,                "o_bk_2",                _,                 s_bk_2,                 10000, 0},
  {o_bk_3,                "o_bk_3",                _,                 s_bk_3,                 10000, 0},
  {o_bk_4,                "o_bk_4",                _,                 s_bk_4,                 10000, 0},
  // The neighbours the match names (object_numbers.h says why they are numbered here) have
  // all moved to their owners' tables, numbers kept.
};
// clang-format on

}  // namespace

void core_types(TypeTables& tables, const SpriteTable& sprites) {
  // Depth orders the drawing, with larger values further back. The backgrounds at 10000 lie behind
  // everything in this table, an aura at 1 is behind its fighter at 0, and the lightning at -1 is
  // in front of it. The banners at -1000 cover the match control at -900, and the white screen at
  // -9000 covers them all. A new row has to be placed on this same scale.
  tables.rows("core", kCoreRows);
  // clang-format off
  const TypeBinding bindings[] = {
    {o_init,              make_behaviour<InitBehaviour>()},
    {o_parent_p1,         make_behaviour<FighterState>(Side::Player)},
    {o_parent_pc,         make_behaviour<FighterState>(Side::Computer)},
    {o_p1_hurt,           make_behaviour<HurtState>(Side::Player)},
    {o_pc_hurt,           make_behaviour<HurtState>(Side::Computer)},
    {o_p1_hurtblocktp,    make_behaviour<EscapeTeleport>(Side::Player)},
    {o_pc_hurtblocktp,    make_behaviour<EscapeTeleport>(Side::Computer)},
    {o_online_player2,    make_behaviour<RemoteFighterFields>()},
    {o_online_player2_aura, make_behaviour<RemoteAura>()},
    {o_p1_skill1_cast,    make_behaviour<CastState>(Side::Player)},
    {o_pc_skill1_cast,    make_behaviour<CastState>(Side::Computer)},
    {o_parent_p1_bola,    make_behaviour<BlastState>(Side::Player)},
    {o_parent_pc_bola,    make_behaviour<BlastState>(Side::Computer)},
    {o_p1_bola,           make_behaviour<BlastState>(Side::Player)},
    {o_pc_bola,           make_behaviour<BlastState>(Side::Computer)},
    {o_parent_p1_skill,   make_behaviour<SkillState>(Side::Player)},
    {o_parent_pc_skill,   make_behaviour<SkillState>(Side::Computer)},
    {o_p1_skill1,         make_behaviour<SkillState>(Side::Player)},
    {o_pc_skill1,         make_behaviour<SkillState>(Side::Computer)},
    {o_p1_aura,           make_behaviour<Aura>(Side::Player)},
    {o_pc_aura,           make_behaviour<Aura>(Side::Computer)},
    {o_p1_rayos,          make_behaviour<Lightning>(Side::Player)},
    {o_pc_rayos,          make_behaviour<Lightning>(Side::Computer)},
    {o_sombras,           make_behaviour<Shadows>()},
    {o_hud_whitescreen,   make_behaviour<WhiteFlash>()},
    {o_ef_explosion_1,    make_behaviour<PlayOnce>(0.5)},
    {o_ef_bola_fade,      make_behaviour<FadeCopy>()},
    {o_ef_power_clash,    make_behaviour<ClashSpark>()},
    {o_effect_skill_p,    make_behaviour<AdditiveGlow>()},
    {o_ef_firework_caster, make_behaviour<FireworkCaster>()},
    {o_ef_firework,       make_behaviour<FireworkBurst>()},
    {o_particle,          make_behaviour<Dust>()},
    {o_ef_explosion_piso, make_behaviour<PlayOnce>(0.3)},
    {o_ef_punch1,         make_behaviour<SpunPlayOnce>(0.4)},
    {o_ef_punch2,         make_behaviour<SpunPlayOnce>(0.3)},
    {o_control,           make_behaviour<Control>()},
    {o_hud_event_boss,    make_behaviour<HudEventBoss>()},
    {o_hud_txt_start,     make_behaviour<StartBanner>()},
    {o_hud_txt_end,       make_behaviour<EndBanner>()},
    {o_arena_limits,      make_behaviour<ArenaLimits>()},
    {o_android_control,   make_behaviour<AndroidControl>()},
  };
  // clang-format on
  tables.bind(bindings);
  // The four o_bk rows are in kCoreRows, but their behaviours are bound here because two of them
  // look up layer sprites by name. Those factories capture the sprite table by reference and do
  // the lookup when an object is made, not now. The table passed in must therefore outlive the
  // installed types; register_content passes the game's own.
  bind_backgrounds(tables, sprites);
  // Items and pause add to the same tables, so they too must run before register_content installs
  // them.
  seed_item_types(tables);
  pause_types(tables);
  // Both sides take their contacts from the same code through side_rules, so a change to these
  // lists affects the player and the computer alike.
  for (Side side : {Side::Player, Side::Computer}) {
    const SideRules& r = side_rules(side);
    // A fighter's own list covers solids, the opposing fighter, and the opponent's blasts and
    // skills. Blasts and skills do not list fighters in return, so a hit on a fighter is declared
    // from the fighter's end only. o_online_player2 has o_parent_pc as its parent, which puts a
    // remote opponent on the computer's side of these lists.
    tables.contacts(r.parent,
                    {o_parent_solid, r.other_parent, r.enemy_blast_parent, r.enemy_skill_parent});
    // Unlike blasts, skills list each other in both directions, because this line runs once per
    // side: the player's skills name the computer's, and then the reverse.
    tables.contacts(r.own_skill_parent, {r.enemy_skill_parent});
  }
  // Two opposing blasts are handled as a pair by the player's (both die there); either kind
  // dies silently in an enemy skill.
  tables.contacts(o_parent_p1_bola, {o_parent_pc_bola, o_parent_pc_skill});
  // The lists differ on purpose: the player's blasts already name the computer's, and naming them
  // again here would declare the same pair twice. Only the opposing skill is left for this side.
  tables.contacts(o_parent_pc_bola, {o_parent_p1_skill});
}

}  // namespace qv
