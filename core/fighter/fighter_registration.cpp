/*
 * Turns one fighter definition into the rows and factories the game runs on. Registration finds
 * the data row, then for each side derives the main object row and the combo chain from the shared
 * definition plus that side's changes; own objects follow once for both sides, and the definition
 * itself is added last. Both derivations read the definition as const and edit copies, so a change
 * for one side does not reach the other. A change with step 0 addresses the main object, and step
 * 1 or more a step of the chain.
 */
#include "core/fighter/fighter_registration.h"

#include <string>

#include "core/fighter/combo_step.h"
#include "core/fighter/family.h"
#include "core/fighter/intro_object.h"
#include "engine/assert.h"

namespace qv {
namespace {

using Key = TransformEdge::Key;

// The key of each form change on each side; none: the side cannot make that change.
struct SideKeys {
  Side side;
  std::optional<Key> up, down;
};
// clang-format off
constexpr SideKeys kSideKeys[] = {
//   side             up           down
    {Side::Player,    Key::Q,      Key::W},
    {Side::Computer,  Key::KiKey,  std::nullopt},
};
// clang-format on

std::optional<Key> key_of(Side side, FormChange change) {
  // A side missing from the table and an empty cell both give none, which makes side_main_object
  // leave the edge out. Computer with Down gives none; Computer with Up gives KiKey.
  for (const SideKeys& k : kSideKeys)
    if (k.side == side) return change == FormChange::Up ? k.up : k.down;
  return std::nullopt;
}

SpriteId& pose_of(PoseSprites& p, Field f) {
  switch (f) {
    case Field::Move:
      return p.move;
    case Field::Jump:
      return p.jump;
    case Field::Fall:
      return p.fall;
    case Field::Charge:
      return p.charge;
    case Field::AirStand:
      return p.airstand;
    case Field::AirMove:
      return p.airmove;
    case Field::Shoot:
      return p.shoot;
    case Field::Block:
      return p.block;
    case Field::Dead:
      return p.dead;
    // Fields without a case of their own resolve to the stand pose, so the caller has to pick out
    // Spd before it asks for a pose.
    default:
      return p.stand;
  }
}

void apply(ComboStepRow& r, const SideChange& c) {
  // Starts from the row's own damage, or the default of its kind, so changing one half keeps the
  // other. With a default of add 5 and factor 2, a DmgAdd change to 9 stores 9 and 2. Other fields
  // leave r.dmg as it was, unset included.
  ComboDamage dmg = r.dmg.value_or(kind_default_dmg(r.kind));
  switch (c.field) {
    case Field::DmgAdd:
      dmg.add = c.value;
      r.dmg = dmg;
      break;
    case Field::DmgFactor:
      dmg.factor = c.value;
      r.dmg = dmg;
      break;
#define QV_SET_FIELD(name, member)                       \
  case Field::name:                                      \
    r.member = static_cast<decltype(r.member)>(c.value); \
    break;
      QV_SIDE_SET_FIELDS(QV_SET_FIELD)
#undef QV_SET_FIELD
    case Field::BlastSound:
      r.blast.sound = static_cast<SoundId>(c.value);
      break;
    default:
      break;  // poses belong to the main object
  }
}

std::string_view main_object_name(std::string_view object) {
  constexpr std::string_view kIntro = "_intro";
  // The data row names the intro: "hero_intro" gives "hero", and a name without the suffix passes
  // unchanged.
  return object.ends_with(kIntro) ? object.substr(0, object.size() - kIntro.size()) : object;
}

}  // namespace

MainObjectRow side_main_object(const FighterDef& def, const FighterRow& data, Side side) {
  const SideRules& rules = side_rules(side);
  MainObjectRow row;
  row.number = obj::main_object(def.number, side);
  row.name = std::string(rules.prefix) + std::string(main_object_name(data.object));
  row.side = side;
  row.tmpl = side == Side::Player ? MainTemplate::Player : def.computer_template;
  row.spd = def.spd;
  row.poses = def.poses;
  // Runs after the shared speed and poses are copied in, so a side's change overrides them; of two
  // changes to one field the later wins.
  for (const SideChange& c : def.changes) {
    if (c.side != side || c.step != 0) continue;
    if (c.field == Field::Spd)
      row.spd = c.value;
    else
      pose_of(row.poses, c.field) = static_cast<SpriteId>(c.value);
  }
  // The chain's first step has number 1. Without a chain the object gets kNone, not the number of
  // a step that was not registered.
  row.objcombo = def.chain.empty() ? kNone : obj::combo_object(def.number, side, 1);
  row.lightning = def.lightning;
  row.flying_contact = def.flying_contact;
  row.left_poses = def.left_poses;
  // Edges keep the order of the definition, and MainObject::on_step tries them in that order, so
  // the definition has to list up before down.
  for (const TransformRow& t : def.transforms) {
    if (t.player_only && side != Side::Player) continue;
    if (t.computer_only && side != Side::Computer) continue;
    if (std::optional<Key> key = key_of(side, t.change))
      row.edges.push_back(
          {*key, t.target_fighter, obj::main_object(t.target_fighter, side), t.needs_full_energy});
  }
  return row;
}

std::vector<ComboStepRow> side_chain(const FighterDef& def, Side side) {
  std::vector<ComboStepRow> chain(def.chain.begin(), def.chain.end());
  // Steps count from 1, so a change with step 3 edits chain[2]. Step 0 and steps beyond the
  // chain's end are skipped here.
  for (const SideChange& c : def.changes)
    if (c.side == side && c.step > 0 && static_cast<std::size_t>(c.step) <= chain.size())
      apply(chain[static_cast<std::size_t>(c.step - 1)], c);
  return chain;
}

void register_fighter(TypeTables& types, FighterLookup& fighters, const FighterDef& def) {
  QV_ASSERT(*fighter_def_problem(def) == '\0', fighter_def_problem(def));
  const FighterRow* data = fighters.row(def.number);
  QV_ASSERT(data != nullptr, "a fighter definition without its data row");
  // Repeats the assert as a plain return, so data is not dereferenced when the assert lets the run
  // go on. No row has been added by this point.
  if (!data) return;
  for (Side side : kSides) {
    const SideRules& rules = side_rules(side);
    if (def.intro.make || def.intro.sprite != kNone) {
      const TypeId intro = obj::intro_object(def.number, side);
      const TypeId main = obj::main_object(def.number, side);
      types.row("roster", {intro, std::string(rules.prefix) + std::string(data->object),
                           rules.parent, def.intro.sprite, 0, 0});
      // A maker in the definition takes precedence over the stock IntroObject. Both lambdas
      // capture by value, because they run long after this loop's locals are gone.
      if (def.intro.make)
        types.bind(intro, [make = def.intro.make, side] { return make(side); });
      else
        types.bind(intro, [side, main] { return std::make_unique<IntroObject>(side, main); });
    }
    register_main_object(types, side_main_object(def, *data, side));
    register_combo_chain(types, def.number, data->stem, side, side_chain(def, side));
  }
  for (std::size_t k = 0; k < def.own.size(); ++k) {
    const OwnObjectDef& own = def.own[k];
    // Own objects are numbered from 1, so def.own[0] gets number 1.
    const TypeId number = obj::own_object(def.number, static_cast<int>(k) + 1);
    types.row("roster", {number, std::string(own.name), kNone, own.sprite, 0, 0});
    types.bind(number, own.make);
  }
  fighters.add(def);
}

}  // namespace qv
