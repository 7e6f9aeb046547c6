#include "engine/net/tcp_service.h"

#define ASIO_STANDALONE
#define ASIO_NO_DEPRECATED
#include <asio.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <map>

#include "engine/log.h"
#include "engine/net/frame_reader.h"
#include "engine/net/rate_meter.h"
#include "engine/net/socket_closer.h"

namespace qv {
namespace {

using asio::ip::tcp;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kTag = "net";
constexpr std::size_t kReadChunk = 16 * 1024;
// Each round of a call's reading gives every ready connection an equal share of what is left of
// the budgets, but at least this much, so a crowd of peers cannot shrink the reads to nothing.
constexpr std::size_t kMinByteShare = 512;
constexpr std::size_t kMinEventShare = 8;
// A connection we close keeps flushing its queue and waits for the peer's end this long at most,
// discarding what still arrives, so the last messages are not lost to a reset.
constexpr int kLingerMs = 2000;
constexpr std::size_t kLingerDiscard = 64 * 1024;

std::string endpoint_text(const std::string& ip, int port) {
  return ip + ":" + std::to_string(port);
}

}  // namespace

struct TcpService::Impl {
  enum class State { Connecting, Open, Closing, Dead };

  struct Listener {
    explicit Listener(asio::io_context& io) : acceptor(io), retry(io) {}
    SocketId id = 0;
    tcp::acceptor acceptor;
    asio::steady_timer retry;  // after a failed accept (e.g. out of file descriptors)
    int max_clients = 0;
    int clients = 0;
    bool open = true;
    bool paused = false;  // this call's accepts are used up
  };

  struct Conn {
    Conn(asio::io_context& io, std::size_t max_message)
        : sock(io), timer(io), resolver(io), frames(max_message) {}
    SocketId id = 0;
    SocketId server = -1;
    std::weak_ptr<Listener> listener;
    tcp::socket sock;
    asio::steady_timer timer;  // connect timeout, then the linger of our own close
    tcp::resolver resolver;
    State state = State::Connecting;
    std::string ip;
    int port = 0;
    // Outbound: at most one write per call of run(); what is sent after it is queued and goes
    // out together at the start of the next call. A remainder the socket could not take waits
    // in flight for writability, and the queue waits behind it.
    std::vector<std::uint8_t> in_flight, queued;
    bool writing = false;
    bool wrote = false;  // written in this call already
    // Inbound: bytes read but not split into frames yet (a call's event budget ran out).
    std::array<std::uint8_t, kReadChunk> rx{};
    std::size_t rx_pos = 0, rx_len = 0;
    bool waiting = false;  // for the socket to become readable
    bool ready = false;    // in the ready list: readable, or holding bytes not split yet
    bool drained = false;  // the last read came back short: the socket held no more
    FrameReader frames;
    RateMeter message_rate, byte_rate;
    std::size_t discarded = 0;  // while closing
  };
  using ConnPtr = std::shared_ptr<Conn>;
  using ListenerPtr = std::shared_ptr<Listener>;

  // What is left of the budgets of the current call of run().
  struct CallBudget {
    std::size_t bytes = 0, events = 0;
    int accepts = 0;
    Clock::time_point now{};
  };

  explicit Impl(TcpOptions o) : opts(o) {
    opts.poll_bytes = std::max<std::size_t>(opts.poll_bytes, 1);
    opts.poll_events = std::max<std::size_t>(opts.poll_events, 1);
    opts.poll_accepts = std::max(opts.poll_accepts, 1);
    opts.event_queue_limit = std::max<std::size_t>(opts.event_queue_limit, 1);
    begin_call();
  }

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

  // --- events
  void raise(NetEventType type, const Conn& c, bool succeeded = false,
             std::unique_ptr<ByteBuffer> data = nullptr) {
    NetEvent e;
    e.event.kind = AsyncKind::Network;
    e.event.net_type = type;
    e.event.socket = c.id;
    e.event.server = c.server;
    e.event.succeeded = succeeded;
    e.event.ip = c.ip;
    e.event.port = c.port;
    e.data = std::move(data);
    e.event.buffer = e.data.get();
    events.push_back(std::move(e));
    if (call.events > 0) --call.events;
  }

  void tune(tcp::socket& s) {
    asio::error_code ec;
    s.set_option(tcp::no_delay(true), ec);
    if (ec) log_warn(kTag, "cannot set TCP_NODELAY: " + ec.message());
    s.non_blocking(true, ec);  // reads are ours, sized by the budgets
    if (opts.send_buffer > 0)
      s.set_option(asio::socket_base::send_buffer_size(opts.send_buffer), ec);
  }

