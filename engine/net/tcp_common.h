// What every TCP source of the engine shares: Asio set up one way, the log tag, peer text.
#pragma once

#include <string>
#include <string_view>

#define ASIO_STANDALONE
#define ASIO_NO_DEPRECATED
#include <asio.hpp>

namespace qv {

inline constexpr std::string_view kNetTag = "net";  // the subsystem of every log line here

// "ip:port", as a peer is named in log lines.
inline std::string endpoint_text(const std::string& ip, int port) {
  return ip + ":" + std::to_string(port);
}

}  // namespace qv
