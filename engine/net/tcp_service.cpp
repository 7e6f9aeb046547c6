#include "engine/net/tcp_service.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/net/socket_closer.h"
#include "engine/net/tcp_common.h"
#include "engine/net/tcp_connection.h"
#include "engine/net/tcp_listener.h"

namespace qv {
namespace {

// Each round of a call's reading gives every ready connection an equal share of what is left of
// the budgets, but at least this much, so a crowd of peers cannot shrink the reads to nothing.
constexpr std::size_t kMinByteShare = 512;
constexpr std::size_t kMinEventShare = 8;

}  // namespace

using asio::ip::tcp;
using std::chrono::milliseconds;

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

  // --- events and the lives of sockets
  void begin_call();  // refills the budgets
  bool queue_full() const { return events.size() >= opts.event_queue_limit; }
  // Queues an event about `c`; every event counts against the call's event budget.
  void raise(NetEventType type, const TcpConnection& c, bool succeeded = false,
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

  // --- reading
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
  // Splits what the connection holds; once all of it is split and the socket was found empty,
  // the connection waits for readiness. False when it leaves the ready list.
  bool split_held(const ConnPtr& c, std::size_t share);
  // Splits held bytes into Data events, at most `share` of them; false when the connection was
  // dropped for a bad frame or a flood.
  bool split(const ConnPtr& c, std::size_t share);
  // One line a second for every peer past the same limit: a flood of floods stays one line.
  void flooded(const ConnPtr& c, std::string_view key, const std::string& limit);

  // --- writing and our own close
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

// --- events and the lives of sockets

TcpService::Impl::Impl(TcpOptions o) : opts(o) {
  opts.poll_bytes = std::max<std::size_t>(opts.poll_bytes, 1);
  opts.poll_events = std::max<std::size_t>(opts.poll_events, 1);
  opts.poll_accepts = std::max(opts.poll_accepts, 1);
  opts.event_queue_limit = std::max<std::size_t>(opts.event_queue_limit, 1);
  begin_call();
}

void TcpService::Impl::begin_call() {
  call.bytes = opts.poll_bytes;
  call.events = opts.poll_events;
  call.accepts = opts.poll_accepts;
  call.now = Clock::now();
}

void TcpService::Impl::raise(NetEventType type, const TcpConnection& c, bool succeeded,
                             std::unique_ptr<ByteBuffer> data) {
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

void TcpService::Impl::tune(tcp::socket& s) {
  asio::error_code ec;
  s.set_option(tcp::no_delay(true), ec);
  if (ec) log_warn(kNetTag, "cannot set TCP_NODELAY: " + ec.message());
  s.non_blocking(true, ec);  // reads are ours, sized by the budgets
  if (opts.send_buffer > 0) s.set_option(asio::socket_base::send_buffer_size(opts.send_buffer), ec);
}

void TcpService::Impl::detach(TcpConnection& c) {
  conns.erase(c.id);
  if (auto l = c.listener.lock()) --l->clients;
  c.listener.reset();
}

void TcpService::Impl::hard_close(TcpConnection& c) {
  c.state = State::Dead;
  c.timer.cancel();
  c.resolver.cancel();
  close_later(c.sock);
}

void TcpService::Impl::lost(const ConnPtr& c, const std::string& why) {
  if (c->state != State::Open) return;
  if (!why.empty())
    log_info(kNetTag, "connection " + endpoint_text(c->ip, c->port) + " lost: " + why);
  hard_close(*c);
  detach(*c);
  raise(NetEventType::Disconnect, *c);
}

void TcpService::Impl::fail_connect(const ConnPtr& c, const std::string& why) {
  if (c->state != State::Connecting) return;
  log_info(kNetTag, "connect to " + endpoint_text(c->ip, c->port) + " failed: " + why);
  hard_close(*c);
  detach(*c);
  raise(NetEventType::NonBlockingConnect, *c, false);
}

TcpService::Impl::ListenerPtr TcpService::Impl::new_listener() {
  return std::make_shared<TcpListener>(
      io, call.accepts,
      [this](const ListenerPtr& l, tcp::socket s) { on_accept(l, std::move(s)); });
}

void TcpService::Impl::on_accept(const ListenerPtr& l, tcp::socket s) {
  asio::error_code ec;
  auto remote = s.remote_endpoint(ec);
  if (ec) return;  // the peer is gone already
  std::string ip = remote.address().to_string();
  int port = remote.port();
  if (l->clients >= l->max_clients) {
    log_warn_limited(kNetTag, "refused",
                     "refused " + endpoint_text(ip, port) + ": the server is full (" +
                         std::to_string(l->max_clients) + " clients)");
    close_later(s);
    return;
  }
  auto c = std::make_shared<TcpConnection>(io, opts.max_message);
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

// --- reading

void TcpService::Impl::make_ready(const ConnPtr& c) {
  if (c->in.ready || c->state == State::Dead) return;
  c->in.ready = true;
  ready.push_back(c);
}

void TcpService::Impl::wait_readable(const ConnPtr& c) {
  if (c->in.waiting || c->state == State::Dead) return;
  c->in.waiting = true;
  c->sock.async_wait(tcp::socket::wait_read, [this, c](asio::error_code ec) {
    c->in.waiting = false;
    if (ec != asio::error::operation_aborted) make_ready(c);  // an error shows in the read
  });
}

void TcpService::Impl::read_pass() {
  while (!ready.empty() && call.events > 0 && !queue_full()) {
    const std::size_t n = ready.size(), bytes_before = call.bytes, events_before = call.events;
    const std::size_t byte_share = std::clamp(call.bytes / n, kMinByteShare, kTcpReadChunk);
    const std::size_t event_share = std::max(call.events / n, kMinEventShare);
    for (std::size_t k = 0; k < n && call.events > 0 && !queue_full(); ++k) {
      ConnPtr c = std::move(ready.front());
      ready.pop_front();
      if (serve(c, byte_share, event_share))
        ready.push_back(std::move(c));
      else
        c->in.ready = false;
    }
    bool progress = ready.size() < n || call.bytes < bytes_before || call.events < events_before;
    if (!progress) break;
  }
}

bool TcpService::Impl::serve(const ConnPtr& c, std::size_t byte_share, std::size_t event_share) {
  if (c->state == State::Dead) return false;
  if (c->in.holds()) return split_held(c, event_share);
  if (call.bytes == 0) return true;
  asio::error_code ec;
  std::size_t want = std::min(byte_share, call.bytes);
  std::size_t n = c->sock.read_some(asio::buffer(c->in.rx.data(), want), ec);
  if (ec == asio::error::would_block || ec == asio::error::try_again) {
    wait_readable(c);
    return false;
  }
  call.bytes -= std::min(n, call.bytes);
  // A short read emptied the socket, so the next turn waits for readiness instead of asking
  // again for nothing: one receive call per arrival, not two. Bytes that come in meanwhile
  // are not missed: arming the wait looks at the socket's state anew.
  c->in.drained = !ec && n < want;
  if (c->state == State::Closing) {  // discarding until the peer's end
    c->in.discarded += n;
    if (!ec && c->in.discarded <= kLingerDiscard) {
      if (!c->in.drained) return true;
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
  if (!c->in.byte_rate.take(static_cast<double>(n),
                            static_cast<double>(opts.flood_bytes_per_second), call.now)) {
    flooded(c, "flood-bytes", std::to_string(opts.flood_bytes_per_second) + " bytes");
    return false;
  }
  c->in.hold(n);
  return split_held(c, event_share);
}

bool TcpService::Impl::split_held(const ConnPtr& c, std::size_t share) {
  if (!split(c, share)) return false;
  if (c->in.holds() || !c->in.drained) return true;
  wait_readable(c);
  return false;
}

bool TcpService::Impl::split(const ConnPtr& c, std::size_t share) {
  std::size_t room = opts.event_queue_limit - std::min(events.size(), opts.event_queue_limit);
  std::size_t most = std::min({share, call.events, room});
  bool flood = false;
  FrameReader::Result r =
      c->in.frames.feed(c->in.held(), most, [&](std::span<const std::uint8_t> body) {
        if (!c->in.message_rate.take(1, opts.flood_messages_per_second, call.now)) {
          flood = true;
          return false;
        }
        raise(NetEventType::Data, *c, false,
              std::make_unique<ByteBuffer>(body.data(), body.size()));
        return true;
      });
  c->in.rx_pos += r.consumed;
  if (r.bad) {
    log_warn_limited(kNetTag, "bad-frame",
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

void TcpService::Impl::flooded(const ConnPtr& c, std::string_view key, const std::string& limit) {
  log_warn_limited(kNetTag, key,
                   "peer " + endpoint_text(c->ip, c->port) + " sent more than " + limit +
                       " in a second (flood); dropping it");
  lost(c, "");
}

// --- writing and our own close

void TcpService::Impl::start_write(const ConnPtr& c) {
  if (c->out.writing || c->out.queued.empty()) return;
  if (!c->out.wrote) {
    c->out.wrote = true;
    wrote.push_back(c);
  }
  asio::error_code ec;
  std::size_t n = c->sock.write_some(asio::buffer(c->out.queued), ec);
  if (ec == asio::error::would_block || ec == asio::error::try_again) ec = {}, n = 0;
  if (ec) {
    write_failed(c, ec);
    return;
  }
  if (n == c->out.queued.size()) {
    c->out.queued.clear();
    if (c->state == State::Closing) finish_close(c);
    return;
  }
  c->out.in_flight.assign(c->out.queued.begin() + static_cast<std::ptrdiff_t>(n),
                          c->out.queued.end());
  c->out.queued.clear();
  c->out.writing = true;
  asio::async_write(c->sock, asio::buffer(c->out.in_flight),
                    [this, c](asio::error_code ec, std::size_t) {
                      c->out.writing = false;
                      c->out.in_flight.clear();
                      if (c->state == State::Dead) return;
                      if (ec) {
                        write_failed(c, ec);
                        return;
                      }
                      if (!c->out.queued.empty())
                        start_write(c);
                      else if (c->state == State::Closing)
                        finish_close(c);
                    });
}

void TcpService::Impl::write_failed(const ConnPtr& c, const asio::error_code& ec) {
  c->out.queued.clear();
  if (c->state == State::Open)
    lost(c, ec.message());
  else
    hard_close(*c);
}

void TcpService::Impl::flush_queued() {
  std::vector<ConnPtr> last;
  last.swap(wrote);
  for (const ConnPtr& c : last) {
    c->out.wrote = false;
    if (c->state == State::Open || c->state == State::Closing) start_write(c);
  }
}

void TcpService::Impl::close_with_linger(const ConnPtr& c) {
  c->state = State::Closing;
  c->in.forget();
  c->timer.expires_after(std::chrono::milliseconds(kLingerMs));
  c->timer.async_wait([this, c](asio::error_code ec) {
    if (!ec && c->state == State::Closing) hard_close(*c);
  });
  if (c->out.writing) return;  // the write's end finishes the close
  if (c->out.queued.empty())
    finish_close(c);
  else
    start_write(c);  // finishes the close once all is out
}

void TcpService::Impl::finish_close(const ConnPtr& c) {
  asio::error_code ec;
  c->sock.shutdown(tcp::socket::shutdown_send, ec);
  if (ec) {
    hard_close(*c);
    return;
  }
  make_ready(c);
}

// --- the public face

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
    log_warn(kNetTag, "cannot listen on " + endpoint_text(bind, port) + ": " + why);
    return -1;
  };
  if (port < 0 || port > 65535) return fail("the port is outside 0..65535");
  asio::error_code ec;
  auto addr = asio::ip::make_address(bind, ec);
  if (ec) return fail("not an address");
  Impl::ListenerPtr l = impl_->new_listener();
  l->listen(tcp::endpoint(addr, static_cast<unsigned short>(port)), ec);
  if (ec) return fail(ec.message());
  l->id = impl_->next_id++;
  l->max_clients = max_clients > 0 ? max_clients : 0;
  impl_->listeners[l->id] = l;
  l->start_accept();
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
  auto c = std::make_shared<TcpConnection>(m.io, m.opts.max_message);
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
    log_warn_limited(kNetTag, "send-closed",
                     "send on socket " + std::to_string(socket) + " dropped: it is not connected");
    return false;
  }
  if (message.empty() || message.size() > m.opts.max_message) {
    log_warn(kNetTag, "send of " + std::to_string(message.size()) +
                          " bytes dropped: a message is 1.." + std::to_string(m.opts.max_message) +
                          " bytes");
    return false;
  }
  Impl::ConnPtr c = it->second;
  if (!c->out.fits(message.size(), m.opts.outbound_limit)) {
    log_warn_limited(kNetTag, "stalled",
                     "peer " + endpoint_text(c->ip, c->port) + " stopped reading (" +
                         std::to_string(c->out.pending()) + " bytes queued); dropping it");
    m.lost(c, "");
    return false;
  }
  c->out.queue_frame(message);
  if (!c->out.wrote) m.start_write(c);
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
  m.close_with_linger(c);
}

bool TcpService::is_open(SocketId socket) const {
  return impl_->conns.count(socket) > 0 || impl_->listeners.count(socket) > 0;
}

void TcpService::run(int wait_ms) {
  Impl& m = *impl_;
  m.begin_call();
  m.flush_queued();
  for (auto& [id, l] : m.listeners) l->resume();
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
