#include "engine/net/tcp_service.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#define ASIO_STANDALONE
#define ASIO_NO_DEPRECATED
#include <asio.hpp>

#include <array>
#include <chrono>
#include <deque>
#include <map>

#include "engine/log.h"

namespace qv {
namespace {

using asio::ip::tcp;
using std::chrono::milliseconds;

constexpr std::string_view kTag = "net";
constexpr std::size_t kReadChunk = 16 * 1024;
// Bytes read from one connection per run(), so a flooding peer cannot hold up the frame.
constexpr std::size_t kReadBudget = 256 * 1024;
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
  };

  struct Conn {
    explicit Conn(asio::io_context& io) : sock(io), timer(io), resolver(io) {}
    SocketId id = 0;
    SocketId server = -1;
    std::weak_ptr<Listener> listener;
    tcp::socket sock;
    asio::steady_timer timer;  // connect timeout, then the linger of our own close
    tcp::resolver resolver;
    State state = State::Connecting;
    std::string ip;
    int port = 0;
    // Outbound: one write in flight, the rest queued behind it.
    std::vector<std::uint8_t> in_flight, queued;
    bool writing = false;
    // Inbound: the frame being reassembled, never longer than the largest message.
    std::array<std::uint8_t, kReadChunk> rx{};
    bool reading = false, read_paused = false;
    std::size_t read_budget = kReadBudget;
    std::uint8_t header[2] = {0, 0};
    int header_have = 0;
    std::size_t body_need = 0;
    std::vector<std::uint8_t> body;
    std::size_t discarded = 0;  // while closing
  };
  using ConnPtr = std::shared_ptr<Conn>;
  using ListenerPtr = std::shared_ptr<Listener>;

  explicit Impl(TcpOptions o) : opts(o) {}

  // Declared first so that it goes last: pending handlers hold connections.
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> guard{io.get_executor()};
  TcpOptions opts;
  SocketId next_id = 1;
  std::map<SocketId, ConnPtr> conns;
  std::map<SocketId, ListenerPtr> listeners;
  std::deque<NetEvent> events;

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
  }

  void tune(tcp::socket& s) {
    asio::error_code ec;
    s.set_option(tcp::no_delay(true), ec);
    if (ec) log_warn(kTag, "cannot set TCP_NODELAY: " + ec.message());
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
    asio::error_code ec;
    c.timer.cancel();
    c.resolver.cancel();
    c.sock.close(ec);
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
  void start_read(const ConnPtr& c) {
    if (c->reading || c->state == State::Dead) return;
    c->reading = true;
    c->read_paused = false;
    c->sock.async_read_some(asio::buffer(c->rx), [this, c](asio::error_code ec, std::size_t n) {
      c->reading = false;
      on_read(c, ec, n);
    });
  }

  void on_read(const ConnPtr& c, asio::error_code ec, std::size_t n) {
    if (c->state == State::Dead) return;
    if (c->state == State::Closing) {  // discarding until the peer's end
      c->discarded += n;
      if (ec || c->discarded > kLingerDiscard)
        hard_close(*c);
      else
        start_read(c);
      return;
    }
    if (ec) {
      lost(c, ec == asio::error::eof ? "" : ec.message());
      return;
    }
    if (!consume(c, n)) return;
    c->read_budget = n < c->read_budget ? c->read_budget - n : 0;
    if (c->read_budget > 0)
      start_read(c);
    else
      c->read_paused = true;
  }

  // Splits received bytes into frames; false when the connection was closed for a bad frame.
  bool consume(const ConnPtr& c, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
      if (c->body_need == 0) {
        c->header[c->header_have++] = c->rx[i++];
        if (c->header_have < 2) continue;
        c->header_have = 0;
        std::size_t len = c->header[0] | (c->header[1] << 8);
        if (len == 0 || len > opts.max_message) {
          log_warn(kTag, "frame of " + std::to_string(len) + " bytes from " +
                             endpoint_text(c->ip, c->port) + " is outside 1.." +
                             std::to_string(opts.max_message) + "; closing that connection");
          lost(c, "");
          return false;
        }
        c->body_need = len;
        c->body.clear();
        c->body.reserve(len);
        continue;
      }
      std::size_t take = std::min(n - i, c->body_need - c->body.size());
      c->body.insert(c->body.end(), c->rx.begin() + static_cast<std::ptrdiff_t>(i),
                     c->rx.begin() + static_cast<std::ptrdiff_t>(i + take));
      i += take;
      if (c->body.size() == c->body_need) {
        raise(NetEventType::Data, *c, false,
              std::make_unique<ByteBuffer>(c->body.data(), c->body.size()));
        c->body_need = 0;
        c->body.clear();
      }
    }
    return true;
  }

  // --- writing
  void start_write(const ConnPtr& c) {
    if (c->writing || c->queued.empty()) return;
    std::swap(c->in_flight, c->queued);
    c->queued.clear();
    c->writing = true;
    asio::async_write(c->sock, asio::buffer(c->in_flight),
                      [this, c](asio::error_code ec, std::size_t) {
                        c->writing = false;
                        c->in_flight.clear();
                        if (c->state == State::Dead) return;
                        if (ec) {
                          if (c->state == State::Open)
                            lost(c, ec.message());
                          else
                            hard_close(*c);
                          return;
                        }
                        if (!c->queued.empty())
                          start_write(c);
                        else if (c->state == State::Closing)
                          finish_close(c);
                      });
  }

  // Our own close once the queue is out: end our side, then wait for the peer's.
  void finish_close(const ConnPtr& c) {
    asio::error_code ec;
    c->sock.shutdown(tcp::socket::shutdown_send, ec);
    if (ec) {
      hard_close(*c);
      return;
    }
    start_read(c);
  }

  // --- accepting
  void start_accept(const ListenerPtr& l) {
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
      log_info(kTag, "refused " + endpoint_text(ip, port) + ": the server is full (" +
                         std::to_string(l->max_clients) + " clients)");
      s.close(ec);
      return;
    }
    auto c = std::make_shared<Conn>(io);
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
    start_read(c);
  }
};

