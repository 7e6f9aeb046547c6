// The service's public face and the lives of its sockets: servers and the connections they
// accept, connect(), send(), close() and the event queue.
#include "engine/net/tcp_service.h"

#include <algorithm>
#include <chrono>

#include "engine/log.h"
#include "engine/net/tcp_service_impl.h"

namespace qv {

using asio::ip::tcp;
using std::chrono::milliseconds;

// Each budget is raised to at least 1. A queue limit of 0 would make queue_full() true even for an
// empty queue (0 >= 0), so reading would stay paused for good.
TcpService::Impl::Impl(TcpOptions o) : opts(o) {
  opts.poll_bytes = std::max<std::size_t>(opts.poll_bytes, 1);
  opts.poll_events = std::max<std::size_t>(opts.poll_events, 1);
  opts.poll_accepts = std::max(opts.poll_accepts, 1);
  opts.event_queue_limit = std::max<std::size_t>(opts.event_queue_limit, 1);
  // connect() can raise an event before the first run(), so the budgets have to hold real values
  // from the start.
  begin_call();
}

void TcpService::Impl::begin_call() {
  call.bytes = opts.poll_bytes;
  call.events = opts.poll_events;
  call.accepts = opts.poll_accepts;
  call.now = Clock::now();
}

// The result refers to the event at the back of the queue, so that lost() can fill in `why`. Use
// it before anything takes or erases events.
AsyncEvent& TcpService::Impl::raise(NetEventType type, const TcpConnection& c, bool succeeded,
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
  // The count is unsigned, so going below 0 would wrap to a huge budget. Events raised past the
  // budget are still queued.
  if (call.events > 0) --call.events;
  return events.back().event;
}

void TcpService::Impl::tune(tcp::socket& s) {
  asio::error_code ec;
  s.set_option(tcp::no_delay(true), ec);
  if (ec) log_warn(kNetTag, "cannot set TCP_NODELAY: " + ec.message());
  // start_write() relies on this too: with a full system buffer, write_some() must return
  // would_block rather than hold up the frame loop.
  s.non_blocking(true, ec);  // reads are ours, sized by the budgets
  if (opts.send_buffer > 0) s.set_option(asio::socket_base::send_buffer_size(opts.send_buffer), ec);
}

// Erasing the entry may drop a reference to `c`, so the caller must hold its own ConnPtr. A
// listener that no longer exists is skipped, and the reset keeps a second call from lowering the
// server's count twice.
void TcpService::Impl::detach(TcpConnection& c) {
  conns.erase(c.id);
  if (auto l = c.listener.lock()) {
    --l->clients;
    l->release(c.address_key);
  }
  c.listener.reset();
}

// Raises no event and leaves `conns` alone; that is up to the caller. The state changes first
// because a handler that has already completed can't be cancelled: it still runs, and finds out
// from the state that it has nothing to do. A second call does no harm, as close_later() skips a
// closed socket.
void TcpService::Impl::hard_close(TcpConnection& c) {
  c.state = State::Dead;
  c.timer.cancel();
  c.resolver.cancel();
  close_later(c.sock);
}

// Of several failures on one connection only the first finds it Open, hence a single Disconnect.
// detach() leaves id, server, ip and port in place for raise() to copy.
void TcpService::Impl::lost(const ConnPtr& c, const std::string& why) {
  if (c->state != State::Open) return;
  hard_close(*c);
  detach(*c);
  raise(NetEventType::Disconnect, *c).why = why;  // the receiver logs it, once
}

// The timeout, the resolver and the connect attempt can each report failure. The first one gets
// here while the state is Connecting; later ones find it Dead and add no second event.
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
  // With max_clients 2, the third client is refused while two are open. This comes before admit(),
  // so a full server doesn't charge the address for a connection it won't keep.
  if (l->clients >= l->max_clients) {
    log_warn_limited(kNetTag, "refused",
                     "refused " + endpoint_text(ip, port) + ": the server is full (" +
                         std::to_string(l->max_clients) + " clients)");
    close_later(s);
    return;
  }
  std::string key = TcpListener::address_key(remote.address());
  if (!l->admit(key, Clock::now())) {
    log_warn_limited(kNetTag, "refused-address",
                     "refused " + endpoint_text(ip, port) + ": past the budget of new " +
                         "connections from " + key);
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
  // detach() hands this key back to the listener's release(), so it must be the one admit() was
  // asked about.
  c->address_key = std::move(key);
  tune(c->sock);
  conns[c->id] = c;
  ++l->clients;
  // Connect is queued before the connection becomes ready for reading, so it comes ahead of the
  // client's first Data event.
  raise(NetEventType::Connect, *c);
  make_ready(c);
}

TcpService::TcpService(TcpOptions options) : impl_(std::make_unique<Impl>(options)) {}

// hard_close() is used rather than lost(), which would erase from `conns` in the middle of the
// loop and raise events.
TcpService::~TcpService() {
  for (auto& [id, c] : impl_->conns) impl_->hard_close(*c);
  for (auto& [id, l] : impl_->listeners) {
    l->open = false;
    impl_->close_later(l->acceptor);
  }
  // A connection closing with a linger has already left `conns` but may still be in the ready
  // list.
  for (auto& c : impl_->ready) impl_->hard_close(*c);
  impl_->conns.clear();
  impl_->listeners.clear();
  impl_->events.clear();
  impl_->ready.clear();
  impl_->wrote.clear();
}

// Applies to later connect() calls; an attempt under way keeps the timeout it started with.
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
  // An id is used up only once listening has worked. It and max_clients must be set before
  // start_accept(), since on_accept() copies the one into each client and refuses by the other.
  l->id = impl_->next_id++;
  // 0 or less means a server that refuses every client, unlike the 0 in AddressLimits, which means
  // no limit.
  l->max_clients = max_clients > 0 ? max_clients : 0;
  impl_->listeners[l->id] = l;
  l->start_accept();
  return l->id;
}

