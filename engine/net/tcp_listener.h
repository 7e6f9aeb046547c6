// A listening socket and its accept loop, paced by the accepts left in the current call of run().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/net/rate_meter.h"
#include "engine/net/tcp_common.h"
#include "engine/net/tcp_service.h"

namespace qv {

struct TcpListener : std::enable_shared_from_this<TcpListener> {
  // Gets each accepted socket; the listener goes on accepting after it returns.
  using Accepted = std::function<void(const std::shared_ptr<TcpListener>&, asio::ip::tcp::socket)>;

  // `accepts_left` is the call's accept budget, refilled by the service at the start of each
  // call and outliving the listener's pending handlers.
  TcpListener(asio::io_context& io, int& accepts_left, Accepted accepted)
      : acceptor(io), retry(io), accepts_left_(accepts_left), accepted_(std::move(accepted)) {}

  // Opens, binds (reusing the address) and listens on `ep`; `ec` tells whether it worked.
  void listen(const asio::ip::tcp::endpoint& ep, asio::error_code& ec);
  // Accepts one connection after another while the call has accepts left; past them the rest
  // wait in the listen queue until resume(). A failed accept (e.g. out of file descriptors) is
  // tried again a little later.
  void start_accept();
  void resume();  // a new call: accepting goes on if this call's accepts had been used up

  SocketId id = 0;
  asio::ip::tcp::acceptor acceptor;
  asio::steady_timer retry;  // after a failed accept
  int max_clients = 0;       // open clients at most; one more is accepted and closed at once
  int clients = 0;           // open now

  // --- the per-address budget
  struct AddressUse {
    int open = 0;        // clients open now from this address
    RateMeter connects;  // new connections
  };
  AddressLimits limits;
  std::unordered_map<std::string, AddressUse> addresses;  // bounded: see admit()
  // Whether a new connection from `key` stays within its address's budget at `now`; when it
  // does, it counts as open from there until release(key).
  bool admit(const std::string& key, RateMeter::Clock::time_point now);
  void release(const std::string& key);
  // The budget's key of a peer: an IPv4 address, or an IPv6 address's /64.
  static std::string address_key(const asio::ip::address& a);
  bool open = true;
  bool paused = false;  // this call's accepts are used up

 private:
  int& accepts_left_;
  Accepted accepted_;
};

}  // namespace qv
