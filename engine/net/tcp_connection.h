// One TCP connection: its socket and timers, and its outbound and inbound bytes with their rules.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/net/frame_reader.h"
#include "engine/net/rate_meter.h"
#include "engine/net/tcp_common.h"
#include "engine/net/tcp_service.h"

namespace qv {

struct TcpListener;

// Bytes read from a socket at most at once, and so held unsplit at most.
inline constexpr std::size_t kTcpReadChunk = 16 * 1024;
// Bytes the read that waits for a quiet socket takes at once; a fuller socket is read on in
// the call's turns, within its budgets.
inline constexpr std::size_t kWaitingRead = 4 * 1024;
// A connection we close keeps flushing its queue and waits for the peer's end this long at most,
// discarding what still arrives, so the last messages are not lost to a reset.
inline constexpr int kLingerMs = 2000;
inline constexpr std::size_t kLingerDiscard = 64 * 1024;  // bytes; past this the close is hard

// Outbound: at most one write per call of run(); what is sent after it is queued and goes out
// together at the start of the next call. A remainder the socket could not take waits in flight
// for writability, and the queue waits behind it.
struct TcpOutbound {
  std::vector<std::uint8_t> in_flight, queued;  // frames, headers included
  bool writing = false;                         // an asynchronous write of in_flight is under way
  bool wrote = false;                           // written in this call already

  std::size_t pending() const { return queued.size() + in_flight.size(); }  // bytes
  // Whether one more message of `size` bytes, with its 2-byte header, stays within `limit` bytes.
  bool fits(std::size_t size, std::size_t limit) const { return pending() + 2 + size <= limit; }
  // Appends `message` as one frame: a little-endian u16 length, then the message.
  void queue_frame(std::span<const std::uint8_t> message) {
    queued.push_back(static_cast<std::uint8_t>(message.size() & 0xFF));
    queued.push_back(static_cast<std::uint8_t>(message.size() >> 8));
    queued.insert(queued.end(), message.begin(), message.end());
  }
};

// Inbound: bytes read but not split into frames yet (a call's event budget ran out), and what the
// reading knows of the socket.
struct TcpInbound {
  explicit TcpInbound(std::size_t max_message) : frames(max_message) {}

  std::array<std::uint8_t, kTcpReadChunk> rx{};
  std::size_t rx_pos = 0, rx_len = 0;  // [rx_pos, rx_len) of rx is held, not split yet
  bool waiting = false;                // for the socket to become readable
  bool ready = false;    // in the ready list: readable, or holding bytes not split yet
  bool drained = false;  // the last read came back short: the socket held no more
  FrameReader frames;
  RateMeter message_rate, byte_rate;  // the flood limits
  std::size_t discarded = 0;          // bytes thrown away while closing

  bool holds() const { return rx_pos < rx_len; }
  std::span<const std::uint8_t> held() const { return {rx.data() + rx_pos, rx_len - rx_pos}; }
  void hold(std::size_t n) {  // the first `n` bytes of rx were just read
    rx_pos = 0;
    rx_len = n;
  }
  void forget() {  // our own close: nothing more is handed out
    frames.reset();
    rx_pos = rx_len = 0;
  }
};

struct TcpConnection {
  // Connecting -> Open -> Closing (our close, lingering) -> Dead; Connecting and Open may end in
  // Dead at once.
  enum class State { Connecting, Open, Closing, Dead };

  TcpConnection(asio::io_context& io, std::size_t max_message)
      : sock(io), timer(io), resolver(io), in(max_message) {}

  SocketId id = 0;
  SocketId server = -1;                 // the listener that accepted it; -1 for connect()
  std::weak_ptr<TcpListener> listener;  // counts it among its clients while open
  asio::ip::tcp::socket sock;
  asio::steady_timer timer;  // connect timeout, then the linger of our own close
  asio::ip::tcp::resolver resolver;
  State state = State::Connecting;
  std::string ip;           // the peer: the host asked for until connected, then its address
  std::string address_key;  // accepted: the key of its server's per-address budget
  int port = 0;
  TcpOutbound out;
  TcpInbound in;
};

}  // namespace qv