  // Detaches a connection from the open set and from its server's count.
  void detach(Conn& c) {
    conns.erase(c.id);
    if (auto l = c.listener.lock()) --l->clients;
    c.listener.reset();
  }

  void hard_close(Conn& c) {
    c.state = State::Dead;
    c.timer.cancel();
    c.resolver.cancel();
    close_later(c.sock);
  }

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

  // The peer is gone (or misbehaved): one Disconnect event, then nothing more.
  void lost(const ConnPtr& c, const std::string& why) {
    if (c->state != State::Open) return;
    if (!why.empty())
      log_info(kTag, "connection " + endpoint_text(c->ip, c->port) + " lost: " + why);
    hard_close(*c);
    detach(*c);
    raise(NetEventType::Disconnect, *c);
  }

  void fail_connect(const ConnPtr& c, const std::string& why) {
    if (c->state != State::Connecting) return;
    log_info(kTag, "connect to " + endpoint_text(c->ip, c->port) + " failed: " + why);
    hard_close(*c);
    detach(*c);
    raise(NetEventType::NonBlockingConnect, *c, false);
  }

  // --- reading
  // Readiness comes from the reactor; the reads themselves happen in read_pass(), in turn and
  // within the call's budgets. A connection leaves the ready list only when its socket is
  // drained, so no readiness is ever lost to a budget.
  void make_ready(const ConnPtr& c) {
    if (c->ready || c->state == State::Dead) return;
    c->ready = true;
    ready.push_back(c);
  }

  void wait_readable(const ConnPtr& c) {
    if (c->waiting || c->state == State::Dead) return;
    c->waiting = true;
    c->sock.async_wait(tcp::socket::wait_read, [this, c](asio::error_code ec) {
      c->waiting = false;
      if (ec != asio::error::operation_aborted) make_ready(c);  // an error shows in the read
    });
  }

  void begin_call() {
    call.bytes = opts.poll_bytes;
    call.events = opts.poll_events;
    call.accepts = opts.poll_accepts;
    call.now = Clock::now();
  }

  bool queue_full() const { return events.size() >= opts.event_queue_limit; }

  // Rounds over the ready connections until the budgets are spent, the queue is full or
  // nothing is left to read. Whoever was not served when a budget ran out goes first next call.
  void read_pass() {
    while (!ready.empty() && call.events > 0 && !queue_full()) {
      const std::size_t n = ready.size(), bytes_before = call.bytes, events_before = call.events;
      const std::size_t byte_share = std::clamp(call.bytes / n, kMinByteShare, kReadChunk);
      const std::size_t event_share = std::max(call.events / n, kMinEventShare);
      for (std::size_t k = 0; k < n && call.events > 0 && !queue_full(); ++k) {
        ConnPtr c = std::move(ready.front());
        ready.pop_front();
        if (serve(c, byte_share, event_share))
          ready.push_back(std::move(c));
        else
          c->ready = false;
      }
      bool progress = ready.size() < n || call.bytes < bytes_before || call.events < events_before;
      if (!progress) break;
    }
  }

  // One connection's turn: splits what it holds, or reads more. False when it leaves the ready
  // list (drained, or gone).
  bool serve(const ConnPtr& c, std::size_t byte_share, std::size_t event_share) {
    if (c->state == State::Dead) return false;
    if (c->rx_pos < c->rx_len) return split_held(c, event_share);
    if (call.bytes == 0) return true;
    asio::error_code ec;
    std::size_t want = std::min(byte_share, call.bytes);
    std::size_t n = c->sock.read_some(asio::buffer(c->rx.data(), want), ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again) {
      wait_readable(c);
      return false;
    }
    call.bytes -= std::min(n, call.bytes);
    // A short read emptied the socket, so the next turn waits for readiness instead of asking
    // again for nothing: one receive call per arrival, not two. Bytes that come in meanwhile
    // are not missed: arming the wait looks at the socket's state anew.
    c->drained = !ec && n < want;
    if (c->state == State::Closing) {  // discarding until the peer's end
      c->discarded += n;
      if (!ec && c->discarded <= kLingerDiscard) {
        if (!c->drained) return true;
        wait_readable(c);
        return false;
      }
      hard_close(*c);
      return false;
    }
    if (ec) {
      lost(c, ec == asio::error::eof ? "" : ec.message());
      return false;
    }
    if (!c->byte_rate.take(static_cast<double>(n), static_cast<double>(opts.flood_bytes_per_second),
                           call.now)) {
      flooded(c, "flood-bytes", std::to_string(opts.flood_bytes_per_second) + " bytes");
      return false;
    }
    c->rx_pos = 0;
    c->rx_len = n;
    return split_held(c, event_share);
  }

