#include "rooms/online_rooms.h"

#include "core/object_numbers.h"

namespace qv {
namespace {

// The status screen draws black text: the room is cleared to white.
RoomDef status_room() {
  RoomDef r;
  r.name = "rm_server";
  r.colour = kWhite;
  r.instances.push_back({obj::kServer, 0, 0, {}});
  return r;
}

// The joining buttons come with the client; the LAN host button stands where they leave room.
RoomDef server_list_room() {
  RoomDef r;
  r.name = "rm_server_list";
  r.instances.push_back({obj::kButtonCreateLanServer, 400, 330, {}});
  r.instances.push_back({obj::kMenuServer, 0, 0, {}});
  return r;
}

}  // namespace

void add_online_rooms(RoomOrder& rooms) {
  rooms.replace(status_room());
  rooms.replace(server_list_room());
}

}  // namespace qv