TcpService::TcpService(TcpOptions options) : impl_(std::make_unique<Impl>(options)) {}

TcpService::~TcpService() {
  for (auto& [id, c] : impl_->conns) impl_->hard_close(*c);
  for (auto& [id, l] : impl_->listeners) {
    asio::error_code ec;
    l->open = false;
    l->acceptor.close(ec);
  }
  impl_->conns.clear();
  impl_->listeners.clear();
  impl_->events.clear();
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
  auto c = std::make_shared<Impl::Conn>(m.io);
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
          m.start_read(c);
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
    log_warn(kTag, "peer " + endpoint_text(c->ip, c->port) + " stopped reading (" +
                       std::to_string(pending) + " bytes queued); dropping it");
    m.lost(c, "");
    return false;
  }
  c->queued.push_back(static_cast<std::uint8_t>(message.size() & 0xFF));
  c->queued.push_back(static_cast<std::uint8_t>(message.size() >> 8));
  c->queued.insert(c->queued.end(), message.begin(), message.end());
  m.start_write(c);
  return true;
}

void TcpService::close(SocketId socket) {
  Impl& m = *impl_;
  std::erase_if(m.events, [&](const NetEvent& e) { return e.event.socket == socket; });
  if (auto it = m.listeners.find(socket); it != m.listeners.end()) {
    asio::error_code ec;
    it->second->open = false;
    it->second->acceptor.close(ec);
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
  c->body.clear();
  c->timer.expires_after(milliseconds(kLingerMs));
  c->timer.async_wait([&m, c](asio::error_code ec) {
    if (!ec && c->state == Impl::State::Closing) m.hard_close(*c);
  });
  if (!c->writing) m.finish_close(c);
}

bool TcpService::is_open(SocketId socket) const {
  return impl_->conns.count(socket) > 0 || impl_->listeners.count(socket) > 0;
}

void TcpService::run(int wait_ms) {
  Impl& m = *impl_;
  for (auto& [id, c] : m.conns) {
    c->read_budget = kReadBudget;
    if (c->read_paused && c->state == Impl::State::Open) m.start_read(c);
  }
  if (wait_ms > 0 && m.events.empty()) m.io.run_one_for(milliseconds(wait_ms));
  m.io.poll();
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
  while (auto e = next_event()) out.push_back(std::move(*e));
  return out;
}

bool device_online() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool online = false;
  for (ifaddrs* i = list; i && !online; i = i->ifa_next) {
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
        !(i->ifa_flags & IFF_RUNNING))
      continue;
    online = i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6;
  }
  ::freeifaddrs(list);
  return online;
}

}  // namespace qv
