/*
 * Accepts connections one at a time and keeps the per-address counts that decide whether a peer is
 * admitted. start_accept() arms itself again after each socket until the shared accept budget is
 * spent, then sets paused; resume() restarts it. Each successful admit() needs one release() with
 * the same key, or the address keeps a client that is gone.
 */
#include "engine/net/tcp_listener.h"

#include <algorithm>
#include <chrono>

#include "engine/log.h"

namespace qv {
namespace {

// Addresses remembered at most; past this, those with no client open are forgotten (their
// buckets start full again), so a crowd of addresses cannot make the table grow.
constexpr std::size_t kMaxAddresses = 4096;

}  // namespace

using asio::ip::tcp;

std::string TcpListener::address_key(const asio::ip::address& a) {
  if (a.is_v4()) return a.to_string();
  asio::ip::address_v6 v6 = a.to_v6();
  // Mapped IPv4 addresses all share their first 64 bits, so without this step every such peer
  // would fall under a single /64 key.
  if (v6.is_v4_mapped()) return asio::ip::make_address_v4(asio::ip::v4_mapped, v6).to_string();
  asio::ip::address_v6::bytes_type b = v6.to_bytes();
  std::fill(b.begin() + 8, b.end(), 0);
  return asio::ip::address_v6(b).to_string() + "/64";
}

bool TcpListener::admit(const std::string& key, RateMeter::Clock::time_point now) {
  if (limits.max_open <= 0 && limits.connects_per_second <= 0) return true;
  if (addresses.size() >= kMaxAddresses) {
    std::erase_if(addresses, [&](const auto& kv) {
      return kv.second.open == 0 &&
             kv.second.connects.full_by(limits.connects_per_second, now, limits.connect_burst);
    });
  }
  if (addresses.size() >= kMaxAddresses)
    std::erase_if(addresses, [](const auto& kv) { return kv.second.open == 0; });
  AddressUse& use = addresses[key];
  if (limits.max_open > 0 && use.open >= limits.max_open) return false;
  // A connection costs 1, which a smaller bucket could never hold: a rate of 0.5 with burst 0 gets
  // a bucket of 1, refilled in two seconds.
  if (!use.connects.spend(1, limits.connects_per_second, now, std::max(1.0, limits.connect_burst)))
    return false;
  ++use.open;
  return true;
}

void TcpListener::release(const std::string& key) {
  auto it = addresses.find(key);
  // With both limits off, admit() returns before it creates an entry.
  if (it == addresses.end()) return;
  if (it->second.open > 0) --it->second.open;
}

void TcpListener::listen(const tcp::endpoint& ep, asio::error_code& ec) {
  acceptor.open(ep.protocol(), ec);
  if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(ep, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
}

void TcpListener::start_accept() {
  if (accepts_left_ <= 0) {  // the rest wait in the listen queue for a later call
    paused = true;
    return;
  }
  // The captured shared_ptr keeps the listener alive while the accept is pending.
  acceptor.async_accept([l = shared_from_this()](asio::error_code ec, tcp::socket s) {
    if (!l->open) return;
    if (ec) {
      if (ec == asio::error::operation_aborted) return;
      log_warn_limited(kNetTag, "accept", "accept failed: " + ec.message());
      l->retry.expires_after(std::chrono::milliseconds(100));
      l->retry.async_wait([l](asio::error_code e) {
        if (!e && l->open) l->start_accept();
      });
      return;
    }
    --l->accepts_left_;
    l->accepted_(l, std::move(s));
    l->start_accept();
  });
}

void TcpListener::resume() {
  if (!paused) return;
  paused = false;
  start_accept();
}

}  // namespace qv
