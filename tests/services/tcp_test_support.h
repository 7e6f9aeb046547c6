// Helpers for socket tests on 127.0.0.1: a raw POSIX peer and a bounded event pump.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/tcp_service.h"

namespace qv::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes frame(const Bytes& message) {
  Bytes out = {static_cast<std::uint8_t>(message.size() & 0xFF),
               static_cast<std::uint8_t>(message.size() >> 8)};
  out.insert(out.end(), message.begin(), message.end());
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
  // `rcvbuf` > 0 sets a small receive buffer before connecting (a reader that stalls early).
  explicit RawPeer(int port, int rcvbuf = 0) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (rcvbuf > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof rcvbuf);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  ~RawPeer() { close(); }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  bool connected() const { return connected_; }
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

}  // namespace qv::test
