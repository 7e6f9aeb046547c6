// The two sides of a fight, and the edge where a side given as a number (data) becomes a Side.
#pragma once

#include <array>
#include <optional>

namespace qv {

// The value is the number data gives a side: 1 player (global.p1...), 2 computer (global.pc...).
enum class Side { Player = 1, Computer = 2 };
inline constexpr std::array<Side, 2> kSides{Side::Player, Side::Computer};

constexpr int side_number(Side s) {
  return static_cast<int>(s);
}
// The side a data number names; nullopt for any number but 1 and 2.
constexpr std::optional<Side> side_from_number(int n) {
  if (n == side_number(Side::Player)) return Side::Player;
  if (n == side_number(Side::Computer)) return Side::Computer;
  return std::nullopt;
}
constexpr Side other_side(Side s) {
  return s == Side::Player ? Side::Computer : Side::Player;
}

}  // namespace qv
