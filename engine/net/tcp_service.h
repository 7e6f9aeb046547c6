// TCP sockets for the game and its server: framed messages, polled from the frame loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/async_event.h"
#include "engine/net/byte_buffer.h"

namespace qv {

// Socket ids are 1, 2, 3, ... and never reused, so 0 can mean "no socket"; -1 is a failure.
using SocketId = int;

struct TcpOptions {
  std::size_t max_message = 1024;          // bytes; a frame longer than this closes its connection
  std::size_t outbound_limit = 64 * 1024;  // bytes queued per connection before it is dropped
  int connect_timeout_ms = 7000;
  int send_buffer = 0;  // SO_SNDBUF in bytes; 0 keeps the system's

  // Bounds on one run() across every connection, so no peer can stall the frame loop or fill
  // memory. Past a budget, reading resumes in the next call, where it left off.
  std::size_t poll_bytes = 256 * 1024;   // bytes read from sockets per call
  std::size_t poll_events = 1024;        // events raised per call
  int poll_accepts = 16;                 // connections accepted per call (full servers too)
  std::size_t event_queue_limit = 4096;  // reading pauses while this many events wait
  // A stranger (a client a server accepted) sending more than this per second (measured with
  // one second's burst) is dropped like a disconnect; 0: no limit. A connection we opened
  // ourselves is not judged by it: it goes to our own server, and whoever reads it bounds its
  // own work per frame.
  int flood_messages_per_second = 4000;
  std::size_t flood_bytes_per_second = 2 * 1024 * 1024;
};

// A server's budget of new connections per remote address (an IPv6 address counts by its /64,
// which one subscriber usually holds whole), so that one address cannot crowd out the others.
// A connection past it is accepted and closed at once, like one to a full server. 0: no limit.
struct AddressLimits {
  int max_open = 0;                // clients open at once from one address
  double connects_per_second = 0;  // new connections a second from one address ...
  double connect_burst = 0;        // ... with this many at once (at least 1)
};

// One event and the received message it points at (Data only). Moving it keeps
// `event.buffer` valid.
struct NetEvent {
  AsyncEvent event;
  std::unique_ptr<ByteBuffer> data;
};

// Single-threaded: every handler runs inside poll(). Wire format: each message is a
// little-endian u16 length (1..max_message) and then the message; one frame is one Data event.
// TCP_NODELAY is set on every connection.
//
// Events: Connect (a client accepted by a server: `socket` the client, `server` the listener,
// `ip` and `port` the peer), Disconnect (the peer closed, failed, sent a bad frame, passed a
// flood limit or stopped reading; `why` names a failure, left to the receiver to log), Data (one
// whole message in `buffer`, read from offset 0), NonBlockingConnect (the result of connect():
// `succeeded`). Closing a socket ourselves raises no event, and drops the events of that socket not
// yet taken.
class TcpService {
 public:
  explicit TcpService(TcpOptions options = {});
  ~TcpService();  // closes everything, raising no event
  TcpService(const TcpService&) = delete;
  TcpService& operator=(const TcpService&) = delete;

  // A listening server on `port` (0 picks a free one) accepting at most `max_clients` clients at
  // once; a connection beyond that is accepted and closed at once with a log line and never
  // counted. Returns the server's socket id, or -1 with a log line.
  SocketId create_server(int port, int max_clients, const std::string& bind = "0.0.0.0");
  // Sets the per-address budget of server `server`; false for a socket that is no server.
  bool set_address_limits(SocketId server, AddressLimits limits);
  int local_port(SocketId socket) const;    // the bound port, 0 for an unknown socket
  int client_count(SocketId server) const;  // clients of this server open now

  // Starts connecting to `host` (a name or an address) without blocking; the result arrives as
  // a NonBlockingConnect event within the connect timeout. A failed socket is gone already;
  // closing it again is harmless.
  SocketId connect(const std::string& host, int port);
  void set_connect_timeout_ms(int ms);

  // Queues one message (1..max_message bytes) as one frame. The first message to a socket
  // after a run() is written at once; what is sent to it after that is gathered and written in
  // one go at the start of the next run(). False when the socket is not open or the size is
  // out of range (with a log line). A peer whose queue would pass the outbound limit, or whose
  // write fails, is closed and gets a Disconnect event.
  bool send(SocketId socket, std::span<const std::uint8_t> message);
  // The buffer's bytes from offset 0 up to its position.
  bool send(SocketId socket, const ByteBuffer& buffer) { return send(socket, buffer.written()); }

  // Idempotent; unknown ids are ignored. Queued messages are still flushed (for a short while)
  // before the connection ends. Closing a server closes its listener, not its clients.
  void close(SocketId socket);
  bool is_open(SocketId socket) const;  // connected (or listening, or still connecting)

  // Runs the network: handles what is ready, waiting up to `wait_ms` for the first activity when
  // there is none (0: never waits). Then the events are taken with next_event(). One call reads
  // at most `poll_bytes`, raises about `poll_events` events (Data never more) and accepts at most
  // `poll_accepts` connections, sharing them in turn among the peers; nothing is read while
  // `event_queue_limit` events wait. What is left waits for the next call, in order.
  void run(int wait_ms = 0);
  std::optional<NetEvent> next_event();
  // run() and every event, in order. Events of sockets that the caller closes while handling
  // earlier ones of the batch are still in it; use run()/next_event() when that matters.
  std::vector<NetEvent> poll(int wait_ms = 0);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The key of a peer's address in a server's per-address budget: an IPv4 address as it is (an
// IPv4-mapped IPv6 address too), an IPv6 address as its /64, text that is no address as it is.
std::string address_budget_key(const std::string& ip);

// Whether the device has a network connection: a non-loopback interface that is up and has an
// address. Sends nothing.
bool device_online();

}  // namespace qv
