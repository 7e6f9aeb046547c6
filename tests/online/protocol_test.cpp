// The wire protocol: every message's bytes, round trips, and the decoder's rejections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/framing.h"
#include "protocol/messages.h"
#include "protocol/utf8.h"

namespace qv::proto {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The numeric fields all differ, and each two-byte value has unequal halves, so swapped fields or
// a swapped byte order would change the encoded bytes. The negative ones show the one-byte two's
// complement form: xscale -1 becomes 0xFF and vspdother -4 becomes 0xFC.
FighterState sample_state(std::string name) {
  FighterState s;
  s.xscale = -1;
  s.hp = 87;
  s.ki = 100;
  s.hurtother = true;
  s.dmg = 33;
  s.hspdother = 6;
  s.vspdother = -4;
  s.cooldownother = 20;
  s.xx = 0x0312;
  s.yy = 0x0150;
  s.spr = 1053;
  s.spraura = 0xABCD;
  s.name = std::move(name);
  return s;
}

// Appends the text raw, neither cleaned nor cut, and then the closing zero. That lets a test build
// a message the encoder would have altered, such as a chat line of 200 bytes.
Bytes with_text(Bytes head, const std::string& text) {
  head.insert(head.end(), text.begin(), text.end());
  head.push_back(0);
  return head;
}

// Both sides hold a whole message, id byte first; the label only shows up when a comparison fails.
struct ByteCase {
  const char* what;
  Bytes got;
  Bytes want;
};

// The wanted bytes are spelled out instead of being decoded back, so a layout change made alike in
// encoder and decoder still fails here, where a round trip would pass.
TEST(Protocol, EveryMessageHasTheTablesBytes) {
  // Sixteen bytes in field order: eight single bytes, then four two-byte numbers with the low byte
  // first. For example, spr 1053 is 0x041D and goes out as 0x1D, 0x04.
  const Bytes state_fields = {0xFF, 87,   100,  1,    33,   6,    0xFC, 20,
                              0x12, 0x03, 0x50, 0x01, 0x1D, 0x04, 0xCD, 0xAB};
  // A fighter's state to the server (2) and the partner's state to a client (105) share one
  // layout, so one builder serves both ids.
  auto state_msg = [&](std::uint8_t id, const std::string& name) {
    Bytes b = {id};
    b.insert(b.end(), state_fields.begin(), state_fields.end());
    return with_text(b, name);
  };
  // Here dir takes two bytes, unlike xscale in the fighter state, so -1 becomes 0xFF, 0xFF.
  Blast blast{.spr = 4, .dir = -1, .spd = 15, .dmg = 0x0110};
  Skill skill{.dmg = 375, .tipo = 1, .spr = 972, .sprback = 971, .sprhead = 973, .spd = 10};
  SeedAura aura{.seedspr = 0x0402, .seedduration = 9};
  // Each arena adds two flag bytes after the arena count, so these two end the message with 2, 1,
  // 0, 0, 1.
  LobbyInfo lobby{.version = 14, .playernum = 3, .arenas = {{true, false}, {false, true}}};
  // 300 is 0x012C and is sent as 0x2C, 0x01. The empty second name still takes up its zero, which
  // keeps the third name in its place.
  BossInfo boss{.level = 300, .last = "Ana", .second = "", .third = "Bo"};
  const Bytes blast_fields = {4, 0, 0xFF, 0xFF, 15, 0x10, 0x01};
  const Bytes skill_fields = {0x77, 0x01, 1, 0xCC, 0x03, 0xCB, 0x03, 0xCD, 0x03, 10};
  // The same fields travel under a client id and a server id: blast as 4 and 106, skill as 8 and
  // 110.
  auto with_id = [](std::uint8_t id, const Bytes& fields) {
    Bytes b = {id};
    b.insert(b.end(), fields.begin(), fields.end());
    return b;
  };

  std::vector<ByteCase> cases = {
      {"join", encode<MsgId::JoinArena>({.arena = 7}), {1, 7}},
      {"state", encode<MsgId::FighterStateMsg>(sample_state("Goku")), state_msg(2, "Goku")},
      {"lobby request", encode<MsgId::LobbyRequest>(), {3}},
      {"blast", encode<MsgId::BlastMsg>(blast), with_id(4, blast_fields)},
      {"fight over", encode<MsgId::FightOver>(), {5}},
      {"pong", encode<MsgId::Pong>(), {6}},
      {"leave", encode<MsgId::LeaveArena>(), {7}},
      {"skill", encode<MsgId::SkillMsg>(skill), with_id(8, skill_fields)},
      {"boss info request", encode<MsgId::BossInfoRequest>(), {9}},
      {"boss killed", encode<MsgId::BossKilled>({.name = "Vegeta"}), with_text({10}, "Vegeta")},
      {"seed aura", encode<MsgId::SeedAuraMsg>(aura), {11, 0x02, 0x04, 9}},
      {"chat", encode<MsgId::Chat>({.line = "hola"}), with_text({12}, "hola")},
      {"lobby info", encode<MsgId::LobbyInfoMsg>(lobby), {101, 14, 3, 2, 1, 0, 0, 1}},
      {"arena joined", encode<MsgId::ArenaJoined>({.slot = 2}), {102, 2}},
      {"arena full", encode<MsgId::ArenaFull>(), {103}},
      {"partner left", encode<MsgId::PartnerLeft>(), {104}},
      {"partner state", encode<MsgId::PartnerState>(sample_state("")), state_msg(105, "")},
      {"partner blast", encode<MsgId::PartnerBlast>(blast), with_id(106, blast_fields)},
      {"ping", encode<MsgId::Ping>(), {107}},
      {"timeout", encode<MsgId::Timeout>(), {108}},
      {"ping value", encode<MsgId::PingValueMsg>({.ms = 255}), {109, 255}},
      {"partner skill", encode<MsgId::PartnerSkill>(skill), with_id(110, skill_fields)},
      {"boss info",
       encode<MsgId::BossInfoMsg>(boss),
       {111, 0x2C, 0x01, 'A', 'n', 'a', 0, 0, 'B', 'o', 0}},
      {"partner seed aura", encode<MsgId::PartnerSeedAura>(aura), {112, 0x02, 0x04, 9}},
      {"chat line", encode<MsgId::ChatLineMsg>({.line = "hola"}), with_text({113}, "hola")},
  };
  // Ties the table to the protocol's own list: a message added there without a row here makes the
  // counts differ.
  EXPECT_EQ(cases.size(), all_messages().size());
  for (const ByteCase& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Protocol, SizesOfTheWorkedExamples) {
  // The id, version, playernum and arena count make 4 bytes and each arena adds 2, so 5 arenas
  // give 14 and 12 give 28. The flags can stay at their defaults because only the number of arenas
  // affects the size.
  auto lobby_of = [](int arenas) {
    LobbyInfo l{.version = 14, .playernum = 1, .arenas = std::vector<ArenaState>(arenas)};
    return encode<MsgId::LobbyInfoMsg>(l);
  };
  EXPECT_EQ(lobby_of(5).size(), 14u);
  EXPECT_EQ(lobby_of(12).size(), 28u);

  // One id byte, 16 bytes of numbers and the zero of the empty name make 18; a name of 17 letters
  // brings that to 35.
  Bytes empty_name = encode<MsgId::FighterStateMsg>(sample_state(""));
  EXPECT_EQ(empty_name.size(), 18u);
  EXPECT_EQ(empty_name.back(), 0);
  EXPECT_EQ(encode<MsgId::FighterStateMsg>(sample_state(std::string(17, 'n'))).size(), 35u);
  EXPECT_EQ(encode<MsgId::BlastMsg>().size(), 8u);
  EXPECT_EQ(encode<MsgId::SkillMsg>({.tipo = 1}).size(), 11u);
  EXPECT_EQ(encode<MsgId::SeedAuraMsg>().size(), 4u);
  // One id byte, two for the level, then 3, 2 and 1 bytes for the names with their zeros: 9.
  EXPECT_EQ(encode<MsgId::BossInfoMsg>({.last = "ab", .second = "c", .third = ""}).size(), 9u);
}

// Encodes the record, decodes it in the direction the message table lists for the id, and compares
// the two. The caller has to name the id, because one record type can serve several messages, as
// Blast does; a braced list can then stand for the record.
template <MsgId Id>
void expect_round_trip(const RecordOf<Id>& record) {
  Bytes bytes = encode<Id>(record);
  const MessageInfo* info = find_message(static_cast<std::uint8_t>(Id));
  // A failed assertion leaves only this helper, so the caller's remaining round trips still run.
  // It also keeps the lines below from using a null info or a message that was not decoded.
  ASSERT_NE(info, nullptr);
  Decoded d = decode(bytes, info->direction);
  ASSERT_TRUE(d.ok()) << info->name << ": " << describe(d);
  EXPECT_EQ(d.message.id, Id);
  EXPECT_EQ(d.message.as<Id>(), record) << info->name;
}

TEST(Protocol, EveryMessageRoundTripsAtItsLimits) {
  // vspdother is signed and runs from -128 to 127, while the unsigned single bytes are tried up to
  // 255. hp and ki are tried from 0 to 100 only.
  FighterState low = sample_state("");
  low.xscale = -1, low.hp = 0, low.ki = 0, low.hurtother = false, low.vspdother = -128;
  low.xx = low.yy = low.spr = low.spraura = 0;
  FighterState high = sample_state("ñandú seventeen!!");  // 17 code points, 19 bytes
  high.xscale = 1, high.hp = high.ki = 100, high.dmg = high.hspdother = 255;
  high.vspdother = 127, high.cooldownother = 255;
  high.xx = high.yy = high.spr = high.spraura = 65535;
  // The name limit of 17 counts code points, not bytes, so a name of 17 four-byte characters must
  // come back whole.
  std::string emoji_name;
  for (int i = 0; i < 17; ++i) emoji_name += "\xF0\x9F\x94\xA5";  // 68 bytes

  expect_round_trip<MsgId::JoinArena>({.arena = 0});
  expect_round_trip<MsgId::JoinArena>({.arena = 255});
  expect_round_trip<MsgId::FighterStateMsg>(low);
  expect_round_trip<MsgId::FighterStateMsg>(high);
  expect_round_trip<MsgId::PartnerState>(sample_state(emoji_name));
  expect_round_trip<MsgId::LobbyRequest>({});
  expect_round_trip<MsgId::BlastMsg>({.spr = 65535, .dir = 1, .spd = 255, .dmg = 65535});
  expect_round_trip<MsgId::PartnerBlast>({.spr = 0, .dir = -1, .spd = 0, .dmg = 0});
  expect_round_trip<MsgId::FightOver>({});
  expect_round_trip<MsgId::Pong>({});
  expect_round_trip<MsgId::LeaveArena>({});
  expect_round_trip<MsgId::SkillMsg>(
      {.dmg = 65535, .tipo = 2, .spr = 1, .sprback = 2, .sprhead = 3, .spd = 255});
  expect_round_trip<MsgId::PartnerSkill>({.dmg = 0, .tipo = 1});
  expect_round_trip<MsgId::BossInfoRequest>({});
  expect_round_trip<MsgId::BossKilled>({.name = emoji_name});
  expect_round_trip<MsgId::SeedAuraMsg>({.seedspr = 65535, .seedduration = 255});
  expect_round_trip<MsgId::PartnerSeedAura>({.seedspr = 0, .seedduration = 0});
  // 127 bytes is the longest line that passes uncut.
  expect_round_trip<MsgId::Chat>({.line = std::string(127, 'x')});
  expect_round_trip<MsgId::ChatLineMsg>({.line = ""});
  // 255 arenas is the most that the one-byte count can state; the next case has none at all.
  expect_round_trip<MsgId::LobbyInfoMsg>(
      {.version = 14, .playernum = 255, .arenas = std::vector<ArenaState>(255, {false, true})});
  expect_round_trip<MsgId::LobbyInfoMsg>({.version = 0, .playernum = 0, .arenas = {}});
  // 1 and 2 are both accepted as slots, while the rejection test shows 0 being refused.
  expect_round_trip<MsgId::ArenaJoined>({.slot = 1});
  expect_round_trip<MsgId::ArenaJoined>({.slot = 2});
  expect_round_trip<MsgId::ArenaFull>({});
  expect_round_trip<MsgId::PartnerLeft>({});
  expect_round_trip<MsgId::Ping>({});
  expect_round_trip<MsgId::Timeout>({});
  expect_round_trip<MsgId::PingValueMsg>({.ms = 0});
  expect_round_trip<MsgId::PingValueMsg>({.ms = 255});
  // 300 is the highest level accepted; the rejection test tries 301.
  expect_round_trip<MsgId::BossInfoMsg>({.level = 300, .last = "a", .second = "b", .third = "c"});
  expect_round_trip<MsgId::BossInfoMsg>({.level = 0});
}

struct RejectCase {
  const char* what;
  Bytes bytes;
  // An id is known only in its own direction, so each case states which way its bytes travel.
  Direction arriving;
  DecodeError error;
  const char* field;  // nullptr: no field named
};

TEST(Protocol, DecoderRejectsWhatIsMalformed) {
  // This message has 20 bytes: the id, 16 bytes of numbers, and "ab" with its zero. Its first 10
  // bytes end after the low byte of xx, which is why the cut case expects xx to be named as the
  // short field.
  Bytes state = encode<MsgId::FighterStateMsg>(sample_state("ab"));
  Bytes unterminated_state(state.begin(), state.end() - 1);
  Bytes state_xscale_2 = state;
  // Index 0 is the id, so index 1 is xscale; hp and ki follow, which puts hurtother at index 4.
  state_xscale_2[1] = 2;
  Bytes state_flag_2 = state;
  state_flag_2[4] = 2;
  // Three arenas encode to 10 bytes. With the last byte dropped, the count still says 3 but the
  // third arena has only one of its two flags.
  Bytes lobby = encode<MsgId::LobbyInfoMsg>(
      {.version = 14, .playernum = 1, .arenas = std::vector<ArenaState>(3)});
  std::vector<RejectCase> cases = {
      {"empty", {}, Direction::ToServer, DecodeError::Empty, nullptr},
      {"join without arena", {1}, Direction::ToServer, DecodeError::Short, "arena"},
      {"state cut in its numbers", Bytes(state.begin(), state.begin() + 10), Direction::ToServer,
       DecodeError::Short, "xx"},
      {"state without name zero", unterminated_state, Direction::ToServer,
       DecodeError::Unterminated, "name"},
      {"state with facing 2", state_xscale_2, Direction::ToServer, DecodeError::OutOfRange,
       "xscale"},
      {"state with flag 2", state_flag_2, Direction::ToServer, DecodeError::OutOfRange,
       "hurtother"},
      {"blast cut short", {4, 1, 0, 1, 0, 15}, Direction::ToServer, DecodeError::Short, "dmg"},
      {"blast facing 2",
       {4, 1, 0, 2, 0, 15, 0, 0},
       Direction::ToServer,
       DecodeError::OutOfRange,
       "dir"},
      {"skill of kind 3",
       {8, 0, 0, 3, 0, 0, 0, 0, 0, 0, 9},
       Direction::ToServer,
       DecodeError::OutOfRange,
       "tipo"},
      {"seed aura cut", {11, 2, 4}, Direction::ToServer, DecodeError::Short, "seedduration"},
      {"chat without zero", {12, 'h', 'i'}, Direction::ToServer, DecodeError::Unterminated, "line"},
      {"chat with a stray continuation byte",
       {12, 'h', 0x80, 0},
       Direction::ToServer,
       DecodeError::BadUtf8,
       "line"},
      {"chat with an overlong slash",
       {12, 0xC0, 0xAF, 0},
       Direction::ToServer,
       DecodeError::BadUtf8,
       "line"},
      {"chat with a surrogate",
       {12, 0xED, 0xA0, 0x80, 0},
       Direction::ToServer,
       DecodeError::BadUtf8,
       "line"},
      {"boss name cut inside a character",
       {10, 0xE2, 0x82, 0},
       Direction::ToServer,
       DecodeError::BadUtf8,
       "name"},
      {"boss level 301",
       {111, 0x2D, 0x01, 0, 0, 0},
       Direction::ToClient,
       DecodeError::OutOfRange,
       "level"},
      {"lobby with fewer arenas than its count", Bytes(lobby.begin(), lobby.end() - 1),
       Direction::ToClient, DecodeError::Short, "arenas"},
      {"spawn slot 0", {102, 0}, Direction::ToClient, DecodeError::OutOfRange, "slot"},
      {"id 50 at the server", {50}, Direction::ToServer, DecodeError::UnknownId, nullptr},
      {"a server id at the server", {107}, Direction::ToServer, DecodeError::UnknownId, nullptr},
      {"a client id at a client", {7}, Direction::ToClient, DecodeError::UnknownId, nullptr},
  };
  for (const RejectCase& c : cases) {
    Decoded d = decode(c.bytes, c.arriving);
    EXPECT_EQ(d.error, c.error) << c.what << ": " << describe(d);
    // A null field is compared as an empty string, so cases that expect no field need no branch of
    // their own.
    EXPECT_STREQ(d.field ? d.field : "", c.field ? c.field : "") << c.what;
    EXPECT_FALSE(describe(d).empty());
  }
}

TEST(Protocol, TextsAreCleanedAndCutOnCharacterBoundaries) {
  // A chat line longer than 127 bytes arrives as its first 127 bytes.
  std::string long_line(200, 'a');
  Decoded d = decode(with_text({12}, long_line), Direction::ToServer);
  ASSERT_TRUE(d.ok());
  EXPECT_EQ(d.message.as<MsgId::Chat>().line, std::string(127, 'a'));

  // ...and never in the middle of a character: 126 one-byte characters and then a two-byte one.
  d = decode(with_text({12}, std::string(126, 'a') + "\xC3\xB1" + "b"), Direction::ToServer);
  // The two-byte character would fill bytes 127 and 128, so it is dropped whole, and the b after
  // it does not move up into the free byte. In the input that b is a separate literal because it
  // would otherwise be read as another digit of the hex escape.
  ASSERT_TRUE(d.ok());
  EXPECT_EQ(d.message.as<MsgId::Chat>().line, std::string(126, 'a'));

  // Boss names: 17 code points, control characters removed.
  d = decode(with_text({10}, "\x1B[2Jñandú\tAAAAAAAAAAAAAAAA"), Direction::ToServer);
  // The escape and the tab go before the 17 are counted: "[2Jñandú" is 8 code points, which leaves
  // room for 9 of the 16 letters A.
  ASSERT_TRUE(d.ok());
  EXPECT_EQ(d.message.as<MsgId::BossKilled>().name, "[2JñandúAAAAAAAAA");
  EXPECT_TRUE(valid_utf8(d.message.as<MsgId::BossKilled>().name));

  // Bytes after the last field are ignored.
  d = decode(Bytes{1, 3, 99, 99}, Direction::ToServer);
  ASSERT_TRUE(d.ok());
  EXPECT_EQ(d.message.as<MsgId::JoinArena>().arena, 3);

  // The encoder cleans what it writes, so its output always decodes.
  Bytes bytes = encode<MsgId::ChatLineMsg>({.line = "ok\xFF\n" + std::string(300, 'z')});
  // The encoder drops the invalid byte 0xFF, where the decoder would reject the message for it,
  // and the newline too. The cut comes after the cleaning, so "ok" leaves room for 125 letters z.
  d = decode(bytes, Direction::ToClient);
  ASSERT_TRUE(d.ok());
  EXPECT_EQ(d.message.as<MsgId::ChatLineMsg>().line, "ok" + std::string(125, 'z'));
}

TEST(Protocol, DeframerSplitsAStreamWhateverItsChunks) {
  // The last message has the largest size a frame may carry, 1024 bytes. With a two-byte length
  // before each message, the stream is 3 + 6 + 1026 = 1035 bytes long.
  std::vector<Bytes> messages = {{3}, encode<MsgId::Chat>({.line = "hi"}), Bytes(1024, 7)};
  Bytes stream;
  for (const Bytes& m : messages) ASSERT_TRUE(append_frame(m, stream));
  // Refused messages, one too long and one empty, must leave the stream untouched; stray bytes
  // would upset the comparisons below.
  EXPECT_FALSE(append_frame(Bytes(1025, 1), stream));
  EXPECT_FALSE(append_frame(Bytes{}, stream));

  // Chunks of one byte split even the length prefix across two calls, while the full size delivers
  // several frames in a single call.
  for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, stream.size()}) {
    Deframer deframer;
    // The callback copies each message out, so nothing here depends on the span after the callback
    // returns.
    std::vector<Bytes> got;
    for (std::size_t i = 0; i < stream.size(); i += chunk) {
      std::size_t n = std::min(chunk, stream.size() - i);
      ASSERT_TRUE(deframer.feed(
          std::span(stream).subspan(i, n),
          [&](std::span<const std::uint8_t> m) { got.emplace_back(m.begin(), m.end()); }));
    }
    EXPECT_EQ(got, messages) << "chunk " << chunk;
    // Nothing may stay behind once the last frame is complete.
    EXPECT_EQ(deframer.buffered(), 0u);
  }
}

TEST(Protocol, DeframerStopsAtABadLength) {
  for (Bytes bad : {Bytes{0, 0, 5}, Bytes{0x01, 0x04, 5}}) {  // length 0, length 1025
    Deframer deframer;
    int seen = 0;
    // A good frame comes first and another follows the bad length. The length is low byte first,
    // so 0x01, 0x04 means 1025, one above the limit.
    Bytes stream = {1, 0, 3};
    stream.insert(stream.end(), bad.begin(), bad.end());
    stream.insert(stream.end(), {1, 0, 3});
    EXPECT_FALSE(deframer.feed(stream, [&](std::span<const std::uint8_t>) { ++seen; }));
    EXPECT_EQ(seen, 1);  // what came before the bad frame, nothing after
    EXPECT_TRUE(deframer.broken());
    // The broken state lasts: even a well-formed frame in a new call is refused and reaches no
    // callback.
    EXPECT_FALSE(deframer.feed(Bytes{1, 0, 3}, [&](std::span<const std::uint8_t>) { ++seen; }));
    EXPECT_EQ(seen, 1);
  }
}

}  // namespace
}  // namespace qv::proto
