/*
 * Keeps rooms in one vector whose index is the room id, adding at the end or overwriting in place,
 * so that no id ever changes.
 */
#include "engine/room.h"

namespace qv {

RoomId RoomOrder::add(RoomDef room) {
  rooms_.push_back(std::move(room));
  return static_cast<RoomId>(rooms_.size() - 1);
}

RoomId RoomOrder::replace(RoomDef room) {
  RoomId id = number_of(room.name);
  if (id == kNone) return add(std::move(room));
  rooms_[static_cast<std::size_t>(id)] = std::move(room);
  return id;
}

const RoomDef* RoomOrder::find(RoomId id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= rooms_.size()) return nullptr;
  // This points into the vector, and a later add() may move the rooms elsewhere.
  return &rooms_[static_cast<std::size_t>(id)];
}

RoomId RoomOrder::number_of(std::string_view name) const {
  for (std::size_t i = 0; i < rooms_.size(); ++i) {
    if (rooms_[i].name == name) return static_cast<RoomId>(i);
  }
  return kNone;
}

RoomId RoomOrder::next(RoomId id) const {
  // With three rooms, next(1) gives 2 and next(2) gives kNone.
  if (id < 0 || static_cast<std::size_t>(id) + 1 >= rooms_.size()) return kNone;
  return id + 1;
}

}  // namespace qv
