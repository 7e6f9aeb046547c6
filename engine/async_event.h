// Events that arrive from outside the frame: network, prompt results, social services.
#pragma once

#include <string>

namespace qv {

class ByteBuffer;

enum class AsyncKind : int { Network, Dialog, Social };  // keep World::async_owners_ in step
enum class NetEventType { Connect, Disconnect, Data, NonBlockingConnect };

struct AsyncEvent {
  AsyncKind kind = AsyncKind::Network;

  // Network: the socket the event is about; for Connect on a server, `socket` is the new
  // client and `server` the listening socket. `succeeded` for NonBlockingConnect.
  NetEventType net_type = NetEventType::Data;
  int socket = -1;
  int server = -1;
  bool succeeded = false;
  std::string ip;
  int port = 0;
  // Disconnect: why the connection ended ("Connection reset by peer"), for the receiver's one
  // log line; empty when the peer closed in order.
  std::string why;
  // Data: exactly one whole received message, read from its start; valid during dispatch.
  ByteBuffer* buffer = nullptr;

  // Dialog: the request id returned when the prompt was opened; status true = answered.
  int request = -1;
  bool status = false;
  std::string result;
  double value = 0;

  // Social: e.g. type "video_watched" with the reward amount in `value`.
  std::string type;
};

// The one receiver of a kind of async event. It decodes each event once and hands typed
// messages on to whoever needs them (the online client to the match, the lobby, the chat).
class AsyncOwner {
 public:
  virtual ~AsyncOwner() = default;
  virtual void on_async(const AsyncEvent& event) = 0;
};

// A service that delivers async events; the world polls each source once per frame.
class AsyncSource {
 public:
  virtual ~AsyncSource() = default;
  // Delivers the events that arrived since the last poll through `deliver`.
  virtual void poll(class World& world) = 0;
};

}  // namespace qv
