// Ids and sentinels shared by every part of the engine; cheap to include.
#pragma once

#include <compare>
#include <cstdint>

namespace qv {

// "No object, sprite or room": the sentinel that game data uses for none.
inline constexpr int kNone = -4;

// Object type number as the game's data names it (>= 0), or kNone.
using TypeId = int;
// Sprite number of the asset manifest, or kNone / -1 for no sprite.
using SpriteId = int;
// Sound number of the sound manifest.
using SoundId = int;
// Room number: its index in the room order.
using RoomId = int;

// Identity of one instance. Ids count up from 1 and are never reused, so a stale id
// can never name a newer instance. 0 is "no instance".
struct InstanceId {
  std::uint64_t value = 0;
  constexpr explicit operator bool() const { return value != 0; }
  constexpr auto operator<=>(const InstanceId&) const = default;
};

// Colours are 0xBBGGRR, as the game's data gives them (255 is red).
using Colour = std::uint32_t;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kBlack = 0x000000;

}  // namespace qv
