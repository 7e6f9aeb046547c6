// Fighter 1, arvel: the main objects and the combo chain of both sides.
#include <array>

#include "core/fighter/combo_step.h"
#include "core/fighter/family.h"
#include "core/fighter/fight_types.h"
#include "roster/roster.h"

namespace qv {
namespace {

using Key = TransformEdge::Key;

const MainObjectRow kP1Arvel{
    obj::o_p1_arvel,
    "o_p1_arvel",
    Side::Player,
    MainTemplate::Player,
    8,
    PoseSprites{5, 6, 7, 8, 9, 15, 16, 10, 12, 14},
    obj::o_p1_arvel_combo1,
    kNone,
    FlyingSolidContact::StopAllMotion,
    {{Key::Q, 37, obj::o_p1_korlin, true}, {Key::W, 36, obj::o_p1_jasmor, false}}};

const MainObjectRow kPcArvel{obj::o_pc_arvel,
                             "o_pc_arvel",
                             Side::Computer,
                             MainTemplate::AirIdleComputer,
                             8,
                             PoseSprites{5, 6, 7, 8, 9, 15, 16, 10, 12, 14},
                             obj::o_pc_arvel_combo1,
                             kNone,
                             FlyingSolidContact::Nothing,
                             {{Key::KiKey, 37, obj::o_pc_korlin, true}}};

constexpr SpriteId s_arvel_combo1 = 1200, s_arvel_combo2 = 1201, s_arvel_combo3 = 1202,
                   s_arvel_combo4 = 1203;

// Three restarting dash strikes and a teleport strike that vanishes 120 px ahead and hits
// where it lands; each dashes at frame 1, opens its window at frame 5 and ends `end` frames
// after its last action: 16 + 16 + 19 + 21 frames for the whole chain.
constexpr std::array<ComboStepRow, 4> kChain{{
    {.kind = ComboKind::RestartingDash,
     .sprite = s_arvel_combo1,
     .spd = 6,
     .cooldownother = 35,
     .hspdother = 5,
     .end = 15},
    {.kind = ComboKind::RestartingDash,
     .sprite = s_arvel_combo2,
     .spd = 6,
     .cooldownother = 35,
     .hspdother = 5,
     .vspdother = -2,
     .end = 15},
    {.kind = ComboKind::RestartingDash,
     .sprite = s_arvel_combo3,
     .spd = 7,
     .cooldownother = 35,
     .hspdother = 8,
     .end = 18},
    {.kind = ComboKind::TeleportStrike,
     .sprite = s_arvel_combo4,
     .cooldownother = 60,
     .hspdother = 9,
     .efecto = obj::o_ef_punch2,
     .wait = 5,
     .end = 15,
     .dx = 120,
     .teleport_sound = snd::sn_tp,
     .strike_sprite = s_arvel_combo3},
}};

// The player's last strike adds 50 to the record's damage; the computer's does not.
constexpr std::array<ComboStepRow, 4> player_chain() {
  std::array<ComboStepRow, 4> chain = kChain;
  chain[3].dmg = combo_dmg::plus(50);
  return chain;
}
const std::array<ComboStepRow, 4> kPlayerChain = player_chain();

}  // namespace

void register_arvel(TypeTables& types) {
  register_main_object(types, kP1Arvel);
  register_main_object(types, kPcArvel);
  register_combo_chain(types, 1, "arvel", Side::Player, kPlayerChain);
  register_combo_chain(types, 1, "arvel", Side::Computer, kChain);
}

}  // namespace qv
