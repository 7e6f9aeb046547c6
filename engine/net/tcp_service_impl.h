// The inside of TcpService: its sockets, the event queue and the budgets of one call of run().
// Private to engine/net: tcp_service.cpp holds the sockets' lives, tcp_reading.cpp the reading
// and tcp_writing.cpp the writing and our own close.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/socket_closer.h"
#include "engine/net/tcp_common.h"
#include "engine/net/tcp_connection.h"
#include "engine/net/tcp_listener.h"
#include "engine/net/tcp_service.h"

namespace qv {

struct TcpService::Impl {
  using State = TcpConnection::State;
  using ConnPtr = std::shared_ptr<TcpConnection>;
  using ListenerPtr = std::shared_ptr<TcpListener>;
  using Clock = std::chrono::steady_clock;

  // What is left of the budgets of the current call of run().
  struct CallBudget {
    std::size_t bytes = 0, events = 0;
    int accepts = 0;
    Clock::time_point now{};
  };

  explicit Impl(TcpOptions o);

  // Goes last of all, once every socket has been handed to it, and closes what still waits.
  SocketCloser closer;
  // Declared next so that it goes next to last: pending handlers hold connections.
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> guard{io.get_executor()};
  TcpOptions opts;
  SocketId next_id = 1;
  std::map<SocketId, ConnPtr> conns;
  std::map<SocketId, ListenerPtr> listeners;
  std::deque<NetEvent> events;
  std::deque<ConnPtr> ready;   // served in turn, so every peer gets its share of a call
  std::vector<ConnPtr> wrote;  // connections that wrote in this call
  CallBudget call;

  // --- events and the lives of sockets (tcp_service.cpp)
  void begin_call();  // refills the budgets
  bool queue_full() const { return events.size() >= opts.event_queue_limit; }
  // Queues an event about `c`; every event counts against the call's event budget.
  AsyncEvent& raise(NetEventType type, const TcpConnection& c, bool succeeded = false,
                    std::unique_ptr<ByteBuffer> data = nullptr);
  void tune(asio::ip::tcp::socket& s);  // TCP_NODELAY, non-blocking, the send buffer
  // Detaches a connection from the open set and from its server's count.
  void detach(TcpConnection& c);
  void hard_close(TcpConnection& c);  // Dead at once; the descriptor goes to the closer
  // Takes the descriptor from Asio (which cancels what waits on it at once) and leaves closing
  // it to the closer's thread: a close that resets a connection can take milliseconds.
  template <class Socket>
  void close_later(Socket& s) {
    if (!s.is_open()) return;
    asio::error_code ec;
    auto fd = s.release(ec);
    if (ec)
      s.close(ec);
    else
      closer.close(fd);
  }
  // The peer is gone (or misbehaved): one Disconnect event, then nothing more. An empty `why`
  // logs nothing (the caller did).
  void lost(const ConnPtr& c, const std::string& why);
  void fail_connect(const ConnPtr& c, const std::string& why);  // NonBlockingConnect, failed
  ListenerPtr new_listener();
  // A socket accepted by `l`: refused when the server is full, else a new open connection.
  void on_accept(const ListenerPtr& l, asio::ip::tcp::socket s);

  // --- reading (tcp_reading.cpp)
  // Readiness comes from the reactor; the reads themselves happen in read_pass(), in turn and
  // within the call's budgets. A connection leaves the ready list only when its socket is
  // drained, so no readiness is ever lost to a budget.
  void make_ready(const ConnPtr& c);
  void wait_readable(const ConnPtr& c);
  // Rounds over the ready connections until the budgets are spent, the queue is full or
  // nothing is left to read. Whoever was not served when a budget ran out goes first next call.
  void read_pass();
  // One connection's turn: splits what it holds, or reads more. False when it leaves the ready
  // list (drained, or gone).
  bool serve(const ConnPtr& c, std::size_t byte_share, std::size_t event_share);
  // What `n` bytes just read into rx (asking for `want`, ending with `ec`) make of the
  // connection: held for splitting, more to read while it closes, or out of the ready list.
  enum class Took { Held, More, Gone };
  Took took(const ConnPtr& c, std::size_t n, std::size_t want, const asio::error_code& ec);
  // Splits what the connection holds; once all of it is split and the socket was found empty,
  // the connection waits for readiness. False when it leaves the ready list.
  bool split_held(const ConnPtr& c, std::size_t share);
  // Splits held bytes into Data events, at most `share` of them; false when the connection was
  // dropped for a bad frame or a flood.
  bool split(const ConnPtr& c, std::size_t share);
  // One line a second for every peer past the same limit: a flood of floods stays one line.
  void flooded(const ConnPtr& c, std::string_view key, const std::string& limit);

  // --- writing and our own close (tcp_writing.cpp)
  // Everything queued goes out in one write. The socket's buffer nearly always takes it at
  // once, so the write is tried straight away; only what is left waits for writability.
  void start_write(const ConnPtr& c);
  void write_failed(const ConnPtr& c, const asio::error_code& ec);
  // A new call: what was queued behind this call's writes goes out, one write per connection.
  void flush_queued();
  // Our own close of an open, detached connection: what is queued still goes out, then
  // finish_close(); the whole close takes kLingerMs at most.
  void close_with_linger(const ConnPtr& c);
  // Our own close once the queue is out: end our side, then wait for the peer's.
  void finish_close(const ConnPtr& c);
};

}  // namespace qv
