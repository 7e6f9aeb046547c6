/*
 * Keeps rooms in order, a room's number being its index, so add() hands out 0, 1, 2 and so on.
 * fill() replaces the definition behind a number without shifting the others.
 */
#include "engine/room.h"

#include <stdexcept>
#include <string>

namespace qv {

RoomId RoomOrder::add(RoomDef room) {
  rooms_.push_back(std::move(room));
  return static_cast<RoomId>(rooms_.size() - 1);
}

void RoomOrder::fill(RoomId number, RoomDef room) {
  if (number < 0 || static_cast<std::size_t>(number) >= rooms_.size())
    throw std::logic_error("room " + std::to_string(number) + (room.name.empty() ? "" : " (") +
                           room.name + (room.name.empty() ? "" : ")") + ": no such slot");
  std::string& name = rooms_[static_cast<std::size_t>(number)].name;
  // Checked before anything is stored, so a mismatch leaves the slot unchanged.
  if (!room.name.empty() && room.name != name)
    throw std::logic_error("room " + std::to_string(number) + " is " + name + ", not " + room.name);
  // An unnamed definition takes over the slot's name.
  room.name = name;
  rooms_[static_cast<std::size_t>(number)] = std::move(room);
}

const RoomDef* RoomOrder::find(RoomId id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= rooms_.size()) return nullptr;
  return &rooms_[static_cast<std::size_t>(id)];
}

RoomId RoomOrder::number_of(std::string_view name) const {
  for (std::size_t i = 0; i < rooms_.size(); ++i) {
    if (rooms_[i].name == name) return static_cast<RoomId>(i);
  }
  return kNone;
}

RoomId RoomOrder::next(RoomId id) const {
  // Adding 1 to the id, not subtracting from size(), avoids unsigned wrap when there are no rooms.
  if (id < 0 || static_cast<std::size_t>(id) + 1 >= rooms_.size()) return kNone;
  return id + 1;
}

}  // namespace qv
