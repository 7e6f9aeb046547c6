// Rooms as data: size, speed, the instances that stand in them, background and view.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/types.h"

namespace qv {

class ObjectRegistry;

// A variable that a room instance gets after its create event: one of its own variables, or
// a built-in picture field (sprite_index, image_index, image_xscale, image_yscale,
// image_angle, depth).
struct CreationValue {
  std::string name;
  std::variant<double, std::string> value;
};

struct RoomInstance {
  TypeId type = kNone;
  double x = 0, y = 0;  // room px
  std::vector<CreationValue> values;
};

struct RoomBackground {
  SpriteId sprite = kNone;  // layer 0
  double x = 0, y = 0;      // position, moved by the game every frame where it scrolls
  bool tiled = true;        // repeated horizontally
};

struct RoomView {
  double x = 0, y = 0, w = 800, h = 400;  // room px shown
};

struct RoomDef {
  std::string name;
  double width = 800, height = 400;     // px
  int speed = 60;                       // frames per second
  Colour colour = kBlack;               // clear colour
  std::vector<RoomInstance> instances;  // created in this order
  RoomBackground background;
  RoomView view;
  // Pictures its first frames draw that are neither its background nor its listed instances'
  // own (scenery layers, on-screen keys): a renderer may paint them before it begins.
  std::vector<SpriteId> shows;
};

// The room order: one list, index = room number.
class RoomOrder {
 public:
  RoomId add(RoomDef room);
  // Puts `room` in the slot of that number, under the slot's name (an area filling in a room
  // the order already lists). Throws std::logic_error when no slot has that number, or when
  // `room` is named and its name is another room's: a start-up fault, never a silent add.
  void fill(RoomId number, RoomDef room);
  const RoomDef* find(RoomId id) const;
  RoomId number_of(std::string_view name) const;  // kNone when unknown
  RoomId next(RoomId id) const;                   // kNone after the last room
  std::size_t size() const { return rooms_.size(); }

 private:
  std::vector<RoomDef> rooms_;
};

// What would go wrong on entering the rooms, checked at start-up rather than in the room:
// every placed type has a row, and every creation value names a built-in picture field or a
// variable of that kind that the type's behaviour lists. One line each, "<room>: ...".
std::vector<std::string> room_problems(const RoomOrder& rooms, const ObjectRegistry& types);

}  // namespace qv