  // Splits what the connection holds; once all of it is split and the socket was found empty,
  // the connection waits for readiness. False when it leaves the ready list.
  bool split_held(const ConnPtr& c, std::size_t share) {
    if (!split(c, share)) return false;
    if (c->rx_pos < c->rx_len || !c->drained) return true;
    wait_readable(c);
    return false;
  }

  // Splits held bytes into Data events, at most `share` of them; false when the connection was
  // dropped for a bad frame or a flood.
  bool split(const ConnPtr& c, std::size_t share) {
    std::size_t room = opts.event_queue_limit - std::min(events.size(), opts.event_queue_limit);
    std::size_t most = std::min({share, call.events, room});
    bool flood = false;
    FrameReader::Result r =
        c->frames.feed({c->rx.data() + c->rx_pos, c->rx_len - c->rx_pos}, most,
                       [&](std::span<const std::uint8_t> body) {
                         if (!c->message_rate.take(1, opts.flood_messages_per_second, call.now)) {
                           flood = true;
                           return false;
                         }
                         raise(NetEventType::Data, *c, false,
                               std::make_unique<ByteBuffer>(body.data(), body.size()));
                         return true;
                       });
    c->rx_pos += r.consumed;
    if (r.bad) {
      log_warn_limited(kTag, "bad-frame",
                       "frame of " + std::to_string(r.length) + " bytes from " +
                           endpoint_text(c->ip, c->port) + " is outside 1.." +
                           std::to_string(opts.max_message) + "; closing that connection");
      lost(c, "");
      return false;
    }
    if (flood) {
      flooded(c, "flood-messages", std::to_string(opts.flood_messages_per_second) + " messages");
      return false;
    }
    return true;
  }

  // One line a second for every peer past the same limit: a flood of floods stays one line.
  void flooded(const ConnPtr& c, std::string_view key, const std::string& limit) {
    log_warn_limited(kTag, key,
                     "peer " + endpoint_text(c->ip, c->port) + " sent more than " + limit +
                         " in a second (flood); dropping it");
    lost(c, "");
  }

  // --- writing
  // Everything queued goes out in one write. The socket's buffer nearly always takes it at
  // once, so the write is tried straight away; only what is left waits for writability.
  void start_write(const ConnPtr& c) {
    if (c->writing || c->queued.empty()) return;
    if (!c->wrote) {
      c->wrote = true;
      wrote.push_back(c);
    }
    asio::error_code ec;
    std::size_t n = c->sock.write_some(asio::buffer(c->queued), ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again) ec = {}, n = 0;
    if (ec) {
      write_failed(c, ec);
      return;
    }
    if (n == c->queued.size()) {
      c->queued.clear();
      if (c->state == State::Closing) finish_close(c);
      return;
    }
    c->in_flight.assign(c->queued.begin() + static_cast<std::ptrdiff_t>(n), c->queued.end());
    c->queued.clear();
    c->writing = true;
    asio::async_write(c->sock, asio::buffer(c->in_flight),
                      [this, c](asio::error_code ec, std::size_t) {
                        c->writing = false;
                        c->in_flight.clear();
                        if (c->state == State::Dead) return;
                        if (ec) {
                          write_failed(c, ec);
                          return;
                        }
                        if (!c->queued.empty())
                          start_write(c);
                        else if (c->state == State::Closing)
                          finish_close(c);
                      });
  }

  void write_failed(const ConnPtr& c, const asio::error_code& ec) {
    c->queued.clear();
    if (c->state == State::Open)
      lost(c, ec.message());
    else
      hard_close(*c);
  }

  // A new call: what was queued behind this call's writes goes out, one write per connection.
  void flush_queued() {
    std::vector<ConnPtr> last;
    last.swap(wrote);
    for (const ConnPtr& c : last) {
      c->wrote = false;
      if (c->state == State::Open || c->state == State::Closing) start_write(c);
    }
  }

  // Our own close once the queue is out: end our side, then wait for the peer's.
  void finish_close(const ConnPtr& c) {
    asio::error_code ec;
    c->sock.shutdown(tcp::socket::shutdown_send, ec);
    if (ec) {
      hard_close(*c);
      return;
    }
    make_ready(c);
  }

