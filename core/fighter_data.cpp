/*
 * Copies one fighter's table row into the player's or the computer's record in the globals,
 * pairing record fields with row columns by position. The same routine can be reached through a
 * script name, whose stem picks the row, and a side number, which picks the record. A lookup that
 * finds no fighter ends before anything is written.
 */
#include "core/fighter_data.h"

#include <iterator>

#include "core/game.h"
#include "core/object_numbers.h"

namespace qv {
namespace {

// The row's column for each record field, in record order; `obj` (nullptr) is the number of
// the side's record object instead.
constexpr double FighterRow::*kColumns[] = {
    &FighterRow::maxhp,         &FighterRow::maxki,
    &FighterRow::dmg,           &FighterRow::boladmg,
    &FighterRow::bolaspd,       nullptr,
    &FighterRow::face,          &FighterRow::sprhurt,
    &FighterRow::bolaspr,       &FighterRow::spraura1,
    &FighterRow::spraura2,      &FighterRow::skill1dmg,
    &FighterRow::skill1tipo,    &FighterRow::skill1dist,
    &FighterRow::skill1spd,     &FighterRow::skill1cost,
    &FighterRow::sprcastskill1, &FighterRow::sprskill1head,
    &FighterRow::sprskill1body, &FighterRow::sprskill1back,
    &FighterRow::skill1sound,   &FighterRow::skill1chargesound,
};
// The pairing is by index, so a missing column must stop the build. Two swapped columns would
// still pass both checks.
static_assert(std::size(kColumns) == kRecordFields.size());
static_assert(kRecordFields[5].name == "obj");

constexpr std::string_view kScriptPrefix = "scr_", kScriptSuffix = "_stats";

}  // namespace

bool scr_fighter_stats(Game& game, int fighter, Side side) {
  const FighterRow* row = game.fighters.row(fighter);
  if (!row) return false;
  Globals& g = game.g;
  if (!row->charname.empty()) g.*charname_of(side) = std::string(row->charname);
  // of(side) gives a pointer to member, so one loop serves both sides: at i = 5 it writes g.p1obj
  // or g.pcobj.
  for (std::size_t i = 0; i < kRecordFields.size(); ++i) {
    g.*kRecordFields[i].of(side) =
        kColumns[i] ? row->*kColumns[i] : obj::record_object(fighter, side);
  }
  TypeId preview =
      game.types.number_of(side == Side::Player ? "o_sel_personaje_p1" : "o_sel_personaje_pc");
  // The type lookup by name can yield kNone, and then there is no preview to update.
  if (preview != kNone) {
    SpriteId stand = row->preview;
    game.world.with(preview, [stand](Instance& inst) { inst.sprite_index = stand; });
  }
  return true;
}

// Builds the name that fighter_of_script() takes apart: stem "nerrick" gives "scr_nerrick_stats".
std::string fighter_script_name(const FighterLookup& fighters, int fighter) {
  const FighterRow* row = fighters.row(fighter);
  if (!row) return {};
  return std::string(kScriptPrefix) + std::string(row->stem) + std::string(kScriptSuffix);
}

int fighter_of_script(const FighterLookup& fighters, std::string_view script) {
  if (!script.starts_with(kScriptPrefix) || !script.ends_with(kScriptSuffix)) return 0;
  script.remove_prefix(kScriptPrefix.size());
  script.remove_suffix(kScriptSuffix.size());
  return fighters.number_of_stem(script);
}

bool call_fighter_script(Game& game, std::string_view script, int side) {
  const int fighter = fighter_of_script(game.fighters, script);
  if (fighter == 0) return false;
  const std::optional<Side> known = side_from_number(side);
  // For side 3, known is empty and the || returns true without calling the routine.
  return !known || scr_fighter_stats(game, fighter, *known);
}

}  // namespace qv
