// Fighter 17, quenvol: three dash strikes, a heavy fourth 30 above the record, and a rapid
// volley of fifteen blasts of its own; only the computer's volley is heard.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// Each dash starts at frame 1; the first three end at 16, the heavy one at 26; the volley shoots
// at 1, 3, ... 29, finds none left at 31 and ends at 46: 3 x 16 + 26 + 46 = 120 frames.
// clang-format off
constexpr std::array kChain{
//             sprite             spd  stun   h    v  end
    step::dash(s_quenvol_combo1,    6,   20,  5,  -1,  15),
    step::dash(s_quenvol_combo2,    6,   20,  5,  -1,  15),
    step::dash(s_quenvol_combo3,    6,   20,  5,  -1,  15),
    step::dash(s_quenvol_combo4,    6,   45,  8,  -1,  25)
        .with_dmg(combo_dmg::plus(30)).with_effect(obj::o_ef_punch2),
//                  sprite         shots  every  end
    step::ki_volley(s_quenvol_combo5, 15,     2,  15)
        .with_blast({.sprite = s_quenvol_bola2, .spd_bonus = 1, .dy = -30, .scatter_y = 8,
                     .sound = kNone}),
};

// The computer's heavy dash stuns 5 frames longer, and its volley sounds every shot.
constexpr SideChange kChanges[] = {
//   side            step  field                 value
    {Side::Computer,  4,   Field::CooldownOther, 50},
    {Side::Computer,  5,   Field::BlastSound,    snd::sn_bola},
};
// clang-format on

}  // namespace

constexpr FighterDef kQuenvol{
    .number = 17,
    .spd = 7,
    .poses = {.stand = s_quenvol_stand,
              .move = s_quenvol_move,
              .jump = s_quenvol_jump,
              .fall = s_quenvol_fall,
              .charge = s_quenvol_charge,
              .airstand = s_quenvol_airstand,
              .airmove = s_quenvol_airmove,
              .shoot = s_quenvol_shoot,
              .block = s_quenvol_block,
              .dead = s_quenvol_dead},
    .chain = kChain,
    .changes = kChanges,
};
static_assert(*fighter_def_problem(kQuenvol) == '\0', "fighter 17's definition");

}  // namespace qv