std::string address_budget_key(const std::string& ip) {
  asio::error_code ec;
  auto a = asio::ip::make_address(ip, ec);
  return ec ? ip : TcpListener::address_key(a);
}

bool TcpService::set_address_limits(SocketId server, AddressLimits limits) {
  auto it = impl_->listeners.find(server);
  if (it == impl_->listeners.end()) return false;
  it->second->limits = limits;
  return true;
}

// Servers and connections draw their ids from one counter, so an id is found in at most one of the
// two maps.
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
  // Registered before the checks, so that a bad host or port takes the same path as any other
  // failure: the caller gets an id, and the failure arrives as an event.
  m.conns[c->id] = c;
  if (port <= 0 || port > 65535 || host.empty()) {
    m.fail_connect(c, "no such host or port");
    return c->id;
  }
  c->timer.expires_after(milliseconds(m.opts.connect_timeout_ms));
  // One timer covers both the name lookup and the connecting: of 7000 ms, a lookup taking 5000
  // leaves 2000. Cancelling it makes `ec` an error, which is ignored.
  c->timer.async_wait([&m, c, ms = m.opts.connect_timeout_ms](asio::error_code ec) {
    if (!ec) m.fail_connect(c, "timed out after " + std::to_string(ms) + " ms");
  });
  c->resolver.async_resolve(
      host, std::to_string(port), tcp::resolver::numeric_service,
      [&m, c](asio::error_code ec, tcp::resolver::results_type results) {
        // The attempt may have timed out or been closed while this result was waiting to run.
        // Going on would open a socket again on a dead connection.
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
          // Until now `ip` held the host as the caller gave it, which is what a failed attempt
          // reports.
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
  // A copy, not a reference into the map: lost() erases the map's entry while `c` is still in use.
  Impl::ConnPtr c = it->second;
  if (!c->out.fits(message.size(), m.opts.outbound_limit)) {
    log_warn_limited(kNetTag, "stalled",
                     "peer " + endpoint_text(c->ip, c->port) + " stopped reading (" +
                         std::to_string(c->out.pending()) + " bytes queued); dropping it");
    m.lost(c, "");
    return false;
  }
  c->out.queue_frame(message);
  // start_write() sets `wrote`, so of three messages sent in one frame the first is written here
  // and the other two wait for flush_queued(). If this write fails, send() still returns true and
  // a Disconnect event tells of it.
  if (!c->out.wrote) m.start_write(c);
  return true;
}

void TcpService::close(SocketId socket) {
  Impl& m = *impl_;
  // Done before the lookups, so it also drops the Disconnect of a connection that is already gone.
  // For a server, its clients' Connect events stay, as their `socket` is the client.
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
  // Detaching first frees the client's place on the server and makes send() and is_open() return
  // false at once, even while the linger goes on.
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

// The order matters. Budgets are refilled before anything spends them, and queued messages go out
// before the wait so that they don't sit through it. The wait is skipped when events or ready
// connections are at hand, and it ends after one handler; poll() then runs the others that are
// due. Reading comes last, to serve the connections those handlers made ready. The work guard
// keeps `io` from stopping when it has nothing pending.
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