  // --- accepting
  void start_accept(const ListenerPtr& l) {
    if (call.accepts <= 0) {  // the rest wait in the listen queue for a later call
      l->paused = true;
      return;
    }
    l->acceptor.async_accept([this, l](asio::error_code ec, tcp::socket s) {
      if (!l->open) return;
      if (ec) {
        if (ec == asio::error::operation_aborted) return;
        log_warn_limited(kTag, "accept", "accept failed: " + ec.message());
        l->retry.expires_after(milliseconds(100));
        l->retry.async_wait([this, l](asio::error_code e) {
          if (!e && l->open) start_accept(l);
        });
        return;
      }
      --call.accepts;
      on_accept(l, std::move(s));
      start_accept(l);
    });
  }

  void on_accept(const ListenerPtr& l, tcp::socket s) {
    asio::error_code ec;
    auto remote = s.remote_endpoint(ec);
    if (ec) return;  // the peer is gone already
    std::string ip = remote.address().to_string();
    int port = remote.port();
    if (l->clients >= l->max_clients) {
      log_warn_limited(kTag, "refused",
                       "refused " + endpoint_text(ip, port) + ": the server is full (" +
                           std::to_string(l->max_clients) + " clients)");
      close_later(s);
      return;
    }
    auto c = std::make_shared<Conn>(io, opts.max_message);
    c->id = next_id++;
    c->server = l->id;
    c->listener = l;
    c->sock = std::move(s);
    c->state = State::Open;
    c->ip = ip;
    c->port = port;
    tune(c->sock);
    conns[c->id] = c;
    ++l->clients;
    raise(NetEventType::Connect, *c);
    make_ready(c);
  }
};

TcpService::TcpService(TcpOptions options) : impl_(std::make_unique<Impl>(options)) {}

TcpService::~TcpService() {
  for (auto& [id, c] : impl_->conns) impl_->hard_close(*c);
  for (auto& [id, l] : impl_->listeners) {
    l->open = false;
    impl_->close_later(l->acceptor);
  }
  for (auto& c : impl_->ready) impl_->hard_close(*c);
  impl_->conns.clear();
  impl_->listeners.clear();
  impl_->events.clear();
  impl_->ready.clear();
  impl_->wrote.clear();
}

void TcpService::set_connect_timeout_ms(int ms) {
  impl_->opts.connect_timeout_ms = ms;
}

SocketId TcpService::create_server(int port, int max_clients, const std::string& bind) {
  auto fail = [&](const std::string& why) {
    log_warn(kTag, "cannot listen on " + endpoint_text(bind, port) + ": " + why);
    return -1;
  };
  if (port < 0 || port > 65535) return fail("the port is outside 0..65535");
  asio::error_code ec;
  auto addr = asio::ip::make_address(bind, ec);
  if (ec) return fail("not an address");
  auto l = std::make_shared<Impl::Listener>(impl_->io);
  tcp::endpoint ep(addr, static_cast<unsigned short>(port));
  l->acceptor.open(ep.protocol(), ec);
  if (!ec) l->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) l->acceptor.bind(ep, ec);
  if (!ec) l->acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) return fail(ec.message());
  l->id = impl_->next_id++;
  l->max_clients = max_clients > 0 ? max_clients : 0;
  impl_->listeners[l->id] = l;
  impl_->start_accept(l);
  return l->id;
}

int TcpService::local_port(SocketId socket) const {
  asio::error_code ec;
  if (auto it = impl_->listeners.find(socket); it != impl_->listeners.end()) {
    auto ep = it->second->acceptor.local_endpoint(ec);
    return ec ? 0 : ep.port();
  }
  if (auto it = impl_->conns.find(socket); it != impl_->conns.end()) {
    auto ep = it->second->sock.local_endpoint(ec);
    return ec ? 0 : ep.port();
  }
  return 0;
}

int TcpService::client_count(SocketId server) const {
  auto it = impl_->listeners.find(server);
  return it == impl_->listeners.end() ? 0 : it->second->clients;
}

