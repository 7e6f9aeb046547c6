// The two sides of a fight as data: what differs between the player's and the computer's rules.
#pragma once

#include <string_view>

#include "core/globals.h"
#include "core/side.h"
#include "engine/types.h"

namespace qv {

struct SideRules {
  Side side;
  std::string_view prefix;  // of the side's object names: "o_p1_" / "o_pc_"
  TypeId parent;            // o_parent_p1 / o_parent_pc
  TypeId other_parent;      // the opponent's parent
  TypeId hurt;              // hurt state type
  TypeId escape;            // escape teleport type
  TypeId own_skill_parent;
  TypeId enemy_blast_parent, enemy_skill_parent;
  TypeId aura;       // the side's aura, one at a time
  TypeId lightning;  // the side's lightning overlay, one at a time
  TypeId blast;      // the side's ki blast
  TypeId cast;       // the side's skill cast state
  TypeId skill;      // the side's special skill
  double push_px;    // push-apart step while touching the opponent
  // Equal damage: true = the coin chooses which of the two attacks is spent or harmless
  // (player rule); false = the coin sets the opponent's `hit` (computer rule).
  bool coin_spends_or_disarms;
  bool online_arms_partner_timer;  // spending the remote fighter's attack arms its timer 11
  bool online_spends_only;         // online: the opponent's attack is spent, no life lost here
  bool stops_charge_sound;         // destroying a member stops the looping charge sound
  bool online_blast_vanishes;      // online: an enemy blast touching a member just vanishes
  bool online_skill_passes;        // online: an enemy skill passes through the members
  bool reports_fire;               // its blasts and skills are reported to the server
  bool duel_by_keys;               // its skill is pushed by Z presses, else by the level's chance
  SoundId duel_sound;              // played by its skill as a duel starts (kNone: silent)
};

const SideRules& side_rules(Side side);

// The side's fields of the shared state, so rules read one record whichever side they serve.
struct SideRecord {
  double& hp;
  double& ki;
  double& maxhp;
  double& maxki;
  double& obj;
  double& sprhurt;
  double& spraura1;
  double& spraura2;
  double& dmg;
  double& boladmg;
  double& bolaspd;
  double& bolaspr;
  double& skill1cost;
  double& sprcastskill1;
  double& skill1dmg;
  double& skill1tipo;
  double& skill1dist;
  double& skill1spd;
  double& sprskill1body;
  double& sprskill1back;
  double& sprskill1head;
  double& skill1sound;
  double& skill1chargesound;
};
SideRecord side_record(Globals& g, Side side);

}  // namespace qv
