// Helpers for socket tests on 127.0.0.1: a raw POSIX peer and a bounded event pump.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/tcp_service.h"

namespace qv::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes frame(const Bytes& message) {
  // Sized once and filled: g++ 12 takes an insert after a two-byte start for an overflow.
  Bytes out(message.size() + 2);
  out[0] = static_cast<std::uint8_t>(message.size() & 0xFF);
  out[1] = static_cast<std::uint8_t>(message.size() >> 8);
  std::copy(message.begin(), message.end(), out.begin() + 2);
  return out;
}

inline Bytes text_bytes(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

inline Bytes event_bytes(const NetEvent& e) {
  if (!e.event.buffer) return {};
  auto b = e.event.buffer->bytes();
  return Bytes(b.begin(), b.end());
}

// A plain blocking socket on 127.0.0.1, closed on destruction.
class RawPeer {
 public:
  // `rcvbuf` > 0 sets a small receive buffer before connecting (a reader that stalls early);
  // `connect_timeout_ms` > 0 gives up connecting after that long; `from` is the loopback
  // address it connects from (another host, as far as the server can tell).
  explicit RawPeer(int port, int rcvbuf = 0, int connect_timeout_ms = 0,
                   const char* from = nullptr) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (rcvbuf > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof rcvbuf);
    if (from) {
      sockaddr_in local{};
      local.sin_family = AF_INET;
      ::inet_pton(AF_INET, from, &local.sin_addr);
      ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect_timeout_ms > 0) {
      int flags = ::fcntl(fd_, F_GETFL);
      ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
      connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      pollfd p{fd_, POLLOUT, 0};
      if (!connected_ && errno == EINPROGRESS && ::poll(&p, 1, connect_timeout_ms) == 1) {
        int err = 0;
        socklen_t len = sizeof err;
        connected_ = ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
      }
      ::fcntl(fd_, F_SETFL, flags);
    } else {
      connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  ~RawPeer() { close(); }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  bool connected() const { return connected_; }
  // A write that cannot finish within `ms` fails instead of blocking for ever.
  void set_send_timeout_ms(int ms) {
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  }
  int fd() const { return fd_; }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  bool write(const Bytes& b) {
    return ::send(fd_, b.data(), b.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(b.size());
  }
  // Reads what arrives within `ms`; appends to `into`. False at the end of the stream or an
  // error (a closed connection).
  bool read_some(Bytes& into, int ms) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return true;
    std::uint8_t buf[65536];
    ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) return false;
    into.insert(into.end(), buf, buf + n);
    return true;
  }
  // Waits up to `ms` for the stream to end; true when it did.
  bool sees_end(int ms) {
    Bytes junk;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
      if (!read_some(junk, 20)) return true;
    }
    return false;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

// Runs the service, collecting events, until `done()` or `ms` pass; returns done().
template <typename Done>
bool pump(TcpService& tcp, std::vector<NetEvent>& got, Done done, int ms = 3000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    for (NetEvent& e : tcp.poll(5)) got.push_back(std::move(e));
  }
  return done();
}

// Collects events for `ms` (to check that nothing more arrives).
inline void settle(TcpService& tcp, std::vector<NetEvent>& got, int ms = 150) {
  pump(
      tcp, got, [] { return false; }, ms);
}

inline int count_of(const std::vector<NetEvent>& got, NetEventType type, SocketId socket = 0) {
  int n = 0;
  for (const NetEvent& e : got) {
    if (e.event.net_type == type && (socket == 0 || e.event.socket == socket)) ++n;
  }
  return n;
}

// A service with one server on 127.0.0.1 and every event it raised so far.
struct Server {
  explicit Server(int max_clients = 8, TcpOptions options = {}) : tcp(options) {
    id = tcp.create_server(0, max_clients, "127.0.0.1");
    port = tcp.local_port(id);
  }
  // Waits for the next Connect not yet taken and returns its socket (0 when none came).
  SocketId accept() {
    auto find = [&]() -> SocketId {
      for (; next_connect < got.size(); ++next_connect) {
        if (got[next_connect].event.net_type == NetEventType::Connect)
          return got[next_connect++].event.socket;
      }
      return 0;
    };
    SocketId s = 0;
    pump(tcp, got, [&] {
      if (s == 0) s = find();
      return s != 0;
    });
    return s;
  }
  std::vector<Bytes> data_of(SocketId s) const {
    std::vector<Bytes> out;
    for (const NetEvent& e : got)
      if (e.event.net_type == NetEventType::Data && e.event.socket == s)
        out.push_back(event_bytes(e));
    return out;
  }
  TcpService tcp;
  SocketId id = -1;
  int port = 0;
  std::vector<NetEvent> got;
  std::size_t next_connect = 0;
};

}  // namespace qv::test
