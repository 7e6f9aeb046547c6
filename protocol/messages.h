// The wire protocol's messages as types (from messages.def): one encoder, one bounded decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace qv::proto {

enum class Direction : std::uint8_t { ToServer, ToClient };

// One arena of msg_lobby_info: `open` a join is accepted, `waiting` at least one slot is taken.
struct ArenaState {
  bool open = true;
  bool waiting = false;
  bool operator==(const ArenaState&) const = default;
};

#define QV_RECORD(Name) \
  struct Name {         \
    using Self = Name;
#define QV_NUM(TYPE, field, min, max) QV_WIRE_CTYPE_##TYPE field = 0;
#define QV_TEXT(field, code_points, bytes) std::string field{};
#define QV_ARENAS(field) std::vector<ArenaState> field{};
#define QV_END                                  \
  bool operator==(const Self&) const = default; \
  }                                             \
  ;
#define QV_MESSAGE(Enum, id, name, direction, Record)
#define QV_WIRE_CTYPE_U8 std::uint8_t
#define QV_WIRE_CTYPE_S8 std::int8_t
#define QV_WIRE_CTYPE_U16 std::uint16_t
#define QV_WIRE_CTYPE_S16 std::int16_t
#define QV_WIRE_CTYPE_FLAG bool
#include "protocol/messages.def"
#undef QV_RECORD
#undef QV_NUM
#undef QV_TEXT
#undef QV_ARENAS
#undef QV_END
#undef QV_MESSAGE

#define QV_RECORD(Name) , Name
#define QV_NUM(TYPE, field, min, max)
#define QV_TEXT(field, code_points, bytes)
#define QV_ARENAS(field)
#define QV_END
#define QV_MESSAGE(Enum, id, name, direction, Record)
// Any record; monostate only in a failed decode.
using Body = std::variant<std::monostate
#include "protocol/messages.def"
                          >;
#undef QV_RECORD
#undef QV_MESSAGE

#define QV_RECORD(Name)
#define QV_MESSAGE(Enum, id, name, direction, Record) Enum = id,
enum class MsgId : std::uint8_t {
#include "protocol/messages.def"
};
#undef QV_MESSAGE

template <MsgId>
struct RecordOfT;
#define QV_MESSAGE(Enum, id, name, direction, Record) \
  template <>                                         \
  struct RecordOfT<MsgId::Enum> {                     \
    using type = Record;                              \
  };
#include "protocol/messages.def"
#undef QV_MESSAGE
// The record that message `Id` carries.
template <MsgId Id>
using RecordOf = typename RecordOfT<Id>::type;

#undef QV_RECORD
#undef QV_NUM
#undef QV_TEXT
#undef QV_ARENAS
#undef QV_END

// Frame payloads are 1..1024 bytes: the id and the fields.
inline constexpr std::size_t kMaxMessageBytes = 1024;

struct MessageInfo {
  std::uint8_t id;
  const char* name;  // "msg_join_arena"
  Direction direction;
};
const MessageInfo* find_message(std::uint8_t id);  // nullptr for an id without a message
std::span<const MessageInfo> all_messages();       // in table order

struct Message {
  MsgId id{};
  Body body;
  template <MsgId Id>
  const RecordOf<Id>& as() const {
    return std::get<RecordOf<Id>>(body);
  }
};

enum class DecodeError : std::uint8_t {
  None,
  Empty,         // no byte at all
  UnknownId,     // no message has this id, or it travels the other way: ignored
  Short,         // the message ends inside a number field
  Unterminated,  // a text without its zero byte
  BadUtf8,       // a text that is not well-formed UTF-8
  OutOfRange,    // a number outside its field's range
};

struct Decoded {
  DecodeError error = DecodeError::None;
  std::uint8_t id = 0;          // byte 0, also when the message is rejected
  const char* field = nullptr;  // the failing field's name, when one failed
  Message message;              // valid when ok()
  bool ok() const { return error == DecodeError::None; }
};

// Reads one whole message as it arrives at `arriving` (ToServer: at the server). Never reads
// past `bytes`; bytes after the last field are ignored. Texts are cleaned as messages.def says.
Decoded decode(std::span<const std::uint8_t> bytes, Direction arriving);
// "msg_chat (12): field line is not valid UTF-8", for log lines.
std::string describe(const Decoded& d);

// Clears `out` and writes message `id` carrying `record`. Numbers are written as their low 8 or
// 16 bits; texts are cleaned first, so whatever is encoded decodes. With `texts_clean` the texts
// are written as they are: for a record that decode() made, whose texts it cleaned already.
#define QV_RECORD(Name)                                                                   \
  void encode_record(std::uint8_t id, const Name& record, std::vector<std::uint8_t>& out, \
                     bool texts_clean = false);
#define QV_NUM(TYPE, field, min, max)
#define QV_TEXT(field, code_points, bytes)
#define QV_ARENAS(field)
#define QV_END
#define QV_MESSAGE(Enum, id, name, direction, Record)
#include "protocol/messages.def"
#undef QV_RECORD
#undef QV_NUM
#undef QV_TEXT
#undef QV_ARENAS
#undef QV_END
#undef QV_MESSAGE

template <MsgId Id>
void encode(const RecordOf<Id>& record, std::vector<std::uint8_t>& out) {
  encode_record(static_cast<std::uint8_t>(Id), record, out);
}
// A record that decode() made, passed on (a relay): its texts are not cleaned a second time.
template <MsgId Id>
void encode_decoded(const RecordOf<Id>& record, std::vector<std::uint8_t>& out) {
  encode_record(static_cast<std::uint8_t>(Id), record, out, true);
}
template <MsgId Id>
std::vector<std::uint8_t> encode(const RecordOf<Id>& record = {}) {
  std::vector<std::uint8_t> out;
  encode<Id>(record, out);
  return out;
}

}  // namespace qv::proto
