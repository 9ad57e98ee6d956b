#pragma once

struct sockaddr;

namespace services {

// What the operating system reports about the network.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The operating system's reachability report. May raise an error when the
// system cannot be asked.
class IReachabilityService {
 public:
  virtual ~IReachabilityService() = default;
  virtual NetworkReachability Reachability() = 0;
};

// This machine: reachable through the local network when a network interface
// other than loopback is up and has a routable address.
class DesktopReachabilityService final : public IReachabilityService {
 public:
  NetworkReachability Reachability() override;
};

// An interface address that can reach other machines: not loopback, not
// link-local, not unspecified (IPv4 or IPv6).
bool IsRoutableAddress(const sockaddr* address);

// A settable report for tests.
class FakeReachabilityService final : public IReachabilityService {
 public:
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool fail = false;  // asking raises an error
  NetworkReachability Reachability() override;
};

}  // namespace services
