// A fighter as one constexpr definition: its main object, its chain, its form changes, the
// changes the computer's side (or the player's) makes, and what it builds of its own. The
// generic registration (fighter_registration.h) derives the rest from the number runs.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "core/fighter/combo_row.h"
#include "core/fighter/main_object.h"
#include "core/object_numbers.h"
#include "qv_sprite_ids.h"  // qv::spr, from data/sprites.tsv: the sprites a definition names

namespace qv {

// A form change: up is the player's Q and the computer's ki key, down the player's W (the
// computer has no down).
enum class FormChange { Up, Down };
struct TransformRow {
  FormChange change;
  int target_fighter;          // the form's fighter number; its main object is derived per side
  bool needs_full_energy;      // energy >= maximum - 2, then emptied; else any, kept
  bool player_only = false;    // the computer's twin has no such block
  bool computer_only = false;  // the player's twin has no such block
};

// What one side changes of the shared rows. Step 0 is the main object (spd and the poses),
// steps 1..n the chain's steps (every other field).
#define QV_SIDE_FIELD(name, member) name,
enum class Field {
  DmgAdd,  // the step's damage: the record's dmg x its factor + value
  DmgFactor,
  QV_SIDE_SET_FIELDS(QV_SIDE_FIELD)  // Spd, CooldownOther, ... Efecto: as they are set
  BlastSound,                        // the sound of the step's shots (kNone: silent)
  Stand,
  Move,
  Jump,
  Fall,
  Charge,
  AirStand,
  AirMove,
  Shoot,
  Block,
  Dead,
};
#undef QV_SIDE_FIELD
constexpr bool is_pose(Field f) {
  return f >= Field::Stand;
}
struct SideChange {
  Side side;
  int step;  // 0 the main object, 1..n a combo step
  Field field;
  double value;
};

using OwnFactory = std::unique_ptr<Behaviour> (*)();
using IntroFactory = std::unique_ptr<Behaviour> (*)(Side side);

// One of the fighter's own other objects, numbered after both chains in list order.
struct OwnObjectDef {
  std::string_view name;  // o_...
  SpriteId sprite = kNone;
  OwnFactory make = nullptr;
};

// The intro object each side has before its main object (where the number run has one): it
// plays `sprite` once and becomes the main object (intro_object.h).
struct IntroDef {
  SpriteId sprite = kNone;      // kNone: no intro
  IntroFactory make = nullptr;  // a behaviour of the fighter's own instead of the template's
};

struct FighterDef {
  int number;         // fighter number 1..44: its number run and data row
  double spd;         // walking and flying step, px per frame
  PoseSprites poses;  // both sides' unless a side changes one
  std::optional<PoseSprites> left_poses = std::nullopt;  // facing left, both sides (not `dead`)
  MainTemplate computer_template = MainTemplate::Computer;
  SpriteId lightning = kNone;  // lightning overlay sprite, kNone for none
  FlyingSolidContact flying_contact = FlyingSolidContact::Nothing;  // the player's rule
  std::span<const TransformRow> transforms = {};                    // in step order: up before down
  std::span<const ComboStepRow> chain = {};  // both sides' unless a side changes a step
  std::span<const SideChange> changes = {};
  IntroDef intro = {};
  std::span<const OwnObjectDef> own = {};
};

// What keeps a definition from registering, or "" when it is sound; fighters check theirs
// with static_assert(fighter_def_problem(def)[0] == '\0').
constexpr const char* fighter_def_problem(const FighterDef& d) {
  const obj::FighterNumbers n = obj::fighter_numbers(d.number);
  if (n.fighter == 0) return "no number run for this fighter";
  if (d.chain.size() > static_cast<std::size_t>(n.player_steps) ||
      d.chain.size() > static_cast<std::size_t>(n.computer_steps))
    return "a chain longer than the fighter's numbers";
  for (const ComboStepRow& r : d.chain)
    if (*combo_row_problem(r) != '\0') return combo_row_problem(r);
  for (const SideChange& c : d.changes) {
    if (c.step < 0 || static_cast<std::size_t>(c.step) > d.chain.size())
      return "a change of a step the chain does not have";
    if (c.step == 0 && !is_pose(c.field) && c.field != Field::Spd)
      return "a step's field changed on the main object";
    if (c.step > 0 && is_pose(c.field)) return "a pose changed on a combo step";
  }
  for (const TransformRow& t : d.transforms) {
    if (obj::fighter_numbers(t.target_fighter).fighter == 0) return "a form change to no fighter";
    if (t.player_only && t.computer_only) return "a form change on neither side";
  }
  if (d.own.size() > static_cast<std::size_t>(n.own)) return "more own objects than numbers";
  for (const OwnObjectDef& o : d.own)
    if (o.name.empty() || !o.make) return "an own object without name or behaviour";
  if ((d.intro.make || d.intro.sprite != kNone) && !n.intro)
    return "an intro without intro numbers";
  return "";
}

}  // namespace qv
