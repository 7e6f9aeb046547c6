// Fighter 1, arvel: the main objects of both sides.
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

}  // namespace

void register_arvel(ObjectRegistry& types) {
  register_main_object(types, kP1Arvel);
  register_main_object(types, kPcArvel);
}

}  // namespace qv
