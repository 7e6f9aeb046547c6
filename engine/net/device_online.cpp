// device_online(): asks the system's interfaces, without touching the network.
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/net/tcp_service.h"

namespace qv {

// getifaddrs() may list an entry without an address, so the pointer is tested before its family is
// read.
bool device_online() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool online = false;
  for (ifaddrs* i = list; i && !online; i = i->ifa_next) {
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
        !(i->ifa_flags & IFF_RUNNING))
      continue;
    // Link-layer entries don't count: an interface that is running but has no IP address leaves
    // this false.
    online = i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6;
  }
  ::freeifaddrs(list);
  return online;
}

}  // namespace qv
