/*
 * Turns records into wire bytes and back, with the fields, ids and directions all taken from
 * messages.def. A record's visit_fields walks its fields in table order, and Writer and Reader are
 * both visitors of that one walk, so the two directions share one layout. encode_record puts the
 * id first and lets a Writer append the fields; decode looks the id up in kMessages, checks its
 * direction and has read_record run a Reader over the same bytes. The Reader's first error and
 * field name end up in Decoded, which describe turns into text.
 */
#include "protocol/messages.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "protocol/utf8.h"

namespace qv::proto {
namespace {

enum class WireType : std::uint8_t { U8, S8, U16, S16, FLAG };

constexpr std::size_t width(WireType t) {
  return t == WireType::U16 || t == WireType::S16 ? 2 : 1;
}

// One visit per record, the fields in table order; `r` may be const (writing) or not (reading).
#define QV_RECORD(Name)                               \
  template <class R, class V>                         \
  requires std::same_as<std::remove_const_t<R>, Name> \
  void visit_fields(R& r, V& v) {                     \
    (void)r;                                          \
    (void)v;
#define QV_NUM(TYPE, field, min, max) v.num(WireType::TYPE, #field, r.field, min, max);
#define QV_TEXT(field, code_points, bytes) v.text(#field, r.field, code_points, bytes);
#define QV_ARENAS(field) v.arenas(#field, r.field);
#define QV_END }
#define QV_MESSAGE(Enum, id, name, direction, Record)
#include "protocol/messages.def"
#undef QV_RECORD
#undef QV_NUM
#undef QV_TEXT
#undef QV_ARENAS
#undef QV_END
#undef QV_MESSAGE

class Writer {
 public:
  Writer(std::vector<std::uint8_t>& out, bool texts_clean) : out_(out), clean_(texts_clean) {}

  template <class T>
  void num(WireType t, const char*, const T& value, long, long) {
    // Negative values wrap to two's complement: -2 becomes 0xFFFE, written as FE FF for S16 and as
    // FE alone for S8.
    auto v = static_cast<std::uint16_t>(static_cast<long>(value));  // the low 16 bits
    out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    if (width(t) == 2) out_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void text(const char*, const std::string& value, std::size_t code_points, std::size_t bytes) {
    if (clean_) {
      out_.insert(out_.end(), value.begin(), value.end());
    } else {
      std::string clean = clean_text(value, code_points, bytes);
      out_.insert(out_.end(), clean.begin(), clean.end());
    }
    // Reader ends a text at the first zero it meets. clean_text removes U+0000 with the other
    // control characters, so this is that zero; with `clean_` set, the caller vouches for it.
    out_.push_back(0);
  }
  void arenas(const char*, const std::vector<ArenaState>& list) {
    // The count has one byte on the wire, so entries past 255 are dropped; count and loop must use
    // the same `n`.
    std::size_t n = std::min<std::size_t>(list.size(), 255);
    out_.push_back(static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
      out_.push_back(list[i].open ? 1 : 0);
      out_.push_back(list[i].waiting ? 1 : 0);
    }
  }

 private:
  std::vector<std::uint8_t>& out_;
  bool clean_;
};

// Reads fields in order; the first failure sticks, and later fields read nothing.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  template <class T>
  void num(WireType t, const char* field, T& value, long min, long max) {
    long v = 0;
    if (!take_number(t, field, v)) return;
    if (v < min || v > max) {
      fail(DecodeError::OutOfRange, field);
      return;
    }
    value = static_cast<T>(v);
  }
  void text(const char* field, std::string& value, std::size_t code_points, std::size_t bytes) {
    if (error_ != DecodeError::None) return;
    const std::uint8_t* begin = bytes_.data() + pos_;
    // pos_ never passes the end, so the subtraction cannot wrap. With nothing left to read the
    // search covers zero bytes, finds none, and the field fails as Unterminated.
    const void* zero = std::memchr(begin, 0, bytes_.size() - pos_);
    if (!zero) {
      fail(DecodeError::Unterminated, field);
      return;
    }
    auto len = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - begin);
    std::string_view raw(reinterpret_cast<const char*>(begin), len);
    if (!valid_utf8(raw)) {
      fail(DecodeError::BadUtf8, field);
      return;
    }
    value = clean_text(raw, code_points, bytes);
    // Advances by the raw length plus the zero, not by the size of `value`, which cleaning may
    // have shortened.
    pos_ += len + 1;
  }
  void arenas(const char* field, std::vector<ArenaState>& list) {
    long n = 0;
    if (!take_number(WireType::U8, field, n)) return;
    // A one-byte count bounds this allocation to 255 entries however short the message is; entries
    // missing from the bytes then fail as Short.
    list.assign(static_cast<std::size_t>(n), {});
    for (ArenaState& a : list) {
      num(WireType::U8, field, a.open, 0, 1);
      num(WireType::FLAG, field, a.waiting, 0, 1);
    }
  }

  DecodeError error() const { return error_; }
  const char* field() const { return field_; }

 private:
  bool take_number(WireType t, const char* field, long& v) {
    if (error_ != DecodeError::None) return false;
    std::size_t n = width(t);
    if (bytes_.size() - pos_ < n) {
      fail(DecodeError::Short, field);
      return false;
    }
    unsigned raw = bytes_[pos_];
    if (n == 2) raw |= static_cast<unsigned>(bytes_[pos_ + 1]) << 8;
    pos_ += n;
    switch (t) {
      case WireType::S8:
        // The cast restores the sign: raw 0xFE, which is 254, becomes -2.
        v = static_cast<std::int8_t>(raw);
        break;
      case WireType::S16:
        v = static_cast<std::int16_t>(raw);
        break;
      default:
        v = static_cast<long>(raw);
    }
    return true;
  }
  void fail(DecodeError e, const char* field) {
    error_ = e;
    field_ = field;
  }

  std::span<const std::uint8_t> bytes_;
  // decode rejects an empty message before a Reader exists, so starting at 1 is at most the size.
  std::size_t pos_ = 1;  // after the id
  DecodeError error_ = DecodeError::None;
  // Points to the literal that #field makes in visit_fields, so it stays valid in Decoded after
  // the Reader is gone.
  const char* field_ = nullptr;
};

// Fills a local record and moves it into `d` only on success, so a failed decode leaves the body
// as monostate, not half-read.
template <class Record>
void read_record(std::span<const std::uint8_t> bytes, MsgId id, Decoded& d) {
  Record record;
  Reader reader(bytes);
  visit_fields(record, reader);
  d.error = reader.error();
  d.field = reader.field();
  if (d.ok()) d.message = Message{id, std::move(record)};
}

constexpr std::array kMessages = {
#define QV_RECORD(Name)
#define QV_NUM(TYPE, field, min, max)
#define QV_TEXT(field, code_points, bytes)
#define QV_ARENAS(field)
#define QV_END
#define QV_MESSAGE(Enum, id, name, direction, Record) MessageInfo{id, name, Direction::direction},
#include "protocol/messages.def"
#undef QV_RECORD
#undef QV_MESSAGE
};

}  // namespace

// QV_NUM, QV_TEXT, QV_ARENAS and QV_END are still defined as empty from the kMessages table, here
// and in decode's switch, which undefines them afterwards.
#define QV_RECORD(Name)                                                                   \
  void encode_record(std::uint8_t id, const Name& record, std::vector<std::uint8_t>& out, \
                     bool texts_clean) {                                                  \
    out.clear();                                                                          \
    out.push_back(id);                                                                    \
    Writer writer(out, texts_clean);                                                      \
    visit_fields(record, writer);                                                         \
  }
#define QV_MESSAGE(Enum, id, name, direction, Record)
#include "protocol/messages.def"
#undef QV_RECORD
#undef QV_MESSAGE

const MessageInfo* find_message(std::uint8_t id) {
  for (const MessageInfo& m : kMessages) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

std::span<const MessageInfo> all_messages() {
  return kMessages;
}

Decoded decode(std::span<const std::uint8_t> bytes, Direction arriving) {
  Decoded d;
  if (bytes.empty()) {
    d.error = DecodeError::Empty;
    return d;
  }
  d.id = bytes[0];
  const MessageInfo* info = find_message(d.id);
  if (!info || info->direction != arriving) {
    d.error = DecodeError::UnknownId;
    return d;
  }
  // No default is needed: find_message has found the id in a table built from the same
  // messages.def as these cases.
  switch (d.id) {
#define QV_RECORD(Name)
#define QV_MESSAGE(Enum, id, name, direction, Record) \
  case id:                                            \
    read_record<Record>(bytes, MsgId::Enum, d);       \
    break;
#include "protocol/messages.def"
#undef QV_RECORD
#undef QV_NUM
#undef QV_TEXT
#undef QV_ARENAS
#undef QV_END
#undef QV_MESSAGE
  }
  return d;
}

std::string describe(const Decoded& d) {
  const MessageInfo* info = find_message(d.id);
  std::string out = std::string(info ? info->name : "message") + " (" + std::to_string(d.id) + ")";
  // Carries its own leading space and stays empty for a null field, from which a std::string must
  // not be built.
  std::string field = d.field ? std::string(" field ") + d.field : std::string();
  switch (d.error) {
    case DecodeError::None:
      return out + ": ok";
    case DecodeError::Empty:
      return "an empty message";
    case DecodeError::UnknownId:
      return out + ": no such message in this direction";
    case DecodeError::Short:
      return out + ": too short, it ends before" + field;
    case DecodeError::Unterminated:
      return out + ":" + field + " has no terminating zero";
    case DecodeError::BadUtf8:
      return out + ":" + field + " is not valid UTF-8";
    case DecodeError::OutOfRange:
      return out + ":" + field + " is out of range";
  }
  return out;
}

}  // namespace qv::proto
