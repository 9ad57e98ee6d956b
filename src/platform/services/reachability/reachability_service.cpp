/*
 * Judges the network by walking the machine's interfaces and testing their addresses. No packet is
 * sent, so a positive answer does not prove that the internet answers.
 */
#include "platform/services/reachability/reachability_service.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace services {

bool IsRoutableAddress(const sockaddr* address) {
  if (!address) return false;
  if (address->sa_family == AF_INET) {
    uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
    bool loopback = (ip >> 24) == 127;
    bool linkLocal = (ip >> 16) == 0xA9FE;  // 169.254/16: no address was given to the interface
    return ip != 0 && !loopback && !linkLocal;
  }
  if (address->sa_family == AF_INET6) {
    const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    return !IN6_IS_ADDR_LOOPBACK(&ip) && !IN6_IS_ADDR_LINKLOCAL(&ip) && !IN6_IS_ADDR_UNSPECIFIED(&ip);
  }
  // Entries of other families, such as link-layer ones, do not count.
  return false;
}

NetworkReachability DesktopReachabilityService::Reachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) throw std::runtime_error(std::string("getifaddrs: ") + std::strerror(errno));
  bool reachable = false;
  for (ifaddrs* it = list; it && !reachable; it = it->ifa_next) {
    unsigned flags = it->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
    // The list has an entry for each address, and ifa_addr may be null, which counts as not
    // routable. The first routable one ends the loop.
    reachable = IsRoutableAddress(it->ifa_addr);
  }
  freeifaddrs(list);
  return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

NetworkReachability FakeReachabilityService::Reachability() {
  if (fail) throw std::runtime_error("reachability cannot be asked");
  return reachability;
}

}  // namespace services
