// A fighter's data row: the values its data script writes, and the fighter's own properties.
#pragma once

#include <string_view>

#include "engine/types.h"

namespace qv {

// One fighter form's record values. Columns in the order a data script writes them; the
// record's `obj` is not a column but the fighter's record object (object_numbers.h).
// Sprites are sprite numbers, 1053 (s_empty) the empty picture; sounds are sound numbers.
struct FighterRow {
  int number;                 // fighter number 1..44: owned flags, shop rows, Chars keys
  std::string_view stem;      // names the data script scr_<stem>_stats
  std::string_view charname;  // display name, written first; empty: left unchanged
  std::string_view object;    // the record's objects o_p1_<object>, o_pc_<object>
  double maxhp;               // life points, 1700..2500
  double maxki;               // energy points, 190..450
  double dmg;                 // life points, base damage of the combo steps, 27..36
  double boladmg;             // life points per ki blast, 14..18
  double bolaspd;             // px/frame, ki blast launch speed and homing cap, 14..16
  double face;                // sprite: face picture
  double sprhurt;             // sprite: hurt pose
  double bolaspr;             // sprite: ki blast
  double spraura1;            // sprite: idle aura, 1053 none
  double spraura2;            // sprite: charging aura
  double skill1dmg;           // life points, 350..425
  double skill1tipo;          // 1 skill_beam, 2 skill_shot
  double skill1dist;          // px: beam length, shot range (600)
  double skill1spd;           // px/frame: beam growth, shot travel (9, 10, 12)
  double skill1cost;          // energy points (100, 110)
  double sprcastskill1;       // sprite: cast pose
  double sprskill1head;       // sprite at a beam's tip, 1053 for a shot
  double sprskill1body;       // sprite: beam body or the shot itself
  double sprskill1back;       // sprite at a beam's origin, 1053 for a shot
  double skill1sound;         // sound on launch (14..16)
  double skill1chargesound;   // sound when the cast begins (18, 19)
  SpriteId preview;           // stand pose for the character-select preview
  bool regen = false;         // not written by the script: the form regains life in a fight
};

}  // namespace qv