SocketId TcpService::connect(const std::string& host, int port) {
  Impl& m = *impl_;
  auto c = std::make_shared<Impl::Conn>(m.io, m.opts.max_message);
  c->id = m.next_id++;
  c->ip = host;
  c->port = port;
  m.conns[c->id] = c;
  if (port <= 0 || port > 65535 || host.empty()) {
    m.fail_connect(c, "no such host or port");
    return c->id;
  }
  c->timer.expires_after(milliseconds(m.opts.connect_timeout_ms));
  c->timer.async_wait([&m, c, ms = m.opts.connect_timeout_ms](asio::error_code ec) {
    if (!ec) m.fail_connect(c, "timed out after " + std::to_string(ms) + " ms");
  });
  c->resolver.async_resolve(
      host, std::to_string(port), tcp::resolver::numeric_service,
      [&m, c](asio::error_code ec, tcp::resolver::results_type results) {
        if (c->state != Impl::State::Connecting) return;
        if (ec) {
          m.fail_connect(c, ec.message());
          return;
        }
        asio::async_connect(c->sock, results, [&m, c](asio::error_code e, const tcp::endpoint& ep) {
          if (c->state != Impl::State::Connecting) return;
          if (e) {
            m.fail_connect(c, e.message());
            return;
          }
          c->timer.cancel();
          c->state = Impl::State::Open;
          c->ip = ep.address().to_string();
          m.tune(c->sock);
          m.raise(NetEventType::NonBlockingConnect, *c, true);
          m.make_ready(c);
        });
      });
  return c->id;
}

bool TcpService::send(SocketId socket, std::span<const std::uint8_t> message) {
  Impl& m = *impl_;
  auto it = m.conns.find(socket);
  if (it == m.conns.end() || it->second->state != Impl::State::Open) {
    log_warn_limited(kTag, "send-closed",
                     "send on socket " + std::to_string(socket) + " dropped: it is not connected");
    return false;
  }
  if (message.empty() || message.size() > m.opts.max_message) {
    log_warn(kTag, "send of " + std::to_string(message.size()) +
                       " bytes dropped: a message is 1.." + std::to_string(m.opts.max_message) +
                       " bytes");
    return false;
  }
  Impl::ConnPtr c = it->second;
  std::size_t pending = c->queued.size() + c->in_flight.size();
  if (pending + 2 + message.size() > m.opts.outbound_limit) {
    log_warn_limited(kTag, "stalled",
                     "peer " + endpoint_text(c->ip, c->port) + " stopped reading (" +
                         std::to_string(pending) + " bytes queued); dropping it");
    m.lost(c, "");
    return false;
  }
  c->queued.push_back(static_cast<std::uint8_t>(message.size() & 0xFF));
  c->queued.push_back(static_cast<std::uint8_t>(message.size() >> 8));
  c->queued.insert(c->queued.end(), message.begin(), message.end());
  if (!c->wrote) m.start_write(c);
  return true;
}

void TcpService::close(SocketId socket) {
  Impl& m = *impl_;
  std::erase_if(m.events, [&](const NetEvent& e) { return e.event.socket == socket; });
  if (auto it = m.listeners.find(socket); it != m.listeners.end()) {
    it->second->open = false;
    m.close_later(it->second->acceptor);
    it->second->retry.cancel();
    m.listeners.erase(it);
    return;
  }
  auto it = m.conns.find(socket);
  if (it == m.conns.end()) return;
  Impl::ConnPtr c = it->second;
  m.detach(*c);
  if (c->state != Impl::State::Open) {
    m.hard_close(*c);
    return;
  }
  c->state = Impl::State::Closing;
  c->frames.reset();
  c->rx_pos = c->rx_len = 0;
  c->timer.expires_after(milliseconds(kLingerMs));
  c->timer.async_wait([&m, c](asio::error_code ec) {
    if (!ec && c->state == Impl::State::Closing) m.hard_close(*c);
  });
  if (c->writing) return;  // the write's end finishes the close
  if (c->queued.empty())
    m.finish_close(c);
  else
    m.start_write(c);  // finishes the close once all is out
}

bool TcpService::is_open(SocketId socket) const {
  return impl_->conns.count(socket) > 0 || impl_->listeners.count(socket) > 0;
}

void TcpService::run(int wait_ms) {
  Impl& m = *impl_;
  m.begin_call();
  m.flush_queued();
  for (auto& [id, l] : m.listeners) {
    if (!l->paused) continue;
    l->paused = false;
    m.start_accept(l);
  }
  if (wait_ms > 0 && m.events.empty() && m.ready.empty()) m.io.run_one_for(milliseconds(wait_ms));
  m.io.poll();
  m.read_pass();
}

std::optional<NetEvent> TcpService::next_event() {
  if (impl_->events.empty()) return std::nullopt;
  NetEvent e = std::move(impl_->events.front());
  impl_->events.pop_front();
  return e;
}

std::vector<NetEvent> TcpService::poll(int wait_ms) {
  run(wait_ms);
  std::vector<NetEvent> out;
  out.reserve(impl_->events.size());
  while (auto e = next_event()) out.push_back(std::move(*e));
  return out;
}

}  // namespace qv
