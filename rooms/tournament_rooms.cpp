#include "rooms/tournament_rooms.h"

#include "core/room_numbers.h"
#include "frontend/front_end_numbers.h"
#include "rooms/menu_room_parts.h"

namespace qv {
namespace {

using namespace obj;
using menu_room::kCentre;

constexpr double kFace = 40;  // a face view is 40 px square, origin top left
// The entrants' row. It stays above the prize's money popup, which stands 96 px above the
// view's bottom centre, so the popup never covers an entrant's face.
constexpr double kEntrantsY = 244;
constexpr double kRoundStep = 56;      // each round's slots stand this much higher
constexpr double kBracketWidth = 768;  // the entrants share this width, centred
constexpr double kFightY = 370;

// Centre x of the run of entrants first..last (1-based) in a bracket of n.
double centre_of(int n, int first, int last) {
  const double step = kBracketWidth / n, left = (800 - kBracketWidth) / 2;
  return left + step * ((first + last) / 2.0 - 0.5);
}

// The bracket: entrants along the bottom, each round's slots over the pairs they decide, the
// final on top. A slot view shows its winner from the round after its match.
RoomDef bracket(int n) {
  RoomDef r = menu_room::make();
  menu_room::add_back(r);
  for (int k = 1; k <= n; ++k)
    r.instances.push_back(
        {o_tournament_player, centre_of(n, k, k) - kFace / 2, kEntrantsY, {{"player", double(k)}}});
  int pos = 1;
  for (int round = 1, width = 2; width <= n; ++round, width *= 2) {
    for (int first = 1; first <= n; first += width, ++pos) {
      const double x = centre_of(n, first, first + width - 1) - kFace / 2;
      r.instances.push_back({o_tournament_slot,
                             x,
                             kEntrantsY - kRoundStep * round,
                             {{"pos", double(pos)}, {"tround", double(round + 1)}}});
    }
  }
  r.instances.push_back({o_button_fight, kCentre, kFightY, {}});
  return r;
}

RoomDef size_choice() {
  RoomDef r = menu_room::make();
  menu_room::add_title(r, "title_tournament_sel");
  menu_room::add_back(r);
  double y = 130;
  for (TypeId b : {o_button_tournam_4, o_button_tournam_8, o_button_tournam_16}) {
    r.instances.push_back({b, kCentre, y, {}});
    y += 70;
  }
  return r;
}

}  // namespace

void add_tournament_rooms(RoomOrder& rooms) {
  rooms.fill(room::rm_tournament_sel, size_choice());
  rooms.fill(room::rm_tournament_4, bracket(4));
  rooms.fill(room::rm_tournament_8, bracket(8));
  rooms.fill(room::rm_tournament_16, bracket(16));
}

}  // namespace qv
